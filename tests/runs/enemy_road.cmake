# The first enemies of the demo: as the first level starts, its three
# soldiers are made at their spawning slots in the fighting corner and the
# level's start script wakes them. Each turns to the target point its record
# links to, and its patrol walks it to and fro between its record and the
# waypoint the record links to next, once the hero comes within its range:
# the first and the third across the way (through the spot past the crate
# where the hero stops), the second up it. The hero jumps through the path
# zone at his start, which turns his road along -y, and runs through the
# breakable crate into the corner, where the capture shows him and the three
# soldiers. The run log names each enemy as it is made (state 0) and each
# change of its AI state with its place: standing (1) at the ends of its
# round and walking (5) between them; the bump of the hero running into the
# first is seen, and all three stop and look (9).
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

# Each walks its round until the hero comes: the second up the way and back
# (within 30 of its waypoint and of its record), the first and the third
# across it to its far end and back toward their records.
expect_in_order("${lines}" "enemy 1 1 4[2-7][0-9] -5[2-7][0-9] 0$" "enemy 1 5 "
                "enemy 1 1 4[2-7][0-9] -(79[0-9]|8[0-4][0-9]) 0$" "enemy 1 5 ")
expect_in_order("${lines}" "enemy 0 1 -2(2[0-9]|[3-7][0-9]) -(5[7-9][0-9]|6[0-3][0-9]) 0$" "enemy 0 5 ")
expect_in_order("${lines}" "enemy 2 1 -2(2[0-9]|[3-7][0-9]) -9[3-9][0-9] 0$" "enemy 2 5 ")
# The hero, running past the crate, runs into the first on its way back, who
# staggers (19); that bump is seen, and each of the three stops and looks
# (9) and stays so, walking no more, while the hero stands in its view.
expect_in_order("${lines}" "enemy 0 19 " "hero 0 ")
foreach(id 0 1 2)
  set(noticed OFF)
  foreach(line ${lines})
    if(line MATCHES " enemy ${id} 9 ")
      set(noticed ON)
    elseif(noticed AND line MATCHES " enemy ${id} [56] ")
      message(FATAL_ERROR "soldier ${id} walked on after noticing the hero:\n${lines}")
    endif()
  endforeach()
  if(NOT noticed)
    message(FATAL_ERROR "soldier ${id} never noticed the hero:\n${lines}")
  endif()
endforeach()

# The capture's pixels.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_ENEMY_ROAD=${WORK}/enemies.png
                        ${BIN}/karvessa_tests --gtest_filter=EnemyRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the capture is not as expected:\n${out}\n${err}")
endif()
