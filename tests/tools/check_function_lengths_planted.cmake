# The length check passes a game whose longest function has 150 lines, and
# fails once one has 151, naming its file, its line and its name: a function
# at namespace scope (its head on one line or two), a method defined in its
# class, a constructor with braced initialisers. What the tests hold is not
# looked at, and braces in comments, strings and characters do not count. A
# function of the list of long functions passes while it is long and is
# reported once it is not.
file(REMOVE_RECURSE ${WORK})
foreach(dir host core render sound world actors ui platform installer tools tests)
  file(MAKE_DIRECTORY ${WORK}/${dir})
endforeach()
file(COPY ${SRC}/tools/check_function_lengths.sh DESTINATION ${WORK}/tools)

# A body that makes a function of N lines with a head and a closing brace on
# a line each, with a brace in a comment, one in a string and one in a
# character on the way.
function(body lines out)
  set(text "  // } a closing brace in a comment\n  const char* s = \"}}\";\n  const char c = '}';\n")
  math(EXPR last "${lines} - 2")
  foreach(i RANGE 4 ${last})
    string(APPEND text "  x += ${i};\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Plants FILE with TEXT beside the list of long functions LIST, runs the
# check, and expects it to pass (PATTERN empty) or to fail saying PATTERN;
# the planted file is taken away again.
function(expect what file text list pattern)
  file(WRITE ${WORK}/tools/long_functions.txt "# planted\n${list}")
  file(WRITE ${WORK}/${file} "${text}")
  execute_process(COMMAND ${WORK}/tools/check_function_lengths.sh ${WORK} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE ${WORK}/${file})
  if(pattern STREQUAL "" AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check fails ${what}:\n${out}${err}")
  endif()
  if(NOT pattern STREQUAL "" AND result EQUAL 0)
    message(FATAL_ERROR "the check passes ${what}:\n${out}${err}")
  endif()
  if(NOT pattern STREQUAL "" AND NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "the check does not say `${pattern}` of ${what}:\n${out}${err}")
  endif()
endfunction()

set(top "namespace {\nint x = 0;\n}\n\n")
body(150 b150)
body(151 b151)
expect("a function of 150 lines" core/planted.cpp "${top}void Planted() {\n${b150}}\n" "" "")
expect("a function of 151 lines" core/planted.cpp "${top}void Planted() {\n${b151}}\n" ""
       "core/planted.cpp:5: Planted is 151 lines")
expect("a function whose head takes two lines" core/planted.cpp
       "${top}void Planted(int a,\n             int b) {\n${b150}}\n" "" "core/planted.cpp:5: Planted is 151 lines")
expect("a method defined in its class" world/planted.h
       "class CPlanted {\n public:\n  int Step() const {\n${b151}  }\n  int x = 0;\n};\n" ""
       "world/planted.h:3: Step is 151 lines")
expect("a constructor with braced initialisers" actors/planted.cpp
       "struct S {\n  S();\n  int x, y;\n};\nS::S()\n    : x{1},\n      y{2} {\n${b150}}\n" ""
       "actors/planted.cpp:5: S::S is 152 lines")
body(300 b300)
expect("a long function of the tests" tests/planted.cpp "void Planted() {\n${b300}}\n" "" "")
expect("a long function of the list" core/planted.cpp "void Planted() {\n${b151}}\n" "core/planted.cpp Planted\n" "")
body(20 b20)
expect("a listed function that is no longer long" core/planted.cpp "void Planted() {\n${b20}}\n"
       "core/planted.cpp Planted\n" "core/planted.cpp Planted is no longer over 150 lines")
