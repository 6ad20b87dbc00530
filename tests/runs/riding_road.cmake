# The riding level (chapter 3, level 0) played through on its moving track,
# the rider steered with the mouse on the touch pad only. The track brings
# the course to him at 1 m a frame: he rides on as he starts into the low
# obstacle in his lane, which hurts him; steers right to his band's edge
# round the second, which passes him by; climbs to the top of the band over
# the third, at that edge, unhurt; comes down and back towards his lane as
# the riding foes come, and his homing orbs bring down the runner crossing
# his lane and the leaper crossing towards him. The track then brings the
# level's exit to him and the level ends, long before any count of time
# would end it; a first tap on its results completes their reveal, the
# second goes on to the next level of the game's order, the guard post
# (chapter 2, level 0), whose guards are made with it and which starts at a
# tap, the hero at his start. The run log's rider lines show each change of
# his steering with his place, which stays on his start's line (y 0); the
# captures show the track moving under him and him where he steered.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)
# The save puts Continue at the riding level.
test_program_save(play KARVESSA_RIDING_SAVE RidingRoad.WriteSave)

# The pad's centre is frame point (80, 240): right of it RIGHT, left of it
# LEFT, above it UP, below it DOWN. Play begins at about 24.0 s, a frame
# every 62 ms; the track brings a thing 100 ahead a frame nearer, so one
# that lies Y ahead reaches him on about frame Y / 100.
set(script "")
continue_saved_game()
# Two captures three frames apart while the first segment's road passes
# under him.
string(APPEND script "at 24500 shot ${WORK}/start.png\n")
string(APPEND script "at 24686 shot ${WORK}/moved.png\n")
# The first obstacle (25 m ahead) meets him on about frame 23 (25.4 s).
stylus(26500 down 140 240)  # RIGHT: to the band's edge, clear of the second (60 m)
string(APPEND script "at 27500 shot ${WORK}/right.png\n")
stylus(28000 move 80 170)   # UP: to the top of the band
stylus(28310 move 140 240)  # RIGHT: back to the edge, high over the third (100 m, frame 100)
string(APPEND script "at 30300 shot ${WORK}/high.png\n")
stylus(31000 move 80 310)   # DOWN: to the bottom of the band, drifting back towards his lane
stylus(31320 up 80 310)     # let go, as the foes come
string(APPEND script "at 38000 shot ${WORK}/end.png\n")
tap(45000 270 240)  # the results' reveal
tap(47000 270 240)  # on to the next level, the guard post
tap(52000 270 240)  # its start
string(APPEND script "at 56000 quit\n")

run(play "${script}" --until 66000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")

# "rider ANIMATION X Y Z" at each change of his steering, and as he is
# hurt. He starts at (0, 0, 300). Riding on as he starts, the first obstacle
# (x -60 to 60) hurts him where he is; he steers right (60 a frame), climbs
# (60 a frame, to the top of the band at 500) and goes back to the edge,
# catching the orbs on his way; then down again. The runner (boss 0) rises
# and runs on across the track; the leaper (boss 1) crosses towards him and
# falls to his orbs.
set(n "-?[0-9]+")
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 3 0 0$" "screen 1 CGameplayScreen$"
                "rider 6 0 0 300$" "rider ${n} 60 0 300$" " pickup 256$" "rider ${n} ${n} 0 360$"
                "rider ${n} ${n} 0 500$" " orbs 2$" "rider ${n} ${n} 0 440$" "boss 0 4 0 -450 1900 0 0$"
                "boss 0 3 0 ${n} ${n} 0 0$" " orbs 3$" "boss 1 5 0 ${n} 2000 0 0$" "boss 1 8 0 ${n} 2000 0 0$"
                " kills 1$" "screen 0 CResultsScreen$" "unload 3 0$" "enemy [0-9]+ 0 600 300 0$"
                "enemy [0-9]+ 0 600 -300 0$" "enemy [0-9]+ 0 650 0 0$" "level 2 0 0$" "screen 1 CGameplayScreen$"
                "hero 0 -800 0 0$" "exit 0$")
# He holds his own place on his start's line while the track comes to him.
refuse_lines("${lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
# Hurt once only, by the first obstacle: he steered round the second and
# flew over the third. He never fell.
set(hurts 0)
foreach(line ${lines})
  if(line MATCHES " rider 6 ")
    math(EXPR hurts "${hurts} + 1")
  endif()
endforeach()
if(NOT hurts EQUAL 1)
  message(FATAL_ERROR "the rider was hurt ${hurts} times, not once:\n${lines}")
endif()
refuse_lines("${lines}" " rider 7 |Dialog$" "the rider fell")
# The track brings the exit 250 m ahead on about frame 248 (39.4 s); the
# results come once the bars have closed, at about 42 s: neither before the
# course is ridden nor on any count of time.
set(results "")
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) screen 0 CResultsScreen$")
    set(results ${CMAKE_MATCH_1})
  endif()
endforeach()
if(results LESS 40000 OR results GREATER 44000)
  message(FATAL_ERROR "the riding level ended at ${results} ms, not as the track brought its exit:\n${lines}")
endif()
if(NOT EXISTS ${WORK}/end.png)
  message(FATAL_ERROR "the run ended before its last capture:\n${lines}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_RIDING_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=RidingRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
