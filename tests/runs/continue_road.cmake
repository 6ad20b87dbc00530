# A new game and ten returns with the mouse, from a fresh folder (no
# "data.sav"): after the language and the title, New game and the first
# difficulty start chapter 1, level 0 at once, with no question; the pause
# menu's main-menu item and Yes return to the main menu. Then ten times:
# Continue, play, the back key (which closes the level's message), pause,
# the main menu, Yes. The run log's depth lines show
# the screen stack no deeper at the tenth return than at the first.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(road)

# Taps at frame points, and on menu rows by their place: the main menu's
# first row is New game while nothing can be continued, Continue once the
# game has been saved; the pause key is the gameplay screen's top-right
# corner; the pause menu's fifth row is its main-menu item.
set(script "")
menu_tap(16000 language 2)    # the second language
tap(17500 270 160)            # the title
menu_tap(18000 main 1)        # New game
menu_tap(19300 difficulty 1)  # the first difficulty
tap(24000 270 160)            # the loading screen's prompt: play
close_message(25000)  # the back key: the message at his start closed
tap(25800 520 35)             # pause
menu_tap(26400 pause 5)       # the main menu
menu_tap(27800 dialog 1)      # Yes
set(at 29300)
foreach(round RANGE 1 10)
  math(EXPR play "${at} + 4200")
  math(EXPR close "${at} + 5000")
  math(EXPR pause "${at} + 6000")
  math(EXPR menu "${at} + 6600")
  math(EXPR yes "${at} + 8000")
  menu_tap(${at} main_saved 1)  # Continue
  tap(${play} 270 160)
  close_message(${close})  # the back key: the message closed
  tap(${pause} 520 35)
  menu_tap(${menu} pause 5)
  menu_tap(${yes} dialog 1)
  math(EXPR at "${at} + 9500")
endforeach()
string(APPEND script "at ${at} quit\n")
math(EXPR until "${at} + 1000")

run(road "${script}" --until ${until})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# The new game: no question, chapter 1, level 0 from the hero's start.
logged_screens(screens "${lines}")
if(screens MATCHES "CNewGameDialog" OR NOT screens MATCHES "CMainMenu;CDifficultyMenu;CLoadingScreen;CSavingScreen;CLoadingScreen;CGameplayScreen")
  message(FATAL_ERROR "the new game did not go straight to loading:\n${screens}")
endif()
expect_in_order("${lines}" "screen 0 CDifficultyMenu$" "screen 0 CLoadingScreen$" "level 1 0 0$" "screen 1 CGameplayScreen$"
                "hero 0 -400 0 0$" "screen 11 CBackToMenuDialog$" "screen 2 CMainMenu$")

# Eleven plays of chapter 1, level 0. The depth at each return to the main
# menu, and the deepest the stack went up to the first return from play and
# after it.
set(levels 0)
set(menus 0)
set(returns "")
set(first_deepest 0)
set(later_deepest 0)
set(after_menu OFF)
foreach(line ${lines})
  if(line MATCHES " level 1 0 0$")
    math(EXPR levels "${levels} + 1")
  elseif(line MATCHES " screen 2 CMainMenu$")
    set(after_menu ON)
    math(EXPR menus "${menus} + 1")
  elseif(line MATCHES " depth ([0-9]+)$")
    set(d ${CMAKE_MATCH_1})
    if(after_menu)
      list(APPEND returns ${d})
    endif()
    set(after_menu OFF)
    # The title's menu is the first; the first return from play the second.
    if(menus LESS 2 AND d GREATER first_deepest)
      set(first_deepest ${d})
    elseif(menus GREATER 2 AND d GREATER later_deepest)
      set(later_deepest ${d})
    endif()
  endif()
endforeach()
if(NOT levels EQUAL 11)
  message(FATAL_ERROR "not eleven plays of the first level (${levels}):\n${lines}")
endif()
# The title's main menu, then two lines at each return (the menu comes
# back, then again from under the saving screen): 1 + 11 x 2.
list(LENGTH returns count)
if(NOT count EQUAL 23)
  message(FATAL_ERROR "not eleven returns to the main menu (${returns}):\n${lines}")
endif()
list(REMOVE_DUPLICATES returns)
if(NOT returns STREQUAL "2")
  message(FATAL_ERROR "the main menu stood at different depths (${returns}):\n${lines}")
endif()
if(later_deepest GREATER first_deepest OR later_deepest LESS 5)
  message(FATAL_ERROR "the stack went ${later_deepest} deep after the first return, ${first_deepest} before:\n${lines}")
endif()
