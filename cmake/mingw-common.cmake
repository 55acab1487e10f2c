# The -posix compilers give std::thread and std::mutex.
set(CMAKE_C_COMPILER ${NORVAK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NORVAK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${NORVAK_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${NORVAK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static runtime: the exe needs no mingw DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
