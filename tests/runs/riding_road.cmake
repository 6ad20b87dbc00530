# The riding level (chapter 3, level 0) played from a save there, on its
# moving track, with the mouse on the touch pad only: its course asks him
# to steer. The track brings a row of hurdles to him every 30 m (1.9 s):
# orange pillars (and a rock) that leave open the left of his band, its
# right or both edges, and across the band a yellow low wall or a green
# board; each row lets him by only at a corner of his band. A rider who
# holds one arm of the pad the whole ride, or none, meets every row and
# falls to the twentieth before the exit, the retry dialog coming. Steered
# as the help says (round the pillars to the open side, up over the low
# walls, down under the boards), each row one move from the last, he rides
# the course, catching orbs on his way; past it the riding foes come, his
# homing orbs bring down the leaper crossing towards him, and the track
# brings the level's exit. He is steered as a player steers: each move
# begins a human moment after the row before has passed and is held until
# the next row has passed, and every press and lift is moved by a seeded
# shake of up to 250 ms (tests/support/shaken_inputs.cmake); each seed's
# play must reach the results hurt at most twice, and goes on through them
# to the guard post (chapter 2, level 0), whose guards are made with it and
# which starts at a tap. The run log's
# rider lines show each change of his steering with his place, which stays
# on his start's line (y 0); the captures show the track moving under him,
# the pad's arm he holds lit, and him where he steered.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
set(n "-?[0-9]+")

# Held arms: the first row (60 m ahead) meets him on about frame 57, the
# twentieth (630 m) on about frame 627, about 39.5 s in.
expect_held_arms_lose(KARVESSA_RIDING_SAVE RidingRoad.WriteSave 66000 "level 3 0 0$")

# Steered. Play begins at about 24.0 s, the level's first update at
# 24066 ms, a frame every 63 ms; the track brings a row that lies Y ahead
# to him on about frame Y / 100. The shake moves the inputs from 24.1 s on,
# once the tap on the loading screen's prompt has lifted.
function(ride_the_track seed)
  set(play play-${seed})
  demo_game_with_save(${play} 0)
  test_program_save(${play} KARVESSA_RIDING_SAVE RidingRoad.WriteSave)
  set(script "")
  continue_saved_game()
  ride(${riding_first_ms} ${riding_course_steps})
  # Two captures three frames apart while the first segment's road passes
  # under him; one as he holds RIGHT towards the second row (frame 80),
  # one low under the third row's board (frame 118), one high over the
  # fifth row's low wall (frame 178), one past the course (frame 700).
  string(APPEND script "at 24500 shot ${WORK}/${play}/start.png\n")
  string(APPEND script "at 24686 shot ${WORK}/${play}/moved.png\n")
  string(APPEND script "at 29106 shot ${WORK}/${play}/right.png\n")
  string(APPEND script "at 31500 shot ${WORK}/${play}/low.png\n")
  string(APPEND script "at 35280 shot ${WORK}/${play}/high.png\n")
  string(APPEND script "at 68200 shot ${WORK}/${play}/end.png\n")
  tap(79500 270 240)  # the results' reveal
  tap(81500 270 240)  # on to the next level, the guard post
  tap(86500 270 240)  # its start
  shaken_script(script "${script}" ${seed} 24100)
  string(APPEND script "at 90500 quit\n")
  run_play(${play} "${script}" --until 96000)
  set(lines "${${play}_lines}")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  # He holds his own place on his start's line while the track comes to him.
  refuse_lines("${lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
  riding_outcome("${lines}" 2)
  if(won)
    # The track brings the exit 810 m ahead on about frame 808 (75 s); the
    # results come once the bars have closed.
    expect_results_between("${lines}" 75000 80000 "the riding level")
    # He starts at (0, 0, 300) and steers to the first row's corner: left,
    # then up. The runner (boss 0) rises and runs on across the track; the
    # leaper (boss 1) crosses towards him and falls to his orbs. The results
    # lead on to the guard post.
    expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 3 0 0$" "screen 1 CGameplayScreen$"
                    "rider ${n} -[1-9][0-9]* 0 300$" "rider ${n} ${n} 0 [3-5][0-9][0-9]$"
                    "boss 0 4 0 -450 1900 0 0$" "boss 1 5 0 ${n} 2000 0 0$" "boss 1 8 0 ${n} 2000 0 0$"
                    " kills 1$" "screen 0 CResultsScreen$" "unload 3 0$" "level 2 0 0$" "screen 1 CGameplayScreen$"
                    "hero 0 -800 0 0$" "exit 0$")
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the riding track" ride_the_track)

list(GET shake_seeds 0 first)
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_RIDING_ROAD=${WORK}/play-${first}
                        ${BIN}/karvessa_tests --gtest_filter=RidingRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
