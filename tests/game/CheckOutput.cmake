# Runs one program and checks its exit code, its standard output and, optionally, its standard
# error. Run with cmake -P and:
#   PROGRAM          the program
#   EMULATOR         what runs it (Wine for the cross build), "|"-separated; may be empty
#   ARGUMENTS        its arguments, separated by "|"; may be empty
#   EXPECTED_CODE    the exit code it must give
#   EXPECTED_OUTPUT  a file holding its whole standard output; none means no output at all
#   EXPECTED_ERROR   a regular expression its standard error must match; none means not checked
# Line breaks are compared without CR, which the Windows runtime adds to text output.
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${emulator} ${PROGRAM} ${arguments}
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE error)
string(REPLACE "\r" "" output "${output}")
string(REPLACE "\r" "" error "${error}")

set(expected "")
if(EXPECTED_OUTPUT)
  file(READ "${EXPECTED_OUTPUT}" expected)
endif()

set(failed OFF)
if(NOT code STREQUAL EXPECTED_CODE)
  message(SEND_ERROR "exit code: expected ${EXPECTED_CODE}, got ${code}")
  set(failed ON)
endif()
if(NOT output STREQUAL expected)
  message(SEND_ERROR "standard output differs.\n--- expected:\n${expected}--- got:\n${output}---")
  set(failed ON)
endif()
if(DEFINED EXPECTED_ERROR AND NOT error MATCHES "${EXPECTED_ERROR}")
  message(SEND_ERROR "standard error does not match \"${EXPECTED_ERROR}\":\n${error}")
  set(failed ON)
endif()
if(failed)
  message(FATAL_ERROR "${PROGRAM} ${arguments}: see above")
endif()
