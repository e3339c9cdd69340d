# Debian's build flags for the native build, as dpkg-buildflags gives them to a package's build
# with every hardening feature on (DEB_BUILD_MAINT_OPTIONS=hardening=+all): _FORTIFY_SOURCE,
# the strong stack protector, format-string checks, relro and bind-now, on top of the PIE the
# compiler makes by default. The linux preset turns them on, so the programs the suite tests are
# the ones the tarball and the Debian packages ship. A sanitizer build keeps its own (the
# sanitizers replace the functions fortify checks), and the cross and browser builds are not
# Debian's.
include_guard(GLOBAL)

option(VANTREL_DEBIAN_BUILD_FLAGS "Build with Debian's hardening flags from dpkg-buildflags" OFF)
if(NOT VANTREL_DEBIAN_BUILD_FLAGS OR VANTREL_SANITIZE OR WIN32 OR EMSCRIPTEN)
  return()
endif()

find_program(VANTREL_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT VANTREL_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "VANTREL_DEBIAN_BUILD_FLAGS needs dpkg-buildflags (Debian: dpkg-dev), or set it OFF")
endif()

# Read in the source folder, so that the file-prefix map makes the paths in the debug
# information relative to it, whoever builds where.
function(vantrel_debian_flags variable name)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
    ${VANTREL_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${variable} ${flags} PARENT_SCOPE)
endfunction()

vantrel_debian_flags(vantrel_cppflags CPPFLAGS)
vantrel_debian_flags(vantrel_cflags CFLAGS)
vantrel_debian_flags(vantrel_cxxflags CXXFLAGS)
vantrel_debian_flags(vantrel_ldflags LDFLAGS)
target_compile_options(vantrel_options INTERFACE ${vantrel_cppflags}
  "$<$<COMPILE_LANGUAGE:C>:${vantrel_cflags}>" "$<$<COMPILE_LANGUAGE:CXX>:${vantrel_cxxflags}>")
target_link_options(vantrel_options INTERFACE ${vantrel_ldflags})
message(STATUS "Debian's build flags: ${vantrel_cppflags} ${vantrel_cxxflags} ${vantrel_ldflags}")
