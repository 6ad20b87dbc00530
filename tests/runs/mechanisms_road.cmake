# The hero's road through the first demo level's mechanisms, with the mouse
# on the touch pad only: from his start he runs back (along -x) into the
# trigger zone, whose script shows the narrator's message (the capture shows
# the message box), on through the zone that closes it (the next capture
# shows none), and up onto the moving platform's slab, 25 cm high, while it
# rests at its start; crouched there, he is carried 4 m along -x, out over
# the floor's edge.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): left of it LEFT, below it DOWN.
set(script "")
continue_saved_game()
string(APPEND script "at 27710 shot ${WORK}/start.png\n")
stylus(29560 down 20 240)  # hold LEFT: back into the message zone
stylus(30380 up 20 240)
string(APPEND script "at 32530 shot ${WORK}/message.png\n")
# The platform shuttles 4 m away and back (100 frames each way) and waits 120
# frames at each end (6.3 s and 7.4 s at the phone's 62 ms frames); it rests
# at its start again as he comes to it, about 52.5 s in.
stylus(52540 down 20 240)  # on through the closing zone, up onto the platform
stylus(53280 up 20 240)
string(APPEND script "at 54760 shot ${WORK}/closed.png\n")
stylus(55500 down 80 310)  # DOWN: he crouches where he stands, which logs his place,
stylus(67360 up 80 310)    # and stays down while the platform carries him 4 m along -x
stylus(67730 down 20 240)  # then LEFT: a crawl step, whose state logs where the ride left him
string(APPEND script "at 67920 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Standing at the start, running back, stopping inside the message zone
# (x -700 to -500), running again through the closing zone and stopping on
# the platform's top (x -1150 to -950, 25 cm up), where he crouches; still
# 25 cm up, about 4 m further along -x when he crawls after the ride.
set(n "-?[0-9]+")
set(on "-(9[5-9][0-9]|1[01][0-9][0-9]) 0 25$")
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 4 ${n} 0 0$" "hero 0 -(5[0-9][0-9]|6[0-9][0-9]) 0 0$"
                "hero 4 ${n} 0 0$" "hero 0 ${on}" "hero 1 ${on}" "hero 2 -(13[5-9][0-9]|14[0-9][0-9]) 0 25$")
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_MECHANISMS_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=MechanismsRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
