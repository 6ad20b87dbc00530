# What a run writes beside the game never holds the run: a log whose
# reader quits is closed with one line and the game plays on to its end
# (exit 5); a shot where a pipe stands ends the run at once (exit 4). Each
# run ends within 5 s.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(game 0)
set(folder ${WORK}/game)

# The log's reader takes its first byte and quits.
execute_process(COMMAND ${folder}/${program} --headless --until 120000 --log /dev/stdout COMMAND head -c 1
                WORKING_DIRECTORY ${folder} RESULTS_VARIABLE results OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 5)
list(GET results 0 result)
if(NOT result EQUAL 5 OR NOT err STREQUAL
   "the log /dev/stdout could not be written whole (Broken pipe); it is closed and the game plays on\n")
  message(FATAL_ERROR "a log whose reader quit did not end the run with exit 5 and one line (${results}): ${err}")
endif()

foreach(pipe shot.png shot.png.part)
  file(REMOVE ${folder}/shot.png ${folder}/shot.png.part)
  execute_process(COMMAND mkfifo ${folder}/${pipe} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make a pipe")
  endif()
  file(WRITE ${WORK}/shot.txt "at 200 shot ${folder}/shot.png\nat 5000 quit\n")
  execute_process(COMMAND ${folder}/${program} --headless --script ${WORK}/shot.txt WORKING_DIRECTORY ${folder}
                  RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 5)
  if(NOT result EQUAL 4 OR NOT err MATCHES "cannot write the shot [^\n]*/shot.png; the run ends\n$"
     OR NOT EXISTS ${folder}/${pipe})
    message(FATAL_ERROR "a shot where a pipe stands (${pipe}) did not end the run (${result}): ${err}")
  endif()
endforeach()
