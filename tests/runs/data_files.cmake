# The data files are the user's, and broken ones end the run with a message:
# the demo data step leaves a file of the user's untouched and names it; a
# "data.sav" that is a folder, files that cannot be read and an archive cut
# short each end the run at once with a message naming the file and what to
# do (exit 3, nothing written); a missing file's message names the demo data
# command that works where the program is; a damaged save is never lost.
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

# A run refused at start-up: exit 3 naming the file, before anything is written.
function(expect_refused_at_start folder pattern)
  run(${folder} "at 4000 quit\n")
  if(NOT result EQUAL 3 OR NOT err MATCHES "${pattern}" OR NOT lines MATCHES "^0 exit 3$")
    message(FATAL_ERROR "${folder} did not end the run at start-up naming the file (${result}):\n${err}\n${lines}")
  endif()
endfunction()

# A "data.sav" that cannot be followed (a link to itself) is named as
# unreadable, not taken as missing and replaced.
copy_game(loopsave)
file(CREATE_LINK data.sav ${WORK}/loopsave/data.sav SYMBOLIC)
run(loopsave "at 4000 quit\n")
if(NOT result EQUAL 3 OR NOT err MATCHES "\"data.sav\" in the folder [^\n]* is a link that leads round in a loop")
  message(FATAL_ERROR "a data.sav that links to itself did not end the run named as such (${result}):\n${err}")
endif()
if(NOT IS_SYMLINK ${WORK}/loopsave/data.sav OR NOT lines MATCHES "^0 exit 3$")
  message(FATAL_ERROR "the run with a data.sav link loop replaced it or went on:\n${lines}")
endif()

# A "data.sav" that is a pipe is named so, and never opened (which would
# wait for a writer).
copy_game(pipesave)
execute_process(COMMAND mkfifo ${WORK}/pipesave/data.sav RESULT_VARIABLE made)
if(made EQUAL 0)
  run(pipesave "at 4000 quit\n")
  if(NOT result EQUAL 3 OR NOT err MATCHES "\"data.sav\" in the folder [^\n]* is a pipe, not a file")
    message(FATAL_ERROR "a data.sav that is a pipe did not end the run named as such (${result}):\n${err}")
  endif()
endif()

# A data file there that cannot be read is named so, not as missing (a link
# to itself, and, where permissions count, one that may not be read).
copy_game(loopdata)
file(REMOVE ${WORK}/loopdata/sprites.bar)
file(CREATE_LINK sprites.bar ${WORK}/loopdata/sprites.bar SYMBOLIC)
expect_refused_at_start(loopdata "\"sprites.bar\" in the folder [^\n]* is a link that leads round in a loop")
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT user EQUAL 0)
  copy_game(private)
  file(CHMOD ${WORK}/private/sounds.bar PERMISSIONS OWNER_WRITE)
  expect_refused_at_start(private "\"sounds.bar\" in the folder [^\n]* cannot be read")
endif()

# An archive cut short.
copy_game(short)
execute_process(COMMAND truncate -s 300 ${WORK}/short/sprites.bar RESULT_VARIABLE cut)
if(NOT cut EQUAL 0)
  message(FATAL_ERROR "cannot cut sprites.bar short")
endif()
run(short "at 4000 quit\n")
if(NOT result EQUAL 3 OR NOT err MATCHES "\"sprites.bar\" in the folder [^\n]* is cut short or damaged"
   OR NOT err MATCHES "make run")
  message(FATAL_ERROR "a short sprites.bar did not end the run with the message (${result}):\n${err}")
