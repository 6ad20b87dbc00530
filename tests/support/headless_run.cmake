# Helpers of the whole headless runs (tests/runs/*.cmake). The scripts get
# BIN (the test build: demo data, data writer, test programs), PROGRAMS (the
# optimised game program), SRC and WORK (their own folder).

# The program the helpers copy and run: the plain build's, unless the script
# sets `program` (_Karvessa, TKarvessa) before it includes this file.
if(NOT DEFINED program)
  set(program Karvessa)
endif()

# Runs the program copied into ${WORK}/${folder} with the script text and
# --until ${until}; sets result, err and lines (the run log) in the caller.
# A play that ends well must have paired its flights and given the game
# inputs within a hand's limits (hand_limits.cmake).
function(run folder script)
  set(extra ${ARGN})
  file(WRITE ${WORK}/${folder}/run.txt "${script}")
  # A play's log is its own, never one an earlier play left there.
  file(REMOVE ${WORK}/${folder}/run.log)
  # The stylus builds' render trace on the console is dropped where the
  # caller sets `run_quiet` (a battery of thousands of plays).
  set(quiet "")
  if(run_quiet)
    set(quiet OUTPUT_QUIET)
  endif()
  execute_process(COMMAND ${WORK}/${folder}/${program} --headless --script ${WORK}/${folder}/run.txt
                          --log ${WORK}/${folder}/run.log ${extra}
                  WORKING_DIRECTORY ${WORK}/${folder} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 240 ${quiet})
  set(result ${result} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(lines "" PARENT_SCOPE)
  if(EXISTS ${WORK}/${folder}/run.log)
    played_log(${WORK}/${folder}/run.log)
    file(STRINGS ${WORK}/${folder}/run.log lines)
    set(lines "${lines}" PARENT_SCOPE)
    if(result EQUAL 0)
      expect_flights_paired("${lines}")
      expect_hand_limits("${lines}" "the play in ${WORK}/${folder}")
    endif()
  endif()
endfunction()

# Every flight the run log names ends, and every end is of a flight it named:
# an end follows a start of its kind still in the air, and none is left in
# the air when its level unloads or the log ends.
function(expect_flights_paired lines)
  set(kinds "")
  foreach(line ${lines} "end of the log")
    if(line MATCHES "^[0-9]+ projectile ([0-9]+) ")
      set(kind ${CMAKE_MATCH_1})
      list(FIND kinds ${kind} at)
      if(at EQUAL -1)
        list(APPEND kinds ${kind})
        set(air_${kind} 0)
      endif()
      math(EXPR air_${kind} "${air_${kind}} + 1")
    elseif(line MATCHES "^[0-9]+ projectile-end ([0-9]+) ")
      set(kind ${CMAKE_MATCH_1})
      list(FIND kinds ${kind} at)
      if(at EQUAL -1 OR air_${kind} EQUAL 0)
        message(FATAL_ERROR "a flight ends that never started (${line}):\n${lines}")
      endif()
      math(EXPR air_${kind} "${air_${kind}} - 1")
    elseif(line MATCHES "^[0-9]+ unload " OR line STREQUAL "end of the log")
      foreach(kind ${kinds})
        if(NOT air_${kind} EQUAL 0)
          message(FATAL_ERROR "a flight of kind ${kind} never ended (before: ${line}):\n${lines}")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# One play of several in a run: runs the program of ${WORK}/${play} with the
# script text and the further arguments, stops the test when it fails, and
# sets ${play}_lines (its run log) in the caller.
function(run_play play script)
  run(${play} "${script}" ${ARGN})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${play} run failed (${result}):\n${err}\n${lines}")
  endif()
  set(${play}_lines "${lines}" PARENT_SCOPE)
endfunction()

# The first expected line (a regular expression) that does not follow the
# one before in LINES, in `out`; "" when each follows in order.
function(first_out_of_order out lines)
  set(rest ${lines})
  foreach(pattern ${ARGN})
    set(found OFF)
    while(rest)
      list(POP_FRONT rest line)
      if(line MATCHES "${pattern}")
        set(found ON)
        break()
      endif()
    endwhile()
    if(NOT found)
      set(${out} "${pattern}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The number of the run log LINES that match `pattern`, in `out`.
function(count_lines out lines pattern)
  list(FILTER lines INCLUDE REGEX "${pattern}")
  list(LENGTH lines count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# Each expected line (a regular expression) must follow the one before.
function(expect_in_order lines)
  first_out_of_order(missing "${lines}" ${ARGN})
  if(NOT missing STREQUAL "")
    message(FATAL_ERROR "the run log lacks \"${missing}\" in its place:\n${lines}")
  endif()
endfunction()

# Fails the run when any line of the run log matches the pattern (a regular
# expression); `what` names the fault.
function(refuse_lines lines pattern what)
  foreach(line ${lines})
    if(line MATCHES "${pattern}")
      message(FATAL_ERROR "${what}:\n${lines}")
    endif()
  endforeach()
endfunction()

# Appends "at AT tap" of frame point (x, y) to the caller's script. The plain
# build's window shows the 540 x 320 frame turned a quarter and enlarged by
# one half: frame point (x, y) is window point (480 - 1.5 y, 1.5 x).
function(tap at x y)
  build_window_point(point Karvessa ${x} ${y})
  set(script "${script}at ${at} tap ${point}\n" PARENT_SCOPE)
endfunction()

# Appends "at AT VERB" (down, move, up) of frame point (x, y), as tap() does
# for taps: a finger held on the touch pad.
function(stylus at verb x y)
  build_window_point(point Karvessa ${x} ${y})
  set(script "${script}at ${at} ${verb} ${point}\n" PARENT_SCOPE)
endfunction()

# Appends a touch of frame point (x, y) held for 150 ms from `at`: at the
# phone's 62 ms a frame a shorter tap may fall between two ticks and never be
# seen.
function(press at x y)
  math(EXPR lift "${at} + 150")
  stylus(${at} down ${x} ${y})
  stylus(${lift} up ${x} ${y})
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The frame point, as "x;y" in `out`, that reaches the ROW-th row (from 1,
# top down; `last`, the lowest shown) of MENU in the program's build: the
# middle of the row's height, on the frame's middle column, which every menu
# row spans. The rows are
# where the menus' own code lays them out over the demo data set, as the
# program menu_rows (tests/support/menu_rows_main.cpp, which names the
# menus: language, main, main_saved, options, difficulty, help, pause and
# dialog) reports them, so a row added to a menu moves the taps with it.
function(menu_row_point out menu row)
  get_property(known GLOBAL PROPERTY menu_rows_${program} SET)
  if(NOT known)
    # The rows are laid out over the data set of ${BIN}, written anew when
    # its generator changes.
    file(TIMESTAMP ${BIN}/demo_data.manifest data "%Y%m%d%H%M%S" UTC)
    run_cache(cached ${BIN}/menu_rows rows-${program}-${data})
    if(NOT ready)
      execute_process(COMMAND ${BIN}/menu_rows ${program} ${BIN} RESULT_VARIABLE made OUTPUT_FILE ${fill}/rows.txt
                      ERROR_VARIABLE err)
      if(NOT made EQUAL 0)
        message(FATAL_ERROR "menu_rows ${program} failed (${made}):\n${err}")
      endif()
      run_cache_filled(${cached})
    endif()
    file(READ ${cached}/rows.txt table)
    string(STRIP "${table}" table)
    string(REPLACE "\n" ";" table "${table}")
    set_property(GLOBAL PROPERTY menu_rows_${program} "${table}")
  endif()
  get_property(table GLOBAL PROPERTY menu_rows_${program})
  list(GET table 0 frame)
  if(NOT frame MATCHES "^frame ([0-9]+) [0-9]+$")
    message(FATAL_ERROR "menu_rows ${program} named no frame: ${table}")
  endif()
  math(EXPR x "${CMAKE_MATCH_1} / 2")
  set(wanted ${row})
  if(row STREQUAL "last")
    set(wanted "[0-9]+")
  endif()
  set(found "")
  foreach(line ${table})
    if(line MATCHES "^${menu} ${wanted} (-?[0-9]+) (-?[0-9]+) (-?[0-9]+) (-?[0-9]+)$")
      if(x LESS CMAKE_MATCH_1 OR x GREATER CMAKE_MATCH_3)
        message(FATAL_ERROR "a row of the ${menu} menu misses the frame's middle column: ${line}")
      endif()
      math(EXPR found "${CMAKE_MATCH_2} + (${CMAKE_MATCH_4} - ${CMAKE_MATCH_2} + 1) / 2")
    endif()
  endforeach()
  if(found STREQUAL "")
    message(FATAL_ERROR "the ${menu} menu shows no row ${row} in ${program}:\n${table}")
  endif()
  set(${out} ${x} ${found} PARENT_SCOPE)
endfunction()

# Appends "at AT tap" on the ROW-th row of MENU (menu_row_point) to the
# caller's script, as tap() and frame_touch() tap a point.
function(menu_tap at menu row)
  menu_row_point(point ${menu} ${row})
  frame_touch(${at} tap ${point})
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends a touch of the ROW-th row of MENU held 150 ms from `at`, as press()
# and frame_press() touch a point.
function(menu_press at menu row)
  menu_row_point(point ${menu} ${row})
  frame_press(${at} ${point})
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Fails the run when a line matching `pattern` comes after the first line
# matching `from` and before the next line matching `to` (regular
# expressions); `what` names the fault.
function(refuse_lines_between lines from to pattern what)
  set(inside OFF)
  foreach(line ${lines})
    if(NOT inside AND line MATCHES "${from}")
      set(inside ON)
    elseif(inside AND line MATCHES "${to}")
      break()
    elseif(inside AND line MATCHES "${pattern}")
      message(FATAL_ERROR "${what}:\n${lines}")
    endif()
  endforeach()
endfunction()

# The class names of the run log's screen lines, in order.
function(logged_screens out lines)
  set(names "")
  foreach(line ${lines})
    if(line MATCHES "^[0-9]+ screen [0-9]+ ([A-Za-z]+)$")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Copies the program and the demo data set into ${WORK}/${folder}.
function(copy_game folder)
  file(GLOB data ${BIN}/*.bar)
  list(LENGTH data count)
  if(count LESS 11)
    message(FATAL_ERROR "the demo data set is missing from ${BIN}: ${data}")
  endif()
  file(MAKE_DIRECTORY ${WORK}/${folder})
  file(COPY ${PROGRAMS}/${program} ${data} DESTINATION ${WORK}/${folder})
endfunction()

# --- what the runs share ------------------------------------------------------
# The runs' files that a tool of the test build writes alike every time (the
# demo data set with a save, a test's save, the menus' rows) are written once
# for each build of the tool, into a folder of ${BIN}/runs/.cache named for
# the tool's time and size and for KEY, and copied from there after: a run
# that starts a dozen games from one save writes it once, and so do the runs
# side by side. run_cache sets OUT to that folder and, in the caller, `ready`
# when it is filled, else `fill`, an empty folder of this run's own to write
# into, which run_cache_filled makes the cache's. Two runs that fill one key
# at once both write it; the first in keeps its folder, the other drops its
# own.
function(run_cache out tool key)
  file(TIMESTAMP ${tool} stamp "%Y%m%d%H%M%S" UTC)
  file(SIZE ${tool} size)
  get_filename_component(name ${tool} NAME)
  set(folder ${BIN}/runs/.cache/${name}-${stamp}-${size}/${key})
  set(${out} ${folder} PARENT_SCOPE)
  # A folder of the cache appears whole, renamed from a run's own.
  if(IS_DIRECTORY ${folder})
    set(ready ON PARENT_SCOPE)
  else()
    set(ready OFF PARENT_SCOPE)
    string(RANDOM LENGTH 12 own)
    set(fill ${folder}.${own})
    file(REMOVE_RECURSE ${fill})
    file(MAKE_DIRECTORY ${fill})
    set(fill ${fill} PARENT_SCOPE)
  endif()
endfunction()

# Makes the caller's `fill` the cache's FOLDER (see run_cache).
function(run_cache_filled folder)
  # A rename onto a folder that is there (never empty) fails.
  file(RENAME ${fill} ${folder} RESULT renamed)
  if(NOT renamed EQUAL 0)
    # Another run filled it first.
    file(REMOVE_RECURSE ${fill})
  endif()
endfunction()

# Copies the files of the cache's FOLDER into DESTINATION, over what is
# there (file(COPY) would leave a file of the same time alone, as a save
# written in the same second as the demo set's).
function(run_cache_copy folder destination)
  file(GLOB files ${folder}/*)
  foreach(path ${files})
    get_filename_component(name ${path} NAME)
    file(COPY_FILE ${path} ${destination}/${name})
  endforeach()
endfunction()

# The program in ${WORK}/${folder} beside a demo data set of its own and a
# "data.sav" with the given language chosen, both written by the generator.
function(demo_game_with_save folder language)
  file(MAKE_DIRECTORY ${WORK}/${folder})
  file(COPY ${PROGRAMS}/${program} DESTINATION ${WORK}/${folder})
  run_cache(cached ${BIN}/make_demo_data demo-${language})
  if(NOT ready)
    execute_process(COMMAND ${BIN}/make_demo_data ${fill} --save ${language} RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
      message(FATAL_ERROR "make_demo_data --save ${language} failed")
    endif()
    run_cache_filled(${cached})
  endif()
  run_cache_copy(${cached} ${WORK}/${folder})
endfunction()

# Replaces the "data.sav" of `demo_game_with_save` in ${WORK}/${folder} by one
# that a test program's helper writes: the test FILTER writes it to the path
# given in the environment variable VARIABLE (a save at another level).
function(test_program_save folder variable filter)
  run_cache(cached ${BIN}/karvessa_tests save-${filter})
  if(NOT ready)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${variable}=${fill}/data.sav
                            ${BIN}/karvessa_tests --gtest_filter=${filter}
                    RESULT_VARIABLE saved OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT saved EQUAL 0 OR out MATCHES "SKIPPED" OR NOT EXISTS ${fill}/data.sav)
      message(FATAL_ERROR "the save of ${filter} was not written:\n${out}\n${err}")
    endif()
    run_cache_filled(${cached})
  endif()
  run_cache_copy(${cached} ${WORK}/${folder})
endfunction()

# The program in ${WORK}/${folder} beside a demo data set of its own and a
# "data.sav" whose Continue goes on at the demo chapter's second level (with
# continue_saved_game(), its play begins at about 24 s, the hero at his start).
function(demo_game_at_second_level folder)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_SECOND_LEVEL_SAVE SecondLevelRoad.WriteSave)
endfunction()

# The same with a "data.sav" whose Continue goes on at the guard post
# (chapter 2, level 0; its play begins at about 24 s, the hero at his start).
function(demo_game_at_guard_post folder)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_GUARD_POST_SAVE GuardPostRoad.WriteSave)
endfunction()

# Appends to the caller's script a press of the back key at `at`, held
# 150 ms as a hand holds it: in play it closes the first level's message,
# which shows from the hero's start (the back key does not pause while it
# shows; the pause sign would, over it).
function(close_message at)
  math(EXPR lift "${at} + 150")
  set(script "${script}at ${at} key ESCAPE down\nat ${lift} key ESCAPE up\n" PARENT_SCOPE)
endfunction()


# Appends to the caller's script the taps that continue the saved game of
# `demo_game_with_save` (the title at 17.5 s): play of the saved level (the
# first demo level unless the save says otherwise) begins at about 24 s, the
# level's loading done.
function(continue_saved_game)
  tap(17500 270 160)            # the title
  menu_tap(19350 main_saved 1)  # Continue
  tap(24000 270 160)            # the loading screen's prompt: play
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script, after continue_saved_game(), the way into
# the first demo level's fighting corner along his road, as the flow road
# runs it: over the crate and the high block, round the turn along -y, over
# the platform, past the blade and the push block, into the zone across the
# corner's entry (y -2214), which wakes the soldiers as he steps in (they
# stand at their records and set off on their rounds at 48.573 s), to a stop
# some 1.5 m past it (x 1091); then at `at` ms, the run on through the
# breakable crate: he stands past it (y about -2800, 5.9 m into the corner)
# from about `at` + 0.8 s. The soldiers' rounds meet him where the run's
# moment puts him.
function(run_into_the_corner at)
  stylus(29560 down 140 240)  # RIGHT: run to the crate
  stylus(35120 move 80 170)   # UP: the running jump to the block's ledge
  stylus(35680 up 80 170)     # he climbs over it
  stylus(42654 down 140 240)  # RIGHT: off the far side, round the turn, on to the corner
  stylus(48700 up 140 240)    # and into its entry
  math(EXPR until "${at} + 780")
  stylus(${at} down 140 240)  # RIGHT: on through the crate
  stylus(${until} up 140 240)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script the taps of a game continued at the first
# demo level (the title at 17.5 s) that play it to its exit as the flow road
# does, go on past its results and start the second level: its play begins
# about 60.1 s in, the hero standing at his start.
function(play_on_to_second_level)
  continue_saved_game()
  stylus(29560 down 140 240)  # RIGHT: run to the crate
  stylus(35120 move 80 170)   # UP: the running jump to the block's ledge
  stylus(35680 up 80 170)     # he climbs over it
  stylus(42530 down 140 240)  # RIGHT: off the far side, through the checkpoint, round the turn
  stylus(50400 up 140 240)    # along -y, over the platform, through the fighting corner past the orb,
  stylus(50834 down 140 240)  # where he stands while the breakable crate's orb comes to him,
  stylus(53134 up 140 240)    # and on into the exit
  tap(54244 270 160)          # the results' reveal
  tap(56844 270 160)          # the next level
  tap(60044 270 160)          # its loading prompt: play
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script a tap on the skip corner of the frame of
# `program`'s build (its bottom right; in the plain build x 460 or more and
# y 260 or more): in a cut-scene it skips the scene, as Return and Escape do.
function(skip_scene at)
  set(corners Karvessa "510 300" _Karvessa "760 450" TKarvessa "440 770")
  list(FIND corners ${program} i)
  math(EXPR i "${i} + 1")
  list(GET corners ${i} corner)
  separate_arguments(corner)
  frame_touch(${at} tap ${corner})
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script, after play_on_to_second_level(), the flow
# road's way along the second level: past the patrol's rounds onto the spot
# of its cut-scene, whose scene starts as he comes onto it (about 64.1 s)
# and which a tap on the skip corner skips 2 s in; he stands there a moment,
# then runs on along the road over the floor trap, past the chest, up onto
# the pit's near block under the crusher and off its edge, where he drops
# onto the rope over the pit (about 70.1 s) and takes hold; the jump off it
# (UP) carries him onto the far block, and he runs on up the high step and
# off it onto the sinking platform, which carries him down into the exit
# under it; its results show at about 77 s.
function(play_second_level_to_exit)
  stylus(61894 down 140 240)  # RIGHT: along the second level, onto the spot of its
  stylus(64344 up 140 240)    # cut-scene, which holds him and plays the scene
  skip_scene(66094)           # skipped
  stylus(68044 down 140 240)  # RIGHT again: on up the near block onto the rope
  stylus(70394 move 80 170)   # UP once he holds the rope: the jump off it, over the pit
  stylus(70694 move 140 240)  # RIGHT: from the far block up the step onto the platform, down into the exit
  stylus(77044 up 140 240)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The run log's last hero line before the time `at` (a capture's), or "".
function(hero_before out lines at)
  set(found "")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) hero " AND CMAKE_MATCH_1 LESS at)
      set(found "${line}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The milliseconds from the first log line matching `from` to the first
# after it matching `to`; empty when either is missing.
function(ms_between out lines from to)
  set(start "")
  set(found "")
  foreach(line ${lines})
    if(start STREQUAL "" AND line MATCHES "^([0-9]+) ${from}")
      set(start ${CMAKE_MATCH_1})
    elseif(NOT start STREQUAL "" AND line MATCHES "^([0-9]+) ${to}")
      math(EXPR found "${CMAKE_MATCH_1} - ${start}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# --- the stylus builds (program _Karvessa or TKarvessa) ---------------------------
# The landscape build's 800 x 480 frame stands turned a quarter on the screen
# held upright (frame point (x, y) is window point (480 - y, x)); the portrait
# build's 480 x 800 frame is the screen itself. Their touch pad's centre is
# frame point (120, 360) and (120, 700); a point 60 pixels from it presses
# that direction.
if(program STREQUAL "_Karvessa")
  set(frame_w 800)
  set(frame_h 480)
  set(pad_y 360)
else()
  set(frame_w 480)
  set(frame_h 800)
  set(pad_y 700)
endif()
math(EXPR centre_x "${frame_w} / 2")
math(EXPR centre_y "${frame_h} / 2")

# Appends "at AT VERB" of frame point (x, y) of a stylus build, held upright.
function(frame_touch at verb x y)
  build_window_point(point ${program} ${x} ${y})
  set(script "${script}at ${at} ${verb} ${point}\n" PARENT_SCOPE)
endfunction()

# Appends a touch of frame point (x, y) of a stylus build held 150 ms from
# `at`, as press() does in the plain build.
function(frame_press at x y)
  math(EXPR lift "${at} + 150")
  frame_touch(${at} down ${x} ${y})
  frame_touch(${lift} up ${x} ${y})
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The window's keys and the taps around the hero in a stylus build, from a
# fresh folder with the saved game of `demo_game_with_save` in ${WORK}/keys:
# the sound question and the title answered by taps; on the main menu the
# arrow keys move the focus (down three rows, up and down again: Options)
# and Return opens the options, Escape goes back and Return on the first row
# (Continue, the focus there again) goes on to the loading screen, whose
# "tap to go on" Return answers. In play (from about 28 s) Escape closes the
# level's message without pausing; a touch right of the hero and below
# y 320, held 1.5 s (from 31.5 s), runs him right, and one straight below
# him (34 s), crouches him; Escape pauses (36 s) and Escape on the pause
# menu goes back to play. RIGHT_X, RIGHT_Y, DOWN_X and DOWN_Y are the two
# touches' frame points: the hero's head stands about (338, 320) in the
# landscape frame and (178, 370) in the portrait frame, and the touches lie
# right of x 240 and below y 320, where the phone's taps once stopped.
function(stylus_keys_and_taps_road right_x right_y down_x down_y)
  set(script "")
  foreach(limit "${right_x} 240" "${right_y} 320" "${down_y} 320")
    separate_arguments(limit)
    list(GET limit 0 value)
    list(GET limit 1 bound)
    if(value LESS_EQUAL bound)
      message(FATAL_ERROR "the touches must lie beyond x 240 and y 320, not at ${value}")
    endif()
  endforeach()
  answer_sound_question(16000 Yes)
  frame_touch(17500 tap ${centre_x} ${centre_y})  # the title
  # Each key held 150 ms, and let go 150 ms before it is pressed again.
  foreach(pair "19300 DOWN" "19600 DOWN" "19900 DOWN" "20100 UP" "20300 DOWN" "20600 RETURN" "22000 ESCAPE"
               "23500 RETURN" "28000 RETURN" "30500 ESCAPE" "36000 ESCAPE" "38500 ESCAPE")
    separate_arguments(pair)
    list(GET pair 0 at)
    list(GET pair 1 name)
    math(EXPR up "${at} + 150")
    string(APPEND script "at ${at} key ${name} down\nat ${up} key ${name} up\n")
  endforeach()
  frame_touch(31500 down ${right_x} ${right_y})
  frame_touch(33000 up ${right_x} ${right_y})
  frame_touch(34000 down ${down_x} ${down_y})
  frame_touch(35000 up ${down_x} ${down_y})
  string(APPEND script "at 40000 quit\n")
  run(keys "${script}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
  endif()
  expect_in_order("${lines}" "^17[0-9][0-9][0-9] screen 2 CMainMenu$"
                  "^(20[5-9]|21[0-4])[0-9][0-9] screen 7 COptionsMenu$" "^22[0-9][0-9][0-9] screen 2 CMainMenu$"
                  "^2[34][0-9][0-9][0-9] screen 0 CLoadingScreen$" "^28[0-9][0-9][0-9] screen 1 CGameplayScreen$"
                  "^31[5-9][0-9][0-9] hero [34] -[0-9]+ 0 0$" "^3[23][0-9][0-9][0-9] hero 0 -?[0-9]+ 0 0$"
                  "^34[0-9][0-9][0-9] hero 1 -?[0-9]+ 0 0$" "^36[0-9][0-9][0-9] screen 0 CPauseMenu$"
                  "^38[5-9][0-9][0-9] screen 1 CGameplayScreen$" "exit 0$")
  refuse_lines("${lines}" "^(18[0-9][0-9][0-9]|19[0-9][0-9][0-9]|20[0-4][0-9][0-9]) screen"
               "an arrow on the main menu changed the screen")
  refuse_lines_between("${lines}" "screen 1 CGameplayScreen$" "screen 0 CPauseMenu$" "screen|hero 54 "
                       "Escape over the level's message paused, or a touch in play struck")
  # The run right took him at least a metre on, where he stood still again.
  hero_before(stopped "${lines}" 34000)
  if(NOT stopped MATCHES " hero 0 (-?[0-9]+) 0 0$" OR CMAKE_MATCH_1 LESS -300)
    message(FATAL_ERROR "the touch right of the hero did not run him right: ${stopped}\n${lines}")
  endif()
endfunction()

# Appends a press (down), a slide (move) or a lift (up) on the touch pad:
# DIRECTION is RIGHT, LEFT, UP or DOWN.
function(pad at verb direction)
  set(x 120)
  set(y ${pad_y})
  if(direction STREQUAL "RIGHT")
    set(x 180)
  elseif(direction STREQUAL "LEFT")
    set(x 60)
  elseif(direction STREQUAL "UP")
    math(EXPR y "${pad_y} - 60")
  else()
    math(EXPR y "${pad_y} + 60")
  endif()
  frame_touch(${at} ${verb} ${x} ${y})
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The pad's arm (RIGHT, LEFT, UP or DOWN) that a step's letter (R, L, U or D)
# names, in `out`.
function(pad_arm out letter)
  set(arms R RIGHT L LEFT U UP D DOWN)
  list(FIND arms ${letter} at)
  math(EXPR at "${at} + 1")
  list(GET arms ${at} arm)
  set(${out} ${arm} PARENT_SCOPE)
endfunction()

# Appends to the caller's script a weave on the touch pad from FIRST until
# END ms: the finger put on the pad's right arm, then slid from one arm to the
# other, each held by turns of the HOLDS (ms), and lifted from the arm it
# holds at the moment left in `weave_end` in the caller. The arms are pressed
# through the function named by `weave_pad` (AT VERB RIGHT|LEFT), the stylus
# builds' `pad` when the caller names none.
function(weave_on_pad first end)
  if(NOT DEFINED weave_pad)
    set(weave_pad pad)
  endif()
  set(holds ${ARGN})
  list(LENGTH holds count)
  set(t ${first})
  set(i 0)
  set(verb down)
  set(arm RIGHT)
  while(t LESS end)
    cmake_language(CALL ${weave_pad} ${t} ${verb} ${arm})
    set(verb move)
    if(arm STREQUAL "RIGHT")
      set(arm LEFT)
    else()
      set(arm RIGHT)
    endif()
    list(GET holds ${i} hold)
    math(EXPR i "(${i} + 1) % ${count}")
    math(EXPR t "${t} + ${hold}")
  endwhile()
  if(arm STREQUAL "RIGHT")
    cmake_language(CALL ${weave_pad} ${t} up LEFT)
  else()
    cmake_language(CALL ${weave_pad} ${t} up RIGHT)
  endif()
  set(weave_end ${t} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script the whole demo in the game's play order: the
# run's own front_end() and then its function for each level, each called
# with `next`, the moment the level before left for it.
macro(play_demo_in_order)
  front_end()
  foreach(demo_level road_of_crates ladys_level riding_track guard_post captains_yard riding_boss duelling_ground
                     riding_foes armed_boss narrow_pass giants_hall duellists_ground)
    cmake_language(CALL ${demo_level} ${next})
  endforeach()
endmacro()

# Appends to the caller's script the answer to the sound question at the end
# of the boot (about 15.5 s): ANSWER is Yes or No, the dialog's two buttons.
function(answer_sound_question at answer)
  if(answer STREQUAL "Yes")
    menu_tap(${at} dialog 1)
  else()
    menu_tap(${at} dialog 2)
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script the taps of a stylus build that answer the
# sound question (ANSWER, Yes or No) and continue the saved game of
# `demo_game_with_save`, as continue_saved_game() does in the plain build:
# the title, Continue (the main menu's first row) and the loading screen's
# prompt; play of the saved level begins at about 24.06 s.
function(stylus_continue_saved_game answer)
  answer_sound_question(16000 ${answer})
  frame_touch(17500 tap ${centre_x} ${centre_y})  # the title
  menu_tap(19350 main_saved 1)                    # Continue
  frame_touch(24000 tap ${centre_x} ${centre_y})  # the loading screen's prompt: play
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script the taps that continue the saved game of
# `demo_game_with_save` in the program's build: continue_saved_game() in the
# plain build, stylus_continue_saved_game(ANSWER) in the stylus builds
# (ANSWER, Yes or No, to their sound question). Play of the saved level
# begins at about 24 s.
function(build_continue_saved_game answer)
  if(program STREQUAL "Karvessa")
    continue_saved_game()
  else()
    stylus_continue_saved_game(${answer})
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The whole demo chapter from the saved game of `demo_game_with_save`, as
# the plain build's flow road plays it: the sound question answered at 16 s,
# the title, Continue (the main menu's first row), the first level run to its
# exit over the high block (its play from about 24 s), its results (the
# reveal, then on), the second level along its road onto the spot of its
# cut-scene, whose scene a tap on the frame's bottom right corner (the back
# key's, in a scene the skip corner) skips, on onto the rope over its pit and
# off it (the jump), up the high step onto the sinking platform, which
# carries him down into its exit, and its results' back key to
# the main menu (about 90.5 s in the landscape build, 92.5 s in the portrait
# build).
function(stylus_play_demo_chapter answer)
  stylus_continue_saved_game(${answer})
  pad(29560 down RIGHT)                             # to the crate
  pad(35120 move UP)                                # the running jump to the block's ledge
  pad(35680 up UP)                                  # he climbs over it
  pad(42530 down RIGHT)                             # off the far side, through the checkpoint,
  pad(50400 up RIGHT)                               # round the turn, over the platform, through the corner
  pad(50834 down RIGHT)                             # (a stop past the orb, as the flow road's)
  pad(53134 up RIGHT)                               # into the exit
  # The level's end closes its bars over the build's frame height, so the
  # results come later than in the plain build: 0.6 s in the landscape build,
  # 2.6 s in the portrait build; the taps from the results on come so much
  # later than the flow road's.
  set(late 600)
  if(program STREQUAL "TKarvessa")
    set(late 2600)
  endif()
  foreach(pair "54244 tap" "56844 tap" "60044 tap" "61894 RIGHT" "64344 -RIGHT" "66094 back" "68044 RIGHT"
               "70394 >UP" "70694 >RIGHT" "77044 -RIGHT" "89434 back")
    separate_arguments(pair)
    list(GET pair 0 at)
    list(GET pair 1 what)
    math(EXPR at "${at} + ${late}")
    if(what STREQUAL "tap")
      frame_touch(${at} tap ${centre_x} ${centre_y})
    elseif(what STREQUAL "RIGHT")
      pad(${at} down RIGHT)
    elseif(what STREQUAL "-RIGHT")
      pad(${at} up RIGHT)
    elseif(what MATCHES "^>(.*)")
      pad(${at} move ${CMAKE_MATCH_1})
    else()
      math(EXPR back_x "${frame_w} - 20")
      math(EXPR back_y "${frame_h} - 15")
      frame_touch(${at} tap ${back_x} ${back_y})
    endif()
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# --- riding ------------------------------------------------------------------
# A riding level's frames: 63 ms in the plain build, 62 ms in the stylus
# builds, from its first update (about 66 ms after the tap that starts a
# continued game's play in the plain build, at about 24066 ms; in the stylus
# builds one frame after the gameplay screen opens, at about 24118 ms).
if(program STREQUAL "Karvessa")
  set(riding_frame_ms 63)
  set(riding_first_ms 24066)
else()
  set(riding_frame_ms 62)
  set(riding_first_ms 24118)
endif()

# The frame point of the plain build's touch pad (centre (80, 240)) that
# holds DIRECTION (R, L, U or D) in the riding chapters, as "x;y" in `out`.
function(riding_pad_point out direction)
  if(direction STREQUAL "R")
    set(${out} 140 240 PARENT_SCOPE)
  elseif(direction STREQUAL "L")
    set(${out} 20 240 PARENT_SCOPE)
  elseif(direction STREQUAL "U")
    set(${out} 80 170 PARENT_SCOPE)
  else()
    set(${out} 80 310 PARENT_SCOPE)
  endif()
endfunction()

# The moment, in ms, half a frame before the riding level's frame FRAME
# (frame 0 its first update, at FIRST_MS), in `out`.
function(riding_moment out first_ms frame)
  math(EXPR at "${first_ms} + ${riding_frame_ms} * ${frame} - ${riding_frame_ms} / 2")
  set(${out} ${at} PARENT_SCOPE)
endfunction()

# Appends to the caller's script the steering of a riding level with the
# mouse on the program's touch pad: STEPS are DIRECTION:FIRST:LAST, the arm
# held from the level's frame FIRST until its frame LAST, which lets go;
# frame 0 is the level's first update, at FIRST_MS.
function(ride first_ms)
  foreach(step ${ARGN})
    string(REPLACE ":" ";" step "${step}")
    list(GET step 0 direction)
    list(GET step 1 first)
    list(GET step 2 last)
    riding_moment(down ${first_ms} ${first})
    riding_moment(up ${first_ms} ${last})
    if(program STREQUAL "Karvessa")
      riding_pad_point(point ${direction})
      stylus(${down} down ${point})
      stylus(${up} up ${point})
    else()
      pad_arm(arm ${direction})
      pad(${down} down ${arm})
      pad(${up} up ${arm})
    endif()
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script a press of the program's middle button (the
# slash's in the riding chapters: frame point (477, 231) of the plain build,
# (704, 352) of the landscape build, (366, 748) of the portrait build), held
# 150 ms from half a frame before the riding level's frame FRAME (frame 0
# its first update, at FIRST_MS).
function(riding_slash first_ms frame)
  riding_moment(at ${first_ms} ${frame})
  if(program STREQUAL "Karvessa")
    press(${at} 477 231)
  else()
    set(x 366)
    set(y 748)
    if(program STREQUAL "_Karvessa")
      set(x 704)
      set(y 352)
    endif()
    frame_press(${at} ${x} ${y})
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Plays the level of a saved game left alone from its start, in ${WORK}/idle:
# the save that the test FILTER writes to the path in VARIABLE is continued,
# and nothing more is done until the window closes at QUIT ms; sets
# idle_lines (the run log) in the caller.
function(play_left_alone variable filter quit)
  demo_game_with_save(idle 0)
  test_program_save(idle ${variable} ${filter})
  set(script "")
  continue_saved_game()
  string(APPEND script "at ${quit} quit\n")
  math(EXPR until "${quit} + 2000")
  run_play(idle "${script}" --until ${until})
  set(idle_lines "${idle_lines}" PARENT_SCOPE)
endfunction()

# Checks the run log of play_left_alone (idle_lines) of a riding level whose
# course fells a rider who never steers: he was hurt where he started (his
# start (0, 0, 300), "rider 6" lines) HURTS times, fell there ("rider 7")
# and the retry dialog came, and the level never ended. LEVEL is its log
# line's pattern ("level CHAPTER LEVEL 0$").
function(expect_felled_left_alone hurts level)
  count_lines(count "${idle_lines}" " rider 6 0 0 300$")
  if(NOT count EQUAL hurts)
    message(FATAL_ERROR "left alone he was hurt ${count} times, not ${hurts}:\n${idle_lines}")
  endif()
  expect_in_order("${idle_lines}" "${level}" "screen 1 CGameplayScreen$" "rider 6 0 0 300$" "rider 7 0 0 300$"
                  "screen 11 CRetryDialog$")
  refuse_lines("${idle_lines}" "CResultsScreen$" "the level ended although he never steered")
endfunction()

# Fails the run unless the run log's last results screen came between FIRST
# and LAST ms (as the track brought a riding level's exit, not before its
# course was ridden); WHAT names the level.
function(expect_results_between lines first last what)
  set(results "")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) screen 0 CResultsScreen$")
      set(results ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(results STREQUAL "" OR results LESS first OR results GREATER last)
    message(FATAL_ERROR "${what} ended at '${results}' ms, not as the track brought its exit:\n${lines}")
  endif()
endfunction()

# The steering that rides a course of gates (tools/demo/demo_riding.h)
# known from the level's own description, in `out` as the steps of `ride`:
# the whole-demo runs ride so (the riding runs ride by sight, ride_by_sight
# below). Each gate, METRES:SIDE:HEIGHT[:FROM], stands METRES ahead and the
# track brings it to him on about frame METRES; it opens at the band's left
# edge, its right edge, both edges or all across (SIDE L, R, E or A), from
# the road to its top or only at its top or bottom (HEIGHT F, T or B); FROM,
# when given, is the first frame he may move for it (a pouncer met before
# it). He starts at the band's X (L, R or C, its middle) and Z (T its top,
# B its bottom or M its middle). Once a gate has passed (or from FROM) he
# reacts after 6 frames and holds the arm that takes him across for 20
# frames, then, 3 frames later, the one that takes him up or down for 12:
# the band's edges stop him, so holding on does no harm. A gate whose
# opening he is in already asks nothing.
function(riding_gate_holds out x z)
  set(steps "")
  set(after 0)
  foreach(gate ${ARGN})
    string(REPLACE ":" ";" gate "${gate}")
    list(GET gate 0 metres)
    list(GET gate 1 side)
    list(GET gate 2 height)
    list(LENGTH gate fields)
    if(fields GREATER 3)
      list(GET gate 3 from)
      if(from GREATER after)
        set(after ${from})
      endif()
    endif()
    set(move_side "")
    if(side STREQUAL "L" AND NOT x STREQUAL "L")
      set(move_side L)
    elseif(side STREQUAL "R" AND NOT x STREQUAL "R")
      set(move_side R)
    elseif(side STREQUAL "E" AND x STREQUAL "C")
      set(move_side L)
    endif()
    set(move_height "")
    if(height STREQUAL "T" AND NOT z STREQUAL "T")
      set(move_height U)
      set(z T)
    elseif(height STREQUAL "B" AND NOT z STREQUAL "B")
      set(move_height D)
      set(z B)
    endif()
    math(EXPR press "${after} + 6")
    if(NOT move_side STREQUAL "")
      set(x ${move_side})
      math(EXPR lift "${press} + 20")
      list(APPEND steps ${move_side}:${press}:${lift})
      math(EXPR press "${lift} + 3")
    endif()
    if(NOT move_height STREQUAL "")
      math(EXPR lift "${press} + 12")
      list(APPEND steps ${move_height}:${press}:${lift})
    endif()
    math(EXPR after "${metres} + 2")
  endforeach()
  set(${out} ${steps} PARENT_SCOPE)
endfunction()

# The first riding level's gates (chapter 3, level 0).
set(riding_course_gates 100:L:F 170:R:F 240:A:T 310:A:B 375:L:F 440:A:T 505:R:F 570:A:B 645:L:B 720:L:T 795:R:T 870:R:B)
riding_gate_holds(riding_course_steps C M ${riding_course_gates})
# The riding foes' track (chapter 5, level 0): the first pouncer rises
# 1.65 m inside the left edge (where the first gate left him) on frame 180
# and he slashes it on frame 184; the second rises as far inside the right
# edge and aims on frame 320, and he slashes it on frame 324; the gate after
# each waits until his slash has struck.
set(riding_foes_gates 140:L:F 280:R:F:197 425:A:T:349 495:R:B 570:L:B 645:A:T 710:R:F 775:R:B 850:L:B 925:E:T)
riding_gate_holds(riding_foes_steps C M ${riding_foes_gates})
set(riding_foes_slashes 184 324)
# The narrow pass (chapter 5, level 1): the pouncers rise 1.65 m inside
# the right edge on frame 195 and inside the left on frame 340, and he
# slashes each four frames later.
set(riding_pass_gates 150:R:F 295:L:F:212 440:A:T:357 510:L:B 585:R:B 660:A:T 725:L:F 790:L:B 865:R:B)
riding_gate_holds(riding_pass_steps C M ${riding_pass_gates})
set(riding_pass_slashes 199 344)
# A track with pouncers ridden as above from its first frame at `first_ms`:
# STEPS and SLASHES name the lists; the caller's script comes out in time
# order, so that a shake keeps the finger's presses in the order he makes
# them.
macro(ride_with_slashes first_ms steps slashes)
  ride(${first_ms} ${${steps}})
  foreach(frame ${${slashes}})
    riding_slash(${first_ms} ${frame})
  endforeach()
  script_in_time_order(script "${script}")
endmacro()

# The window point of frame point (x, y) in the window of program `build`,
# as "x y" in `out`: the plain build's window shows its 540 x 320 frame
# turned a quarter and enlarged by one half, (480 - 1.5 y, 1.5 x);
# `_Karvessa`'s, held upright, its 800 x 480 frame turned, (480 - y, x);
# `TKarvessa`'s its frame as it stands.
function(build_window_point out build x y)
  if(build STREQUAL "Karvessa")
    math(EXPR wx "480 - (3 * ${y} + 1) / 2")
    math(EXPR wy "3 * ${x} / 2")
  elseif(build STREQUAL "_Karvessa")
    math(EXPR wx "480 - ${y}")
    set(wy ${x})
  else()
    set(wx ${x})
    set(wy ${y})
  endif()
  set(${out} "${wx} ${wy}" PARENT_SCOPE)
endfunction()

# The window point of frame point (x, y) of the program's build, as "x,y" in
# `out` (the points `tap`, `stylus` and `frame_touch` press).
function(window_point out x y)
  build_window_point(point ${program} ${x} ${y})
  string(REPLACE " " "," point "${point}")
  set(${out} "${point}" PARENT_SCOPE)
endfunction()

# The frame points of the program's riding controls: the pad's arm for a
# direction (R, L, U, D) and the slash's button (S), as "x;y" in `out`.
function(riding_control out what)
  if(what STREQUAL "S")
    if(program STREQUAL "Karvessa")
      set(${out} 477 231 PARENT_SCOPE)
    elseif(program STREQUAL "_Karvessa")
      set(${out} 704 352 PARENT_SCOPE)
    else()
      set(${out} 366 748 PARENT_SCOPE)
    endif()
  elseif(program STREQUAL "Karvessa")
    riding_pad_point(point ${what})
    set(${out} ${point} PARENT_SCOPE)
  else()
    set(x 120)
    set(y ${pad_y})
    if(what STREQUAL "R")
      set(x 180)
    elseif(what STREQUAL "L")
      set(x 60)
    elseif(what STREQUAL "U")
      math(EXPR y "${pad_y} - 60")
    else()
      math(EXPR y "${pad_y} + 60")
    endif()
    set(${out} ${x} ${y} PARENT_SCOPE)
  endif()
endfunction()

# Fails the run unless the riding pilot's play in FOLDER shows a hand that
# decides by sight (expect_sight_record) and each press the pilot's account
# (PILOT, its lines) names is held 300 ms or more.
function(expect_hand_by_sight pilot folder)
  foreach(line ${pilot})
    if(line MATCHES "^([0-9]+) hold [A-Z] ([0-9]+) ms( answers .*)?$")
      if(CMAKE_MATCH_2 LESS 300)
        message(FATAL_ERROR "a press held ${CMAKE_MATCH_2} ms (${line}):\n${pilot}")
      endif()
    endif()
  endforeach()
  expect_sight_record("${pilot}" ${folder})
endfunction()

# A fresh copy in ${WORK}/FOLDER of the game, the demo set and the save in
# ${WORK}/saved (demo_game_with_save(saved ...)), for a play of its own.
function(copy_saved folder)
  file(REMOVE_RECURSE ${WORK}/${folder})
  file(COPY ${WORK}/saved/ DESTINATION ${WORK}/${folder})
endfunction()

# Runs the pilot PILOT (the program ride_by_sight or fight_by_sight,
# tests/pilot/) on the saved game in ${WORK}/${play}: it continues the game
# with the opening taps, then looks at every other frame of the level, each
# half a second after it was drawn, until LOOK_UNTIL ms and answers what it
# sees on the build's controls as a hand does, its presses shaken by SEED
# as they are handed to the game (from 24.2 s, once the loading screen's
# prompt has been tapped); CLOSING is the script text of what follows (its taps and
# its `quit`, all after LOOK_UNTIL). Further arguments are the pilot's (the
# build's points, --capture MS:FILE, ...). Sets `lines` (the run log) and
# `pilot` (the pilot's own account) in the caller; fails the test when the
# run fails or the game got its inputs beyond a hand's limits
# (hand_limits.cmake).
function(play_by_sight pilot_program play seed look_until closing)
  set(script "")
  build_continue_saved_game(No)
  file(WRITE ${WORK}/${play}/opening.txt "${script}")
  file(WRITE ${WORK}/${play}/closing.txt "${closing}")
  set(view "")
  if(program STREQUAL "TKarvessa")
    set(view --upright --view-height 0.75)
  endif()
  math(EXPR until "${look_until} + 30000")
  execute_process(COMMAND ${BIN}/${pilot_program} --program ${WORK}/${play}/${program} --folder ${WORK}/${play}
                          --log ${WORK}/${play}/run.log --until ${until} --frame-ms ${riding_frame_ms}
                          --first-ms ${riding_first_ms} --look-until ${look_until}
                          --opening ${WORK}/${play}/opening.txt --closing ${WORK}/${play}/closing.txt
                          --seed ${seed} --shake-from 24200 --cmake ${CMAKE_COMMAND}
                          --shaker ${SRC}/tests/support/shake_file.cmake ${view}
                          --report ${WORK}/${play}/pilot.txt ${ARGN}
                  RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 300)
  file(STRINGS ${WORK}/${play}/pilot.txt pilot)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the play by sight in ${play} failed (${result}):\n${err}\n${pilot}")
  endif()
  played_log(${WORK}/${play}/run.log)
  file(STRINGS ${WORK}/${play}/run.log lines)
  expect_hand_limits("${lines}" "the play by sight in ${WORK}/${play}")
  set(lines "${lines}" PARENT_SCOPE)
  set(pilot "${pilot}" PARENT_SCOPE)
endfunction()

# Rides the riding level of the saved game in ${WORK}/${play} by sight
# (play_by_sight with ride_by_sight): it answers each gate and each beast
# beside the rider on the build's pad and slash button. Further arguments
# are the pilot's (--capture MS:FILE, --captures DIR).
function(ride_by_sight play seed look_until closing)
  set(points "")
  foreach(what R L U D S)
    riding_control(frame ${what})
    window_point(at ${frame})
    list(APPEND points --point ${what} ${at})
  endforeach()
  play_by_sight(ride_by_sight ${play} ${seed} ${look_until} "${closing}" ${points} ${ARGN})
  expect_hand_by_sight("${pilot}" ${WORK}/${play})
  set(lines "${lines}" PARENT_SCOPE)
  set(pilot "${pilot}" PARENT_SCOPE)
endfunction()

# The frame points of the build's fighting controls, as "x;y" in `out`: the
# pad's right, left and up arms (R, L, U), the sword (A) and the shield (G).
function(fight_control out what)
  if(program STREQUAL "Karvessa")
    set(points R 140 240 L 20 240 A 477 231 G 442 292 U 80 170)
  elseif(program STREQUAL "_Karvessa")
    set(points R 180 360 L 60 360 A 704 352 G 659 439 U 120 300)
  else()
    set(points R 180 700 L 60 700 A 366 748 G 281 753 U 120 640)
  endif()
  list(FIND points ${what} at)
  math(EXPR x_at "${at} + 1")
  math(EXPR y_at "${at} + 2")
  list(GET points ${x_at} x)
  list(GET points ${y_at} y)
  set(${out} ${x} ${y} PARENT_SCOPE)
endfunction()

# Fights the boss FOE (captain) of the saved game's level in ${WORK}/${play}
# by sight (play_by_sight with fight_by_sight): it reads where the hero and
# the foe stand and the tells a player sees, and answers on the build's pad,
# sword and shield. The boss bar shows 289 frame pixels from the top in
# every build (the plain build's frame is the window's at one and a half
# times its size); the hero's tunic, 66 cm high, stands as high as 80 cm of
# the road across the screen in the plain and portrait builds, 67 cm in the
# landscape build (their projections' shapes). Fails unless the touches the
# game received answer only what the pilot saw, half a second late, as a
# hand does (expect_fight_by_sight). Further arguments are the pilot's.
function(fight_by_sight play seed foe look_until closing)
  set(points "")
  foreach(what R L A G U)
    fight_control(frame ${what})
    window_point(at ${frame})
    list(APPEND points --point ${what} ${at})
  endforeach()
  set(tunic 0.8)
  if(program STREQUAL "Karvessa")
    set(rows 426,442)
  else()
    set(rows 282,296)
    if(program STREQUAL "_Karvessa")
      set(tunic 0.67)
    endif()
  endif()
  play_by_sight(fight_by_sight ${play} ${seed} ${look_until} "${closing}" --foe ${foe} ${points} --bar-rows ${rows}
                --tunic-metres ${tunic} ${ARGN})
  expect_fight_by_sight("${pilot}" ${WORK}/${play})
  set(lines "${lines}" PARENT_SCOPE)
  set(pilot "${pilot}" PARENT_SCOPE)
endfunction()

# Whether a fight by sight was won, from its run log LINES: the boss FOE
# (its name in `why`) fell (a line matching FALL, then one matching COUNTED
# when that is not empty), the level's results followed, and the hero never
# fell. Sets `won` (ON or OFF) and `why` (what decided it, with the hero's
# health as the log last names it) in the caller.
function(fight_by_sight_won lines foe fall counted)
  set(falling OFF)
  set(fell OFF)
  set(results OFF)
  set(last "")
  set(down OFF)
  foreach(line ${lines})
    if(line MATCHES "${fall}")
      set(falling ON)
      if(counted STREQUAL "")
        set(fell ON)
      endif()
    elseif(NOT counted STREQUAL "" AND falling AND line MATCHES "${counted}")
      set(fell ON)
    elseif(line MATCHES " screen 0 CResultsScreen$" AND fell)
      set(results ON)
    elseif(line MATCHES " health ([0-9]+)$")
      set(last ${CMAKE_MATCH_1})
    endif()
    if(line MATCHES " health 0$| screen [0-9]+ CRetryDialog$")
      set(down ON)
    endif()
  endforeach()
  set(won OFF)
  if(down)
    set(why "the hero fell")
  elseif(NOT fell)
    set(why "the ${foe} stands (the hero's health ${last})")
  elseif(NOT results)
    set(why "the ${foe} fell, but no results followed")
  else()
    set(won ON)
    set(why "the ${foe} fell, the results followed, the hero's health ${last}")
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()

# Plays the level of the saved game copied into ${WORK}/FOLDER (copy_saved)
# with nothing pressed from its start until QUIT ms, and fails the run
# unless the hero falls there (LEVEL_LINE, the run log's line of the level,
# then his health 0 and the retry question) while the boss keeps its health
# (no run log line matches LOST, WHAT naming the play).
function(lose_by_pressing_nothing folder level_line quit lost what)
  copy_saved(${folder})
  set(script "")
  build_continue_saved_game(No)
  run(${folder} "${script}at ${quit} quit\n" --until ${quit})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what}: the run failed (${result}):\n${err}\n${lines}")
  endif()
  refuse_lines("${lines}" "${lost}" "${what}: the boss lost health")
  expect_in_order("${lines}" "${level_line}" "screen 1 CGameplayScreen$" " health 0$" " screen 11 CRetryDialog$")
  message(STATUS "${what}: the hero fell and the boss stands")
endfunction()

# The touches of the stylus that the game of the play in FOLDER received,
# after the shake, in `out` as DOWN:UP:X:Y (ms, UP empty for a touch still
# held when the game ended; the window's point pressed), in order. Read from
# the run log's lines of the inputs the game took ("MS stylus down|up X Y",
# FOLDER/run.log; hand_limits.cmake), less the touches of the script's own
# opening and closing (FOLDER/opening.txt and FOLDER/closing.txt, each tap
# or down a touch), which come before and after the pilot's and are not
# shaken.
function(received_touches out folder)
  foreach(part opening closing)
    set(${part} 0)
    if(EXISTS ${folder}/${part}.txt)
      file(STRINGS ${folder}/${part}.txt presses REGEX "^at [0-9]+ (tap|down) ")
      list(LENGTH presses ${part})
    endif()
  endforeach()
  file(STRINGS ${folder}/run.log logged REGEX "^[0-9]+ stylus (down|up) ")
  set(touches "")
  set(down "")
  foreach(line ${logged})
    if(line MATCHES "^([0-9]+) stylus down ([0-9]+) ([0-9]+)$")
      if(NOT down STREQUAL "")
        list(APPEND touches "${down}")
      endif()
      set(down "${CMAKE_MATCH_1}::${CMAKE_MATCH_2}:${CMAKE_MATCH_3}")
    elseif(line MATCHES "^([0-9]+) stylus up " AND NOT down STREQUAL "")
      string(REPLACE "::" ":${CMAKE_MATCH_1}:" down "${down}")
      list(APPEND touches "${down}")
      set(down "")
    endif()
  endforeach()
  if(NOT down STREQUAL "")
    list(APPEND touches "${down}")
  endif()
  list(LENGTH touches count)
  math(EXPR last "${count} - ${closing} - 1")
  set(pilots "")
  if(opening LESS_EQUAL last)
    foreach(i RANGE ${opening} ${last})
      list(GET touches ${i} touch)
      list(APPEND pilots ${touch})
    endforeach()
  endif()
  set(${out} "${pilots}" PARENT_SCOPE)
endfunction()

# The least time from a frame's drawing to the look that sees it: a
# player's half second, from his eyes to his hand's decision.
set(sight_delay_ms 500)
# How far the shake may move a press either way (shaken_inputs.cmake),
# written here apart from the shake's own, so that this check holds the
# shake to it.
set(sight_reach_ms 250)

# Fails the run unless a pilot's play in FOLDER shows a hand that answers
# only what it saw, from the record the run kept of it (FOLDER/looks.txt,
# written by tests/pilot/sight_run.cpp: "NOW sees DRAWN" for each look and
# the moment its shot was drawn, "NOW press DOWN UP X Y" for each press
# decided at the look, "NOW takes back N" for the last N presses decided
# taken back) and the touches the game received (received_touches), never
# from the pilot's word: every shot a look saw was drawn sight_delay_ms or
# more before it; each press decided was held hand_touch_ms or more and
# came hand_off_ms or more after the lift before it (hand_limits.cmake,
# which play_by_sight also holds the received touches to); and the touches
# the game received pair in order, one for one, with the presses decided
# and not taken back: each at the point decided, reaching the game after
# the look that decided it, its press and its lift within the shake's
# reach of the moments decided (and up to a pass of the game's later, as
# it takes them). The pilot's account (PILOT, its lines, where the run
# writes what went wrong) must not say a line came late or that the pilot
# handed a line of its own that is no shot.
function(expect_sight_record pilot folder)
  foreach(line ${pilot})
    if(line MATCHES "^late: ")
      message(FATAL_ERROR "the pilot's press came late (${line}):\n${pilot}")
    elseif(line MATCHES "^not a shot: ")
      message(FATAL_ERROR "the pilot handed the game a line of its own that is no shot (${line}):\n${pilot}")
    endif()
  endforeach()
  file(STRINGS ${folder}/looks.txt record)
  set(look "")
  set(presses "")
  set(lifts "")
  foreach(line ${record})
    if(line MATCHES "^([0-9]+) sees ([0-9]+)$")
      set(look ${CMAKE_MATCH_1})
      math(EXPR age "${look} - ${CMAKE_MATCH_2}")
      if(age LESS sight_delay_ms)
        message(FATAL_ERROR "the look at ${look} ms saw a shot drawn ${age} ms before it, "
                            "sooner than ${sight_delay_ms} ms (${folder}/looks.txt)")
      endif()
    elseif(line MATCHES "^([0-9]+) press ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)$")
      if(NOT CMAKE_MATCH_1 STREQUAL look)
        message(FATAL_ERROR "a press decided at no look (${line}, ${folder}/looks.txt)")
      endif()
      set(down ${CMAKE_MATCH_2})
      set(up ${CMAKE_MATCH_3})
      math(EXPR held "${up} - ${down}")
      if(held LESS hand_touch_ms)
        message(FATAL_ERROR "a press decided for ${held} ms, shorter than a hand's ${hand_touch_ms} ms "
                            "(${line}, ${folder}/looks.txt)")
      endif()
      if(NOT lifts STREQUAL "")
        list(GET lifts -1 lift)
        math(EXPR off "${down} - ${lift}")
        if(off LESS hand_off_ms)
          message(FATAL_ERROR "a press decided ${off} ms after the lift before it, sooner than a hand's "
                              "${hand_off_ms} ms (${line}, ${folder}/looks.txt)")
        endif()
      endif()
      list(APPEND presses "${look}:${down}:${up}:${CMAKE_MATCH_4}:${CMAKE_MATCH_5}")
      list(APPEND lifts ${up})
    elseif(line MATCHES "^([0-9]+) takes back ([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL look)
      foreach(i RANGE 1 ${CMAKE_MATCH_2})
        if(presses STREQUAL "")
          message(FATAL_ERROR "more presses taken back than decided (${line}, ${folder}/looks.txt)")
        endif()
        list(POP_BACK presses)
        list(POP_BACK lifts)
      endforeach()
    else()
      message(FATAL_ERROR "the record's line '${line}' is none a look writes (${folder}/looks.txt)")
    endif()
  endforeach()
  if(look STREQUAL "")
    message(FATAL_ERROR "the record names no look (${folder}/looks.txt)")
  endif()
  received_touches(touches ${folder})
  list(LENGTH presses decided)
  list(LENGTH touches received)
  if(NOT decided EQUAL received)
    message(FATAL_ERROR "the pilot decided ${decided} presses and the game received ${received} touches "
                        "(${folder})")
  endif()
  math(EXPR latest "${sight_reach_ms} + ${hand_pass_ms}")
  set(index 0)
  while(index LESS decided OR index LESS received)
    math(EXPR number "${index} + 1")
    if(index GREATER_EQUAL received)
      list(GET presses ${index} press)
      string(REPLACE ":" ";" press "${press}")
      list(GET press 1 down)
      message(FATAL_ERROR "the pilot decided ${decided} presses and the game received ${received} touches: "
                          "the press decided for ${down} ms never reached the game (${folder})")
    elseif(index GREATER_EQUAL decided)
      list(GET touches ${index} touch)
      string(REGEX REPLACE ":.*" "" got "${touch}")
      message(FATAL_ERROR "the pilot decided ${decided} presses and the game received ${received} touches: "
                          "the touch at ${got} ms answers no press decided (${folder})")
    endif()
    list(GET presses ${index} press)
    list(GET touches ${index} touch)
    string(REPLACE ":" ";" press "${press}")
    string(REPLACE ":" ";" touch "${touch}")
    list(GET press 0 decided_at)
    list(GET press 1 down)
    list(GET press 2 up)
    list(GET press 3 x)
    list(GET press 4 y)
    list(GET touch 0 got_down)
    list(GET touch 1 got_up)
    list(GET touch 2 got_x)
    list(GET touch 3 got_y)
    if(NOT got_x EQUAL x OR NOT got_y EQUAL y)
      message(FATAL_ERROR "touch ${number} reached the game at ${got_down} ms at ${got_x},${got_y}, where "
                          "the press decided for ${down} ms is at ${x},${y}: they do not pair (${folder})")
    endif()
    if(NOT got_down GREATER decided_at)
      message(FATAL_ERROR "touch ${number} reached the game at ${got_down} ms, not after the look at "
                          "${decided_at} ms that decided it (${folder})")
    endif()
    foreach(what down up)
      if(got_${what} STREQUAL "")
        continue()
      endif()
      math(EXPR move "${got_${what}} - ${${what}}")
      if(move LESS -${sight_reach_ms} OR move GREATER latest)
        message(FATAL_ERROR "touch ${number}'s ${what} reached the game at ${got_${what}} ms, ${move} ms from the "
                            "moment decided (${${what}} ms), beyond the shake's reach (${folder})")
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endwhile()
endfunction()

# Fails the run unless the fight pilot's play in FOLDER shows a hand that
# answers only what it saw (expect_sight_record; PILOT, the pilot's
# account, names the cues and what each press answers, for people, and no
# check relies on them).
function(expect_fight_by_sight pilot folder)
  expect_sight_record("${pilot}" ${folder})
endfunction()

# Plays a riding level of a saved game from its start with one arm or one
# corner of the pad held the whole ride (DIRECTION R, L, U, D, UL, UR, DL or
# DR) or none (N), in ${WORK}/held-DIRECTION: the save that the test FILTER
# writes to the path in VARIABLE is continued, the pad held from 24.3 s, and
# the window closes at QUIT ms. Fails unless the course hurts him at least
# HURTS times (each hurt logs "rider 6"; he may fall before the end); LEVEL
# is its log line's pattern. A course that one held arm rides through is not
# steered. In the riding chapters the pad's upper corners lift him (its up
# arm's key); a lower corner's point on its diagonal, as here, steers him to
# its side (the corner's steeper half lowers him).
function(expect_held_arm_hurt direction variable filter quit level hurts)
  demo_game_with_save(held-${direction} 0)
  test_program_save(held-${direction} ${variable} ${filter})
  set(script "")
  continue_saved_game()
  if(NOT direction STREQUAL "N")
    if(direction MATCHES "^([UD])([LR])$")
      # A corner: 50 pixels across and 50 up or down from the pad's centre
      # (80, 240).
      set(x 130)
      set(y 190)
      if(CMAKE_MATCH_2 STREQUAL "L")
        set(x 30)
      endif()
      if(CMAKE_MATCH_1 STREQUAL "D")
        set(y 290)
      endif()
      set(point ${x} ${y})
    else()
      riding_pad_point(point ${direction})
    endif()
    stylus(24300 down ${point})
    math(EXPR lift "${quit} - 100")
    stylus(${lift} up ${point})
  endif()
  string(APPEND script "at ${quit} quit\n")
  math(EXPR until "${quit} + 2000")
  run_play(held-${direction} "${script}" --until ${until})
  set(lines "${held-${direction}_lines}")
  expect_in_order("${lines}" "${level}" "screen 1 CGameplayScreen$" " rider 6 ")
  count_lines(count "${lines}" " rider 6 ")
  if(count LESS hurts)
    message(FATAL_ERROR "holding ${direction} the whole ride he was hurt ${count} times, fewer than ${hurts}:\n${lines}")
  endif()
  message(STATUS "held ${direction}: hurt ${count} times")
endfunction()

# The table of expect_held_arm_hurt: none, each arm and each corner, each
# hurt at least HURTS times.
function(expect_held_arms_hurt variable filter quit level hurts)
  foreach(direction N L R U D UL UR DL DR)
    expect_held_arm_hurt(${direction} ${variable} ${filter} ${quit} "${level}" ${hurts})
  endforeach()
endfunction()

# Sets `won` and `why` in the caller from the run log LINES of a riding
# level's play: won when the level's results came and he never fell, and
# was hurt (his hurt sound, 22, by a hurdle or a foe) at most HURTS times;
# `why` tells how often he was hurt and when the results came.
function(riding_outcome lines hurts)
  set(count 0)
  set(results "")
  set(fell OFF)
  foreach(line ${lines})
    if(line MATCHES " sound 22$")
      math(EXPR count "${count} + 1")
    elseif(line MATCHES " rider 7 |CRetryDialog$")
      set(fell ON)
    elseif(line MATCHES "^([0-9]+) screen 0 CResultsScreen$")
      set(results ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(fell)
    set(won OFF)
    set(why "he fell, hurt ${count} times")
  elseif(results STREQUAL "")
    set(won OFF)
    set(why "no results, hurt ${count} times")
  elseif(count GREATER hurts)
    set(won OFF)
    set(why "hurt ${count} times, more than ${hurts}; results at ${results} ms")
  else()
    set(won ON)
    set(why "hurt ${count} times; results at ${results} ms")
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()

# --- the whole demo played through ----------------------------------------------
# Fails the run unless the screen on top at the time `at` (a capture's), the
# run log's last screen line before it, is of the class `expected`.
function(expect_screen_at lines at expected)
  set(top "")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) screen [0-9]+ ([A-Za-z]+)$" AND CMAKE_MATCH_1 LESS at)
      set(top ${CMAKE_MATCH_2})
    endif()
  endforeach()
  if(NOT top STREQUAL expected)
    message(FATAL_ERROR "the capture at ${at} ms shows ${top}, not ${expected}:\n${lines}")
  endif()
endfunction()

# Fails the run unless each capture ${folder}/NAME.png is a picture of the
# window of a stylus build held upright, 480 x 800 (its header's first
# chunk).
function(expect_upright_captures folder)
  foreach(name ${ARGN})
    file(READ ${folder}/${name}.png header OFFSET 16 LIMIT 8 HEX)
    if(NOT header STREQUAL "000001e000000320")
      message(FATAL_ERROR "the capture ${name}.png is not a 480 x 800 picture (${header})")
    endif()
  endforeach()
endfunction()

# Fails the run unless the "data.sav" at `path` has Normal open and chosen:
# behind the file's 8-byte header, the payload's 6 and the section's 8, the
# profile's byte 22 is the highest difficulty open and its byte 41 the
# game's (both 1, Normal).
function(expect_normal_saved path)
  file(READ ${path} highest LIMIT 1 OFFSET 44 HEX)
  file(READ ${path} chosen LIMIT 1 OFFSET 63 HEX)
  if(NOT highest STREQUAL "01" OR NOT chosen STREQUAL "01")
    message(FATAL_ERROR "Normal was not open, or not chosen (highest ${highest}, chosen ${chosen})")
  endif()
endfunction()

# Checks the run log of the whole demo played in a stylus build from a fresh
# folder, New game on Easy, then New game on Normal once it was finished: the
# first run's boot (the fresh file, the language and the sound question),
# the title and the menus; no stage of a level's set-up failed, no retry, no
# death; the levels in the game's play order (the log names a level by its
# chapter and its level counted from 0), each from its gameplay screen
# through its results (written as they show, one results screen) to its
# unloading, the next loaded after; the last one's results followed by the
# game-complete screen, the main menu, the difficulty menu and the first
# level loaded once more. Sets each level's lines, from its level line to the
# next, in `level_C_L` of the caller (those of the game on Normal in
# `normal_game`).
function(expect_demo_played lines)
  expect_in_order("${lines}" "^0 screen 11 CBootState$" "screen 5 CSavingScreen$" "write data.sav [0-9]+$"
                  "screen 0 CLanguageMenu$" "screen 10 CSoundQuestionDialog$" "volume 200$" "screen 3 CTitleScreen$"
                  "screen 2 CMainMenu$" "screen 0 CDifficultyMenu$" "screen 0 CLoadingScreen$" "level 1 0 0$")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of a level's set-up failed")
  refuse_lines("${lines}" "CRetryDialog$| health 0$| rider 7 " "he fell on the way")
  set(order "1 0" "1 1" "3 0" "2 0" "2 1" "3 1" "4 0" "5 0" "4 1" "5 1" "6 0" "6 1" "1 0")
  set(levels "")
  foreach(line ${lines})
    if(line MATCHES " level ([0-9]+ [0-9]+) 0$")
      list(APPEND levels "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT levels STREQUAL order)
    message(FATAL_ERROR "the levels came in the order ${levels}, not ${order}:\n${lines}")
  endif()
  set(current "")
  foreach(line ${lines})
    if(line MATCHES " level ([0-9]+) ([0-9]+) 0$")
      set(current "level_${CMAKE_MATCH_1}_${CMAKE_MATCH_2}")
      if(DEFINED ${current})
        set(current "normal_game")
      endif()
      set(${current} "")
    endif()
    if(NOT current STREQUAL "")
      list(APPEND ${current} "${line}")
    endif()
  endforeach()
  list(SUBLIST order 0 12 played)
  foreach(level ${played})
    string(REPLACE " " "_" level "${level}")
    expect_in_order("${level_${level}}" "screen 1 CGameplayScreen$" "write data.sav [0-9]+$"
                    "screen 0 CResultsScreen$" "unload ")
    set(results 0)
    foreach(line ${level_${level}})
      if(line MATCHES " screen 0 CResultsScreen$")
        math(EXPR results "${results} + 1")
      endif()
    endforeach()
    if(NOT results EQUAL 1)
      message(FATAL_ERROR "level ${level} came with ${results} results screens:\n${lines}")
    endif()
    set(level_${level} "${level_${level}}" PARENT_SCOPE)
  endforeach()
  set(normal_game "${normal_game}" PARENT_SCOPE)
  expect_in_order("${level_6_1}" "screen 0 CResultsScreen$" "screen 0 CGameCompleteScreen$" "screen 2 CMainMenu$"
                  "screen 0 CDifficultyMenu$" "screen 0 CLoadingScreen$")
  # What the levels asked of him, as every way through them meets it (the
  # second level's patrol and the armed boss are each run's own): the high
  # block climbed and the checkpoint; the leaper brought down; the three
  # guards drawn on him and fallen, and past them the back yard's thrower
  # running up and its prowler waking as he passes; the captain falling and
  # lying felled; the riding boss stopping him 4.5 m ahead and falling; the
  # duellist's exchange answered twice and its daze; the pouncers struck;
  # the giant's shoulders, the Lady's cast, its fall; the last duellist's
  # strike and its fall.
  expect_in_order("${level_1_0}" " hero 20 -?[0-9]+ 0 145$" "checkpoint 1$")
  expect_in_order("${level_3_0}" " boss 1 8 " " kills [1-9]$")
  foreach(guard 0 1 2)
    expect_in_order("${level_2_0}" " enemy ${guard} 58 " " enemy ${guard} 1[3-8] ")
  endforeach()
  expect_in_order("${level_2_0}" " enemy [0-9]+ 6 1875 -1100 0$" " enemy [0-9]+ 38 2000 700 0$"
                  "screen 0 CResultsScreen$")
  expect_in_order("${level_2_1}" " boss 0 16 " " kills 1$" " boss 0 17 0 ")
  expect_in_order("${level_3_1}" " boss 0 0 1300 0 225 40 0$" " kills 1$")
  expect_in_order("${level_4_0}" " enemy 0 79 " " hero 74 " " hero 75 " " enemy 0 86 ")
  expect_in_order("${level_5_0}" " boss 2 15 " " boss 3 15 ")
  expect_in_order("${level_5_1}" " boss 1 15 " " boss 2 15 ")
  expect_in_order("${level_6_0}" " hero 94 " " lady 49 " " kills 1$")
  expect_in_order("${level_6_1}" " boss [0-9]+ 9 80 " " kills 1$")
endfunction()

# --- fights played as a player plays them ---------------------------------------
# Appends to the caller's script ROUNDS rounds of a fight from the moment in
# the caller's `t`: six blows of the sword button 450 ms apart, then the
# shield held 0.9 s; `t` moves on past them.
macro(fight_rounds rounds)
  foreach(round RANGE 1 ${rounds})
    foreach(blow RANGE 1 6)
      tap(${t} 477 231)
      math(EXPR t "${t} + 450")
    endforeach()
    math(EXPR lift "${t} + 900")
    stylus(${t} down 442 292)
    stylus(${lift} up 442 292)
    math(EXPR t "${lift} + 400")
  endforeach()
endmacro()

# What the caller's run log (`lines`) says of a fight: how many of the
# enemies 0 to 2 fell (`felled_count`), his lowest health (`lowest`, 300
# when never hurt), whether the results came (`results`) and whether he
# died (`dead`), in the caller.
macro(fight_outcome)
  set(felled "")
  set(lowest 300)
  set(results OFF)
  set(dead OFF)
  foreach(line ${lines})
    if(line MATCHES " enemy ([012]) 1[3-8] ")
      list(APPEND felled ${CMAKE_MATCH_1})
    elseif(line MATCHES " health ([0-9]+)$" AND CMAKE_MATCH_1 LESS lowest)
      set(lowest ${CMAKE_MATCH_1})
    elseif(line MATCHES " screen 0 CResultsScreen$")
      set(results ON)
    elseif(line MATCHES " CRetryDialog$")
      set(dead ON)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES felled)
  list(LENGTH felled felled_count)
endmacro()

# Ends a fight's play in the caller's script: from the caller's `t` the run
# on along his road (RIGHT held 5 s) and the window closed 2 s later; then
# plays it shaken by SEED from FROM ms in ${WORK}/FOLDER, from the save START,
# stops the test when the program fails, and reads the fight's outcome
# (fight_outcome) into the caller.
macro(fight_on_to_the_exit folder start seed from)
  math(EXPR lift "${t} + 5000")
  stylus(${t} down 140 240)
  stylus(${lift} up 140 240)
  math(EXPR quit "${lift} + 2000")
  string(APPEND script "at ${quit} quit\n")
  math(EXPR until "${quit} + 3000")
  play_shaken_from(${folder} ${start} "${script}" ${seed} ${from} ${until})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
  endif()
  fight_outcome()
endmacro()

# --- every control held where a level once waited ---------------------------
# The plain build's controls by name, as frame points: the pad's four arms,
# the jump (arrow) button, the sword button and the shield button.
set(control_R 140 240)
set(control_L 20 240)
set(control_U 80 170)
set(control_D 80 310)
set(control_jump 497 175)
set(control_sword 477 231)
set(control_shield 442 292)
set(held_controls R L U D jump sword shield)

# Plays the level of the save START once for each control of `held_controls`
# in turn, each in ${WORK}/FOLDER-CONTROL: the caller's function LEAD appends
# to `script` (after continue_saved_game()) the moves that bring the hero to
# the place where the level once waited on a press; the control is then held
# from AT ms for HOLD ms, and the window closes at QUIT ms. The caller's
# function CHECK, called with (control, at, lift) and the run log in `lines`,
# fails the run unless the game went on.
function(hold_each_control folder start lead at hold quit check)
  foreach(control ${held_controls})
    set(play ${folder}-${control})
    demo_game_with_save(${play} 0)
    file(COPY_FILE ${start} ${WORK}/${play}/data.sav)
    set(script "")
    continue_saved_game()
    cmake_language(CALL ${lead})
    math(EXPR lift "${at} + ${hold}")
    stylus(${at} down ${control_${control}})
    stylus(${lift} up ${control_${control}})
    string(APPEND script "at ${quit} quit\n")
    script_in_time_order(script "${script}")
    math(EXPR until "${quit} + 1000")
    run(${play} "${script}" --until ${until})
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "the run holding ${control} failed (${result}):\n${err}\n${lines}")
    endif()
    cmake_language(CALL ${check} ${control} ${at} ${lift})
  endforeach()
endfunction()

# Fails the run unless the run log's last hero line before the time `at`
# has him standing (his height 0 or above, on the floor or on something on
# it) with his x from LOW to HIGH; WHAT names the play.
function(expect_hero_within lines at low high what)
  hero_before(last "${lines}" ${at})
  if(NOT last MATCHES " hero -?[0-9]+ (-?[0-9]+) -?[0-9]+ (-?[0-9]+)$" OR CMAKE_MATCH_1 LESS low
     OR CMAKE_MATCH_1 GREATER high OR CMAKE_MATCH_2 LESS 0)
    message(FATAL_ERROR "${what}: he did not stand from x ${low} to ${high} (${last}):\n${lines}")
  endif()
endfunction()

# The run log's first line after the time `after` that matches `pattern`, in
# `out` (empty without one).
function(first_line_after out lines pattern after)
  set(found "")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) " AND CMAKE_MATCH_1 GREATER after AND line MATCHES "${pattern}")
      set(found "${line}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Appends to the caller's `script` a shot every three frames (188 ms) from
# FROM to TO ms after BASE (the run's clock), named for WHO (hero, rider or lady)
# and MOMENT, into the run's folder: the looks through a moment where he
# must stay in view (tests/pilot/in_view.h, expect_in_view). An odd number
# of frames apart, they fall by turns on the frames a hurt rider's blink
# draws him and on those it leaves him out.
# Appends to the caller's script a shot every STEP ms from FROM to TO into
# FOLDER (made here), each named NAME-MS.ppm, as a pilot's test reads them
# (tests/pilot/screen.h, ShotsNamed).
function(shots_every folder name from to step)
  file(MAKE_DIRECTORY ${folder})
  foreach(at RANGE ${from} ${to} ${step})
    string(APPEND script "at ${at} shot ${folder}/${name}-${at}.ppm\n")
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

function(in_view_shots who moment base from to)
  math(EXPR from "${base} + ${from}")
  math(EXPR to "${base} + ${to}")
  foreach(at RANGE ${from} ${to} 188)
    string(APPEND script "at ${at} shot ${WORK}/view_${who}_${moment}_${at}.ppm\n")
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Fails the run unless the test FILTER (a pilot's, tests/pilot/) passes on
# the shots in FOLDER of the play of BUILD (Karvessa, _Karvessa or
# TKarvessa) in ${WORK}/${BUILD}, its log run.log there: the test reads them
# from KARVESSA_${KIND}_SHOTS, _LOG and _BUILD (plain, wide or portrait), and
# WHAT names in the failure what they do not show.
function(expect_shots_read build kind folder filter what)
  set(view plain)
  if(build STREQUAL "_Karvessa")
    set(view wide)
  elseif(build STREQUAL "TKarvessa")
    set(view portrait)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_${kind}_SHOTS=${folder}
                          KARVESSA_${kind}_LOG=${WORK}/${build}/run.log KARVESSA_${kind}_BUILD=${view}
                          ${BIN}/karvessa_tests --gtest_filter=${filter}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT failed EQUAL 0 OR out MATCHES "SKIPPED")
    message(FATAL_ERROR "${build}: ${what}:\n${out}\n${err}")
  endif()
endfunction()

# Fails the run unless the hero (or the rider) shows in the shots that
# in_view_shots took into FOLDER, never hidden two shots in a row
# (tests/pilot/in_view.h); UPRIGHT 1 for the portrait build's frame.
function(expect_in_view folder upright)
  set(view "")
  if(upright)
    set(view upright)
  endif()
  execute_process(COMMAND ${BIN}/in_view ${folder} ${view} RESULT_VARIABLE failed OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT failed EQUAL 0)
    message(FATAL_ERROR "the hero (or the rider) is hidden:\n${out}\n${err}")
  endif()
  # Seen: the shots go (a few hundred megabytes a run); a failing run keeps them.
  file(GLOB shots ${folder}/view_*.ppm)
  if(shots)
    file(REMOVE ${shots})
  endif()
endfunction()

# Fails the run unless the shots in_view_shots took of the giant's hall into
# FOLDER (view_hero_hall_*) draw the giant on the side of the hero where the
# run log LOG puts it on the road, before the hero goes past it and after
# (tests/pilot/foe_side.h): through the fight the camera stays on the road's
# near side, so the pad's arm toward the foe is the one toward him on screen.
# UPRIGHT 1 for the portrait build's frame. Run before expect_in_view, which
# removes the shots.
function(expect_foe_side folder log upright)
  set(view "")
  if(upright)
    set(view upright)
  endif()
  execute_process(COMMAND ${BIN}/foe_side ${folder} view_hero_hall_ ${log} giant ${view} RESULT_VARIABLE failed
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT failed EQUAL 0)
    message(FATAL_ERROR "the giant is not drawn on its side of the hero:\n${out}\n${err}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/shaken_inputs.cmake)

# --- the duellists on screen (tests/tools/demo/duel_shots_test.cpp) --------
# The captures a run through the demo takes of the duellists, into ${R} (or
# ${WORK} where the run keeps its captures there), each at BASE + its
# offset: the duelling ground's duellist drawing his blade back (EXCHANGE),
# pointing it at the hero in the same exchange (POINT), the hero's answer
# swinging through (ANSWER), the duellist reeling back as the third exchange
# is won (REELING) and still dazed as the level closes (DAZED); the last
# duellist flinging his blade back (WINDUP) and lying felled 1.8 s after
# its fatal blow (LYING).
function(duel_shots_folder out)
  if(DEFINED R)
    set(${out} ${R} PARENT_SCOPE)
  else()
    set(${out} ${WORK} PARENT_SCOPE)
  endif()
endfunction()
function(duel_captures base exchange point answer reeling dazed)
  duel_shots_folder(folder)
  foreach(shot "exchange;${exchange}" "point;${point}" "answer;${answer}" "reeling;${reeling}" "dazed;${dazed}")
    list(GET shot 0 name)
    list(GET shot 1 offset)
    math(EXPR at "${base} + ${offset}")
    string(APPEND script "at ${at} shot ${folder}/duel_${name}.png\n")
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
function(duelist_captures base windup lying)
  duel_shots_folder(folder)
  foreach(shot "windup;${windup}" "lying;${lying}")
    list(GET shot 0 name)
    list(GET shot 1 offset)
    math(EXPR at "${base} + ${offset}")
    string(APPEND script "at ${at} shot ${folder}/duelist_${name}.png\n")
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
# A capture of the hero's blow at BASE + OFFSET, in the duellists' folder
# (duel_shots_test.cpp reads it); the moment in `blow_at`.
function(blow_capture base offset)
  duel_shots_folder(folder)
  math(EXPR at "${base} + ${offset}")
  string(APPEND script "at ${at} shot ${folder}/hero_blow.png\n")
  set(script "${script}" PARENT_SCOPE)
  set(blow_at ${at} PARENT_SCOPE)
endfunction()
# Fails the run unless the run log LINES has the hero in a blow (state 54)
# at the moment `at` of the capture of his blow.
function(expect_blow_capture lines at)
  hero_before(in_blow "${lines}" ${at})
  if(NOT in_blow MATCHES " hero 54 ")
    message(FATAL_ERROR "the capture of his blow does not show a blow (${in_blow})")
  endif()
endfunction()
# Fails the run unless the captures in FOLDER show the duellists as the
# test reads them.
function(expect_duel_shots folder)
  expect_shot_tests(KARVESSA_DUEL_SHOTS ${folder} DuelShots "the duellists are not drawn as expected")
endfunction()
# Fails the run unless the test program's tests FILTER.* pass on the
# captures in FOLDER, handed to them in the environment variable VARIABLE
# (none skipped); WHAT says what failed.
function(expect_shot_tests variable folder filter what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${variable}=${folder} ${BIN}/karvessa_tests
                          --gtest_filter=${filter}.*
                  RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
    message(FATAL_ERROR "${what}:\n${out}\n${err}")
  endif()
endfunction()
