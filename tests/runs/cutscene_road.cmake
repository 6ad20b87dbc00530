# The second demo level's cut-scene, played through and skipped. The hero
# continues from a save at the second level; from his start there he runs
# along his road onto the spot at x 200..400, and as he comes onto it (about
# 27.3 s in) the spot sounds (37) and the sequence plays at once: the camera
# cuts to the door beside the road, which stands shut (only the Lady's lever
# sinks it), and watches it (32 frames, 2 s); the speaker's line shows
# with the speaker's portrait (48 frames, 3 s); the camera cuts back to
# him (20 frames, 1.25 s). While it plays the pad moves nothing.
# In the second run a tap 24 frames in skips it, in the third Return while
# the line shows: the door stays shut all the same and the hero runs again as
# soon as the pad is pressed.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# Plays the caller's script in a fresh game of its own in ${WORK}/${folder}
# (the shots go there too); the run log goes to the variable named by out.
function(play_in folder out)
  string(REPLACE "SHOTS" "${folder}" script "${script}")
  demo_game_at_second_level(${folder})
  run(${folder} "${script}" --until 60000)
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
string(APPEND script "at 26900 shot ${WORK}/SHOTS/before.png\n")  # running toward the spot
stylus(25850 down 140 240)  # RIGHT: along the road, onto the spot
stylus(27590 up 140 240)
set(start "${script}")

set(script "${start}")
string(APPEND script "at 27550 shot ${WORK}/SHOTS/door.png\n")
string(APPEND script "at 29950 shot ${WORK}/SHOTS/line.png\n")
stylus(30300 down 140 240)  # RIGHT while the line shows: nothing moves
stylus(31000 up 140 240)
string(APPEND script "at 32450 shot ${WORK}/SHOTS/open.png\n")
string(APPEND script "at 32950 shot ${WORK}/SHOTS/cast.png\n")  # back on him
string(APPEND script "at 34350 shot ${WORK}/SHOTS/after.png\n")
stylus(35000 down 140 240)  # RIGHT once it has ended: he runs on
stylus(35400 up 140 240)
string(APPEND script "at 36500 quit\n")
play_in(play played)

set(script "${start}")
tap(28850 270 160)  # 24 frames in: skipped
string(APPEND script "at 30000 shot ${WORK}/SHOTS/skipped.png\n")
stylus(30300 down 140 240)  # RIGHT: he runs again
stylus(30700 up 140 240)
string(APPEND script "at 31500 quit\n")
play_in(skip skipped)

set(script "${start}")
string(APPEND script "at 29950 key RETURN down\nat 30100 key RETURN up\n")  # while the line shows
stylus(31200 down 140 240)  # RIGHT: he runs again
stylus(31600 up 140 240)
string(APPEND script "at 32500 quit\n")
play_in(keyed keyed)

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
set(spot "hero 0 ([1-3][0-9][0-9]|400) 0 0$")
foreach(log played skipped keyed)
  expect_in_order("${${log}}" "screen 0 CLoadingScreen$" "level 1 1 0$" "hero 0 -600 0 0$"
                  "hero 4 ${n} 0 0$" "sound 37$" "${spot}" "hero 4 ${n} 0 0$")
  # The scene starts as he comes onto the spot, 1.5 s after the press. It
  # shows the door and leaves it shut: only the Lady's lever opens it, and
  # she has not pulled it.
  first_at(begin "${${log}}" "sound 37$" 0)
  if(begin LESS 26900 OR begin GREATER 28000)
    message(FATAL_ERROR "the scene did not start at once as he came onto the spot (${begin}):\n${${log}}")
  endif()
  refuse_lines("${${log}}" " sound 38$" "the scene opened the door without the Lady's lever")
endforeach()

# Played: no state of the hero changes until the sequence has ended (100
# frames, 6.3 s after its start).
first_at(begin "${played}" "sound 37$" 0)
first_at(moved "${played}" "hero [1-9]" ${begin})
math(EXPR moved_after "${moved} - ${begin}")
if(moved LESS 0 OR moved_after LESS 6000)
  message(FATAL_ERROR "the hero moved while the sequence played (${begin}, ${moved}):\n${played}")
endif()

# Skipped by the tap and by Return: he runs at the first press of the pad
# after it, long before the scene would have ended.
foreach(log skipped keyed)
  first_at(begin "${${log}}" "sound 37$" 0)
  first_at(moved "${${log}}" "hero 4 " ${begin})
  math(EXPR moved_after "${moved} - ${begin}")
  if(moved LESS 0 OR moved_after GREATER 4500)
    message(FATAL_ERROR "the ${log} run did not skip the sequence (${begin}, ${moved}):\n${${log}}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_CUTSCENE_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=CutsceneRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
