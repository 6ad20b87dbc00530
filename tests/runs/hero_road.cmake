# The hero's road through the first demo level, with the mouse on the touch
# pad only: at the phone's pace the pad held for 1 s runs him 4 to 6 m; he
# runs on right, jumps at the crate and over it to the high block's
# ledge, climbs over it, and falls off its far side to the floor. The run log's
# hero lines show his states in order, and the captures show him where the
# log says: on one side of the block, on its top, then on its other side.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP
# (which is also the jump key).
set(script "")
continue_saved_game()
close_message(26500)  # the back key: the message at his start closed
string(APPEND script "at 27710 shot ${WORK}/start.png\n")
stylus(29560 down 140 240)  # hold RIGHT for 1 s: he runs about 5 m and stops
stylus(30560 up 140 240)
stylus(31300 down 140 240)  # hold RIGHT again: run to the crate
stylus(35120 move 80 170)   # UP: the running jump, up to the block's ledge
stylus(35680 up 80 170)     # let go: he climbs over the ledge and stands
set(top_at 38830)
string(APPEND script "at ${top_at} shot ${WORK}/top.png\n")
stylus(42530 down 140 240)  # RIGHT again: over the top and off the far side
stylus(44020 up 140 240)
string(APPEND script "at 46240 shot ${WORK}/end.png\n")
string(APPEND script "at 48090 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# The states in order: standing at the start, running for the second and
# standing again, running, the running jump
# (he clears the crate and comes down on the block's wall), the ledge caught,
# the climb over it and standing on the top (4.3 m), running, falling off the
# far side and landing on the floor past the block. The block's wall is
# already within the ledge query below his hands as he takes off by the crate;
# taken for a ledge, it would lift him straight to the hang and skip the jump,
# the fall and the ledge grab.
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 4 ${n} 0 0$" "hero 0 ${n} 0 0$"
                "hero 4 ${n} 0 0$" "hero 7 " "hero 9 "
                "hero 20 ${n} 0 145$" "hero 5 " "hero 0 ${n} 0 429$" "hero 4 ${n} 0 429$" "hero 9 "
                "hero 10 ${n} 0 0$")
# The phone's speed: a run is 0.316 m a frame and the phone shows about 16
# frames a second, so the second's run (16 frames) takes him from his start
# (x -400) about 5 m: to x 0..200. At the desktop's 60 frames a second he
# would run about 19 m, into the crate at x 300.
set(stopped "")
foreach(line ${lines})
  if(line MATCHES " hero 0 (${n}) 0 0$" AND NOT CMAKE_MATCH_1 EQUAL -400)
    set(stopped ${CMAKE_MATCH_1})
    break()
  endif()
endforeach()
if(stopped STREQUAL "" OR stopped LESS 0 OR stopped GREATER 200)
  message(FATAL_ERROR "the pad held for 1 s did not run him 4 to 6 m from x -400 (he stopped at x ${stopped}):\n${lines}")
endif()

set(landed "")
foreach(line ${lines})
  if(line MATCHES " hero 10 (${n}) ${n} 0$")
    set(landed ${CMAKE_MATCH_1})
  endif()
endforeach()
if(landed STREQUAL "" OR landed LESS 620)
  message(FATAL_ERROR "he did not land past the block's far side (x ${landed}):\n${lines}")
endif()

# The capture on the top: the log's last hero line before it has him
# standing 4.3 m up (430 cm in 16.16 reads back as 429).
set(before "")
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) hero ")
    if(CMAKE_MATCH_1 LESS top_at)
      set(before "${line}")
    endif()
  endif()
endforeach()
if(NOT before MATCHES " hero 0 ${n} 0 429$")
  message(FATAL_ERROR "the top capture is not of him standing on the block (${before}):\n${lines}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_HERO_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=HeroRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
