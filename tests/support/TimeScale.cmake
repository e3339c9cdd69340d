# The one factor of every time limit of the harness's tests (tests/e2e/vantrel_e2e.py): the limits
# are written for a plain native build and only end hung runs; the sanitizers, Wine and valgrind
# each make a correct run several times slower. The harness reads the factor from
# VANTREL_TEST_BUILD_SCALE, which the registration sets, unless VANTREL_TEST_TIME_SCALE overrides it.

set(VANTREL_SANITIZER_TIME_SCALE 4)  # AddressSanitizer and UndefinedBehaviorSanitizer builds
set(VANTREL_WINE_TIME_SCALE 3)       # the Windows programs under Wine
set(VANTREL_VALGRIND_TIME_SCALE 10)  # the programs under valgrind memcheck

# vantrel_test_time_scale(scale_var timeout_var seconds [VALGRIND]): the build's factor, and the
# CTest TIMEOUT for a test whose harness limits add up to at most `seconds` unscaled: the factor
# (or a larger override seen at configure time) times that, a backstop behind the harness's own limits.
function(vantrel_test_time_scale scale_var timeout_var seconds)
  set(scale 1)
  if(VANTREL_SANITIZE)
    math(EXPR scale "${scale} * ${VANTREL_SANITIZER_TIME_SCALE}")
  endif()
  if(CMAKE_CROSSCOMPILING)
    math(EXPR scale "${scale} * ${VANTREL_WINE_TIME_SCALE}")
  endif()
  if("VALGRIND" IN_LIST ARGN)
    math(EXPR scale "${scale} * ${VANTREL_VALGRIND_TIME_SCALE}")
  endif()
  set(backstop ${scale})
  if(DEFINED ENV{VANTREL_TEST_TIME_SCALE} AND "$ENV{VANTREL_TEST_TIME_SCALE}" MATCHES "^([0-9]+)(\\.[0-9]*)?$")
    math(EXPR override "${CMAKE_MATCH_1} + 1")
    if(override GREATER backstop)
      set(backstop ${override})
    endif()
  endif()
  math(EXPR timeout "${seconds} * ${backstop}")
  set(${scale_var} ${scale} PARENT_SCOPE)
  set(${timeout_var} ${timeout} PARENT_SCOPE)
endfunction()
