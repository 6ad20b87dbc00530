# The window's Return and Escape on the main menu: Escape goes back where the
# menu has somewhere to go (the main menu has not: it stays), Return confirms
# the focused item (the first, which starts the game's loading screen); the
# game stays in front and running, and ends at the script's quit with 0.
# Pause, the phone's key that sends the game to the background, is not
# pressed.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(keys 0)
run(keys "at 17500 tap 240 405\n\
at 18000 key ESCAPE down\nat 18050 key ESCAPE up\n\
at 18500 key RETURN down\nat 18550 key RETURN up\n\
at 20000 quit\n")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
expect_in_order("${lines}" "^17[0-9][0-9][0-9] screen 2 CMainMenu$" "^18[5-7][0-9][0-9] screen 0 CLoadingScreen$"
                "^20[0-9][0-9][0-9] exit 0$")
foreach(line ${lines})
  if(line MATCHES "^18[0-4][0-9][0-9] screen")
    message(FATAL_ERROR "Escape on the main menu changed the screen:\n${lines}")
  endif()
endforeach()