endif()
file(GLOB written ${WORK}/short/*.sav*)
if(written OR NOT lines MATCHES "^0 exit 3$")
  message(FATAL_ERROR "the run with a short sprites.bar wrote ${written} or went on:\n${lines}")
endif()

# A folder whose path (with its separator) is longer than 240 bytes, the
# longest from which the game reaches "textureslib.bar" within its paths of
# 255 bytes: the game says the path is too long, naming the folder, and ends
# at once (exit 3), writing nothing, rather than calling a file there
# missing. From a folder of 240 bytes it plays.
string(LENGTH "${WORK}/long/" base)
foreach(bytes 240 241)
  math(EXPR pad "${bytes} - ${base} - 1")
  string(REPEAT "p" ${pad} name)
  copy_game(long/${name})
  run(long/${name} "at 100 quit\n")
  if(bytes EQUAL 240 AND NOT result EQUAL 0)
    message(FATAL_ERROR "a run from a folder of 240 bytes failed (${result}):\n${err}")
  endif()
  set(said "the path of the program's folder \"${WORK}/long/${name}/\" is 241 bytes long; the game reaches its data files only from a folder of at most 240 bytes.\nMove the program")
  if(bytes EQUAL 241 AND (NOT result EQUAL 3 OR NOT err MATCHES "^Karvessa: ${said}" OR NOT lines MATCHES "^0 exit 3$"))
    message(FATAL_ERROR "a folder of 241 bytes was not named as too long (${result}):\n${err}\n${lines}")
  endif()
endforeach()
file(GLOB written ${WORK}/long/${name}/*.sav*)
if(written)
  message(FATAL_ERROR "a run from a folder whose path is too long wrote ${written}")
endif()

# A missing file: the demo data command that works there. The program alone
# is told `make run` (the README's command), not a generator that is not
# beside it; with the generator beside it, the generator by its path.
file(MAKE_DIRECTORY ${WORK}/bare)
file(COPY ${PROGRAMS}/Karvessa DESTINATION ${WORK}/bare)
run(bare "at 100 quit\n")
if(NOT result EQUAL 3 OR NOT err MATCHES "run `make run` in the project folder" OR err MATCHES "make_demo_data")
  message(FATAL_ERROR "the missing-file message does not name `make run` alone (${result}):\n${err}")
endif()
file(MAKE_DIRECTORY ${WORK}/tool)
file(COPY ${PROGRAMS}/Karvessa ${BIN}/make_demo_data DESTINATION ${WORK}/tool)
run(tool "at 100 quit\n")
if(NOT result EQUAL 3 OR NOT err MATCHES "run\n  ${WORK}/tool/make_demo_data ${WORK}/tool/\n")
  message(FATAL_ERROR "the missing-file message does not name the generator beside it by its path (${result}):\n${err}")
endif()

# The level archive is among the files checked before start-up: without it,
# or cut short, the run ends at once naming it (not back at the menu when a
# level is chosen), exit 3 before anything is written.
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
if(NOT result EQUAL 3 OR NOT err MATCHES "run `make run` in the project folder\n  ${WORK}/project/\n")
  message(FATAL_ERROR "the remedy does not name `make run` in the project folder (${result}):\n${err}")
endif()

# A "data.sav" that fails its checks is set aside as "data.sav.bad", and the
# console says so; the game starts afresh.
copy_game(badsave)
file(WRITE ${WORK}/badsave/data.sav "not a save of the game's")
run(badsave "at 4000 quit\n")
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/badsave/data.sav.bad OR
   NOT err MATCHES "\"${WORK}/badsave/data.sav\" failed its checks; it is kept as \"${WORK}/badsave/data.sav.bad\"")
  message(FATAL_ERROR "the save set aside was not named on the console (${result}):\n${err}")
endif()
# Where "data.sav.bad" cannot be written (a folder stands there) the damaged
# save is kept under the next free name; with no free name it is left as it
# is and the game does not save over it.
copy_game(badaside)
file(MAKE_DIRECTORY ${WORK}/badaside/data.sav.bad)
file(WRITE ${WORK}/badaside/data.sav "not a save of the game's")
run(badaside "at 4000 quit\n")
set(kept "")
if(EXISTS ${WORK}/badaside/data.sav.bad1)
  file(READ ${WORK}/badaside/data.sav.bad1 kept)
endif()
if(NOT result EQUAL 0 OR NOT kept STREQUAL "not a save of the game's" OR
   NOT err MATCHES "it is kept as \"${WORK}/badaside/data.sav.bad1\"")
  message(FATAL_ERROR "the save was not kept under the next free name (${result}):\n${err}")
endif()
copy_game(nowhere)
file(MAKE_DIRECTORY ${WORK}/nowhere/data.sav.bad)
foreach(spare RANGE 1 9)
  file(WRITE ${WORK}/nowhere/data.sav.bad${spare} "another file")
endforeach()
file(WRITE ${WORK}/nowhere/data.sav "not a save of the game's")
run(nowhere "at 4000 quit\n")
file(READ ${WORK}/nowhere/data.sav left)
if(NOT result EQUAL 0 OR NOT left STREQUAL "not a save of the game's" OR
   NOT err MATCHES "could not be kept as [^\n]*; it is left as it is and the game starts afresh without saving")
  message(FATAL_ERROR "a save that could not be set aside was replaced or not named (${result}):\n${err}")
endif()

# A boot archive damaged inside (64 bytes cleared in its middle, which the
# check at start-up cannot see): the game names the file and its folder on
# the console as it fails to read it, then the phone's memory-full screen
# ends the game as before.
foreach(file UK.bar sprites.bar bbms.bar)
  string(MAKE_C_IDENTIFIER "boot_${file}" folder)
  copy_game(${folder})
  file(SIZE ${WORK}/${folder}/${file} size)
  math(EXPR middle "${size} / 2")
  execute_process(COMMAND dd if=/dev/zero of=${WORK}/${folder}/${file} bs=1 seek=${middle} count=64 conv=notrunc
                  RESULT_VARIABLE cleared OUTPUT_QUIET ERROR_QUIET)
  if(NOT cleared EQUAL 0)
    message(FATAL_ERROR "cannot damage ${file}")
  endif()
  run(${folder} "at 4000 quit\n")
  if(NOT err MATCHES "the data file \"${file}\" in the folder \"[^\n]*/${folder}/\" is damaged" OR
     NOT lines MATCHES "screen 0 CMemoryFullScreen")
    message(FATAL_ERROR "a damaged ${file} was not named before the memory-full screen (${result}):\n${err}\n${lines}")
  endif()
