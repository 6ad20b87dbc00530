# A headless run without a script ends at --until and its log ends with the
# exit line.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(game)  # the program and the demo data, in a folder of the run's own
set(log ${WORK}/run.log)
execute_process(COMMAND ${WORK}/game/Karvessa --headless --until 500 --log ${log}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the headless run failed (${result}):\n${out}\n${err}")
endif()
file(STRINGS ${log} lines)
list(LENGTH lines count)
if(count EQUAL 0)
  message(FATAL_ERROR "the run log is empty")
endif()
list(GET lines -1 last)
if(NOT last MATCHES "^[0-9]+ exit 0$")
  message(FATAL_ERROR "the run log does not end with an exit line:\n${lines}")
endif()
string(REGEX MATCH "^[0-9]+" at "${last}")
if(at LESS 500)
  message(FATAL_ERROR "the run ended before --until: ${last}")
endif()
