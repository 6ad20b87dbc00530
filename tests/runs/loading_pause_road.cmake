# Into play and back on the demo data, with the mouse: a saved profile
# (English, sound on) lets the main menu continue; the loading screen writes
# the first level's checkpoint, runs its stages and waits for a tap before the
# gameplay screen; the pause menu's sound item turns sound off and on again at
# once; its main-menu item and Yes leave the level for the main menu, which
# writes "data.sav".
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# Taps at frame points and on menu rows by their place; the pause key is the
# top-right corner of the gameplay screen.
set(script "")
continue_saved_game()
close_message(26500)  # the back key: the message at his start closed
tap(27710 520 35)         # pause
menu_tap(29560 pause 4)   # the fourth row: sound off
menu_tap(33270 pause 4)   # sound on again
menu_tap(35120 pause 5)   # the fifth row: the main menu
menu_tap(40680 dialog 1)  # Yes
string(APPEND script "at 48090 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
logged_screens(screens "${lines}")
set(expected CBootState CBootScreen CTitleScreen CMainMenu CLoadingScreen CSavingScreen CLoadingScreen
             CGameplayScreen CPauseMenu CBackToMenuDialog CPauseMenu CGameplayScreen CMainMenu CSavingScreen
             CMainMenu CBootState)
if(NOT screens STREQUAL expected)
  message(FATAL_ERROR "the screens were not those of the road:\n${lines}")
endif()
# The checkpoint before loading; play only after the tap; the file written on
# the way back.
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "write data.sav [0-9]+$" "^240[0-6][0-9] screen 1 CGameplayScreen$"
                "screen 11 CBackToMenuDialog$" "screen 2 CMainMenu$" "write data.sav [0-9]+$" "exit 0$")
# Sound off plays nothing; sound on plays the select sound at once.
refuse_lines("${lines}" "^(29[6-9][0-9][0-9]|3[0-2][0-9][0-9][0-9]|33[0-2][0-9][0-9]) sound " "a sound played while sound was off")
expect_in_order("${lines}" "^27[0-9][0-9][0-9] screen 0 CPauseMenu$" "^33[2-9][0-9][0-9] sound 33$")
