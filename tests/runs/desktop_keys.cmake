# The window's keys on the main menu: Escape goes back where the menu has
# somewhere to go (the main menu has not: it stays), the arrow keys move the
# focus as the phone's direction pad does (down three rows and up and down
# again: Options), Return confirms the focused item (the options menu
# opens), Escape there goes back to the main menu, whose focus starts again
# on its first item, and Return on it starts the game's loading screen. The
# game stays in front and running, and ends at the script's quit with 0.
# Pause, the phone's key that sends the game to the background, is not
# pressed.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(keys 0)
set(script "at 17500 tap 240 405\n")
# Each key held 150 ms, and let go 150 ms before it is pressed again.
function(key at name)
  math(EXPR up "${at} + 150")
  set(script "${script}at ${at} key ${name} down\nat ${up} key ${name} up\n" PARENT_SCOPE)
endfunction()
key(18000 ESCAPE)
key(18300 DOWN)
key(18600 DOWN)
key(18900 DOWN)
key(19100 UP)
key(19300 DOWN)
key(19500 RETURN)
key(20500 ESCAPE)
key(22000 RETURN)
string(APPEND script "at 23500 quit\n")
run(keys "${script}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
expect_in_order("${lines}" "^17[0-9][0-9][0-9] screen 2 CMainMenu$" "^(19[3-9]|20[0-4])[0-9][0-9] screen 7 COptionsMenu$"
                "^2[01][0-9][0-9][0-9] screen 2 CMainMenu$" "^2[23][0-9][0-9][0-9] screen 0 CLoadingScreen$"
                "^23[0-9][0-9][0-9] exit 0$")
refuse_lines("${lines}" "^(18[0-9][0-9][0-9]|19[0-2][0-9][0-9]) screen" "Escape or an arrow on the main menu changed the screen")
