# The second demo level's watch, with the mouse on the touch pad. Two plays
# from a save that puts Continue at the second level.
# In the first ("archer") the hero runs along his road onto the cut-scene's
# spot, whose scene a tap skips, on into the floor trap, and stands there. As he comes
# toward the archer that stands 5.6 m beyond the road (+y) it raises its bow
# (54) and aims (53); once he is within the circle it watches (the road from
# x 822 to 938) it shoots (56), reloads (57) and aims again.
# Each shot looses one of its arrows at him: it flies from the archer's bow
# and hits him standing there, and his health falls by 25 an arrow.
# The soldiers' rounds lie too far back for them to see him there: the alarm
# of the shots sends neither at him.
# In the second ("knock") the jump at his start turns his road along -y,
# across the two soldiers' rounds. He runs a little way along it and waits;
# as the second soldier walks its round across his road, unaware of him, his
# running jump comes down on it and knocks it down (20); it lies, gets up (1)
# and draws its sword (58). Meanwhile the first soldier walks its round: the
# alerted second soldier is heard everywhere, but an enemy heeds it only in
# a frame in which it sees the hero, so it walks on, unaware, to the far end
# of its round and back, and runs at him (6) only once, walking back, it
# comes within sight of him.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP
# (also the jump key). The second level's play begins about 24 s in.
set(n "-?[0-9]+")
foreach(play archer knock)
  demo_game_at_second_level(${play})
  set(script "")
  continue_saved_game()
  if(play STREQUAL "archer")
    stylus(25850 down 140 240)  # RIGHT: along the road, onto the spot of the
    stylus(28300 up 140 240)    # cut-scene, which holds him and plays the scene
    skip_scene(30050)           # a tap on the skip corner skips it
    stylus(38324 down 140 240)  # RIGHT again: on into the trap before the
    stylus(38900 up 140 240)    # archer, where he stands
    string(APPEND script "at 46000 quit\n")
  else()
    stylus(25850 down 140 240)  # RIGHT: along the road (+x)
    stylus(26300 move 80 170)   # UP: the running jump through the turn
    stylus(26700 up 80 170)
    stylus(27600 down 140 240)  # RIGHT, now along -y: a few steps
    stylus(27900 up 140 240)
    stylus(29700 down 140 240)  # RIGHT again, and UP: the running jump
    stylus(30000 move 80 170)   # onto the second soldier's round
    stylus(30400 up 80 170)
    stylus(31400 down 140 240)  # RIGHT: on along -y, past the rounds
    stylus(31900 up 140 240)
    string(APPEND script "at 39000 quit\n")
  endif()
  run_play(${play} "${script}" --until 44000)
endforeach()

# The archer: placed at its record as the level starts, it raises its bow
# while he is still short of the cut-scene's spot (x 600), aims, and shoots
# and reloads once he stands in the trap, within its circle, and shoots
# again after each reload while he stays there.
set(lines "${archer_lines}")
expect_in_order("${lines}" "level 1 1 0$" "screen 1 CGameplayScreen$" "enemy 2 1 880 560 0$" "hero 4 ${n} 0 0$"
                "enemy 2 54 880 560 0$" "enemy 2 53 " "enemy 2 56 " "enemy 2 57 " "enemy 2 53 " "enemy 2 56 ")
set(raised "")
set(shot "")
set(hero "")
foreach(line ${lines})
  if(line MATCHES " hero ([0-9]+) (${n}) ")
    set(hero "${CMAKE_MATCH_1};${CMAKE_MATCH_2}")
  elseif(raised STREQUAL "" AND line MATCHES " enemy 2 54 ")
    set(raised ${hero})
  elseif(shot STREQUAL "" AND line MATCHES " enemy 2 56 " AND hero MATCHES "^0;")
    set(shot ${hero})
  endif()
endforeach()
# Its bow up while he is still short of the spot, and a shot at him standing
# (0) within its circle.
list(GET raised 1 x)
if(NOT x LESS 600)
  message(FATAL_ERROR "the archer raised its bow with the hero at x ${x}, not before the cut-scene's spot:\n${lines}")
endif()
list(GET shot 1 x)
if(x LESS 822 OR x GREATER 938)
  message(FATAL_ERROR "the archer shot at the hero standing at x ${x}, outside its circle:\n${lines}")
endif()
refuse_lines("${lines}" " enemy [01] 6 " "a soldier ran at the hero")
# Its arrows: each shot while he stands in the trap hits him (health 300).
expect_in_order("${lines}" "hero 0 " "enemy 2 56 " "projectile 2048 enemy2 from 880 560 100$"
                "projectile-end 2048 hero at " "health 275$" "enemy 2 56 " "projectile 2048 enemy2 from "
                "projectile-end 2048 hero at " "health 250$")
# Each arrow stops where it struck him (standing in the trap, x 790 to 910
# on the road, y 0; his box reaches 45 either side), not metres beyond him.
foreach(line ${lines})
  if(line MATCHES "projectile-end 2048 hero at (${n}) (${n}) ")
    if(CMAKE_MATCH_1 LESS 710 OR CMAKE_MATCH_1 GREATER 930 OR CMAKE_MATCH_2 LESS -45 OR CMAKE_MATCH_2 GREATER 45)
      message(FATAL_ERROR "an arrow that struck him ended away from him (${line}):\n${lines}")
    endif()
  endif()
endforeach()

# The jump turns his road: from then on he runs along -y, at x 91 (where
# the jump brought him down), not along the main road (y 0).
set(lines "${knock_lines}")
expect_in_order("${lines}" "level 1 1 0$" "screen 1 CGameplayScreen$" "hero 4 ${n} 0 0$" "hero 7 ${n} 0 ${n}$"
                "hero 4 91 -[0-9]+ 0$")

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

# The first soldier: as the second draws, its last line is its walk back
# along +x from the far end of its round (x -700); it goes on walking till
# it sees him, then runs at him. From y -500, facing +x, it sees the hero
# standing at x 91, y -967 (15 a frame along x) within 6 m: from
# x 91 - sqrt(600^2 - 467^2) = -286, a frame or two later at most.
set(drawn "")
set(walking "")
set(runs "")
foreach(line ${lines})
  if(drawn STREQUAL "" AND line MATCHES "^([0-9]+) enemy 1 58 ")
    set(drawn ${CMAKE_MATCH_1})
  elseif(drawn STREQUAL "" AND line MATCHES "^([0-9]+) enemy 0 ([0-9]+) (${n}) ")
    set(walking "${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
  elseif(NOT drawn STREQUAL "" AND runs STREQUAL "" AND line MATCHES " enemy 0 ([0-9]+) (${n}) -500 0$")
    set(runs "${CMAKE_MATCH_1};${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT walking MATCHES "^5 -6[89][0-9]$")
  message(FATAL_ERROR "the first soldier was not walking back from its round's far end as the second drew "
                      "(${walking}):\n${lines}")
endif()
list(GET runs 0 state)
list(GET runs 1 x)
if(NOT state EQUAL 6 OR x LESS -286 OR x GREATER -250)
  message(FATAL_ERROR "the first soldier heeded the alarm out of sight of him, or not in sight "
                      "(state ${state} at x ${x}):\n${lines}")
endif()
