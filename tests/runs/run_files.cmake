# What a run writes beside the game never holds the run: a shot where a
# pipe stands ends the run at once (exit 4). Each run ends within 5 s.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(game 0)
set(folder ${WORK}/game)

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
