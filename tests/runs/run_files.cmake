# What a run writes beside the game never takes the game's own files nor
# another's, nor holds the run: a log that names one of the game's files
# (spelt another way, through a link, a hard link, a name the save takes
# only for a while, or the file kept elsewhere that data.sav links to) is
# refused before anything is written, as is a log at a link, at a second
# name of another file or at a device; a log whose reader quits, or stops
# reading, is closed with one line and the game plays on to its end (exit
# 5); a shot where a pipe stands ends the run at once (exit 4), as does a
# shot that names one of the game's own files, the run's script or its log;
# a script changed under the run ends it (exit 2, one line). Each run ends
# within a few seconds.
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

# A log at a link (to another's file, or to nothing), at a second name of
# another's file or at a device is refused, and what it leads to stays.
file(WRITE ${WORK}/other/theirs.txt "theirs")
file(CREATE_LINK ${WORK}/other/theirs.txt ${WORK}/other/theirs.link SYMBOLIC)
file(CREATE_LINK ${WORK}/other/none.txt ${WORK}/other/none.link SYMBOLIC)
file(CREATE_LINK ${WORK}/other/theirs.txt ${WORK}/other/theirs.hard)
foreach(named "theirs.link|a link, never written through" "none.link|a link, never written through"
              "theirs.hard|a file with a second name \\(a hard link\\)")
  string(REPLACE "|" ";" named "${named}")
  list(GET named 0 log)
  list(GET named 1 why)
  execute_process(COMMAND ${folder}/${program} --headless --until 1000 --log ${WORK}/other/${log}
                  WORKING_DIRECTORY ${folder} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 5)
  if(NOT result EQUAL 2 OR NOT err MATCHES "^[^\n]*: cannot write the log [^\n]*${log} \\(${why}\\)\n$")
    message(FATAL_ERROR "`--log ${log}` was not refused (${result}): ${err}")
  endif()
endforeach()
file(READ ${WORK}/other/theirs.txt theirs_text)
if(NOT theirs_text STREQUAL "theirs" OR EXISTS ${WORK}/other/none.txt)
  message(FATAL_ERROR "a refused log wrote through a link or a second name")
endif()

