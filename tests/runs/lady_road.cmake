# The Lady's road on the second demo level, with the mouse on the touch pad
# and the attack button only. The game continues from a save at the second
# level (its play from about 24 s); there the hero pushes up on the
# pad at his start, reaching out in the zone that hands control to the Lady. In her yard she levitates up,
# drifts along +x over the first ledge and the gap that nobody else crosses,
# comes down on the far ledge and pulls the lever there that only she
# reaches; off its far side she falls into the zone that hands control back,
# and the hero runs on along his road. The captures show her in flight and
# pulling the lever, then both of them once the hero is back.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_second_level(play)

# The pad's centre is frame point (80, 240): right of it RIGHT, left LEFT,
# above it UP, below it DOWN. The attack button is frame point (477, 231).
set(script "")
continue_saved_game()
stylus(26000 down 80 170)   # UP at his start: he reaches out in the zone there,
stylus(26300 up 80 170)     # and control goes to her
stylus(35120 down 80 170)   # UP: she levitates and rises about 8 m
stylus(37340 move 140 240)  # RIGHT: over the ledges and the gap, sinking
stylus(39490 up 140 240)
stylus(39570 down 80 310)   # DOWN: she comes down onto the far ledge
stylus(43270 up 80 310)
string(APPEND script "at 38450 shot ${WORK}/flying.png\n")
tap(46980 477 231)          # the lever
string(APPEND script "at 47160 shot ${WORK}/lever.png\n")
stylus(50680 down 140 240)  # RIGHT: off the ledge into the zone
stylus(52910 up 140 240)
stylus(56240 down 140 240)  # the hero again: RIGHT along his road
stylus(58090 up 140 240)
string(APPEND script "at 58840 shot ${WORK}/both.png\n")
string(APPEND script "at 59950 quit\n")

run(play "${script}" --until 68470)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# On the second level: both at their starts; the hero reaches out in the
# zone at his start and control goes to her; she rises where she
# stands, comes down on the far ledge's top (x 400 to 600, 2 m up), pulls
# the lever there, lands on the floor beyond (in the zone around x 800) and
# the hero runs on from his start.
set(n "-?[0-9]+")
set(ledge "[45][0-9][0-9] 800 200$")
expect_in_order("${lines}" "level 1 1 0$" "hero 0 -600 0 0$" "lady 0 -600 800 0$"
                "lady 39 -600 800 0$" "lady 0 ${ledge}" "lady 47 ${ledge}" "lady 0 [6-9][0-9][0-9] 800 0$"
                "hero 4 ${n} 0 0$" "hero 0 ${n} 0 0$")
# While she is under control the hero does not move: no line of his between
# her levitation and his run.
set(hers OFF)
foreach(line ${lines})
  if(line MATCHES " lady 39 ")
    set(hers ON)
  elseif(hers AND line MATCHES " hero 4 ")
    break()
  elseif(hers AND line MATCHES " hero ")
    message(FATAL_ERROR "the hero moved while she was under control:\n${lines}")
  endif()
endforeach()
# The pull lasts its animation: eight key frames end on its eighth update,
# seven frames (about 440 ms at the phone's 62 ms frames) before she stands
# again.
ms_between(took "${lines}" "lady 47 " "lady ")
if(NOT took STREQUAL "" AND took LESS 400)
  message(FATAL_ERROR "her lever pull ended after ${took} ms:\n${lines}")
endif()
foreach(shot flying lever both)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png:\n${lines}")
  endif()
endforeach()
# Her pixels in flight and at the lever, and both of them at the end.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_LADY_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=LadyRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
