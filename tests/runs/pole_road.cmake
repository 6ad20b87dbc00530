# The hero climbs the bar and the pole in the first demo level with the mouse
# on the touch pad only: over the high block as on the hero's road, on to the
# right into the path zone that turns his road along -y, to the bar 3 m up at
# y -750. He jumps at it, hangs from it and climbs it. Then he jumps off it
# back along +y onto the pole at y -300 (its foot 1.41 m up), slides down it
# to its foot, holds there and climbs it. The log shows his states and
# heights in order, and captures show him on the bar and on the pole.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP
# (which is also the jump key).
set(script "")
continue_saved_game()
stylus(29560 down 140 240)  # hold RIGHT: run to the crate
stylus(35120 move 80 170)   # UP: the running jump, up to the block's ledge
stylus(35680 up 80 170)     # let go: he climbs over the ledge and stands
stylus(42530 down 140 240)  # RIGHT: over the top, off the far side, on into the turn
                            # and along -y
stylus(45130 move 80 170)  # UP on the way along -y: the running jump, at the bar
stylus(45680 up 80 170)
string(APPEND script "at 45500 shot ${WORK}/jump.png\n")
stylus(47350 down 80 170)  # UP held: he climbs the bar
stylus(52540 up 80 170)
string(APPEND script "at 53280 shot ${WORK}/bar.png\n")
stylus(53650 down 20 240)  # LEFT: he jumps off the bar back along +y, at the pole
stylus(53800 up 20 240)    # let go before he catches it (moving would jump off it)
stylus(55500 down 80 170)  # UP held: he climbs the pole from its foot
stylus(55890 up 80 170)
string(APPEND script "at 56250 shot ${WORK}/pole.png\n")
string(APPEND script "at 56620 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Over the block (standing on it at 4.3 m), down on the floor, then running
# along -y (his x stays, his y falls below -600), the jump, the bar caught
# (158) and climbed (159).
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 0 ${n} 0 429$" "hero 10 ${n} 0 0$"
                "hero 7 " "hero 158 " "hero 159 ")
set(caught "")
set(highest "")
foreach(line ${lines})
  if(line MATCHES " hero 158 (${n}) (${n}) (${n})$" AND caught STREQUAL "")
    set(caught "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
  endif()
  if(line MATCHES " hero 15[89] ${n} ${n} (${n})$")
    set(highest ${CMAKE_MATCH_1})
  endif()
endforeach()
separate_arguments(caught)
list(GET caught 1 caught_y)
if(caught_y GREATER -600)
  message(FATAL_ERROR "he did not catch the bar in the pole area (${caught}):\n${lines}")
endif()
if(highest STREQUAL "" OR highest LESS 250)
  message(FATAL_ERROR "he did not climb the bar up toward its 3 m (last ${highest}):\n${lines}")
endif()
if(NOT EXISTS ${WORK}/bar.png OR NOT EXISTS ${WORK}/jump.png)
  message(FATAL_ERROR "no capture of him on the bar")
endif()

# Off the bar into the air (7), the pole caught (139) at its place (y -300)
# well above the floor, the climb (140) and the hold again (139). Each climbing
# frame lifts him 0.24 m: from the foot (1.41 m) he rises at least a metre.
# He hangs with his hand on the pole, so his own place lies within 0.3 m of it.
set(py "-(2[7-9][0-9]|3[0-2][0-9]|330)")
expect_in_order("${lines}" "hero 159 " "hero 7 " "hero 139 ${n} ${py} " "hero 140 ${n} ${py} " "hero 139 ${n} ${py} ")
set(pole "")
foreach(line ${lines})
  if(line MATCHES " hero (139|140) ${n} ${py} (${n})$")
    list(APPEND pole "${CMAKE_MATCH_1}:${CMAKE_MATCH_3}")
  endif()
endforeach()
list(LENGTH pole count)
if(count LESS 3)
  message(FATAL_ERROR "he did not hold, climb and hold the pole (${pole}):\n${lines}")
endif()
list(GET pole 0 caught)
list(GET pole 1 climb)
list(GET pole 2 held)
string(REGEX REPLACE ".*:" "" caught_z ${caught})
string(REGEX REPLACE ".*:" "" climb_z ${climb})
string(REGEX REPLACE ".*:" "" held_z ${held})
if(caught_z LESS 141)
  message(FATAL_ERROR "he caught the pole below its foot (${pole}):\n${lines}")
endif()
math(EXPR risen "${held_z} - ${climb_z}")
if(climb_z LESS 117 OR risen LESS 100)
  message(FATAL_ERROR "he did not climb the pole from its foot (${pole}):\n${lines}")
endif()
if(NOT EXISTS ${WORK}/pole.png)
  message(FATAL_ERROR "no capture of him on the pole")
endif()