# The log is a pipe: its reader takes the first byte and quits (the pipe
# then has no reader: the next line fails), or holds it open and reads no
# more, while a script fills it with lines (the next line waits a second,
# then fails).
execute_process(COMMAND mkfifo ${WORK}/log.pipe RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a pipe")
endif()
string(REPEAT "at 100 memory\n" 8000 memory)
file(WRITE ${WORK}/memory.txt "${memory}at 500 quit\n")
set(quits [=[exec 3<>"$0"; "$1" --headless --until 120000 --log "$0" 3<&- & head -c 1 <&3 >/dev/null; exec 3<&-; wait $!]=])
set(stalls [=[exec 3<>"$0"; exec "$1" --headless --script "$2" --log "$0"]=])
foreach(reader "quits|Broken pipe" "stalls|its reader takes no more")
  string(REPLACE "|" ";" reader "${reader}")
  list(GET reader 0 way)
  list(GET reader 1 why)
  execute_process(COMMAND sh -c "${${way}}" ${WORK}/log.pipe ${folder}/${program} ${WORK}/memory.txt
                  WORKING_DIRECTORY ${folder} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 30)
  if(NOT result EQUAL 5 OR NOT err STREQUAL
     "the log ${WORK}/log.pipe could not be written whole (${why}); it is closed and the game plays on\n")
    message(FATAL_ERROR "a log whose reader ${way} did not end the run with exit 5 and one line (${result}): ${err}")
  endif()
endforeach()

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

# A shot that names the game's own file (here through a link), the run's
# script or its log ends the run as one that could not be written, and the
# file stays as it was.
file(REMOVE ${folder}/shot.png ${folder}/shot.png.part)
foreach(named "data.sav|the game's own file [^\n]*/data.sav" "${WORK}/other/save.log|the game's own file [^\n]*/data.sav"
              "./levels.bar|the game's own file [^\n]*/levels.bar" "${WORK}/shot.txt|the run's script"
              "${WORK}/shot.log|the run's log")
  string(REPLACE "|" ";" named "${named}")
  list(GET named 0 shot)
  list(GET named 1 what)
  file(WRITE ${WORK}/shot.txt "at 200 shot ${shot}\nat 5000 quit\n")
  file(READ ${WORK}/shot.txt script)
  execute_process(COMMAND ${folder}/${program} --headless --script ${WORK}/shot.txt --log ${WORK}/shot.log
                  WORKING_DIRECTORY ${folder} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 5)
  if(NOT result EQUAL 4 OR NOT err MATCHES "the shot [^\n]* names ${what}; the run ends\n$")
    message(FATAL_ERROR "a shot at ${shot} did not end the run as ${what} (${result}): ${err}")
  endif()
  file(READ ${WORK}/shot.txt script_after)
  file(STRINGS ${WORK}/shot.log log_after)
  if(NOT script_after STREQUAL script OR NOT log_after MATCHES "exit 4$")
    message(FATAL_ERROR "a shot at ${shot} replaced the run's script or its log:\n${script_after}\n${log_after}")
  endif()
endforeach()
file(SHA256 ${folder}/data.sav save_after)
file(SHA256 ${folder}/levels.bar levels_after)
if(NOT save_after STREQUAL save OR NOT levels_after STREQUAL levels)
  message(FATAL_ERROR "a shot replaced one of the game's own files")
endif()

# The save kept elsewhere, which data.sav links to: a log there is refused,
# a shot there ends the run, and the save stays whole.
file(MAKE_DIRECTORY ${WORK}/kept)
file(RENAME ${folder}/data.sav ${WORK}/kept/real.sav)
file(CREATE_LINK ${WORK}/kept/real.sav ${folder}/data.sav SYMBOLIC)
execute_process(COMMAND ${folder}/${program} --headless --until 1000 --log ${WORK}/kept/real.sav
                WORKING_DIRECTORY ${folder} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 5)
if(NOT result EQUAL 2 OR NOT err MATCHES "--log [^\n]*real.sav names the game's own file [^\n]*/data.sav;")
  message(FATAL_ERROR "a log at the save that data.sav links to was not refused (${result}): ${err}")
endif()
file(WRITE ${WORK}/shot.txt "at 200 shot ${WORK}/kept/real.sav\nat 5000 quit\n")
execute_process(COMMAND ${folder}/${program} --headless --script ${WORK}/shot.txt WORKING_DIRECTORY ${folder}
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 5)
if(NOT result EQUAL 4 OR NOT err MATCHES "the shot [^\n]*real.sav names the game's own file [^\n]*/data.sav;")
  message(FATAL_ERROR "a shot at the save that data.sav links to did not end the run (${result}): ${err}")
endif()
file(SHA256 ${WORK}/kept/real.sav save_after)
if(NOT save_after STREQUAL save)
  message(FATAL_ERROR "the save that data.sav links to was changed")
endif()

# The script changed under the run (its quit moved later, in place) ends the
# run at once with exit 2 and one line, not at the quit an hour on.
file(WRITE ${WORK}/edited.txt "at 100 key A down\nat 200 key A up\nat 3600000 quit\n")
file(REMOVE ${WORK}/edited.log)
set(edit [=[while [ ! -s "$0" ]; do sleep 0.05; done; printf 'at 100 key A down\nat 200 key A up\nat 3600001 quit\n' >"$1"]=])
execute_process(COMMAND ${folder}/${program} --headless --script ${WORK}/edited.txt --log ${WORK}/edited.log
                COMMAND sh -c "${edit}" ${WORK}/edited.log ${WORK}/edited.txt
                WORKING_DIRECTORY ${folder} RESULTS_VARIABLE results ERROR_VARIABLE err TIMEOUT 30)
list(GET results 0 result)
if(NOT result EQUAL 2 OR NOT err STREQUAL "${WORK}/edited.txt: the script changed during the run; the run ends\n")
  message(FATAL_ERROR "a script changed under the run did not end it with exit 2 and one line (${results}): ${err}")
endif()
