# The first enemies of the demo: as the first level starts, its three
# soldiers are made at their spawning slots in the fighting corner and the
# level's start script wakes them. Each turns to the target point its record
# links to, and its patrol walks it to and fro between its record and the
# waypoint the record links to next, once the hero comes within its range:
# the first and the third across the way (through the spot past the crate
# where the hero stops), the second up it. The hero jumps through the path
# zone at his start, which turns his road along -y, and runs through the
# breakable crate into the corner, where the capture shows him and the three
# walking. The run log names each enemy as it is made (state 0) and each
# change of its AI state with its place: standing (1) at the ends of its
# round and walking (5) between them; one that meets another actor in its
# way steps aside and stands there before it walks back.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

set(script "")
continue_saved_game()
run_into_the_corner()
string(APPEND script "at 34500 shot ${WORK}/enemies.png\n")
string(APPEND script "at 50000 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Made with the level, in record order, at their slots, before play begins.
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "enemy [0-9]+ 0 450 -680 0$" "enemy [0-9]+ 0 450 -820 0$"
                "enemy [0-9]+ 0 450 -960 0$" "level 1 0 0$" "screen 1 CGameplayScreen$")
# Placed standing, then sent walking by their patrols.
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "enemy 0 1 450 -680 0$" "enemy 0 5 450 -680 0$")
# In the corner, standing past the crate.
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

# Each reaches the far end of its round (within 30 of its waypoint) and
# comes back to its record, and goes on walking.
expect_in_order("${lines}" "enemy 0 1 -2(2[0-9]|[3-7][0-9]) -(5[7-9][0-9]|6[0-3][0-9]) 0$" "enemy 0 5 "
                "enemy 0 1 4[2-7][0-9] -(6[5-9][0-9]|7[01][0-9]) 0$" "enemy 0 5 ")
expect_in_order("${lines}" "enemy 1 1 4[2-7][0-9] -5[2-7][0-9] 0$" "enemy 1 5 "
                "enemy 1 1 4[2-7][0-9] -(79[0-9]|8[0-4][0-9]) 0$" "enemy 1 5 ")
expect_in_order("${lines}" "enemy 2 1 -2(2[0-9]|[3-7][0-9]) -9[3-9][0-9] 0$" "enemy 2 5 "
                "enemy 2 1 4[2-7][0-9] -9[3-9][0-9] 0$" "enemy 2 5 ")
# The second, meeting the first in its way, steps aside off its round (x
# 450) and stands there before it walks back.
set(aside "")
foreach(line ${lines})
  if(line MATCHES " enemy 1 1 (-?[0-9]+) (-?[0-9]+) 0$")
    if(CMAKE_MATCH_1 LESS 420 OR CMAKE_MATCH_1 GREATER 480)
      set(aside "${line}")
    endif()
  endif()
endforeach()
if(aside STREQUAL "")
  message(FATAL_ERROR "the second soldier never stepped aside:\n${lines}")
endif()

# The capture's pixels.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_ENEMY_ROAD=${WORK}/enemies.png
                        ${BIN}/karvessa_tests --gtest_filter=EnemyRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the capture is not as expected:\n${out}\n${err}")
endif()
