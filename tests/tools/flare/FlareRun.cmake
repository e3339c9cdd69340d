# The flare generator run as a person runs it. Run with cmake -P and:
#   PROGRAM   the generator
#   EMULATOR  what runs it (Wine for the cross build), "|"-separated; may be empty
#   WORK      a folder of the test's own, emptied first
#   SPRITE    the game's sprite, which a plain run must reproduce byte for byte
#   CASE      help | writes | full-disk | not-regular
include("${CMAKE_CURRENT_LIST_DIR}/../../support/ToolRun.cmake")

if(CASE STREQUAL "help")
  execute_process(COMMAND ${emulator} ${PROGRAM} --help WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE error)
  expect("--help: expected exit code 0, got ${code} (${error})" code EQUAL 0)
  expect("--help: expected the usage, got \"${output}\"" output MATCHES "usage: flare_generator")
  names_left(left)
  expect("--help: expected no file written, found: ${left}" left STREQUAL "(none)")
elseif(CASE STREQUAL "writes")
  execute_process(COMMAND ${emulator} ${PROGRAM} out.tga WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code)
  expect("expected exit code 0, got ${code}" code EQUAL 0)
  file(SHA256 "${WORK}/out.tga" written)
  file(SHA256 "${SPRITE}" expected)
  expect("the written sprite differs from ${SPRITE}" written STREQUAL expected)
  names_left(left)
  expect("expected out.tga alone, found: ${left}" left STREQUAL "out.tga")
elseif(CASE STREQUAL "full-disk")
  # A 512-byte file size limit stands for a full disk; SIGXFSZ ignored turns it into write errors.
  file(WRITE "${WORK}/flare.tga" "the earlier sprite")
  execute_process(COMMAND sh -c "trap '' XFSZ; ulimit -f 1; exec \"$0\" flare.tga" ${PROGRAM}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code ERROR_VARIABLE error)
  expect("full disk: expected exit code 1, got ${code} (${error})" code EQUAL 1)
  file(READ "${WORK}/flare.tga" kept)
  expect("full disk: expected the earlier sprite kept, got \"${kept}\"" kept STREQUAL "the earlier sprite")
  names_left(left)
  expect("full disk: expected flare.tga alone, found: ${left}" left STREQUAL "flare.tga")
elseif(CASE STREQUAL "not-regular")
  # A FIFO and a link at the output stay as they are, and so does the file the link names.
  execute_process(COMMAND mkfifo "${WORK}/pipe.tga")
  file(WRITE "${WORK}/kept.tga" "the earlier sprite")
  file(CREATE_LINK kept.tga "${WORK}/link.tga" SYMBOLIC)
  foreach(output pipe.tga link.tga)
    execute_process(COMMAND ${PROGRAM} ${output} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code
      ERROR_VARIABLE error)
    expect("${output}: expected exit code 1, got ${code} (${error})" code EQUAL 1)
    expect("${output}: expected a refusal naming it, got \"${error}\""
      error MATCHES "flare_generator: cannot write ${output}: it is ")
  endforeach()
  execute_process(COMMAND test -p "${WORK}/pipe.tga" RESULT_VARIABLE still_fifo)
  expect("pipe.tga is no longer a FIFO" still_fifo EQUAL 0)
  expect("link.tga is no longer a link" IS_SYMLINK "${WORK}/link.tga")
  file(READ "${WORK}/kept.tga" kept)
  expect("expected the named file kept, got \"${kept}\"" kept STREQUAL "the earlier sprite")
  names_left(left)
  expect("expected the three names alone, found: ${left}" left STREQUAL "kept.tga link.tga pipe.tga")
else()
  message(FATAL_ERROR "unknown CASE ${CASE}")
endif()
