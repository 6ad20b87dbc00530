# Compiles each source of a library on its own, only to see that it compiles
# (-fsyntax-only), with the flags the build compiles the library with. A file
# that uses a header it does not include compiles in its unity batch, where a
# file before it included the header, and fails here, named.
#   cmake -DCOMMANDS=compile_commands.json -DLIBRARY=name -DSOURCES=list.txt -P check_files_alone.cmake
# SOURCES lists the files, one a line.
foreach(input COMMANDS LIBRARY SOURCES)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "check_files_alone: ${input} is not given")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/unit_command.cmake)
karvessa_unit_command(${COMMANDS} ${LIBRARY})
file(STRINGS ${SOURCES} sources)
set(failed)
set(report "")
foreach(source ${sources})
  execute_process(COMMAND ${unit_command} -fsyntax-only ${source} WORKING_DIRECTORY ${unit_directory}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    list(APPEND failed ${source})
    string(APPEND report "${out}${err}")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n  " names)
  message(FATAL_ERROR "files of ${LIBRARY} that do not compile on their own (each compiles in its unity "
                      "batch only because a file before it includes what it needs: include it):\n  "
                      "${names}\n${report}")
endif()
