# The hero swings across the pit of the second demo level with the mouse on
# the touch pad only. The game continues from a save at the second
# level; there he runs along his road from his start onto the cut-scene's
# spot, which holds him till a tap skips its scene, runs on over the floor
# trap and under the crusher onto the block before the pit, jumps at the
# rope hanging over it (x 1125, its top 4.5 m up), takes hold, pushes it on
# and lets go, landing on the far block beyond the pit (x 1200 to 1400). The
# pit has no floor: the rope is the only way over it. The log shows his
# states in order (the grab, the swing, the jump off, the landing far side)
# and never has him in the pit; a capture shows him on the rope.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_second_level(play)

# The pad's centre is frame point (80, 240): right of it RIGHT, left of it
# LEFT, above it UP (also the jump key).
set(script "")
continue_saved_game()
stylus(25850 down 140 240)  # RIGHT: along the road onto the cut-scene's spot
stylus(27590 up 140 240)
tap(34930 270 160)          # its scene skipped
stylus(38450 down 140 240)  # RIGHT: on up onto the block before the pit
stylus(40380 move 80 170)   # UP on the block: the jump at the rope; he takes hold
stylus(41160 up 80 170)     # let go of the pad: he hangs and swings
set(rope_at 41900)
string(APPEND script "at ${rope_at} shot ${WORK}/rope.png\n")
stylus(43010 down 80 170)   # UP again as the rope swings back: he lets go
stylus(43380 up 80 170)
string(APPEND script "at 45230 shot ${WORK}/far.png\n")
string(APPEND script "at 45600 quit\n")

run(play "${script}" --until 76360)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# The second level from his start; the rope taken over the pit (x 1050 to
# 1200), the jump off it, the landing on the far block's top (1 m up).
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 1 1 0$" "hero 0 -600 0 0$" " hero 32 ${n} 0 ${n}$" " hero 7 ${n} 0 ${n}$"
                " hero 10 ${n} 0 100$")
set(held "")
set(off "")
set(landed "")
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) hero 32 (${n}) 0 ${n}$" AND held STREQUAL "")
    set(held ${CMAKE_MATCH_1})
    set(held_x ${CMAKE_MATCH_2})
  elseif(line MATCHES "^([0-9]+) hero 7 ${n} 0 ${n}$" AND NOT held STREQUAL "" AND off STREQUAL "")
    set(off ${CMAKE_MATCH_1})
  elseif(line MATCHES "^[0-9]+ hero 10 (${n}) 0 100$" AND NOT off STREQUAL "" AND landed STREQUAL "")
    set(landed ${CMAKE_MATCH_1})
  endif()
endforeach()
if(held_x LESS 1050 OR held_x GREATER 1200)
  message(FATAL_ERROR "he took hold away from the pit (x ${held_x}):\n${lines}")
endif()
if(NOT held LESS rope_at OR NOT off GREATER rope_at)
  message(FATAL_ERROR "the capture at ${rope_at} was not taken while he hung on the rope (${held} to ${off}):\n${lines}")
endif()
if(landed STREQUAL "" OR landed LESS 1200 OR landed GREATER 1400)
  message(FATAL_ERROR "he did not land on the far block beyond the pit (x ${landed}):\n${lines}")
endif()
# Nowhere between the blocks (x 1050 to 1200) is he below their tops but on
# the rope: he never drops into the pit.
foreach(line ${lines})
  if(line MATCHES " hero ([0-9]+) (${n}) 0 (${n})$" AND NOT CMAKE_MATCH_1 EQUAL 32 AND CMAKE_MATCH_2 GREATER 1050
     AND CMAKE_MATCH_2 LESS 1200 AND CMAKE_MATCH_3 LESS 100)
    message(FATAL_ERROR "he dropped into the pit (${line}):\n${lines}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/rope.png OR NOT EXISTS ${WORK}/far.png)
  message(FATAL_ERROR "no capture of him on the rope and beyond the pit")
endif()
