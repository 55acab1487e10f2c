# Warnings are errors for our own code only; third-party code builds with its
# own defaults.
function(norvak_own_code target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

if(NORVAK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # Static linking of the threads runtime too, so no mingw DLL is needed.
  add_link_options(-static)
endif()

# Adds every direct sub-folder that carries a CMakeLists.txt, so a new
# subsystem folder joins the build without editing a shared list.
function(norvak_add_subdirectories parent)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

if(NORVAK_RELEASE)
  # No path of this machine in the objects (the build folder last: it lies
  # inside the source folder and must win), no time stamp in the PE header,
  # no symbols.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=/norvak
                      -ffile-prefix-map=${CMAKE_BINARY_DIR}=/norvak/build)
  add_link_options(-s LINKER:--no-insert-timestamp)
endif()
