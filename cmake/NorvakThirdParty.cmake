# GoogleTest is built from Debian's sources inside each build tree.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# nlohmann/json is header-only. The mingw compilers must not see /usr/include,
# so they get a build-tree folder holding only a link to the nlohmann headers.
add_library(norvak_json INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(json_root ${CMAKE_BINARY_DIR}/third_party_include)
  file(MAKE_DIRECTORY ${json_root})
  if(NOT EXISTS ${json_root}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${json_root}/nlohmann SYMBOLIC)
  endif()
  target_include_directories(norvak_json SYSTEM INTERFACE ${json_root})
endif()
