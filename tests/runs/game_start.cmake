# The real entry starts the game: the boot state is the first screen in the
# run log, and closing the window ends the run with code 0.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(game)  # the program and the demo data, in a folder of the run's own
file(WRITE ${WORK}/run.txt "at 200 key F7 down\nat 250 key F7 up\nat 400 quit\n")
execute_process(COMMAND ${WORK}/game/Karvessa --headless --script ${WORK}/run.txt --log ${WORK}/run.log
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${out}\n${err}")
endif()
file(STRINGS ${WORK}/run.log lines)
# The window, laid on its side as the player holds this program's phone,
# comes before the first screen.
list(GET lines 0 window)
if(NOT window MATCHES "^[0-9]+ window 810x480$")
  message(FATAL_ERROR "the run log does not begin with the window on its side:\n${lines}")
endif()
list(GET lines 1 first)
if(NOT first MATCHES "^[0-9]+ screen 11 CBootState$")
  message(FATAL_ERROR "the first logged screen is not the boot state:\n${lines}")
endif()
list(GET lines -1 last)
if(NOT last MATCHES "^4[0-9][0-9] exit 0$")
  message(FATAL_ERROR "the run did not end at the window's close:\n${lines}")
endif()
