# The file-by-file check fails on a file that uses a header it does not
# include, though the two files compile together as a unity batch would join
# them (the file before it includes the header), naming that file alone; and
# passes once the file includes what it uses.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/thing.h "#pragma once\nstruct Thing {\n  int size;\n};\n")
file(WRITE ${WORK}/a.cpp "#include \"thing.h\"\nint A(const Thing& t) { return t.size; }\n")
file(WRITE ${WORK}/b.cpp "int B(const Thing& t) { return t.size + 1; }\n")
file(WRITE ${WORK}/unit.cpp "#include \"${WORK}/a.cpp\"\n#include \"${WORK}/b.cpp\"\n")
file(WRITE ${WORK}/sources.txt "${WORK}/a.cpp\n${WORK}/b.cpp\n")
file(WRITE ${WORK}/compile_commands.json
     "[\n{\n  \"directory\": \"${WORK}\",\n"
     "  \"command\": \"${CXX} -I${WORK} -o CMakeFiles/planted.dir/Unity/unity_0_cxx.cxx.o -c ${WORK}/unit.cpp\",\n"
     "  \"file\": \"${WORK}/unit.cpp\",\n  \"output\": \"CMakeFiles/planted.dir/Unity/unity_0_cxx.cxx.o\"\n}\n]\n")
set(check ${CMAKE_COMMAND} -DCOMMANDS=${WORK}/compile_commands.json -DLIBRARY=planted -DSOURCES=${WORK}/sources.txt
          -P ${CHECK})

execute_process(COMMAND ${CXX} -I${WORK} -fsyntax-only ${WORK}/unit.cpp RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the two files do not compile as one unit:\n${err}")
endif()
execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passes a file that uses a header it does not include:\n${out}${err}")
endif()
# (CMake wraps the report's lines.)
if(NOT err MATCHES "b\\.cpp" OR err MATCHES "\n +${WORK}/a\\.cpp")
  message(FATAL_ERROR "the check does not name the file, and that file alone:\n${out}${err}")
endif()

file(WRITE ${WORK}/b.cpp "#include \"thing.h\"\nint B(const Thing& t) { return t.size + 1; }\n")
execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check fails once the file includes what it uses:\n${out}${err}")
endif()
