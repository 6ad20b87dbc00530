# The front end's main road with the mouse, from a fresh folder on the demo
# data: the language question (German chosen), the title, the main menu, help
# and a help page and back, the scroll arrows down to Quit, and Yes: the run
# ends by itself with code 0 after writing "data.sav". A second run in the
# same folder reads the saved language and goes straight to the title.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(road)

# Taps on menu rows by their place, and at frame points: the main menu's
# arrow zones lie just above (y 54..93) and below (y 247..286) its five rows
# (the plain build's window); the back soft key is the bottom-right corner.
set(script "")
menu_tap(16000 language 2)  # the second language, Deutsch
tap(17500 270 160)          # the title: a tap starts
menu_tap(18000 main 4)      # the fourth row, Help (Continue takes no row)
menu_tap(19000 help 1)      # the first help text
tap(20100 500 290)          # back to the help menu
tap(20600 500 290)          # back to the main menu
tap(21000 270 66)           # the up arrow at the first item: nothing moves
foreach(at 21300 21600 21900 22200 22500 22800)
  tap(${at} 270 260)  # the down arrow, six times: the focus on Quit
endforeach()
menu_tap(23200 main 5)      # the fifth row, now Quit
menu_tap(24500 dialog 1)    # Yes

run(road "${script}" --until 40000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
logged_screens(screens "${lines}")
set(expected CBootState CSavingScreen CBootState CBootScreen CLanguageMenu CTitleScreen CMainMenu CHelpMenu
             CHelpPagesScreen CHelpMenu CMainMenu CQuitDialog CMainMenu CBootState)
if(NOT screens STREQUAL expected)
  message(FATAL_ERROR "the screens were not those of the road:\n${lines}")
endif()
# The fresh file, the language's settings, and the save of the quit.
expect_in_order("${lines}" "^0 screen 11 CBootState$" "write data.sav [0-9]+$" "screen 0 CLanguageMenu$"
                "screen 3 CTitleScreen$" "write data.sav [0-9]+$" "screen 11 CQuitDialog$"
                "write data.sav [0-9]+$" "screen 2 CMainMenu$")
list(GET lines -1 last)
if(NOT last MATCHES "^2[4-9][0-9][0-9][0-9] exit 0$")
  message(FATAL_ERROR "the run did not end by itself after Yes:\n${lines}")
endif()

# Again in the same folder: the saved language, no question.
run(road "at 15500 quit\n")
if(NOT result EQUAL 0 OR NOT lines MATCHES "screen 3 CTitleScreen" OR lines MATCHES "CLanguageMenu")
  message(FATAL_ERROR "the second run did not go to the title with the saved language (${result}):\n${lines}")
endif()
