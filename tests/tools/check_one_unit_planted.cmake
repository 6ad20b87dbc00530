# The one-unit check fails on two files of a library that give the same
# private name, naming it, and passes once each file names its own. The
# library's command is written as CMake writes it, with a definition in
# quotes.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/a.cpp "namespace {\nconstexpr int kSpeed = 1;\n}\nint A() { return kSpeed + PLANTED; }\n")
file(WRITE ${WORK}/b.cpp "namespace {\nconstexpr int kSpeed = 2;\n}\nint B() { return kSpeed; }\n")
file(WRITE ${WORK}/unit.cpp "#include \"${WORK}/a.cpp\"\n#include \"${WORK}/b.cpp\"\n")
file(WRITE ${WORK}/compile_commands.json
     "[\n{\n  \"directory\": \"${WORK}\",\n"
     "  \"command\": \"${CXX} -DPLANTED=\\\\\\\"1\\\\\\\"[0] -o CMakeFiles/planted.dir/a.cpp.o -c ${WORK}/a.cpp\",\n"
     "  \"file\": \"${WORK}/a.cpp\",\n  \"output\": \"CMakeFiles/planted.dir/a.cpp.o\"\n}\n]\n")
set(check ${CMAKE_COMMAND} -DCOMMANDS=${WORK}/compile_commands.json -DLIBRARY=planted -DUNIT=${WORK}/unit.cpp -P
          ${CHECK})

execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passes two files that give the same private name:\n${out}${err}")
endif()
# (CMake wraps the report's lines.)
if(NOT err MATCHES "planted[ \n]+does[ \n]+not[ \n]+compile" OR NOT err MATCHES "redefinition[ \n]+of[ \n]+'kSpeed'")
  message(FATAL_ERROR "the check does not name the library and the name given twice:\n${out}${err}")
endif()

file(WRITE ${WORK}/b.cpp "namespace {\nconstexpr int kOtherSpeed = 2;\n}\nint B() { return kOtherSpeed; }\n")
execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check fails once each file names its own:\n${out}${err}")
endif()
