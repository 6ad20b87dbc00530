# The menus of the main menu with the mouse, on the demo data with a saved
# profile (English, sound on): the options (sound off, then back: the
# settings are written and a new main menu comes), the records (the next
# difficulty, then back), the level choice through the difficulty menu to the
# level select and back out again. A second run from a fresh folder starts a
# new game through the difficulty menu: no question, straight to loading.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(menus 0)

# Taps on menu rows by their place (the main menu's Continue first), and at
# frame points: the main menu's down arrow's zone is y 247..286, just under
# its rows; the records' right arrow is about (480, 79); the bottom-right
# corner is the back key on a menu.
set(script "")
tap(17500 270 160)            # the title
menu_tap(18000 main_saved 4)  # the fourth row: Options
string(APPEND script "at 19000 shot options.png\n")
menu_tap(19200 options 1)     # the sound row: sound off
string(APPEND script "at 19600 shot options_off.png\n")
tap(20000 520 305)            # back: settings written, a new main menu
foreach(at 21300 21600 21900 22200 22500)
  tap(${at} 270 260)  # the down arrow, five times: Records shows in the fifth row
endforeach()
menu_tap(23000 main_saved 5)  # Records
string(APPEND script "at 24000 shot records.png\n")
tap(24300 480 79)             # the right arrow: the next difficulty
string(APPEND script "at 24800 shot records_next.png\n")
tap(25000 520 305)            # back to the main menu
menu_tap(25500 main_saved 3)  # the third row: the level choice
string(APPEND script "at 26500 shot difficulty.png\n")
menu_tap(26800 difficulty 1)  # the first difficulty
string(APPEND script "at 27800 shot level_select.png\n")
tap(28000 520 305)    # back to the difficulty menu
tap(28600 520 305)    # back: a new main menu
string(APPEND script "at 29500 quit\n")

run(menus "${script}" --until 40000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
logged_screens(screens "${lines}")
# Leaving the options and the difficulty menu empties the whole stack (the
# boot state at its bottom too) before a new main menu comes.
set(expected CBootState CBootScreen CTitleScreen CMainMenu COptionsMenu CMainMenu CBootState CMainMenu CSavingScreen
             CMainMenu CRecordsScreen CMainMenu CDifficultyMenu CLevelSelect CDifficultyMenu CMainMenu CMainMenu)
if(NOT screens STREQUAL expected)
  message(FATAL_ERROR "the screens were not those of the road:\n${screens}\n${lines}")
endif()
# Leaving the options writes the settings at once, the sound being off.
expect_in_order("${lines}" "screen 7 COptionsMenu$" "screen 5 CSavingScreen$" "write data.sav [0-9]+$"
                "screen 0 CRecordsScreen$")
foreach(shot options options_off records records_next difficulty level_select)
  if(NOT EXISTS ${WORK}/menus/${shot}.png)
    message(FATAL_ERROR "no ${shot}.png")
  endif()
endforeach()
refuse_lines("${lines}" "^(19[3-9][0-9][0-9]|2[0-9][0-9][0-9][0-9]) sound " "a sound played while sound was off")

# A new game without a saved game: the language, the title, New game (the
# first row, as nothing can be continued), the first difficulty, loading.
file(MAKE_DIRECTORY ${WORK}/fresh)
copy_game(fresh)
set(script "")
menu_tap(16000 language 2)    # the second language
tap(17500 270 160)            # the title
menu_tap(18000 main 1)        # New game
string(APPEND script "at 19000 shot difficulty_new.png\n")
menu_tap(19300 difficulty 1)  # the first difficulty
string(APPEND script "at 21000 shot loading.png\n")
string(APPEND script "at 21500 quit\n")
run(fresh "${script}" --until 40000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fresh run failed (${result}):\n${err}\n${lines}")
endif()
logged_screens(screens "${lines}")
if(screens MATCHES "CNewGameDialog" OR NOT screens MATCHES "CMainMenu;CDifficultyMenu;CLoadingScreen")
  message(FATAL_ERROR "the new game did not go straight to loading:\n${lines}")
endif()
