# datacheck's command line as a person types it. Run with cmake -P and:
#   PROGRAM   datacheck
#   EMULATOR  what runs it (Wine for the cross build), "|"-separated; may be empty
#   WORK      a folder of the test's own, emptied first
#   DATA      the game's data folder, which checks clean
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
# A folder whose name starts with a dash, reachable only after "--"; it is empty, so it has problems.
file(MAKE_DIRECTORY "${WORK}/-dashed")

# Each case: the arguments ("," between them), the exit code, and a pattern the output must match.
set(cases
  "--,${DATA}|0|^$"
  "--strict,--,${DATA}|0|^$"
  "--,-dashed|1|flare.tga: is missing"
  "--,--strict|2|datacheck: --strict is not a folder.*usage: datacheck"
  "--bogus|2|datacheck: unknown option --bogus.*usage: datacheck \\[--strict\\] \\[--\\]"
  "${DATA},-dashed|2|datacheck: unknown option -dashed"
  "--,${DATA},-dashed|2|datacheck: too many arguments")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 words)
  list(GET parts 1 expected_code)
  list(GET parts 2 pattern)
  string(REPLACE "," ";" arguments "${words}")
  execute_process(COMMAND ${emulator} ${PROGRAM} ${arguments} WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE error)
  string(REPLACE "\n" " " said "${output}${error}")
  if(NOT code EQUAL expected_code OR NOT said MATCHES "${pattern}")
    string(APPEND failures "\ndatacheck ${words}: expected exit code ${expected_code} and output matching "
      "'${pattern}', got ${code} and '${said}'")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
