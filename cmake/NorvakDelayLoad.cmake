# Delay-import libraries: a DLL linked through one is loaded at the first call
# into it rather than at process start, so what the first window does not use
# costs nothing before it shows. Built once per build tree from the
# toolchain's own import library (x86_64 only: i686 names carry stdcall
# decorations, and that build is not run).
find_program(NORVAK_DLLTOOL ${NORVAK_MINGW_PREFIX}-dlltool REQUIRED)

function(norvak_delay_import_library out lib)
  set(dir ${CMAKE_BINARY_DIR}/delay-import)
  set(result ${dir}/lib${lib}_delay.a)
  if(NOT EXISTS ${result})
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND ${CMAKE_NM} -g --defined-only /usr/${NORVAK_MINGW_PREFIX}/lib/lib${lib}.a
                    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "no import library for ${lib}")
    endif()
    string(REGEX MATCHALL "[0-9a-f]+ T [^\n]+" functions "${symbols}")
    list(TRANSFORM functions REPLACE "^[0-9a-f]+ T " "")
    list(REMOVE_DUPLICATES functions)
    list(JOIN functions "\n" exports)
    file(WRITE ${dir}/${lib}.def "LIBRARY ${lib}.dll\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${NORVAK_DLLTOOL} --input-def ${dir}/${lib}.def --output-delaylib ${result}
                            --dllname ${lib}.dll RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dlltool made no delay-import library for ${lib}")
    endif()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The libraries named, each as its delay-import library where that is made.
function(norvak_late_libraries out)
  set(libraries)
  foreach(lib IN LISTS ARGN)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      norvak_delay_import_library(library ${lib})
      list(APPEND libraries ${library})
    else()
      list(APPEND libraries ${lib})
    endif()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()
