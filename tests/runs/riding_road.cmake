# The riding level (chapter 3, level 0) played from a save there, on its
# moving track, with the mouse on the touch pad only: its course of gates
# asks him to steer. Each gate is a yellow wall in an amber frame across his
# whole band with one way through (at the band's left or right edge, both
# edges, all across its top or its bottom, or one corner); each asks one
# move (a side or a height) from where the last one left him.
#
# A rider who holds one arm or one corner of the pad the whole ride, or
# none, meets most of the gates. Ridden by sight (tests/pilot/: a player who
# reads each gate from the frames as it comes into sight and answers on the
# pad as slowly as a player, his first press for a gate 1.5 s after it
# comes into sight, each press held a good while, every press and lift
# moved by a seeded shake of up to 250 ms), he passes the course hurt at
# most twice, catches orbs on
# his way, his homing orbs bring down the leaper crossing towards him past
# it, and the track brings the level's exit: its results come and lead on
# to the guard post (chapter 2, level 0), which starts at a tap. The
# captures show the track moving under him, the pad's arm he holds lit, and
# him at the band's top and bottom.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
set(n "-?[0-9]+")

# Held: the course's twelve gates reach him on about frames 100 to 870 (the
# last about 79 s in); one who holds an arm or a corner (or nothing) is hurt
# by at least eight of them.
expect_held_arms_hurt(KARVESSA_RIDING_SAVE RidingRoad.WriteSave 82000 "level 3 0 0$" 8)

# A hit shows: left alone, he meets the first gate (open at the band's left
# edge) on about the level's frame 97; the capture before shows him upright
# on his mount, the one ten frames after the hit (once the struck wall has
# passed the camera) his mount reared up under him
# (tests/actors/rider/riding_road_shot_test.cpp).
demo_game_with_save(hurt 0)
test_program_save(hurt KARVESSA_RIDING_SAVE RidingRoad.WriteSave)
set(script "")
continue_saved_game()
string(APPEND script "at 29700 shot ${WORK}/hurt/before.png\nat 30800 shot ${WORK}/hurt/reared.png\nat 31000 quit\n")
run_play(hurt "${script}" --until 33000)
expect_in_order("${hurt_lines}" "level 3 0 0$" "screen 1 CGameplayScreen$" "^30[0-9][0-9][0-9] rider 6 ")

# By sight. Play begins at about 24.0 s, the level's first update at
# 24066 ms; the track brings the exit 1070 m ahead on about frame 1068
# (91.4 s), the results once the bars have closed.
function(ride_the_track seed)
  set(play play-${seed})
  demo_game_with_save(${play} 0)
  test_program_save(${play} KARVESSA_RIDING_SAVE RidingRoad.WriteSave)
  set(closing "")
  set(script "")
  tap(97000 270 240)   # the results' reveal
  tap(99000 270 240)   # on to the next level, the guard post
  tap(104000 270 240)  # its start
  string(APPEND script "at 108000 quit\n")
  # The first gate on the level's frames 44 and 50, 3.4 s and 3 s before it
  # reaches him, the third and the fourth (open at the top, at the bottom)
  # on frames 199 and 268, about 2.5 s before each
  # (tests/pilot/gate_sight_shot_test.cpp).
  ride_by_sight(${play} ${seed} 96000 "${script}" --capture 24500:${WORK}/${play}/start.png
                --capture 24749:${WORK}/${play}/moved.png --capture 26870:${WORK}/${play}/far.ppm
                --capture 27247:${WORK}/${play}/near.ppm --capture 36635:${WORK}/${play}/lamps_top.ppm
                --capture 40982:${WORK}/${play}/lamps_bottom.ppm --captures ${WORK}/${play} --reaction-ms 1500)
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  # He holds his own place on his start's line while the track comes to him.
  refuse_lines("${lines}" " rider ${n} ${n} -?[1-9][0-9]* ${n}$" "the rider left his start's line")
  riding_outcome("${lines}" 2)
  if(won)
    expect_results_between("${lines}" 91000 96000 "the riding level")
    # He starts at (0, 0, 300); the runner (boss 0) rises on the right and runs
    # on across the track; the leaper (boss 1) crosses towards him and falls to his
    # orbs. The results lead on to the guard post. A play that went
    # otherwise is lost.
    first_out_of_order(missing "${lines}" "screen 0 CLoadingScreen$" "level 3 0 0$" "screen 1 CGameplayScreen$"
                       "rider ${n} -[1-9][0-9]* 0 ${n}$" "boss 0 4 0 450 1900 0 0$" "boss 1 5 0 ${n} 2000 0 [01]$"
                       "boss 1 8 0 ${n} 1975 0 [01]$" "screen 0 CResultsScreen$" "unload 3 0$" "level 2 0 0$"
                       "screen 1 CGameplayScreen$" "hero 0 -800 0 0$" "exit 0$")
    if(NOT missing STREQUAL "")
      set(won OFF)
      set(why "${why}, but no \"${missing}\" in its place")
    endif()
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the riding track" ride_the_track)

list(GET shake_seeds 0 first)
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_RIDING_ROAD=${WORK}/play-${first}
                        KARVESSA_GATE_SHOTS=${WORK}/play-${first} KARVESSA_RIDING_HURT=${WORK}/hurt
                        ${BIN}/karvessa_tests --gtest_filter=RidingRoadShot.*:GateSightShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
