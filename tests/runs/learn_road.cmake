# What a new player learns from the game itself, with the mouse alone, at the
# phone's pace (62 ms a frame): the help pages of both sets, the options and
# the difficulty menu with a locked row touched; in play the pause corner's
# icon, the first level's message, closed by the back key, the pause corner
# and the level's restart, the level played to its results and the level
# select that follows. The captures' pixels are checked by the
# LearnRoadShots tests.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

function(shot at name)
  set(script "${script}at ${at} shot ${WORK}/shots/${name}.png\n" PARENT_SCOPE)
endfunction()
# The caller's script run in ${WORK}/${folder} at 62 ms a frame; a failed
# run ends the test. Sets lines in the caller.
macro(run_at_phone_pace folder)
  run(${folder} "${script}" --frame-ms 62 --until 90000)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${folder} run failed (${result}):\n${err}\n${lines}")
  endif()
endmacro()
file(MAKE_DIRECTORY ${WORK}/shots)

# Menu rows by their place (the main menu's Continue first, Help fifth), and
# frame points: the help pages' next arrow about (320, 280); the bottom-right
# corner is the back key on a menu.
demo_game_with_save(menus 0)
set(script "")
press(17500 270 160)           # the title
menu_press(18500 main_saved 5)  # Help
# The pages from `at` on, one a second: the next page's arrow, then its shot.
function(turn_pages at set)
  foreach(page ${ARGN})
    press(${at} 320 280)
    math(EXPR at "${at} + 600")
    shot(${at} ${set}_${page})
    math(EXPR at "${at} + 400")
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
menu_press(19500 help 1)  # the controls
shot(20500 controls_01)
turn_pages(21000 controls 02 03 04 05 06 07 08 09 10 11 12)
press(32000 520 305)  # back to the help menu
menu_press(33300 help 2)  # the hints
shot(34300 hints_01)
turn_pages(34800 hints 02 03 04 05 06 07)
press(40800 520 305)  # the help menu
press(41800 520 305)  # the main menu
menu_press(43100 main_saved 4)  # Options
shot(44600 options)
press(45100 520 305)  # back: a new main menu
menu_press(46600 main_saved 3)  # the level choice
menu_row_point(normal difficulty 2)
stylus(48100 down ${normal})  # Normal, locked: touched, it shows why
shot(48400 difficulty)
stylus(48500 up ${normal})
press(49100 520 305)  # back: a new main menu
string(APPEND script "at 50600 quit\n")
run_at_phone_pace(menus)
expect_in_order("${lines}" "screen 0 CHelpMenu$" "screen 0 CHelpPagesScreen$" "screen 0 CHelpMenu$"
                "screen 0 CHelpPagesScreen$" "screen 0 CHelpMenu$" "screen 7 COptionsMenu$" "screen 2 CMainMenu$"
                "screen 0 CDifficultyMenu$" "screen 2 CMainMenu$")
if(lines MATCHES "CLevelSelect|CLoadingScreen")
  message(FATAL_ERROR "the locked difficulty was chosen:\n${lines}")
endif()

# Play: the pad's centre is frame point (80, 240); the pause corner is
# (520, 35); the pause menu's second row restarts. The first level's message
# shows as the level begins, its zone round the hero's start.
demo_game_with_save(play 0)
set(script "")
press(17500 270 160)        # the title
menu_press(18000 main_saved 1)  # Continue
press(23000 270 160)        # the loading screen's prompt: play
shot(24000 message)
close_message(24500)  # the back key
shot(25500 closed)
stylus(26000 down 140 240)  # RIGHT for 1 s, on toward the crate
stylus(27000 up 140 240)
shot(27400 playing)
press(29000 520 35)         # the pause corner
menu_press(31000 pause 2)   # Restart level
menu_press(33000 dialog 1)  # Yes
press(37500 270 160)        # the loading screen's prompt
stylus(39600 down 140 240)  # RIGHT to the crate,
stylus(45600 move 80 170)   # UP: the running jump onto the block's ledge
stylus(46200 up 80 170)
stylus(47600 down 140 240)  # RIGHT: off its far side, round the turn, along the
stylus(55810 up 140 240)    # second leg into the exit
shot(58500 results)
press(59000 520 305)        # back: the main menu
menu_press(60500 main_saved 3)  # the level choice
menu_press(63000 difficulty 1)  # Easy
shot(66000 levels)
string(APPEND script "at 66500 quit\n")
run_at_phone_pace(play)
# The back key closed the message without pausing; the pause corner paused
# and the level started again from its beginning; the road ends at the results
# and the level select lists the level.
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "hero 0 -400 0 0$" "screen 0 CPauseMenu$"
                "screen 11 CRestartLevelDialog$" "unload 1 0$" "level 1 0 0$" "screen 1 CGameplayScreen$"
                "hero 0 -400 0 0$" "checkpoint 1$" "screen 0 CResultsScreen$" "screen 2 CMainMenu$"
                "screen 0 CDifficultyMenu$" "screen 0 CLevelSelect$")
refuse_lines("${lines}" "^2[45][0-9][0-9][0-9] screen 0 CPauseMenu$" "the back key paused while the message was shown")

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_LEARN_ROAD=${WORK}/shots
                        ${BIN}/karvessa_tests --gtest_filter=LearnRoadShots.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
