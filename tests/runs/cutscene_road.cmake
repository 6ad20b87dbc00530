# The second demo level's cut-scene, played through and skipped. The hero
# continues from a save at the second level; from his start there he runs along his road and stops on the spot
# at x 200..400; once he has stood there 90 frames (5.7 s at the phone's
# 62 ms frames) the spot sounds (37) and the sequence plays: the camera glides
# to the door beside the road (60 frames, 3.8 s) and rests on it (30 frames,
# 1.9 s), the speaker's line shows with the speaker's portrait (150 frames,
# 9.5 s), the door sinks with its sound (38) while the camera watches (72
# frames, 4.5 s), the camera glides back (48 frames, 3 s). While it plays the
# pad moves nothing. In the second run a tap 30 frames in skips it: the door
# is open all the same, its sound never plays and the hero runs again at once.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# Plays the caller's script in a fresh game of its own in ${WORK}/${folder}
# (the shots go there too); the run log goes to the variable named by out.
function(play_in folder out)
  string(REPLACE "SHOTS" "${folder}" script "${script}")
  demo_game_at_second_level(${folder})
  run(${folder} "${script}" --until 66620)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run in ${folder} failed (${result}):\n${err}\n${lines}")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP.
# The game continued at the second level (its play from about 24 s), then
# its road to the spot.
set(script "")
continue_saved_game()
stylus(25850 down 140 240)  # RIGHT: along the road, onto the spot
stylus(27590 up 140 240)
string(APPEND script "at 31780 shot ${WORK}/SHOTS/before.png\n")
set(start "${script}")

# The sequence starts about 33 s in (the spot's sound) and ends about 22.7 s
# later.
set(script "${start}")
string(APPEND script "at 37710 shot ${WORK}/SHOTS/door.png\n")
string(APPEND script "at 40680 shot ${WORK}/SHOTS/line.png\n")
stylus(41420 down 140 240)  # RIGHT while the line shows: nothing moves
stylus(42530 up 140 240)
string(APPEND script "at 52170 shot ${WORK}/SHOTS/open.png\n")
string(APPEND script "at 54760 shot ${WORK}/SHOTS/cast.png\n")  # gliding back to him
string(APPEND script "at 59210 shot ${WORK}/SHOTS/after.png\n")
stylus(59950 down 140 240)  # RIGHT once it has ended: he runs on
stylus(60320 up 140 240)
string(APPEND script "at 61800 quit\n")
play_in(play played)

set(script "${start}")
tap(34930 270 160)  # 30 frames in: skipped
string(APPEND script "at 38080 shot ${WORK}/SHOTS/skipped.png\n")
stylus(38450 down 140 240)  # RIGHT: he runs again
stylus(38820 up 140 240)
string(APPEND script "at 39570 quit\n")
play_in(skip skipped)

# The time of the first line matching a pattern after the time `after`
# (-1 when none).
function(first_at out lines pattern after)
  set(${out} -1 PARENT_SCOPE)
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) ${pattern}" AND CMAKE_MATCH_1 GREATER after)
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(n "-?[0-9]+")
set(spot "hero 0 ([23][0-9][0-9]|400) 0 0$")
foreach(log played skipped)
  expect_in_order("${${log}}" "screen 0 CLoadingScreen$" "level 1 1 0$" "hero 0 -600 0 0$"
                  "hero 4 ${n} 0 0$" "${spot}" "sound 37$" "hero 4 ${n} 0 0$")
endforeach()

# Played: the door's sound 240 frames (60 + 30 + 150, 15.1 s) after the
# start; no state of the hero changes until the sequence has ended (about
# 22.7 s in).
first_at(begin "${played}" "sound 37$" 0)
first_at(door "${played}" "sound 38$" ${begin})
math(EXPR door_after "${door} - ${begin}")
if(door LESS 0 OR door_after LESS 14400 OR door_after GREATER 15800)
  message(FATAL_ERROR "the door's sound is not 240 frames into the sequence (${begin}, ${door}):\n${played}")
endif()
first_at(moved "${played}" "hero " ${begin})
math(EXPR moved_after "${moved} - ${begin}")
if(moved LESS 0 OR moved_after LESS 22000)
  message(FATAL_ERROR "the hero moved while the sequence played (${begin}, ${moved}):\n${played}")
endif()

# Skipped: no door sound after it began, and he runs at once after the tap.
first_at(begin "${skipped}" "sound 37$" 0)
first_at(door "${skipped}" "sound 38$" ${begin})
first_at(moved "${skipped}" "hero 4 " ${begin})
math(EXPR moved_after "${moved} - ${begin}")
if(NOT door EQUAL -1 OR moved LESS 0 OR moved_after GREATER 7400)
  message(FATAL_ERROR "the tap did not skip the sequence (${begin}, ${door}, ${moved}):\n${skipped}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_CUTSCENE_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=CutsceneRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
