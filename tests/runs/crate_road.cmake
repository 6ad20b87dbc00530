# The hero's way into the first demo level's fighting corner, with the mouse
# on the touch controls: at his start he swings his weapon, out of the
# soldiers' sight; he runs his road over the crate and the high block,
# round the turn along -y and past the push block into the corner (whose
# soldiers the zone at its entry wakes); he runs through the breakable crate (it breaks as
# he runs into it and drops a pickup), past the potion, runs on over the orb, and leaves to the main
# menu from the pause menu, which saves the running level as its last
# checkpoint kept it (the one he passed on the high block's far side, which
# wrote "data.sav" as he passed); Continue goes on from that checkpoint.
# From there RIGHT held takes him the whole road on: off the checkpoint,
# round the turn (onto x 1116, 25 cm beside the flow road's line, where the
# crate to lift beside the way reaches into his way), through the corner
# and into the exit, on his feet all the way.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): right of it RIGHT, left of it
# LEFT, above it UP (also the jump key). The attack key is the middle of the
# three buttons at the right edge; the pause key is the top-right corner;
# the pause menu's fifth row is its main-menu item.
set(script "")
continue_saved_game()
tap(26000 477 231)          # a swing
run_into_the_corner(51435)
stylus(59076 down 140 240)  # RIGHT: on over the orb
stylus(59576 up 140 240)
tap(62786 520 35)   # pause
menu_tap(64636 pause 5)       # the main menu
menu_tap(70196 dialog 1)      # Yes: the running level is saved
menu_tap(77606 main_saved 1)  # Continue
tap(83166 270 160)  # play
stylus(86000 down 140 240)  # RIGHT held: the road on from the checkpoint, into the exit
string(APPEND script "at 99000 quit\n")

run(play "${script}" --until 125000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Standing at the start, the swing (54) there, the jump (state 7) to the high
# block's ledge, the drop off its far side onto the road (10), then running
# along -y at the crate's x (the way's line, x 1085): stopping past its far
# side (y -2730) shows it broke under him; and on along -y past the orb
# (y -2914).
set(n "-?[0-9]+")
set(on_x "(1065|1066|1067|1068|1069|107[0-9]|108[0-9]|109[0-9]|110[0-9]|1110|1111|1112|1113|1114)")
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 54 -400 0 0$" "hero 0 -400 0 0$" "hero 7 "
                "hero 10 ${n} 0 0$" "hero 4 ${on_x} ${n} 0$" "hero 0 ${on_x} -(2754|2755|2756|2757|2758|2759|276[0-9]|277[0-9]|278[0-9]|279[0-9]|28[0-9][0-9]|290[0-9]|2910|2911|2912|2913) 0$"
                "hero 0 ${on_x} -(2924|2925|2926|2927|2928|2929|293[0-9]|294[0-9]|295[0-9]|296[0-9]|297[0-9]|298[0-9]|299[0-9]|30[0-9][0-9]|31[0-9][0-9]|320[0-9]|3210|3211|3212|3213) 0$"
                "screen 11 CBackToMenuDialog$" "screen 2 CMainMenu$" "write data.sav " "screen 2 CMainMenu$"
                "level 1 0 0$" "screen 1 CGameplayScreen$")
# The checkpoint on the far side of the high block (its zone x 700 to 800)
# is written as he passes it; continued, he stands there again (the first
# hero line of the continued play), not at his start.
expect_in_order("${lines}" "hero 9 " "checkpoint 1$" "write data.sav [0-9]+$" "screen 0 CPauseMenu$")
set(continued "")
set(left OFF)
set(playing OFF)
foreach(line ${lines})
  if(line MATCHES " screen 11 CBackToMenuDialog$")
    set(left ON)
  elseif(left AND line MATCHES " screen 0 CLoadingScreen$")
    set(playing ON)
  elseif(playing)
    list(APPEND continued "${line}")
  endif()
endforeach()
foreach(line ${continued})
  if(line MATCHES " hero [0-9]+ (${n}) ${n} ${n}$")
    if(CMAKE_MATCH_1 LESS 700 OR CMAKE_MATCH_1 GREATER 800)
      message(FATAL_ERROR "Continue did not go on from the checkpoint (x ${CMAKE_MATCH_1}):\n${lines}")
    endif()
    break()
  endif()
endforeach()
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
set(leaving "")
set(left OFF)
foreach(line ${lines})
  if(line MATCHES " screen 11 CBackToMenuDialog$")
    set(left ON)
  elseif(line MATCHES " write data.sav ([0-9]+)$")
    list(APPEND sizes ${CMAKE_MATCH_1})
    if(left AND leaving STREQUAL "")
      set(leaving ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()
if(leaving STREQUAL "")
  message(FATAL_ERROR "the game was not saved on leaving (${sizes}):\n${lines}")
endif()
list(GET sizes 0 progress)
if(NOT leaving GREATER progress)
  message(FATAL_ERROR "the save on leaving holds no level state (${sizes}):\n${lines}")
endif()
# Continued, RIGHT held from the checkpoint: from where he stands there he
# runs (4) the road on into the exit, whose results show, in no other state
# on the way (neither falling (9) nor landing (10)), taking the orb as he
# passes it.
expect_in_order("${continued}" "hero 0 7[0-9][0-9] 0 0$" "hero 4 " "pickup 256$" "screen 0 CResultsScreen$")
refuse_lines_between("${continued}" " hero 4 " " screen 0 CResultsScreen$" " hero [0-9]+ "
                     "he did not run on into the exit")
