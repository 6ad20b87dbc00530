# Compiles a library's sources (or a test program's of one folder) as one
# unit, only to see that they compile (-fsyntax-only), with the flags the
# build compiles them with. A name private to one file (in its anonymous
# namespace, or static) that another file gives again fails here, as it would
# in any unity batch that happened to join the two files.
#   cmake -DCOMMANDS=compile_commands.json -DLIBRARY=name -DUNIT=file.cpp -P check_one_unit.cmake
# UNIT includes the sources; the flags are those of the target's first unity
# batch in COMMANDS (of any of its files without one).
foreach(input COMMANDS LIBRARY UNIT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "check_one_unit: ${input} is not given")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/unit_command.cmake)
karvessa_unit_command(${COMMANDS} ${LIBRARY})
execute_process(COMMAND ${unit_command} -fsyntax-only ${UNIT} WORKING_DIRECTORY ${unit_directory}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} does not compile as one unit (${UNIT}). A name private to one of its "
                      "files is given again by another: give a fact they share one home, or name each "
                      "for its owner.\n${out}${err}")
endif()
