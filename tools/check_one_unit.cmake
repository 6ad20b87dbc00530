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

# CMake writes each entry's command on one line.
file(STRINGS ${COMMANDS} commands REGEX "\"command\": .*CMakeFiles/${LIBRARY}\\.dir/")
if(NOT commands)
  message(FATAL_ERROR "check_one_unit: ${COMMANDS} has no command of ${LIBRARY}")
endif()
list(GET commands 0 command)
foreach(candidate ${commands})
  if(candidate MATCHES "/Unity/unity_")
    set(command "${candidate}")
    break()
  endif()
endforeach()
string(REGEX REPLACE "^ *\"command\": \"(.*)\",? *$" "\\1" command "${command}")
string(REPLACE "\\\"" "\"" command "${command}")
string(REPLACE "\\\\" "\\" command "${command}")
separate_arguments(command UNIX_COMMAND "${command}")

# The command without its output and its input.
set(args)
set(skip FALSE)
foreach(arg ${command})
  if(skip)
    set(skip FALSE)
  elseif(arg STREQUAL "-o" OR arg STREQUAL "-c")
    set(skip TRUE)
  else()
    list(APPEND args "${arg}")
  endif()
endforeach()

get_filename_component(directory ${COMMANDS} DIRECTORY)
execute_process(COMMAND ${args} -fsyntax-only ${UNIT} WORKING_DIRECTORY ${directory} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} does not compile as one unit (${UNIT}). A name private to one of its "
                      "files is given again by another: give a fact they share one home, or name each "
                      "for its owner.\n${out}${err}")
endif()
