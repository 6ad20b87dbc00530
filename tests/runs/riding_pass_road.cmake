# The narrow pass (chapter 5, level 1) played twice from a save there, on
# its moving track, with the mouse on the touch pad and the middle button
# only: its course asks him to steer. The track brings a row of hurdles to
# him every 15 m (a rock or a pillar in his lane, rows of pillars leaving
# one side of his band open, low walls across it and boards hanging across
# it), but where a pouncer rises; where he starts, in the middle of his
# band, every one is in his way. Left alone he is hurt by each in turn and
# falls to the twentieth row, and the retry dialog comes before the exit.
# Ridden as a player rides it, he steers past each row as the help says
# (round the pillars to the open side, up over the low walls, down under the
# boards), and the track brings the creatures of record type 33 to him one
# at a time: the leaper crosses from the left and his homing orbs bring it
# down; the row before each pouncer leaves him only its side of the band,
# so that it rises beside him and aims at once; he steers on towards it,
# lets go of the pad and slashes (the middle button), and his slash strikes
# it before it can spring. The track then brings the level's exit; a first
# tap on its results completes their reveal, the second goes on to the next
# level of the game's order, the giant's hall (chapter 6, level 0), which
# loads and starts at a tap, the hero at his start. The capture shows the
# first pouncer beside him as it aims.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
set(n "-?[0-9]+")

# Left alone: the first row (30 m ahead) meets him on about frame 27, the
# twentieth (345 m) on about frame 342, about 21.5 s in; the exit lies 400 m
# ahead.
play_left_alone(KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave 50000)
expect_felled_left_alone(20 "level 5 1 0$")

# Ridden.
demo_game_with_save(play 0)
test_program_save(play KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave)
set(script "")
continue_saved_game()
# Play begins at about 24.0 s, the level's first update at 24066 ms, a frame
# every 63 ms; the track brings a hurdle or a creature that lies Y ahead to
# him on about frame Y / 100. He climbs over the rock (30 m) once the tap on
# the loading screen's prompt has lifted. The row at 105 m leaves him 1.2 m right of his
# lane (frame 99); the first pouncer (120 m, 3.8 m to the right) rises and
# aims on frame 120: RIGHT (frames 121 to 123) to 3 m right of his lane, and
# the slash on frame 125. The row at 165 m leaves him 1.2 m left of it
# (frame 158); the second pouncer (180 m, 3.8 m to the left) on frame 180:
# LEFT (frames 181 to 183) and the slash on frame 185.
ride_the_narrow_pass(${riding_first_ms})
string(APPEND script "at 31750 shot ${WORK}/pouncer.png\n")
# The track brings the exit (400 m ahead) on frame 398 (about 49.2 s) and
# the results show once the bars have closed.
tap(53200 270 240)  # the results' reveal
tap(55200 270 240)  # on to the next level, the giant's hall
tap(60200 270 240)  # its start
string(APPEND script "at 64200 quit\n")
run_play(play "${script}" --until 70000)
refuse_lines("${play_lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")

# "boss INDEX STATE HEALTH X Y Z KILLS": the leaper is actor 0, the pouncers
# 1 and 2. The leaper wakes 20 m ahead and crosses towards him, keeping the
# track's pace, until his orbs bring it down; each pouncer rises level with
# him (y 0, logged after the frame's own step of 100) and aims where it
# lurked, 3.8 m to the right, then to the left of his lane; he stands 3 m
# to that side as his slash strikes it (high over the low wall at 90 m, then
# low under the board at 150 m). Each fallen creature counts once.
expect_in_order("${play_lines}" "screen 0 CLoadingScreen$" "level 5 1 0$" "screen 1 CGameplayScreen$"
                "boss 0 0 0 -1600 5900 0 0$" "boss 1 9 0 380 11900 300 0$" "boss 2 9 0 -380 17900 300 0$"
                "rider ${n} 0 0 420$" "rider ${n} -120 0 420$" "boss 0 5 0 ${n} 2000 0 0$" "boss 0 8 0 ${n} 2000 0 0$"
                " kills 1$" "rider ${n} 120 0 420$" "boss 1 12 0 380 100 300 1$" "rider ${n} 300 0 420$"
                "boss 1 15 0 380 100 300 1$" " kills 2$" "rider ${n} -120 0 120$" "boss 2 12 0 -380 100 300 2$"
                "rider ${n} -300 0 120$" "boss 2 15 0 -380 100 300 2$" " kills 3$" "screen 0 CResultsScreen$"
                "unload 5 1$" "level 6 0 0$" "screen 1 CGameplayScreen$" "hero 0 -800 0 0$" "exit 0$")
# Neither pouncer sprang, and nothing hurt him (his hurt sound, 22): no
# creature, no hurdle. He never fell.
refuse_lines("${play_lines}" " boss [12] 13 " "a pouncer sprang at him")
refuse_lines("${play_lines}" " sound 22$| rider [67] |Dialog$" "the rider was hurt")
refuse_lines("${play_lines}" " kills [4-9]" "a fallen creature was counted again")
# He holds his own place on his start's line while the track comes to him.
refuse_lines("${play_lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
# The results come once the track has brought the exit, about 49.2 s in:
# not before the course is ridden.
expect_results_between("${play_lines}" 49000 53000 "the narrow pass")
if(NOT EXISTS ${WORK}/pouncer.png)
  message(FATAL_ERROR "no capture pouncer.png:\n${play_lines}")
endif()
