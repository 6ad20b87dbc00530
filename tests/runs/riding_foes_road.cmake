# The riding foes' level (chapter 5, level 0), continued from a save there,
# played on its moving track. The creatures of record type 33 wait on the
# track ahead and the track brings them to the rider one at a time; each
# wakes by its distance from him, and the run log's boss lines name each at
# every change of its state. The runner (variant 0) rises ahead on the left
# and runs on across the track; his homing orbs strike it as it crosses his
# lane (the orb's hit sound, 11) and it falls struck (state 15). The leaper
# (variant 1) crosses from the right, keeping the track's pace; his orbs
# bring it down as it nears him (state 8), before it can leap. The first
# pouncer (variant 2) lurks within 4 m of his lane: it rises beside him as
# he comes level with it, aims (12) at once and springs (13): he lets it
# come and it hurts him (his hurt sound, 22). The second lurks 9 m to his
# right: it rises beside him and runs in, and aims only once within 4 m of
# his lane; he steers towards it as it aims, lets go of the pad and slashes
# (the middle button); his slash strikes it as his target (state 15), and
# it never hurts him. Each fallen foe counts once (kills 1 to 3). Past them
# the track brings a course of hurdles, a row every 30 m from 300 m on, each
# letting him by only at a corner of his band: he steers past each (round
# pillars to the open side, over low walls, under boards) and is hurt no
# more. The track then brings the level's exit, and its results come. He is
# steered as a player steers, every press and lift moved by a seeded shake
# of up to 250 ms (tests/support/shaken_inputs.cmake), and each seed's play
# must reach the results hurt at most twice. The
# captures show the runner on the track, the pouncer beside him as it aims,
# and none before they come or once the last has fallen. Holding one arm of
# the pad the whole ride, or none, the pouncers and the hurdles fell him
# before the exit.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
set(n "-?[0-9]+")

# Held arms: the pouncers and the rows of the course (from frame 297 on,
# one every 30 frames) fell him by the twentieth hurt, before the exit 940 m
# ahead.
expect_held_arms_lose(KARVESSA_RIDING_FOES_SAVE RidingFoesRoad.WriteSave 80000 "level 5 0 0$")

# The pad's centre is frame point (80, 240): right of it RIGHT (140, 240).
# In the riding chapters the middle button (frame point 477, 231) is the
# slash's. Play begins at about 24.0 s; a frame is 63 ms, and the track
# brings a creature Y ahead 100 nearer a frame. The runner (40 m ahead)
# wakes on frame 21 (25.3 s), the leaper (90 m) on frame 71 (28.5 s), the
# first pouncer (160 m) rises on frame 160 (34.1 s) and the second (240 m)
# on frame 240 (39.2 s); it runs in for 13 frames and aims 31 (40.0 s on).
function(ride_the_foes seed)
  set(play play-${seed})
  demo_game_with_save(${play} 0)
  # The save puts Continue at the riding foes' level.
  test_program_save(${play} KARVESSA_RIDING_FOES_SAVE RidingFoesRoad.WriteSave)
  set(script "")
  continue_saved_game()
  string(APPEND script "at 24300 shot ${WORK}/${play}/start.png\n")
  string(APPEND script "at 26000 shot ${WORK}/${play}/runner.png\n")
  string(APPEND script "at 40400 shot ${WORK}/${play}/pouncer.png\n")
  # RIGHT towards the second pouncer as it runs in and aims, then the slash.
  ride(${riding_first_ms} ${riding_foes_pouncer_steps})
  riding_slash(${riding_first_ms} ${riding_foes_slash})
  string(APPEND script "at 44000 shot ${WORK}/${play}/end.png\n")
  # The course, from its first row (300 m, frame 300) on, as he stands at
  # the right of his band.
  ride(${riding_first_ms} ${riding_foes_course_steps})
  shaken_script(script "${script}" ${seed} 24100)
  # The track brings the exit (940 m ahead) on frame 938 (about 83.2 s) and
  # the results show once the bars have closed.
  string(APPEND script "at 88000 quit\n")
  run_play(${play} "${script}" --until 92000)
  set(lines "${${play}_lines}")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  riding_outcome("${lines}" 2)
  if(won)
    expect_results_between("${lines}" 83000 87000 "the riding foes' level")
    # "boss INDEX STATE HEALTH X Y Z KILLS": the runner is actor 0, the
    # leaper 1, the pouncers 2 and 3. The track brings each 100 nearer a
    # frame: the runner and the leaper wake 19 m ahead, the pouncers rise
    # level with him (y 0, logged after the frame's own step of 100) and
    # keep their x as they aim: the first where it lurked, 3.9 m left of his
    # lane, the second once it has run in from 9 m to about 4 m.
    expect_in_order("${lines}" "screen 0 CLoadingScreen$" "enemy 0 0 -350 4000 0$" "enemy 1 0 1600 9000 0$"
                    "enemy 2 0 -390 16000 300$" "enemy 3 0 900 24000 300$" "level 5 0 0$"
                    "screen 1 CGameplayScreen$" "boss 0 4 0 -350 1900 0 0$" "boss 0 3 0 ${n} ${n} 0 0$"
                    "boss 0 15 0 ${n} ${n} 0 0$" " sound 11$" " kills 1$" "boss 1 5 0 ${n} 2000 0 1$"
                    "boss 1 8 0 ${n} 2000 0 1$" " sound 11$" " kills 2$" "boss 2 12 0 -390 100 300 2$"
                    "boss 2 13 0 -390 100 300 2$" " sound 22$" "boss 3 12 0 ${n} 100 300 2$"
                    "boss 3 15 0 ${n} 100 300 2$" " kills 3$"
                    "screen 0 CResultsScreen$" "exit 0$")
    # Each struck where his orbs met it, within 3 m of his lane (x 0): the
    # runner as it ran on across it, the leaper as it came towards him,
    # before it could leap.
    foreach(line ${lines})
      if(line MATCHES " boss 0 15 0 (${n}) ")
        if(CMAKE_MATCH_1 LESS -300 OR CMAKE_MATCH_1 GREATER 300)
          message(FATAL_ERROR "the runner fell outside his lane:\n${lines}")
        endif()
      endif()
      if(line MATCHES " boss 1 8 0 (${n}) ")
        if(CMAKE_MATCH_1 LESS -300 OR CMAKE_MATCH_1 GREATER 300)
          message(FATAL_ERROR "the leaper fell outside his lane:\n${lines}")
        endif()
      endif()
      if(line MATCHES " kills [4-9]")
        message(FATAL_ERROR "a fallen foe was counted again:\n${lines}")
      endif()
    endforeach()
    refuse_lines("${lines}" " boss 1 6 " "the leaper leapt at him")
    # The second pouncer aimed only once it had run in to about 4 m from
    # his lane (4.2 m when he was already on his way towards it), and never
    # sprang: his slash met it as it aimed.
    refuse_lines("${lines}" " boss 3 12 0 (-?[5-9][0-9][0-9]|-?[0-9][0-9][0-9][0-9]+) "
                 "the second pouncer aimed from beyond 4 m")
    refuse_lines("${lines}" " boss 3 13 " "the second pouncer sprang at him")
    # He holds his own place on his start's line while the track comes to him.
    refuse_lines("${lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the riding foes' track" ride_the_foes)

list(GET shake_seeds 0 first)
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_RIDING_FOES_ROAD=${WORK}/play-${first}
                        ${BIN}/karvessa_tests --gtest_filter=RidingFoesRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
