# The first enemies of the demo: as the first level starts, its three
# soldiers are made at their spawning slots in the fighting corner and the
# level's start script wakes them. The hero jumps through the path zone at
# his start, which turns his road along -y, and runs through the breakable
# crate into the corner; there he sees them standing in a row beside his
# way, each turned to the target point its record links to: the first and
# the third across the way, the second up it toward him. The run log names
# each enemy as it is made.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

set(script "")
continue_saved_game()
run_into_the_corner()
string(APPEND script "at 36240 shot ${WORK}/enemies.png\n")
string(APPEND script "at 36860 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Made with the level, in record order, at their slots (kind 2: soldiers),
# before play begins.
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "enemy [0-9]+ 0 450 -680 0$" "enemy [0-9]+ 0 450 -820 0$"
                "enemy [0-9]+ 0 450 -960 0$" "level 1 0 0$" "screen 1 CGameplayScreen$")
# In the corner, standing past the crate, before the capture.
expect_in_order("${lines}" "hero 7 " "hero 0 (2[0-9]|[3-5][0-9]|6[0-9]) -(5[4-9][0-9]|6[0-9][0-9]) 0$")
set(made 0)
foreach(line ${lines})
  if(line MATCHES " enemy [0-9]+ 0 ")
    math(EXPR made "${made} + 1")
  endif()
endforeach()
if(NOT made EQUAL 3)
  message(FATAL_ERROR "${made} enemies made, not 3:\n${lines}")
endif()

# The capture's pixels.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_ENEMY_ROAD=${WORK}/enemies.png
                        ${BIN}/karvessa_tests --gtest_filter=EnemyRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the capture is not as expected:\n${out}\n${err}")
endif()
