# The riding foes' level (chapter 5, level 0), continued from a save there,
# played on its moving track. The creatures of record type 33 wait on the
# track ahead and the track brings them to the rider one at a time; each
# wakes by its distance from him, and the run log's boss lines name each at
# every change of its state. The runner (variant 0) rises ahead on the left
# and runs on across the track. The leaper
# (variant 1) crosses from the right, keeping the track's pace; his orbs
# bring it down as it nears him (state 8), before it can leap. A gate open
# only at the left takes him there, and the first pouncer (variant 2),
# lurking 2.35 m left of his lane, rises as he comes level with it, 1.65 m
# inside the edge where he rides, clear of him, and aims (12) at once; a
# gate open only at the right takes him there, and the second, lurking
# 2.35 m to his right, rises and aims the same way. He slashes each (the middle button) as he
# sees it beside him, his slash strikes it as his target (state 15), and
# neither springs. Past them the track brings a course of gates, each
# asking one move (a side or a height) from where the last left him.
# The track then brings the level's exit, and its results come. He rides
# by sight (the pilot of tests/pilot/: each gate read from the frames as it
# comes into sight and answered as slowly as a player does, 1.5 s after it
# shows, each beast met as it shows beside him, every press and
# lift moved by a seeded shake of up to 250 ms), and each seed's play must
# reach the results hurt at most twice. The captures show the runner on the
# track, the first pouncer beside him as it aims (36.3 s: it rose 0.9 s
# before, and no slash of his can strike it so soon), and none before they
# come or
# once the last has fallen. Holding one arm or corner of the pad the whole
# ride, or none, he meets most of the gates and the pouncers.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
set(n "-?[0-9]+")

# Held: the ten gates reach him on about frames 140 to 925 (the last about
# 82 s in); one who holds an arm or a corner (or nothing) is hurt by at
# least seven of them (and by the pouncers he does not meet).
expect_held_arms_hurt(KARVESSA_RIDING_FOES_SAVE RidingFoesRoad.WriteSave 84000 "level 5 0 0$" 7)

# By sight. Play begins at about 24.0 s; a frame is 63 ms, and the track
# brings a creature Y ahead 100 nearer a frame. The runner (35 m ahead)
# wakes on frame 16 (25.0 s), the leaper (55 m) on frame 36 (26.3 s), the
# first pouncer (180 m) rises on frame 180 (35.4 s) and the second (320 m)
# on frame 320 (44.2 s). The track brings the exit (985 m ahead) on frame
# 983 (about 86 s) and the results show once the bars have closed.
function(ride_the_foes seed)
  set(play play-${seed})
  demo_game_with_save(${play} 0)
  # The save puts Continue at the riding foes' level.
  test_program_save(${play} KARVESSA_RIDING_FOES_SAVE RidingFoesRoad.WriteSave)
  set(script "at 93000 quit\n")
  ride_by_sight(${play} ${seed} 91000 "${script}" --capture 24200:${WORK}/${play}/start.png
                --capture 25700:${WORK}/${play}/runner.png --capture 36300:${WORK}/${play}/pouncer.png
                --capture 50000:${WORK}/${play}/end.png
                --captures ${WORK}/${play} --reaction-ms 1500)
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  riding_outcome("${lines}" 2)
  if(won)
    expect_results_between("${lines}" 86000 91000 "the riding foes' level")
    # "boss INDEX STATE HEALTH X Y Z KILLS": the runner is actor 0, the
    # leaper 1, the pouncers 2 and 3. The track brings each 100 nearer a
    # frame: the runner and the leaper wake 19 m ahead, the pouncers rise
    # level with him (y 0, logged after the frame's own step of 100) and
    # keep their x as they aim, where they lurked, 2.35 m left and then
    # right of his lane.
    first_out_of_order(missing "${lines}" "screen 0 CLoadingScreen$" "enemy 0 0 -350 3500 0$"
                       "enemy 1 0 1600 5500 0$" "enemy 2 0 -235 18000 300$" "enemy 3 0 235 32000 300$"
                       "level 5 0 0$" "screen 1 CGameplayScreen$" "boss 0 4 0 -350 1900 0 0$"
                       "boss 0 3 0 ${n} ${n} 0 0$" "boss 1 5 0 ${n} 2000 0 ${n}$" "boss 1 8 0 ${n} 1975 0 ${n}$"
                       " sound 11$" "boss 2 12 0 -235 100 300 ${n}$" "boss 2 15 0 -235 200 300 ${n}$"
                       "boss 3 12 0 235 100 300 ${n}$" "boss 3 15 0 235 200 300 ${n}$" "screen 0 CResultsScreen$"
                       "exit 0$")
    if(NOT missing STREQUAL "")
      set(won OFF)
      set(why "${why}, but no \"${missing}\" in its place")
    endif()
    foreach(line ${lines})
      if(line MATCHES " boss [23] 13 ")
        set(won OFF)
        set(why "${why}, but a pouncer sprang at him (${line})")
        break()
      endif()
    endforeach()
    # Each struck where his orbs met it, within 3 m of his lane (x 0) or of
    # where he rode (his orbs go for a creature within 3 m of him): the
    # leaper as it came towards him, before it could leap (and the runner,
    # if an orb met it as it ran across).
    foreach(line ${lines})
      if(line MATCHES " boss [01] (15|8) 0 (${n}) " AND (CMAKE_MATCH_2 LESS -760 OR CMAKE_MATCH_2 GREATER 760))
        message(FATAL_ERROR "a creature fell beyond his orbs' reach:\n${lines}")
      endif()
    endforeach()
    refuse_lines("${lines}" " boss 1 6 " "the leaper leapt at him")
    # The second pouncer aimed only once it had run in to about 4 m from
    # his lane, and neither sprang: his slash met each as it aimed.
    refuse_lines("${lines}" " boss 3 12 0 (-?[5-9][0-9][0-9]|-?[0-9][0-9][0-9][0-9]+) "
                 "the second pouncer aimed from beyond 4 m")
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
