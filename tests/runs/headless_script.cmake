# A headless script takes a shot and quits at its time; --script without
# --headless is refused, and so is a broken script, naming file and line.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(game)  # the program and the demo data, in a folder of the run's own
file(WRITE ${WORK}/run.txt "# shot, then quit\nat 200 shot ${WORK}/shot.png\nat 300 quit\n")
execute_process(COMMAND ${WORK}/game/Karvessa --headless --script ${WORK}/run.txt --log ${WORK}/run.log
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the scripted run failed (${result}): ${err}")
endif()
if(NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "the script's shot was not written")
endif()
file(STRINGS ${WORK}/run.log lines)
list(GET lines -1 last)
if(NOT last MATCHES "^3[0-9][0-9] exit 0$")
  message(FATAL_ERROR "the run did not end at the script's quit: ${last}")
endif()

file(WRITE ${WORK}/bad.txt "at 10 tap 1 2\nat 20 wave\n")
execute_process(COMMAND ${WORK}/game/Karvessa --headless --script ${WORK}/bad.txt RESULT_VARIABLE result
                ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "bad.txt:2")
  message(FATAL_ERROR "a broken script was not refused by file and line (${result}): ${err}")
endif()
execute_process(COMMAND ${WORK}/game/Karvessa --script ${WORK}/run.txt RESULT_VARIABLE result OUTPUT_QUIET
                ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "--script without --headless was accepted")
endif()
