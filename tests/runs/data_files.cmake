# The data files are the user's, and broken ones end the run with a message:
# the demo data step leaves a file of the user's untouched and names it; a
# "data.sav" that is a folder and an archive cut short each end the run at
# once with a message naming the file and what to do (exit 3, nothing
# written); a missing file's message names the demo data command by its path.
# The headless form refuses a run that would never end, and a shot that
# cannot be written ends the run with a non-zero exit.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# make_demo_data --help prints its usage.
execute_process(COMMAND ${BIN}/make_demo_data --help RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out MATCHES "usage: .*--force")
  message(FATAL_ERROR "make_demo_data --help printed no usage (${result}):\n${out}")
endif()

# A folder holding the user's own sprites and save: both stay as they were.
file(MAKE_DIRECTORY ${WORK}/mine)
file(WRITE ${WORK}/mine/sprites.bar "the user's sprites")
file(WRITE ${WORK}/mine/data.sav "the user's save")
execute_process(COMMAND ${BIN}/make_demo_data ${WORK}/mine --save 1 RESULT_VARIABLE result ERROR_VARIABLE err)
file(READ ${WORK}/mine/sprites.bar sprites)
file(READ ${WORK}/mine/data.sav save)
if(NOT result EQUAL 0 OR NOT sprites STREQUAL "the user's sprites" OR NOT save STREQUAL "the user's save")
  message(FATAL_ERROR "the demo data step replaced the user's files (${result}):\n${err}")
endif()
if(NOT err MATCHES "left [^\n]*sprites.bar alone" OR NOT err MATCHES "kept [^\n]*data.sav")
  message(FATAL_ERROR "the demo data step did not name the files it left alone:\n${err}")
endif()
if(NOT EXISTS ${WORK}/mine/UK.bar)
  message(FATAL_ERROR "the demo data step did not write the other files")
endif()

# A "data.sav" that is a folder.
copy_game(folder)
file(MAKE_DIRECTORY ${WORK}/folder/data.sav)
run(folder "at 4000 quit\n")
if(NOT result EQUAL 3 OR NOT err MATCHES "\"data.sav\" in the folder [^\n]* is a folder" OR NOT err MATCHES "Move it away")
  message(FATAL_ERROR "a data.sav folder did not end the run with the message (${result}):\n${err}")
endif()
if(NOT lines MATCHES "^0 exit 3$")
  message(FATAL_ERROR "the run with a data.sav folder did not end at once:\n${lines}")
endif()

# An archive cut short.
copy_game(short)
execute_process(COMMAND truncate -s 300 ${WORK}/short/sprites.bar RESULT_VARIABLE cut)
if(NOT cut EQUAL 0)
  message(FATAL_ERROR "cannot cut sprites.bar short")
endif()
run(short "at 4000 quit\n")
if(NOT result EQUAL 3 OR NOT err MATCHES "\"sprites.bar\" in the folder [^\n]* is cut short or damaged"
   OR NOT err MATCHES "make_demo_data")
  message(FATAL_ERROR "a short sprites.bar did not end the run with the message (${result}):\n${err}")
endif()
file(GLOB written ${WORK}/short/*.sav*)
if(written OR NOT lines MATCHES "^0 exit 3$")
  message(FATAL_ERROR "the run with a short sprites.bar wrote ${written} or went on:\n${lines}")
endif()

# A missing file: the demo data command by the path that works.
file(MAKE_DIRECTORY ${WORK}/bare)
file(COPY ${PROGRAMS}/Karvessa DESTINATION ${WORK}/bare)
run(bare "at 100 quit\n")
if(NOT result EQUAL 3 OR NOT err MATCHES "run\n  ${WORK}/bare/make_demo_data ${WORK}/bare/")
  message(FATAL_ERROR "the missing-file message does not name the command by its path (${result}):\n${err}")
endif()

# The level archive is among the files checked before start-up: without it,
# or cut short, the run ends at once naming it (not back at the menu when a
# level is chosen), exit 3 before anything is written.
function(expect_refused_at_start folder pattern)
  run(${folder} "at 4000 quit\n")
  if(NOT result EQUAL 3 OR NOT err MATCHES "${pattern}" OR NOT lines MATCHES "^0 exit 3$")
    message(FATAL_ERROR "${folder} did not end the run at start-up naming the file (${result}):\n${err}\n${lines}")
  endif()
endfunction()
copy_game(nolevels)
file(REMOVE ${WORK}/nolevels/levels.bar)
expect_refused_at_start(nolevels "\"levels.bar\" is missing from the folder")
copy_game(shortlevels)
execute_process(COMMAND truncate -s 1000 ${WORK}/shortlevels/levels.bar)
expect_refused_at_start(shortlevels "\"levels.bar\" in the folder [^\n]* is cut short")

# Where `make run` builds the program (build/run of the project), the remedy
# is the command as typed in the project folder.
file(MAKE_DIRECTORY ${WORK}/project/build/run)
file(COPY ${PROGRAMS}/Karvessa DESTINATION ${WORK}/project/build/run)
run(project/build/run "at 100 quit\n")
if(NOT result EQUAL 3 OR NOT err MATCHES "run, in the project folder\n${WORK}/project/:\n  build/run/make_demo_data build/run\n")
  message(FATAL_ERROR "the remedy does not name the command as typed in the project folder (${result}):\n${err}")
endif()

# A headless run without --script or --until would never end: refused.
execute_process(COMMAND ${PROGRAMS}/Karvessa --headless RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 60)
if(NOT result EQUAL 2 OR NOT err MATCHES "--script")
  message(FATAL_ERROR "a headless run without an end was not refused (${result}):\n${err}")
endif()

# A shot that cannot be written ends the run, not at the script's quit.
copy_game(shot)
run(shot "at 300 shot ${WORK}/no/such/folder/x.png\nat 4000 quit\n")
list(GET lines -1 last)
if(result EQUAL 0 OR NOT err MATCHES "cannot write the shot" OR NOT last MATCHES "^[0-9]+ exit [1-9]" OR
   last MATCHES "^4[0-9][0-9][0-9] ")
  message(FATAL_ERROR "a failed shot did not end the run with a non-zero exit (${result}):\n${err}\n${lines}")
endif()
