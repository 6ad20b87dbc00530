# The guard post (chapter 2, level 0), continued from a save there (the
# riding road comes to it from the riding level's results, as a player
# does): its three guards are made with the level at their slots and woken
# as it starts. The hero runs in along his
# road; crossing the first trigger switches the post's zone on, and he stops
# short of the second. The guards run to the zone's stand points (one
# either side of his road, one on it), stand there (1) and taunt him (3);
# the first, seeing him come, cries the alarm (its sight event's script).
# He walks on into the second trigger, which switches the zone off: the
# guards, back with their patrols, stand (1) and, alerted, are handed to the
# hunt at once (the third trigger, a step on, would set them on him): they
# draw (58) and strike (60), and he is hurt. His weapon is his at the post: his blows fell them,
# and he runs on into its exit. The run log names each guard as it is made
# (state 0) and each change of its AI state with its place; the captures
# show the guards at their points and the fight.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_guard_post(play)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x in
# the guard post).
set(script "")
continue_saved_game()       # the title, Continue, the guard post's loading prompt: play
stylus(25610 down 140 240)  # RIGHT: into the post, through the first trigger,
stylus(27060 up 140 240)    # stopping short of the second
set(taunt_at 29610)
string(APPEND script "at ${taunt_at} shot ${WORK}/taunt.png\n")
stylus(30610 down 140 240)  # RIGHT: on into the second trigger
stylus(30790 up 140 240)
stylus(32110 down 140 240)  # RIGHT: a step on into the third
stylus(32298 up 140 240)
set(fight_at 35610)
string(APPEND script "at ${fight_at} shot ${WORK}/fight.png\n")
# His weapon is his at the post: blow after blow until the guards fall,
# then RIGHT on along his road through the gate into the exit.
foreach(at RANGE 36110 51610 350)
  tap(${at} 477 231)
endforeach()
stylus(52610 down 140 240)
stylus(62610 up 140 240)
string(APPEND script "at 64610 quit\n")

run(play "${script}" --until 66960)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# The guard post loads with its guards and starts, the hero at his start.
set(n "-?[0-9]+")
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "enemy [0-9]+ 0 600 300 0$" "enemy [0-9]+ 0 600 -300 0$"
                "enemy [0-9]+ 0 650 0 0$" "level 2 0 0$" "screen 1 CGameplayScreen$" "hero 0 -800 0 0$")

# He stops between the first two triggers (x -50 to 100), then stands in
# the second (x 100 to 200), then in the third (x 200 to 300).
expect_in_order("${lines}" "level 2 0 0$" "hero 4 " "hero 0 (-[1-4]?[0-9]|[0-9]|[1-9][0-9]) 0 0$" "hero 4 "
                "hero 0 1[0-9][0-9] 0 0$" "hero 4 " "hero 0 2[0-9][0-9] 0 0$")
set(before_second "")
set(after_second "")
set(stopped OFF)
set(second OFF)
foreach(line ${lines})
  if(line MATCHES " hero 0 1[0-9][0-9] 0 0$" AND stopped)
    set(second ON)
  elseif(line MATCHES " level 2 0 0$")
    set(stopped ON)
  endif()
  if(second)
    list(APPEND after_second "${line}")
  elseif(stopped)
    list(APPEND before_second "${line}")
  endif()
endforeach()

# Each guard, known by where it was made: before he reaches the second
# trigger it runs to its stand point, stands there within 30 of it and
# taunts; after, it stands, then draws.
foreach(guard "600 300 300 250" "600 -300 300 -250" "650 0 400 0")
  separate_arguments(guard)
  list(GET guard 0 made_x)
  list(GET guard 1 made_y)
  list(GET guard 2 point_x)
  list(GET guard 3 point_y)
  set(id "")
  foreach(line ${lines})
    if(line MATCHES " enemy ([0-9]+) 0 ${made_x} ${made_y} 0$")
      set(id ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(id STREQUAL "")
    message(FATAL_ERROR "no guard made at ${made_x} ${made_y}:\n${lines}")
  endif()
  set(at_point "")
  foreach(line ${before_second})
    if(line MATCHES " enemy ${id} 3 (${n}) (${n}) 0$")
      math(EXPR d2 "(${CMAKE_MATCH_1} - ${point_x}) * (${CMAKE_MATCH_1} - ${point_x}) + (${CMAKE_MATCH_2} - ${point_y}) * (${CMAKE_MATCH_2} - ${point_y})")
      if(d2 LESS_EQUAL 900)
        set(at_point "${line}")
      endif()
    endif()
  endforeach()
  if(at_point STREQUAL "")
    message(FATAL_ERROR "guard ${id} never taunted at its stand point ${point_x} ${point_y}:\n${lines}")
  endif()
  expect_in_order("${before_second}" " enemy ${id} 6 " " enemy ${id} 1 " "${at_point}")
  expect_in_order("${after_second}" " enemy ${id} 1 " " enemy ${id} 58 ")
endforeach()
expect_in_order("${after_second}" " enemy [0-9]+ 60 " " health (2[0-9][0-9]|1[0-9][0-9])$")

# His blows fell the three guards (dying, 13 to 18), and the exit beyond
# the gate closes the level.
foreach(line ${lines})
  if(line MATCHES " enemy ([0-9]+) 0 6[05]0 (-?300|0) 0$")
    expect_in_order("${after_second}" " enemy ${CMAKE_MATCH_1} 1[3-8] ")
  endif()
endforeach()
expect_in_order("${lines}" "level 2 0 0$" "screen 0 CResultsScreen$")

# The captures: the guards at their points (the zone holds them, no blow
# yet), and the fight.
foreach(shot taunt fight)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png:\n${lines}")
  endif()
endforeach()
