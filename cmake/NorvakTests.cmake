# norvak_add_native_test(<name> LABELS <subsystem> SOURCES ... [LIBS ...])
#   A GoogleTest program of the portable core, run natively.
# norvak_add_win_test(<name> LABELS <subsystem> SOURCES ... [LIBS ...] [SIMULATOR])
#   A GoogleTest program of the Windows layer. Built by both Windows presets,
#   run by ctest under Wine where an emulator is configured (win64).
#   SIMULATOR: the test gets its own platform simulator; its origin arrives in
#   the environment variable NORVAK_SIM_ORIGIN.
#   PROXY: the test also gets a tinyproxy of its own (scripts/with-proxy) and
#   runs in a Wine prefix of its own, so the user's proxy settings it writes
#   reach no other test.

set(NORVAK_ARTIFACTS_DIR ${CMAKE_BINARY_DIR}/artifacts)
file(MAKE_DIRECTORY ${NORVAK_ARTIFACTS_DIR})
set(NORVAK_SIM_EXE "${CMAKE_SOURCE_DIR}/build/native/simulator/platform-sim"
    CACHE FILEPATH "The native platform simulator used by Windows tests")

function(norvak_add_native_test name)
  cmake_parse_arguments(arg "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE norvak_core ${arg_LIBS} GTest::gmock GTest::gtest_main)
  norvak_own_code(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}"
    ENVIRONMENT "NORVAK_ARTIFACTS=${NORVAK_ARTIFACTS_DIR};NORVAK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

function(norvak_add_win_test name)
  cmake_parse_arguments(arg "SIMULATOR;GUI;PROXY" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE norvak_win norvak_test_support ${arg_LIBS}
    GTest::gmock GTest::gtest)
  norvak_own_code(${name})
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
  endif()
  set(environment "NORVAK_ARTIFACTS=${NORVAK_ARTIFACTS_DIR};NORVAK_SOURCE_DIR=${CMAKE_SOURCE_DIR};NORVAK_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(arg_PROXY)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-proxy
             ${CMAKE_SOURCE_DIR}/scripts/with-simulator
             ${NORVAK_SIM_EXE} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
    string(APPEND environment ";NORVAK_WINE_PROFILE=proxy")
  elseif(arg_SIMULATOR)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-simulator
             ${NORVAK_SIM_EXE} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}" ENVIRONMENT "${environment}")
endfunction()
