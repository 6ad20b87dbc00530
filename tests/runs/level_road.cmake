# Into a level of the demo set and back, with the mouse: Continue starts
# chapter 1, level 0; the loading screen sets the level up and waits for a
# tap; the gameplay screen draws the level's floor and boxes under its sky;
# the pause menu's main-menu item and Yes leave the level, which is unloaded.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

set(script "")
continue_saved_game()
close_message(26500)  # the back key: the message at his start closed
string(APPEND script "at 27710 shot ${WORK}/level.png\n")
tap(29560 520 35)   # pause
menu_tap(35120 pause 5)   # the fifth row: the main menu
menu_tap(40680 dialog 1)  # Yes
string(APPEND script "at 48090 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
# The level set up with result 0 before play, and unloaded on the way back.
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 1 0 0$" "screen 1 CGameplayScreen$"
                "screen 11 CBackToMenuDialog$" "unload 1 0$" "screen 2 CMainMenu$" "exit 0$")
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")

# The capture's pixels.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_LEVEL_SHOT=${WORK}/level.png
                        ${BIN}/karvessa_tests --gtest_filter=LevelRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the capture is not as expected:\n${out}\n${err}")
endif()
