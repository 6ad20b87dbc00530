# The riding level (chapter 3, level 0) played twice from a save there, on
# its moving track, with the mouse on the touch pad only: its course asks
# him to steer. The track brings a hurdle to him every 15 m (a rock or a
# pillar in his lane, rows of pillars leaving one side of his band open, low
# walls across it and boards hanging across it); where he starts, in the
# middle of his band, every one is in his way. Left alone he is hurt by each
# in turn and falls to the twentieth, and the retry dialog comes, long before
# the exit. Steered as the help says (round the pillars to the open side, up
# over the low walls, down under the boards) he rides the course unhurt,
# catching orbs on his way; past it the riding foes come, his homing orbs
# bring down the leaper crossing towards him, and the track brings the
# level's exit; a first tap on its results completes their reveal, the
# second goes on to the next level of the game's order, the guard post
# (chapter 2, level 0), whose guards are made with it and which starts at a
# tap, the hero at his start. The run log's rider lines show each change of
# his steering with his place, which stays on his start's line (y 0); the
# captures show the track moving under him, the pad's arm he holds lit, and
# him where he steered.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
set(n "-?[0-9]+")

# Left alone.
play_left_alone(KARVESSA_RIDING_SAVE RidingRoad.WriteSave 48000)
# "rider ANIMATION X Y Z" as he is hurt (6) and as he falls (7), where he
# started: the first hurdle (40 m ahead) meets him on about frame 38, the
# twentieth 285 m further, about 20 s in.
expect_felled_left_alone(20 "level 3 0 0$")

# Steered.
demo_game_with_save(play 0)
test_program_save(play KARVESSA_RIDING_SAVE RidingRoad.WriteSave)
set(script "")
continue_saved_game()
# Play begins at about 24.0 s, the level's first update at 24066 ms, a frame
# every 63 ms; the track brings a hurdle that lies Y ahead to him on about
# frame Y / 100.
ride(${riding_first_ms} ${riding_course_steps})
# Two captures three frames apart while the first segment's road passes
# under him; one as he holds RIGHT (frames 71 to 74), one low under the
# first boards (frame 170), one high over the low wall at 205 m (frame
# 200), one past the course.
string(APPEND script "at 24500 shot ${WORK}/start.png\n")
string(APPEND script "at 24686 shot ${WORK}/moved.png\n")
string(APPEND script "at 28650 shot ${WORK}/right.png\n")
string(APPEND script "at 34780 shot ${WORK}/low.png\n")
string(APPEND script "at 36670 shot ${WORK}/high.png\n")
string(APPEND script "at 51000 shot ${WORK}/end.png\n")
tap(60500 270 240)  # the results' reveal
tap(62500 270 240)  # on to the next level, the guard post
tap(67500 270 240)  # its start
string(APPEND script "at 71500 quit\n")
run_play(play "${script}" --until 80000)
refuse_lines("${play_lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")

# He starts at (0, 0, 300) and climbs over the rock; each change of his
# steering is logged with his place. The runner (boss 0) rises and runs on
# across the track; the leaper (boss 1) crosses towards him and falls to
# his orbs.
expect_in_order("${play_lines}" "screen 0 CLoadingScreen$" "level 3 0 0$" "screen 1 CGameplayScreen$"
                "rider ${n} 0 0 420$" "rider ${n} -120 0 420$" " orbs 1$" "rider ${n} 120 0 120$"
                "rider ${n} ${n} 0 420$" "boss 0 4 0 -450 1900 0 0$" "boss 0 3 0 ${n} ${n} 0 0$"
                "boss 1 5 0 ${n} 2000 0 0$" "boss 1 8 0 ${n} 2000 0 0$" " kills 1$" "screen 0 CResultsScreen$"
                "unload 3 0$" "enemy [0-9]+ 0 600 300 0$" "enemy [0-9]+ 0 600 -300 0$" "enemy [0-9]+ 0 650 0 0$"
                "level 2 0 0$" "screen 1 CGameplayScreen$" "hero 0 -800 0 0$" "exit 0$")
# He holds his own place on his start's line while the track comes to him.
refuse_lines("${play_lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
# Never hurt, never fallen.
refuse_lines("${play_lines}" " rider [67] |Dialog$" "the rider was hurt")
# The track brings the exit 520 m ahead on about frame 518 (56.7 s); the
# results come once the bars have closed, at about 59 s.
expect_results_between("${play_lines}" 57000 61000 "the riding level")
if(NOT EXISTS ${WORK}/end.png)
  message(FATAL_ERROR "the run ended before its last capture:\n${play_lines}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_RIDING_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=RidingRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
