# The narrow pass (chapter 5, level 1) played from a save there, on its
# moving track, with the mouse on the touch pad and the middle button only:
# its course asks him to steer. The track brings a row of hurdles to him
# every 30 m (1.9 s): orange pillars (and a rock) that leave open the left
# of his band, its right or both edges, and across the band a yellow low
# wall or a green board; each row lets him by only at a corner of his band.
# A rider who holds one arm of the pad the whole ride, or none, meets every
# row and the pouncers, and falls before the exit, the retry dialog coming.
# Ridden as a player rides it, he steers past each row as the help says
# (round the pillars to the open side, up over the low walls, down under
# the boards), and the track brings the creatures of record type 33 to him
# one at a time: the leaper crosses from the left while the first rows
# keep him there, and his homing orbs bring it down; the row before each
# pouncer leaves him only its side of the band, so that it rises beside him
# and aims at once; half a second later he slashes (the middle button), and
# his slash strikes it before it can spring. The track then brings the
# level's exit. Every press and lift of his is moved by a seeded shake of
# up to 250 ms (tests/support/shaken_inputs.cmake), and each seed's play
# must reach the results hurt at most twice; a first tap on its results
# completes their reveal, the second goes on to the next level of the
# game's order, the giant's hall (chapter 6, level 0), which loads and
# starts at a tap, the hero at his start. The capture shows the first
# pouncer beside him as it aims.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
set(n "-?[0-9]+")

# Held arms: the first row (45 m ahead) meets him on about frame 42, one
# more every 30 frames; the pouncers and the rows fell him by the twentieth
# hurt, before the exit 715 m ahead.
expect_held_arms_lose(KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave 66000 "level 5 1 0$")

# Ridden. Play begins at about 24.0 s, the level's first update at
# 24066 ms, a frame every 63 ms; the track brings a hurdle or a creature
# that lies Y ahead to him on about frame Y / 100. The shake moves the
# inputs from 24.1 s on, once the tap on the loading screen's prompt has
# lifted.
function(ride_the_pass seed)
  set(play play-${seed})
  demo_game_with_save(${play} 0)
  test_program_save(${play} KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave)
  set(script "")
  continue_saved_game()
  ride_the_narrow_pass(${riding_first_ms})
  string(APPEND script "at 31750 shot ${WORK}/${play}/pouncer.png\n")
  # The track brings the exit (715 m ahead) on frame 713 (about 69 s) and
  # the results show once the bars have closed.
  tap(73200 270 240)  # the results' reveal
  tap(75200 270 240)  # on to the next level, the giant's hall
  tap(80200 270 240)  # its start
  shaken_script(script "${script}" ${seed} 24100)
  string(APPEND script "at 84200 quit\n")
  run_play(${play} "${script}" --until 90000)
  set(lines "${${play}_lines}")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  # He holds his own place on his start's line while the track comes to him.
  refuse_lines("${lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
  riding_outcome("${lines}" 2)
  if(won)
    expect_results_between("${lines}" 69000 73000 "the narrow pass")
    # "boss INDEX STATE HEALTH X Y Z KILLS": the leaper is actor 0, the
    # pouncers 1 and 2. The leaper wakes 20 m ahead and crosses towards
    # him, keeping the track's pace, until his orbs bring it down; each
    # pouncer rises level with him (y 0, logged after the frame's own step
    # of 100) and aims where it lurked, 3.8 m to the right, then to the left
    # of his lane, beside him at that edge of his band, and his slash
    # strikes it. Neither springs. Each fallen creature counts once. The
    # results lead on to the giant's hall. A play that went otherwise is lost.
    first_out_of_order(missing "${lines}" "screen 0 CLoadingScreen$" "level 5 1 0$" "screen 1 CGameplayScreen$"
                       "boss 0 0 0 -1600 5900 0 0$" "boss 1 9 0 380 11900 300 0$" "boss 2 9 0 -380 17900 300 0$"
                       "rider ${n} -[1-9][0-9]* 0 300$" "boss 0 5 0 ${n} 2000 0 0$" "boss 0 8 0 ${n} 2000 0 0$"
                       " kills 1$" "boss 1 12 0 380 100 300 1$" "boss 1 15 0 380 100 300 1$" " kills 2$"
                       "boss 2 12 0 -380 100 300 2$" "boss 2 15 0 -380 100 300 2$" " kills 3$"
                       "screen 0 CResultsScreen$" "unload 5 1$" "level 6 0 0$" "screen 1 CGameplayScreen$"
                       "hero 0 -800 0 0$" "exit 0$")
    if(NOT missing STREQUAL "")
      set(won OFF)
      set(why "${why}, but no \"${missing}\" in its place")
    endif()
    foreach(line ${lines})
      if(line MATCHES " boss [12] 13 ")
        set(won OFF)
        set(why "${why}, but a pouncer sprang at him (${line})")
        break()
      endif()
    endforeach()
    refuse_lines("${lines}" " kills [4-9]" "a fallen creature was counted again")
    if(NOT EXISTS ${WORK}/${play}/pouncer.png)
      message(FATAL_ERROR "no capture pouncer.png:\n${lines}")
    endif()
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the narrow pass" ride_the_pass)