endforeach()

# A level file damaged inside (64 bytes of "textureslib.bar" cleared, which
# the check at start-up cannot see): New game takes the game back to the main
# menu, and the console names the level, what was read and the file. The
# bytes cleared are the first of texture 1's entry (the hero's), found in the
# library's index: u16 n, then n records of u32 offset (from 2 + 6 n) and
# u16 id.
copy_game(damaged)
file(READ ${WORK}/damaged/textureslib.bar index LIMIT 8192 HEX)
# The little-endian value of SIZE bytes at byte AT of the index.
function(index_value at size out)
  set(value 0)
  math(EXPR last "${size} - 1")
  foreach(k RANGE ${last} 0 -1)
    math(EXPR pos "(${at} + ${k}) * 2")
    string(SUBSTRING "${index}" ${pos} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()
index_value(0 2 records)
set(seek "")
math(EXPR last "${records} - 1")
foreach(i RANGE 0 ${last})
  math(EXPR at "2 + 6 * ${i}")
  index_value(${at} 4 offset)
  math(EXPR at "${at} + 4")
  index_value(${at} 2 id)
  if(id EQUAL 1)
    math(EXPR seek "2 + 6 * ${records} + ${offset}")
  endif()
endforeach()
if(seek STREQUAL "")
  message(FATAL_ERROR "textureslib.bar has no texture 1")
endif()
execute_process(COMMAND dd if=/dev/zero of=${WORK}/damaged/textureslib.bar bs=1 seek=${seek} count=64 conv=notrunc
                RESULT_VARIABLE cleared OUTPUT_QUIET ERROR_QUIET)
if(NOT cleared EQUAL 0)
  message(FATAL_ERROR "cannot damage textureslib.bar")
endif()
set(script "")
menu_tap(16000 language 2)    # the second language
tap(17500 270 160)            # the title
menu_tap(19350 main 1)        # New game
menu_tap(24170 difficulty 1)  # the first difficulty
string(APPEND script "at 30000 quit\n")
run(damaged "${script}")
if(NOT result EQUAL 0 OR NOT err MATCHES "chapter 1, level 1 could not be loaded: reading the level's textures from \"${WORK}/damaged/textureslib.bar\" failed")
  message(FATAL_ERROR "the damaged level was not named on the console (${result}):\n${err}")
endif()
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 1 0 -[0-9]+$" "screen 2 CMainMenu$" "exit 0$")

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

# A program folder whose name is no UTF-8 (a byte 0xFF in it) is the folder
# the game reads and saves in, byte for byte: a run there starts, and its
# first save lands there; a log named at that folder's save is refused
# before anything is written, and the save stays as it was.
file(WRITE ${WORK}/odd_folder.sh [=[
set -eu
work=$1 program=$2 programs=$3 bin=$4
odd=$(printf '%s/bad\377name' "$work")
rm -rf "$odd" && mkdir -p "$odd"
cp "$programs/$program" "$bin"/*.bar "$odd"/
cd "$odd"
printf 'at 30000 quit\n' > run.txt
./"$program" --headless --script run.txt --log run.log 2>err.txt && echo "started $?"
[ -f data.sav ] && echo "saved there"
cp data.sav before.sav
if ./"$program" --headless --script run.txt --log "$odd/data.sav" 2>>err.txt; then echo "log taken"; else echo "refused $?"; fi
cmp -s data.sav before.sav && echo "save kept"
]=])
execute_process(COMMAND sh ${WORK}/odd_folder.sh ${WORK} ${program} ${PROGRAMS} ${BIN} OUTPUT_VARIABLE said
                ERROR_VARIABLE err RESULT_VARIABLE result)
if(NOT said MATCHES "started 0\nsaved there\nrefused 2\nsave kept\n")
  message(FATAL_ERROR "a folder named with a byte that is no UTF-8 was not the game's folder (${result}):\n${said}\n${err}")
endif()
