# The client's version, from one place. The sources carry theirs in
# project(); scripts/release stamps another with -DNORVAK_CLIENT_VERSION.
# The program's own comparison, the VERSIONINFO resource and the manifest's
# assembly identity all read the header written here.
# Empty in the cache unless stamped, so that a build tree follows project()
# when the sources' version is raised, not the value it was first configured
# with.
set(NORVAK_CLIENT_VERSION "" CACHE STRING
    "Client version stamped by scripts/release, dotted whole numbers; empty: project()'s")
if(NORVAK_CLIENT_VERSION STREQUAL "")
  set(NORVAK_CLIENT_VERSION "${PROJECT_VERSION}")
endif()

# Windows keeps a file version as four 16-bit numbers: a version that does
# not fit could be announced but not stamped, so it is no release.
if(NOT NORVAK_CLIENT_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
  message(FATAL_ERROR "NORVAK_CLIENT_VERSION \"${NORVAK_CLIENT_VERSION}\": "
                      "dotted whole numbers, one to four parts")
endif()
string(REPLACE "." ";" version_parts "${NORVAK_CLIENT_VERSION}")
set(version_numbers "")
foreach(part IN LISTS version_parts)
  string(REGEX REPLACE "^0+([0-9])" "\\1" part "${part}")
  string(LENGTH "${part}" part_length)
  if(part_length GREATER 5 OR part GREATER 65535)
    message(FATAL_ERROR "NORVAK_CLIENT_VERSION \"${NORVAK_CLIENT_VERSION}\": a part above 65535")
  endif()
  list(APPEND version_numbers ${part})
endforeach()
list(LENGTH version_numbers part_count)
while(part_count LESS 4)
  list(APPEND version_numbers 0)
  math(EXPR part_count "${part_count} + 1")
endwhile()
list(JOIN version_numbers "," NORVAK_VERSION_COMMAS)
list(JOIN version_numbers "." NORVAK_VERSION_DOTTED4)
# The copyright year of the sources' commit when SOURCE_DATE_EPOCH is set
# (scripts/release sets it), so a rebuild gives the same bytes.
string(TIMESTAMP NORVAK_VERSION_YEAR "%Y" UTC)

set(NORVAK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/norvak_version.h.in ${NORVAK_GENERATED_DIR}/norvak_version.h @ONLY)
