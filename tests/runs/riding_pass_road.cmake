# The narrow pass (chapter 5, level 1) played from a save there, on its
# moving track, with the mouse on the touch pad and the middle button only:
# its gates ask him to steer, and the creatures of record type 33 come at
# him one at a time. A rider who holds one arm or one corner of the pad the
# whole ride, or none, meets most of the gates. Ridden by sight (the pilot
# of tests/pilot/: a player who reads each gate from the frames as it comes
# into sight and answers on the pad as slowly as a player, 1.5 s after it
# shows, and who meets a beast that rises
# beside him with a slash of the middle button once he is at its side,
# every press and lift moved by a seeded shake of up to 250 ms): the leaper
# crosses from the left and his homing orbs bring it down; the gate before
# each pouncer leaves him only its side of the band, so that it rises
# beside him and aims; his slash strikes it before it can spring. He passes
# the course hurt at most twice, and the track brings the level's exit; a
# first tap on its results completes their reveal, the second goes on to
# the next level of the game's order, the giant's hall (chapter 6, level
# 0), which loads and starts at a tap, the hero at his start. The capture
# shows him slashing at the first pouncer.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
set(n "-?[0-9]+")

# Held: the nine gates reach him on about frames 150 to 865 (the last about
# 78.6 s in); one who holds an arm or a corner (or nothing) is hurt by at
# least six of them.
expect_held_arms_hurt(KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave 80500 "level 5 1 0$" 6)

# By sight. Play begins at about 24.0 s, the level's first update at
# 24066 ms, a frame every 63 ms; the track brings the exit 925 m ahead on
# about frame 923 (82.2 s), the results once the bars have closed.
function(ride_the_pass seed)
  set(play play-${seed})
  demo_game_with_save(${play} 0)
  test_program_save(${play} KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave)
  set(script "")
  tap(87500 270 240)  # the results' reveal
  tap(89500 270 240)  # on to the next level, the giant's hall
  tap(94500 270 240)  # its start
  string(APPEND script "at 98500 quit\n")
  ride_by_sight(${play} ${seed} 86500 "${script}" --captures ${WORK}/${play} --reaction-ms 1500)
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  # He holds his own place on his start's line while the track comes to him.
  refuse_lines("${lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
  riding_outcome("${lines}" 2)
  if(won)
    expect_results_between("${lines}" 81500 86500 "the narrow pass")
    # "boss INDEX STATE HEALTH X Y Z KILLS": the leaper is actor 0, the
    # pouncers 1 and 2. The leaper wakes 20 m ahead and crosses towards
    # him, keeping the track's pace, until his orbs bring it down, before
    # the first gate asks him to the right; each
    # pouncer rises level with him and aims where it lurked, 2.35 m to the
    # right, then to the left of his lane, 1.65 m inside the edge of his band
    # where he rides, clear of him, and his slash strikes it. Neither springs. The results lead on
    # to the giant's hall. A play that went otherwise is lost.
    first_out_of_order(missing "${lines}" "screen 0 CLoadingScreen$" "level 5 1 0$" "screen 1 CGameplayScreen$"
                       "boss 0 0 0 -1600 5900 0 0$" "boss 1 9 0 235 19400 300 0$" "boss 2 9 0 -235 33900 300 0$"
                       "boss 0 5 0 ${n} 2000 0 ${n}$" "boss 0 8 0 ${n} 1975 0 ${n}$" "rider ${n} [1-9][0-9]* 0 ${n}$"
                       "boss 1 12 0 235 100 300 ${n}$" "boss 1 15 0 235 200 300 ${n}$"
                       "rider ${n} -[1-9][0-9]* 0 ${n}$" "boss 2 12 0 -235 100 300 ${n}$"
                       "boss 2 15 0 -235 200 300 ${n}$" "screen 0 CResultsScreen$" "unload 5 1$" "level 6 0 0$"
                       "screen 1 CGameplayScreen$" "hero 0 -800 0 0$" "exit 0$")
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
    if(NOT EXISTS ${WORK}/${play}/slash.png)
      message(FATAL_ERROR "no capture slash.png:\n${pilot}")
    endif()
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the narrow pass" ride_the_pass)
