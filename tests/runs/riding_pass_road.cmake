# The narrow pass (chapter 5, level 1), continued from a save there, ridden
# as a player rides it: the track brings the creatures of record type 33 to
# the rider one at a time. The leaper crosses from the left and his homing
# orbs bring it down; each pouncer rises beside him as he comes level with
# it and aims at once; he steers towards it, lets go of the pad and slashes
# (the middle button), and his slash strikes it before it can spring. The
# track then brings the level's exit; a first tap on its results completes
# their reveal, the second goes on to the next level of the game's order,
# the giant's hall (chapter 6, level 0), which loads and starts at a tap,
# the hero at his start. The capture shows the first pouncer beside him as
# it aims.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)
# The save puts Continue at the narrow pass.
test_program_save(play KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave)

# The pad's centre is frame point (80, 240): right of it RIGHT (140, 240),
# left of it LEFT (20, 240). In the riding chapters the middle button (frame
# point 477, 231) is the slash's.
# Play begins at about 24.0 s, a frame every 63 ms; the track brings a
# creature Y ahead 100 nearer a frame: the first pouncer (120 m) rises and
# aims on frame 120 (31.6 s), the second (180 m) on frame 180 (35.3 s); each
# aims for some 2 s before it springs.
set(script "")
continue_saved_game()
string(APPEND script "at 31900 shot ${WORK}/pouncer.png\n")
stylus(32000 down 140 240)  # RIGHT: towards the first pouncer as it aims
stylus(32310 up 140 240)    # let go, 5 frames on: he stands 300 to the right
tap(32500 477 231)          # the slash
stylus(35500 down 20 240)   # LEFT: across his lane towards the second
stylus(36130 up 20 240)     # let go, 10 frames on: 300 to the left
tap(36300 477 231)          # the slash
# The track brings the exit (240 m ahead) on frame 238 (about 39 s) and the
# results show once the bars have closed.
tap(43000 270 240)  # the results' reveal
tap(45000 270 240)  # on to the next level, the giant's hall
tap(50000 270 240)  # its start
string(APPEND script "at 54000 quit\n")

run(play "${script}" --until 60000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
refuse_lines("${lines}" " rider 7 |Dialog$" "the rider fell")

# "boss INDEX STATE HEALTH X Y Z KILLS": the leaper is actor 0, the pouncers
# 1 and 2. The leaper wakes 20 m ahead and crosses towards him, keeping the
# track's pace, until his orbs bring it down; each pouncer rises level with
# him (y 0, logged after the frame's own step of 100) and aims where it
# lurked, 3.8 m to the right, then to the left of his lane; he stands 3 m
# to that side as his slash strikes it. Each fallen creature counts once.
set(n "-?[0-9]+")
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 5 1 0$" "screen 1 CGameplayScreen$"
                "boss 0 0 0 -1600 5900 0 0$" "boss 1 9 0 380 11900 300 0$" "boss 2 9 0 -380 17900 300 0$"
                "boss 0 5 0 ${n} 2000 0 0$" "boss 0 8 0 ${n} 2000 0 0$" " kills 1$"
                "boss 1 12 0 380 100 300 1$" "rider ${n} 300 0 300$" "boss 1 15 0 380 100 300 1$" " kills 2$"
                "boss 2 12 0 -380 100 300 2$" "rider ${n} -300 0 300$" "boss 2 15 0 -380 100 300 2$" " kills 3$"
                "screen 0 CResultsScreen$" "unload 5 1$" "level 6 0 0$" "screen 1 CGameplayScreen$"
                "hero 0 -800 0 0$")
# Neither pouncer sprang, and nothing hurt him (his hurt sound, 22).
refuse_lines("${lines}" " boss [12] 13 " "a pouncer sprang at him")
refuse_lines("${lines}" " sound 22$" "the rider was hurt")
refuse_lines("${lines}" " kills [4-9]" "a fallen creature was counted again")
# He holds his own place on his start's line while the track comes to him.
refuse_lines("${lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
if(NOT EXISTS ${WORK}/pouncer.png)
  message(FATAL_ERROR "no capture pouncer.png:\n${lines}")
endif()
