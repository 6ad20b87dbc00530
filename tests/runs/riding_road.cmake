# The riding level (chapter 3, level 0) played for about 1,180 frames,
# the rider steered with the mouse on the touch pad only: right to his
# band's edge, left past his start into the low obstacle there, which hurts
# him, up and over it, and down again. The run log's rider lines show each
# change of his steering with his place; the captures show him at the
# band's right edge and high on its left side. The level ends on time, 80 s
# after it starts (1,290 frames); a first tap on its results completes their
# reveal, the second goes on to the riding boss's level (chapter 3, level 1),
# which loads and starts at a tap.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)
# The save puts Continue at the riding level.
test_program_save(play KARVESSA_RIDING_SAVE RidingRoad.WriteSave)

# The pad's centre is frame point (80, 240): right of it RIGHT, left of it
# LEFT, above it UP, below it DOWN.
set(script "")
continue_saved_game()
string(APPEND script "at 26970 shot ${WORK}/start.png\n")
stylus(27710 down 140 240)  # RIGHT: to the band's right edge
string(APPEND script "at 33270 shot ${WORK}/right.png\n")
stylus(35120 move 20 240)   # LEFT: low across his start, through the obstacle
stylus(42530 move 80 170)   # UP: to the top of the band
stylus(46240 move 140 240)  # RIGHT, high over the obstacle
stylus(51800 move 20 240)   # LEFT, high over it again
string(APPEND script "at 55500 shot ${WORK}/high.png\n")
stylus(57360 move 80 310)   # DOWN: to the bottom of the band
stylus(62920 move 140 240)  # RIGHT, low through the obstacle again
stylus(68480 up 140 240)    # let go: he rides on as he is
string(APPEND script "at 99980 shot ${WORK}/end.png\n")
tap(109000 270 240)  # the results' reveal
tap(111000 270 240)  # on to the next level
tap(116000 270 240)  # its start
string(APPEND script "at 120000 quit\n")

run(play "${script}" --until 130000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")

# "rider ANIMATION X Y Z" at each change of his steering, and as he is
# hurt. He starts at (0, 0, 300): right 60 a frame, then left from the band's
# edge (clamped to 400, one step: 340), hurt by the obstacle at x -310 to
# -190 on his way, up to the top of the band (500), right and left again high
# over it, unhurt, down to the bottom (100) and right, hurt once more.
set(n "-?[0-9]+")
set(low "-(1[6-9][0-9]|2[0-9][0-9]|3[0-4][0-9]) 0 (300|100)$")
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 3 0 0$" "screen 1 CGameplayScreen$"
                "rider ${n} 60 0 300$" "rider ${n} 340 0 300$" "rider 6 ${low}" "rider ${n} ${n} 0 360$"
                "rider ${n} ${n} 0 500$" "rider ${n} 340 0 500$" "rider ${n} ${n} 0 440$"
                "rider 6 ${low}" "rider ${n} ${n} 0 100$" "screen 0 CResultsScreen$" "unload 3 0$"
                "level 3 1 0$" "screen 1 CGameplayScreen$" "exit 0$")
# Not before its time: the play starts at about 24.0 s, the level's end at
# about 104 s (its results at 107.6 s, after the bars have closed).
refuse_lines("${lines}" "^([0-9]|[1-9][0-9]|10[0-3])[0-9][0-9][0-9] screen 0 CResultsScreen$" "the riding level ended before its time")
# Never hurt while high over the obstacle, and he never fell.
set(high OFF)
foreach(line ${lines})
  if(line MATCHES " rider ${n} ${n} 0 (4[0-9][0-9]|500)$")
    set(high ON)
  elseif(line MATCHES " rider ${n} ${n} 0 ([1-3][0-9][0-9])$")
    set(high OFF)
  endif()
  if(high AND line MATCHES " rider 6 ")
    message(FATAL_ERROR "hurt while high over the obstacle:\n${lines}")
  endif()
  if(line MATCHES " rider 7 " OR line MATCHES "Dialog$")
    message(FATAL_ERROR "the rider fell:\n${lines}")
  endif()
endforeach()
# About 1,180 frames of play (73 s at the phone's 62 ms frames): the last
# capture comes then.
if(NOT EXISTS ${WORK}/end.png)
  message(FATAL_ERROR "the run ended before its last capture:\n${lines}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_RIDING_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=RidingRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
