# The presetcode tool run as a person runs it. Run with cmake -P and:
#   PROGRAM   the tool
#   EMULATOR  what runs it (Wine for the cross build), "|"-separated; may be empty
#   WORK      a folder of the test's own, emptied first
#   DATA      the game's data folder
#   PRESETS   the committed particles/EffectPresetValues.h, which an empty file must reproduce
#   CASE      usage | writes | refuses
include("${CMAKE_CURRENT_LIST_DIR}/../../support/ToolRun.cmake")

# Fails the test with the message unless the named variable is empty.
function(expect_empty message variable)
  string(LENGTH "${${variable}}" length)
  expect("${message}" length EQUAL 0)
endfunction()

# Runs the tool in the work folder with the arguments; sets code, output and error.
macro(run)
  execute_process(COMMAND ${emulator} ${PROGRAM} ${ARGN} WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE error)
endmacro()

file(READ "${PRESETS}" presets)
if(CASE STREQUAL "usage")
  run(--help)
  expect("--help: expected exit code 0, got ${code} (${error})" code EQUAL 0)
  expect("--help: expected the usage, got \"${output}\"" output MATCHES "usage: presetcode")
  foreach(wrong "" "--out" "--data;${DATA}" "--frames;a.txt" "a.txt;b.txt")
    run(${wrong})
    expect("'${wrong}': expected exit code 2, got ${code}" code EQUAL 2)
    expect("'${wrong}': expected the usage on standard error, got \"${error}\"" error MATCHES "usage: presetcode")
    expect_empty("'${wrong}': expected nothing printed, got \"${output}\"" output)
  endforeach()
elseif(CASE STREQUAL "writes")
  file(WRITE "${WORK}/empty.txt" "")
  run(--data "${DATA}" empty.txt)
  expect("expected exit code 0, got ${code} (${error})" code EQUAL 0)
  # A Windows program's standard output ends its lines with CR LF.
  string(REPLACE "\r\n" "\n" output "${output}")
  expect("an empty file printed other than ${PRESETS}:\n${output}" output STREQUAL presets)
  file(WRITE "${WORK}/EffectPresetValues.h" "the earlier presets")
  run(--data "${DATA}" --out EffectPresetValues.h empty.txt)
  expect("--out: expected exit code 0, got ${code} (${error})" code EQUAL 0)
  expect_empty("--out: expected nothing printed, got \"${output}\"" output)
  file(READ "${WORK}/EffectPresetValues.h" written)
  expect("--out wrote other than ${PRESETS}:\n${written}" written STREQUAL presets)
  names_left(left)
  expect("expected the two files alone, found: ${left}" left STREQUAL "EffectPresetValues.h empty.txt")
elseif(CASE STREQUAL "refuses")
  file(WRITE "${WORK}/bad.txt" "# two faults\nflame.speed 2\nflame.sped 2\naura.rate 2.5\n")
  file(WRITE "${WORK}/EffectPresetValues.h" "the earlier presets")
  foreach(out "" "--out;EffectPresetValues.h")
    run(--data "${DATA}" ${out} bad.txt)
    expect("'${out}': expected exit code 1, got ${code}" code EQUAL 1)
    expect_empty("'${out}': expected nothing printed, got \"${output}\"" output)
    expect("'${out}': expected line 3's problem, got \"${error}\"" error MATCHES "bad.txt:3: flame has no setting .sped.")
    expect("'${out}': expected line 4's problem, got \"${error}\"" error MATCHES "bad.txt:4: aura.rate: .2.5. is not a whole")
    expect("'${out}': expected no problem on line 2, got \"${error}\"" NOT error MATCHES "bad.txt:2:")
  endforeach()
  file(READ "${WORK}/EffectPresetValues.h" kept)
  expect("expected the earlier presets kept, got \"${kept}\"" kept STREQUAL "the earlier presets")
  names_left(left)
  expect("expected the two files alone, found: ${left}" left STREQUAL "EffectPresetValues.h bad.txt")
  run(--data "${DATA}" missing.txt)
  expect("a missing file: expected exit code 1, got ${code}" code EQUAL 1)
  expect("a missing file: expected it named, got \"${error}\"" error MATCHES "missing.txt': there is no such file")
else()
  message(FATAL_ERROR "unknown CASE ${CASE}")
endif()
