# What a run writes beside the game never takes the game's own files nor
# holds the run: a log that names one of them (spelt another way, through a
# link, a hard link or a name the save takes only for a while) is refused
# before anything is written; a log whose reader quits is closed with one
# line and the game plays on to its end (exit 5); a shot where a pipe stands
# ends the run at once (exit 4). Each run ends within 5 s.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(game 0)
set(folder ${WORK}/game)
file(MAKE_DIRECTORY ${WORK}/other)
file(CREATE_LINK ${folder}/data.sav ${WORK}/other/save.log SYMBOLIC)
file(CREATE_LINK ${folder}/levels.bar ${WORK}/other/levels.log)  # the same file by another name
file(GLOB before LIST_DIRECTORIES true ${folder}/*)
file(SHA256 ${folder}/data.sav save)
file(SHA256 ${folder}/levels.bar levels)

foreach(named "data.sav|data.sav" "./levels.bar|levels.bar" "../other/../game/data.sav.tmp|data.sav.tmp"
              "${WORK}/other/save.log|data.sav" "${WORK}/other/levels.log|levels.bar")
  string(REPLACE "|" ";" named "${named}")
  list(GET named 0 log)
  list(GET named 1 own)
  execute_process(COMMAND ${folder}/${program} --headless --until 1000 --log ${log} WORKING_DIRECTORY ${folder}
                  RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 5)
  set(why "--log [^\n]* names the game's own file [^\n]*/${own}; give the log a file of its own")
  if(NOT result EQUAL 2 OR NOT err MATCHES "^[^\n]*: ${why}\n$")
    message(FATAL_ERROR "`--log ${log}` was not refused as the game's ${own} (${result}): ${err}")
  endif()
endforeach()
file(GLOB after LIST_DIRECTORIES true ${folder}/*)
file(SHA256 ${folder}/data.sav save_after)
file(SHA256 ${folder}/levels.bar levels_after)
if(NOT after STREQUAL before OR NOT save_after STREQUAL save OR NOT levels_after STREQUAL levels)
  message(FATAL_ERROR "a refused log changed the game's folder:\n${before}\n${after}")
endif()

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
