# The second riding level (chapter 3, level 1): the riding boss waits 800
# ahead of the rider; the track brings it in and, 700 from him, it stops
# him (and the track) as he rides in. The rider, steered with
# the mouse on the touch pad, weaves under it while his homing orbs strike
# it (the orb's hit sound, 11), dodging its bombs and its beam, until it
# falls, about 68 s into the fight; the run log's kills line shows its kill
# reaching the profile, once. The track then moves on under him again and
# brings the level's exit, 39 m ahead of him, to him; its results lead on to the duelling ground (chapter 4, level
# 0), which he leaves for the main menu. The captures show the boss over the
# track during the fight and gone after it. Left alone where he starts, its
# bombs and its beam hurt him (his hurt sound, 22) and fell him long before
# it falls.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

play_left_alone(KARVESSA_BOSS37_SAVE Boss37Road.WriteSave 85000)
expect_in_order("${idle_lines}" "level 3 1 0$" "screen 1 CGameplayScreen$" " sound 22$" "rider 7 0 0 300$"
                "screen 11 CRetryDialog$")
refuse_lines("${idle_lines}" " kills 1$|CResultsScreen$" "the boss fell to a rider who never steered")

demo_game_with_save(play 0)
# The save puts Continue at the boss's level.
test_program_save(play KARVESSA_BOSS37_SAVE Boss37Road.WriteSave)

# The pad's centre is frame point (80, 240): right of it RIGHT (140, 240),
# left of it LEFT (20, 240), above it UP (80, 170), below it DOWN (80, 310);
# lifting the finger lets go. The pause key is the top-right corner, the
# pause menu's fifth row its main-menu item, the dialog's Yes button at y
# 163..212.
set(script "")
continue_saved_game()
string(APPEND script "at 33000 shot ${WORK}/fight.png\n")
# His steering from 24.4 s on, a direction (N: let go) and its frames of
# 62 ms each; each step puts the finger down afresh on the pad (a slide to
# the same point is a new touch there): he weaves under the boss so that
# his orbs find it, lets the thrown bombs land where he was, keeps clear of
# the dropped ones and of the beam.
set(steering
    R6 L12 R6 R6 L12 R6 R6 L12 R6 R6 L12 R6 R6 L12 R6 R6
    L12 R6 R6 L12 R6 R6 L12 R6 R6 L12 R6 R6 L12 R6 R6 L12
    R6 R6 L12 N6 R6 R6 L12 R6 R6 L13 R6 R6 L12 R6 R6 L12
    R6 R6 L12 R6 R6 L12 R6 R6 L12 R6 R6 L12 R6 R6 L12 R6
    R6 L12 R6 R6 L12 R9 R6 L12 R6 R8 L12 R6 R6 L12 R6 R6
    L12 R6 R6 L12 R6 R6 L12 R6 D6 D12 R6 U6 L12 R6 R6 L12
    R6 R6 L12 R6 R6 L12 R6 L6 L12 R6 R6 L12 U8 R6 R6 L12
    R6 R6 L12 R6 R6 L12 R6 R6 L12 R6 R6 R6 L6 L6 L12 R6
    U6 L12 R6 R6 L12 R6 R6 L10 R6 N5 R6 L12)
set(t 24400)
set(held OFF)
foreach(step ${steering})
  string(SUBSTRING ${step} 0 1 direction)
  string(SUBSTRING ${step} 1 -1 frames)
  if(direction STREQUAL "N")
    if(held)
      stylus(${t} up 80 240)
      set(held OFF)
    endif()
  else()
    riding_pad_point(point ${direction})
    if(held)
      stylus(${t} move ${point})
    else()
      stylus(${t} down ${point})
      set(held ON)
    endif()
  endif()
  math(EXPR t "${t} + 62 * ${frames}")
endforeach()
stylus(${t} up 80 240)
# The boss falls at about 92.4 s (68 s into the fight); the track moves on
# under him and brings the zone ahead 37 frames later (about 94.7 s), which
# ends the level: the capture, a few frames after the fall, shows the track
# without the boss as it moves on.
string(APPEND script "at 92700 shot ${WORK}/after.png\n")
# The results come at about 97.0 s, once the bars have closed: a first tap
# completes their reveal, the second goes on to the duelling ground, which
# loads (a tap starts it); he then leaves it for the main menu.
tap(97400 270 240)
tap(99200 270 240)
tap(103270 270 240)
set(t 105270)
tap(${t} 520 35)  # pause
math(EXPR t "${t} + 1800")
tap(${t} 270 221)  # the main menu
math(EXPR t "${t} + 1400")
tap(${t} 270 188)  # Yes
math(EXPR t "${t} + 3000")
string(APPEND script "at ${t} quit\n")
math(EXPR until "${t} + 2000")

run(play "${script}" --until ${until})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
foreach(line ${lines})
  if(line MATCHES " level [0-9]+ [0-9]+ -")
    message(FATAL_ERROR "a stage of the set-up failed:\n${lines}")
  endif()
  if(line MATCHES " rider 7 " OR line MATCHES "Dialog$" AND NOT line MATCHES "CBackToMenuDialog$")
    message(FATAL_ERROR "the rider fell:\n${lines}")
  endif()
endforeach()
# "boss INDEX STATE HEALTH X Y Z KILLS": the track brings it from 800 ahead
# to 700 on the first frame, where it stops him, and it fights him there.
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 3 1 0$" "screen 1 CGameplayScreen$"
                "boss 0 0 800 0 700 0 0$" " sound 11$"
                " kills 1$" "screen 0 CResultsScreen$" "unload 3 1$" "level 4 0 0$" "screen 1 CGameplayScreen$"
                "screen 11 CBackToMenuDialog$" "screen 2 CMainMenu$" "exit 0$")
# One kill: the fallen boss stays out of play.
refuse_lines("${lines}" " kills [02-9]" "the boss was counted again")
# It stays where it stopped him while it stands, and he holds his own place
# on his start's line.
foreach(line ${lines})
  if(line MATCHES " boss 0 [0-9]+ [1-9][0-9]* -?[0-9]+ (-?[0-9]+) " AND NOT CMAKE_MATCH_1 EQUAL 700)
    message(FATAL_ERROR "the boss left the place where it stopped him:\n${lines}")
  endif()
endforeach()
refuse_lines("${lines}" " rider -?[0-9]+ -?[0-9]+ -?[1-9][0-9]* -?[0-9]+$" "the rider left his start's line")

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_BOSS37_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=Boss37RoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
