# The second demo level's cut-scene, played through and skipped. The hero
# continues from a save at the second level; from his start there he runs
# along his road past the soldiers' rounds onto the spot at x 600..800, and
# as he comes onto it (about 28 s in) the spot sounds (37) and the sequence
# plays at once: the camera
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
string(APPEND script "at 27500 shot ${WORK}/SHOTS/before.png\n")  # running toward the spot
stylus(25850 down 140 240)  # RIGHT: along the road, onto the spot
stylus(28300 up 140 240)
set(start "${script}")

set(script "${start}")
string(APPEND script "at 28250 shot ${WORK}/SHOTS/door.png\n")
string(APPEND script "at 30650 shot ${WORK}/SHOTS/line.png\n")
stylus(31000 down 140 240)  # RIGHT while the line shows: nothing moves
stylus(31700 up 140 240)
string(APPEND script "at 33150 shot ${WORK}/SHOTS/open.png\n")
string(APPEND script "at 33650 shot ${WORK}/SHOTS/cast.png\n")  # back on him
string(APPEND script "at 35050 shot ${WORK}/SHOTS/after.png\n")
stylus(35700 down 140 240)  # RIGHT once it has ended: he runs on
stylus(36100 up 140 240)
string(APPEND script "at 37200 quit\n")
play_in(play played)

set(script "${start}")
tap(29550 270 160)  # 24 frames in: skipped
string(APPEND script "at 30700 shot ${WORK}/SHOTS/skipped.png\n")
stylus(31000 down 140 240)  # RIGHT: he runs again
stylus(31400 up 140 240)
string(APPEND script "at 32200 quit\n")
play_in(skip skipped)

set(script "${start}")
string(APPEND script "at 30650 key RETURN down\nat 30800 key RETURN up\n")  # while the line shows
stylus(31900 down 140 240)  # RIGHT: he runs again
stylus(32300 up 140 240)
string(APPEND script "at 33200 quit\n")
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
set(spot "hero 0 ([6-7][0-9][0-9]|800) 0 0$")
foreach(log played skipped keyed)
  expect_in_order("${${log}}" "screen 0 CLoadingScreen$" "level 1 1 0$" "hero 0 -600 0 0$"
                  "hero 4 ${n} 0 0$" "sound 37$" "${spot}" "hero 4 ${n} 0 0$")
  # The scene starts as he comes onto the spot, 2.2 s after the press. It
  # shows the door and leaves it shut: only the Lady's lever opens it, and
  # she has not pulled it.
  first_at(begin "${${log}}" "sound 37$" 0)
  if(begin LESS 27600 OR begin GREATER 28700)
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
