# Scripted stylus and key messages reach the window procedure through a whole
# headless run: taps on the corners and the controls, a drag, the volume keys
# and a pause key; the run then ends at the script's quit.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(game)  # the program and the demo data, in a folder of the run's own
file(WRITE ${WORK}/run.txt "\
at 100 tap 750 45\n\
at 200 down 120 300\n\
at 220 move 120 280\n\
at 240 move 750 255\n\
at 260 up 750 255\n\
at 300 tap 705 450\n\
at 320 tap 300 200\n\
at 400 key F6 down\n\
at 420 key F6 up\n\
at 440 key F7 down\n\
at 460 key F7 up\n\
at 500 key ESCAPE down\n\
at 520 key ESCAPE up\n\
at 700 tap 400 300\n\
at 900 quit\n")
execute_process(COMMAND ${WORK}/game/Karvessa --headless --script ${WORK}/run.txt --log ${WORK}/run.log
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the scripted run failed (${result}): ${err}")
endif()
file(STRINGS ${WORK}/run.log lines)
list(GET lines -1 last)
if(NOT last MATCHES "^9[0-9][0-9] exit 0$")
  message(FATAL_ERROR "the run did not end at the script's quit: ${last}")
endif()
