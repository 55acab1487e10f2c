set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(NORVAK_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# GCC 12 for i686 reports impossible overlaps (sizes near 2 GiB) inside
# std::string copies at -O2 (a known false -Wrestrict); the other three
# builds keep the warning.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
