# The riding foes' level (chapter 5, level 0), continued from a save there.
# The creatures of record type 33 come at the rider one at a time, each
# woken by the level's scripts on its frame; the run log's boss lines name
# each at every change of its state. The runner (variant 0) rises ahead on
# the left and runs across the track; his homing orbs strike it as it
# crosses his lane (the orb's hit sound, 11) and it falls struck (state 15).
# The leaper (variant 1) crosses from the right; his orbs bring it down as
# it nears him (state 8). The first pouncer (variant 2) rises behind him on
# his left, aims (12) and springs (13): he lets it come and it hurts him (his
# hurt sound, 22). The second rises on his right: he steers towards it as
# it aims, lets go of the pad and slashes (the middle button); his slash
# strikes it as his target (state 15), and it never hurts him. Each fallen
# foe counts once (kills 1 to 3). The level ends on time, 35 s after it
# starts, and its results come. The captures show the runner on the track,
# the pouncer beside him as it aims, and none once the last has fallen.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)
# The save puts Continue at the riding foes' level.
test_program_save(play KARVESSA_RIDING_FOES_SAVE RidingFoesRoad.WriteSave)

# The pad's centre is frame point (80, 240): right of it RIGHT (140, 240).
# In the riding chapters the middle button (frame point 477, 231) is the
# slash's.
set(script "")
continue_saved_game()
# Play begins at about 24.0 s; a frame is 62 ms. The runner wakes on frame
# 42 (26.6 s), the leaper on frame 132 (32.2 s), the first pouncer on frame
# 262 (40.3 s) and the second on frame 402 (49.0 s), which aims 31 frames.
string(APPEND script "at 25500 shot ${WORK}/start.png\n")
string(APPEND script "at 29000 shot ${WORK}/runner.png\n")
string(APPEND script "at 49500 shot ${WORK}/pouncer.png\n")
stylus(49600 down 140 240)  # RIGHT: towards the second pouncer as it aims
stylus(49910 up 140 240)    # let go, 5 frames on: he stands 300 to the right
tap(50100 477 231)  # the slash
string(APPEND script "at 56000 shot ${WORK}/end.png\n")
# The level ends on frame 562 (about 58.9 s) and its results show once the
# bars have closed.
string(APPEND script "at 64000 quit\n")

run(play "${script}" --until 70000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
refuse_lines("${lines}" " rider 7 |Dialog$" "the rider fell")

# "boss INDEX STATE HEALTH X Y Z KILLS": the runner is actor 0, the leaper 1,
# the pouncers 2 and 3. The creatures stand where the level puts them; the
# pouncers rise level with him (y 0) and keep their x as they aim.
set(n "-?[0-9]+")
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "enemy 0 0 -1600 900 0$" "enemy 1 0 2400 1200 0$"
                "enemy 2 0 -390 -2990 300$" "enemy 3 0 390 -2990 300$" "level 5 0 0$" "screen 1 CGameplayScreen$"
                "boss 0 4 0 -1600 900 0 0$" "boss 0 3 0 ${n} 900 0 0$" "boss 0 15 0 ${n} 900 0 0$" " sound 11$"
                " kills 1$" "boss 1 5 0 ${n} 1200 0 1$" "boss 1 8 0 ${n} 1200 0 1$" " sound 11$" " kills 2$"
                "boss 2 12 0 -390 0 300 2$" "boss 2 13 0 -390 0 300 2$" " sound 22$"
                "boss 3 12 0 390 0 300 2$" "boss 3 15 0 390 0 300 2$" " kills 3$" "screen 0 CResultsScreen$"
                "exit 0$")
# Each struck where his orbs met it: the runner in his lane (within 3 m of
# him, x 0), the leaper still crossing towards him.
foreach(line ${lines})
  if(line MATCHES " boss 0 15 0 (${n}) ")
    if(CMAKE_MATCH_1 LESS -300 OR CMAKE_MATCH_1 GREATER 300)
      message(FATAL_ERROR "the runner fell outside his lane:\n${lines}")
    endif()
  endif()
  if(line MATCHES " boss 1 8 0 (${n}) ")
    if(CMAKE_MATCH_1 LESS 0 OR CMAKE_MATCH_1 GREATER 300)
      message(FATAL_ERROR "the leaper fell outside his lane:\n${lines}")
    endif()
  endif()
endforeach()
# Hurt once, by the first pouncer only: never by the second, which his slash
# met as it aimed, and never by the runner or the leaper, which fell first.
set(hurts 0)
foreach(line ${lines})
  if(line MATCHES " sound 22$")
    math(EXPR hurts "${hurts} + 1")
  endif()
  if(line MATCHES " kills [4-9]")
    message(FATAL_ERROR "a fallen foe was counted again:\n${lines}")
  endif()
endforeach()
if(NOT hurts EQUAL 1)
  message(FATAL_ERROR "the rider was hurt ${hurts} times, not once:\n${lines}")
endif()
# The second pouncer never sprang: his slash met it as it aimed.
refuse_lines("${lines}" " boss 3 13 " "the second pouncer sprang at him")

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_RIDING_FOES_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=RidingFoesRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
