# The second demo level's watch, with the mouse on the touch pad. The game
# continues from a save at the second level. There the hero
# runs a few steps and jumps: the jump through the circle ahead of his start
# turns his road along -y, off the main road, across the two soldiers'
# rounds towards the archer at its end. He runs a little way along it and
# waits; as the second soldier walks its round across his road, unaware of
# him, his running jump comes down on it and knocks it down (20); it lies,
# gets up (1) and draws its sword (58). He runs on into the archer's watch:
# the archer raises its bow (54), aims (53) and shoots (56), and reloads
# (57). Meanwhile the first soldier walks its round: the alarm and the
# alerted second soldier are heard everywhere, but an enemy heeds them only
# in a frame in which it sees the hero, so it walks on, unaware, to the far
# end of its round and back, and runs at him (6) only once, walking back,
# it comes within sight of him.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_second_level(watch)

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP
# (also the jump key). The second level's play begins about 24 s in.
set(script "")
continue_saved_game()
stylus(25850 down 140 240)  # RIGHT: along the road (+x)
stylus(26300 move 80 170)   # UP: the running jump through the turn
stylus(26700 up 80 170)
stylus(27600 down 140 240)  # RIGHT, now along -y: a few steps
stylus(27900 up 140 240)
stylus(29700 down 140 240)  # RIGHT again, and UP: the running jump
stylus(30000 move 80 170)   # onto the second soldier's round
stylus(30400 up 80 170)
stylus(31400 down 140 240)  # RIGHT: on into the archer's watch
stylus(31900 up 140 240)
string(APPEND script "at 39000 quit\n")
run(watch "${script}" --until 44000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# The jump turns his road: from then on he runs along -y, at x 91 (where
# the jump brought him down), not along the main road (y 0).
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 1 1 0$" "screen 1 CGameplayScreen$" "enemy 2 1 180 -1100 0$" "hero 4 ${n} 0 0$"
                "hero 7 ${n} 0 ${n}$" "hero 4 91 -[0-9]+ 0$")

# Knocked down by his running jump (7), the second soldier lies 15 frames
# or more, gets up and draws its sword.
expect_in_order("${lines}" "hero 7 91 " "enemy 1 20 " "enemy 1 1 " "enemy 1 58 ")
set(down "")
set(up "")
foreach(line ${lines})
  if(down STREQUAL "" AND line MATCHES "^([0-9]+) enemy 1 20 ")
    set(down ${CMAKE_MATCH_1})
  elseif(NOT down STREQUAL "" AND up STREQUAL "" AND line MATCHES "^([0-9]+) enemy 1 1 ")
    set(up ${CMAKE_MATCH_1})
  elseif(NOT down STREQUAL "" AND up STREQUAL "" AND line MATCHES " enemy 1 1[3-8] ")
    message(FATAL_ERROR "the soldier knocked down did not get up (${line}):\n${lines}")
  endif()
endforeach()
math(EXPR lying "${up} - ${down}")
if(lying LESS 930)
  message(FATAL_ERROR "the soldier got up ${lying} ms after it was knocked down, before 15 frames:\n${lines}")
endif()

# As he comes into its watch the archer raises its bow, aims, shoots and
# reloads.
expect_in_order("${lines}" "hero 7 91 " "enemy 2 54 180 -1100 0$" "enemy 2 53 " "enemy 2 56 " "enemy 2 57 ")

# The first soldier: after the shot its last line is its walk back along +x
# from the far end of its round (x -700), begun before the shot; it goes on
# walking till it sees him, then runs at him. From y -500, facing +x, it sees
# the hero standing at x 91, y -967 (15 a frame along x) within 6 m: from
# x 91 - sqrt(600^2 - 467^2) = -286, a frame or two later at most.
set(shot "")
set(walking "")
set(runs "")
foreach(line ${lines})
  if(shot STREQUAL "" AND line MATCHES "^([0-9]+) enemy 2 56 ")
    set(shot ${CMAKE_MATCH_1})
  elseif(shot STREQUAL "" AND line MATCHES "^([0-9]+) enemy 0 ([0-9]+) (${n}) ")
    set(walking "${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
  elseif(NOT shot STREQUAL "" AND runs STREQUAL "" AND line MATCHES " enemy 0 ([0-9]+) (${n}) -500 0$")
    set(runs "${CMAKE_MATCH_1};${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT walking MATCHES "^5 -6[89][0-9]$")
  message(FATAL_ERROR "the first soldier was not walking back from its round's far end as the archer shot "
                      "(${walking}):\n${lines}")
endif()
list(GET runs 0 state)
list(GET runs 1 x)
if(NOT state EQUAL 6 OR x LESS -286 OR x GREATER -250)
  message(FATAL_ERROR "the first soldier heeded the alarm out of sight of him, or not in sight "
                      "(state ${state} at x ${x}):\n${lines}")
endif()
