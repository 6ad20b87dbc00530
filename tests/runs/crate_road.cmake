# The hero's way into the first demo level's fighting corner, with the mouse
# on the touch controls: at his start he swings his weapon, out of the
# soldiers' sight; he jumps through the path zone held above the road, which
# turns his road along -y; he runs through the breakable crate (it breaks as
# he runs into it and drops a pickup), past the potion, runs on over the orb, and leaves to the main
# menu from the pause menu, which saves the running level; Continue plays
# the level again from its start.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): right of it RIGHT, left of it
# LEFT, above it UP (also the jump key). The attack key is the middle of the
# three buttons at the right edge; the pause key is the top-right corner;
# the pause menu's fifth row is its main-menu item; the dialog's Yes button
# is at y 163..212.
set(script "")
continue_saved_game()
tap(26000 477 231)          # a swing
run_into_the_corner()
stylus(40680 down 140 240)  # RIGHT: on over the orb
stylus(41180 up 140 240)
tap(44390 520 35)   # pause
tap(46240 270 221)  # the main menu
tap(51800 270 188)  # Yes: the running level is saved
tap(59210 270 105)  # Continue
tap(64770 270 160)  # play
string(APPEND script "at 68480 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Standing at the start, the swing (54) there, the jump (state 7) through the
# zone, landing on the road, then running along -y at the crate's x (40):
# stopping past its far side (y -530) shows it broke under him; and on along
# -y past the orb (y -700).
set(n "-?[0-9]+")
set(on_x "(2[0-9]|[3-5][0-9]|6[0-9])")
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 54 -400 0 0$" "hero 0 -400 0 0$" "hero 7 "
                "hero 10 ${n} 0 0$" "hero 4 ${on_x} ${n} 0$" "hero 0 ${on_x} -(5[4-9][0-9]|6[0-9][0-9]) 0$"
                "hero 0 ${on_x} -(7[1-9][0-9]|[89][0-9][0-9]) 0$"
                "screen 11 CBackToMenuDialog$" "screen 2 CMainMenu$" "write data.sav " "screen 2 CMainMenu$"
                "level 1 0 0$" "hero 0 -400 0 0$")
# Pickups taken before the pause (the run log names each as it reaches him;
# pickups that arrive together share one near sound): the potion beside his
# way, the crate's drop and the orb; a crate that did not break would leave
# two.
set(near 0)
set(first_write "")
set(leave_write "")
foreach(line ${lines})
  if(line MATCHES " screen 0 CPauseMenu$")
    break()
  elseif(line MATCHES " pickup [0-9]+$")
    math(EXPR near "${near} + 1")
  endif()
endforeach()
if(near LESS 3)
  message(FATAL_ERROR "fewer than three pickups came to him (${near}):\n${lines}")
endif()
# The save on leaving holds the running level's state: more than the
# progress save the loading screen writes.
set(sizes "")
foreach(line ${lines})
  if(line MATCHES " write data.sav ([0-9]+)$")
    list(APPEND sizes ${CMAKE_MATCH_1})
  endif()
endforeach()
list(LENGTH sizes count)
if(count LESS 2)
  message(FATAL_ERROR "the game was not saved on leaving (${sizes}):\n${lines}")
endif()
list(GET sizes 0 progress)
list(GET sizes 1 leaving)
if(NOT leaving GREATER progress)
  message(FATAL_ERROR "the save on leaving holds no level state (${sizes}):\n${lines}")
endif()
