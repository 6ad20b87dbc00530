# Writes OUT: one CTest entry per test suite of PROGRAM, running the suite's
# tests with ENVIRONMENT, labelled LABEL when given. Run after each build of
# the program.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
                TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${result}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot (a comment may
  # follow for typed suites); test lines are indented.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND text "add_test([=[${suite}]=] [==[${PROGRAM}]==] [=[--gtest_filter=${suite}.*]=])\n")
    string(APPEND text "set_tests_properties([=[${suite}]=] PROPERTIES ENVIRONMENT [=[${ENVIRONMENT}]=])\n")
    if(LABEL)
      string(APPEND text "set_tests_properties([=[${suite}]=] PROPERTIES LABELS ${LABEL})\n")
    endif()
  endif()
endforeach()
file(WRITE ${OUT} "${text}")
