# datacheck started in a folder it may not look into: the data folder named relative to it
# cannot be read, which is not the same as it not being a folder. Run with cmake -P and:
#   PROGRAM  datacheck
#   WORK     a folder of the test's own, emptied first
# As root, permissions do not hold, so the program then runs as nobody.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/locked/data")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_user "")
if(uid STREQUAL "0")
  set(as_user "setpriv --reuid=65534 --regid=65534 --clear-groups")
endif()
execute_process(COMMAND sh -c "cd \"$0/locked\" && chmod 000 . && exec ${as_user} \"$1\" data" "${WORK}" "${PROGRAM}"
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE error)
execute_process(COMMAND chmod 755 "${WORK}/locked")
file(REMOVE_RECURSE "${WORK}")
if(NOT code STREQUAL "2")
  message(FATAL_ERROR "exit code: expected 2, got ${code}\n${output}${error}")
endif()
if(NOT error MATCHES "datacheck: cannot read data: Permission denied")
  message(FATAL_ERROR "standard error: expected \"datacheck: cannot read data: Permission denied\", got:\n${error}")
endif()
