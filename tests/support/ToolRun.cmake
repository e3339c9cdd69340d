# What the scripts that run a tool as a person runs it share (included by a script run with
# cmake -P): EMULATOR, what runs the tool ("|"-separated, Wine for the cross build, may be empty),
# becomes the list emulator; WORK, the test's own folder, is emptied first.
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Fails the test with the message unless the condition (the remaining arguments) holds.
function(expect message)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

# The names in the work folder, hidden ones included, sorted; "(none)" for an empty folder.
function(names_left into)
  file(GLOB names RELATIVE "${WORK}" "${WORK}/*" "${WORK}/.*")
  list(SORT names)
  string(REPLACE ";" " " names "${names}")
  if(names STREQUAL "")
    set(names "(none)")
  endif()
  set(${into} "${names}" PARENT_SCOPE)
endfunction()
