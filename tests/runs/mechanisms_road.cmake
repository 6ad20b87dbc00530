# The hero's road through the first demo level's mechanisms, with the mouse
# on the touch pad only: he starts inside the trigger zone, whose script
# shows the narrator's message (the capture shows the message box), runs on
# (along +x) into the zone that closes it before the crate (the next
# capture shows none, nor does one round the turn), over the crate and the
# high block as on the hero's road, round the turn along -y under the pole
# and the bar, and up onto the moving
# platform's slab, 25 cm high, while it rests at its start; crouched there,
# he is carried 4 m on along -y.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP,
# below it DOWN, left of it LEFT.
set(script "")
continue_saved_game()
string(APPEND script "at 27710 shot ${WORK}/message.png\n")
stylus(29560 down 140 240)  # hold RIGHT for 1 s: into the zone that closes the message
stylus(30560 up 140 240)
string(APPEND script "at 31000 shot ${WORK}/closed.png\n")
stylus(31300 down 140 240)  # RIGHT again: to the crate
stylus(35120 move 80 170)   # UP: the running jump to the block's ledge
stylus(35680 up 80 170)     # he climbs over it
stylus(42530 down 140 240)  # RIGHT: off the far side,
stylus(46100 up 140 240)    # round the turn, under the pole and the bar
string(APPEND script "at 47000 shot ${WORK}/turn.png\n")
# The platform moves while he comes near it (4 m away and back, 100 frames
# each way, waiting 120 frames at each end); it rests at its start from about
# 49 s, and he waits for it before its near edge.
stylus(52000 down 140 240)  # a step on, up onto the platform
stylus(52450 up 140 240)
stylus(55500 down 80 310)  # DOWN: he crouches where he stands, which logs his place,
stylus(67360 up 80 310)    # and stays down while the platform carries him 4 m along -y
stylus(67730 down 20 240)  # then LEFT: a crawl, whose state logs where the ride left him
string(APPEND script "at 68700 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Standing at the start, running on, stopping in the closing zone (x 0 to
# 300) before the crate, over the block, running again and round
# the turn, stopping before the platform on the road's second leg (x 1091),
# stepping onto its top (y -1250 to -1050, 25 cm up), where he crouches;
# still 25 cm up, about 4 m further along -y when he crawls after the ride.
set(n "-?[0-9]+")
set(on "1091 -1(0[5-9][0-9]|1[0-9][0-9]|2[0-4][0-9]) 25$")
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 4 ${n} 0 0$" "hero 0 (-[0-4][0-9]|[0-9]+) 0 0$"
                "hero 20 ${n} 0 145$" "hero 0 ${n} 0 429$" "hero 4 ${n} 0 0$" "hero 0 1091 -9[0-9][0-9] 0$"
                "hero 0 ${on}" "hero 1 ${on}" "hero 2 1091 -1(5[5-9][0-9]|6[0-4][0-9]) 25$")
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_MECHANISMS_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=MechanismsRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
