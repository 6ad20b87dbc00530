# The hero's first fight in the first demo level, with the mouse on the touch
# controls: the level's start script unlocks his weapon; one tap of the
# attack button draws it and swings one blow (two animations); a burst of taps
# later chains three blows, the last of which (code 3) plays its whoosh. The
# run log's hero lines show the moves, its sound lines the chain, and the
# captures show the weapon drawn during the swing and not before, and the
# ribbon its blade leaves during the blows.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# In chapter 1 the attack key is the middle of the three buttons at the right
# edge (frame x 454..500, y 208..254).
set(script "")
continue_saved_game()
close_message(26500)  # the back key: the message at his start closed
string(APPEND script "at 27710 shot ${WORK}/start.png\n")
tap(29560 477 231)  # one blow
string(APPEND script "at 30120 shot ${WORK}/slash.png\n")  # the blade half way down its swing
string(APPEND script "at 30490 shot ${WORK}/swing.png\n")  # the blow's second animation: the blade at rest
foreach(at RANGE 38830 40310 370)  # a burst of taps: the chain
  tap(${at} 477 231)
endforeach()
string(APPEND script "at 39570 shot ${WORK}/combo.png\n")  # the chain's second blow
string(APPEND script "at 44390 quit\n")

run(play "${script}" --until 98120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Standing at the start, the first move (state 54) and back to standing, then
# the chained moves and standing again, all on the spot.
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 54 -400 0 0$" "hero 0 -400 0 0$"
                "hero 54 -400 0 0$" "hero 0 -400 0 0$")

# How long each move lasted: the chain of three plays at least half as long
# again as the single blow (one blow is two animations; the chain four).
set(times "")
set(state "")
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) hero (54|0) ")
    if(NOT CMAKE_MATCH_2 STREQUAL state)
      list(APPEND times ${CMAKE_MATCH_1})
      set(state ${CMAKE_MATCH_2})
    endif()
  endif()
endforeach()
list(LENGTH times count)
if(count LESS 5)
  message(FATAL_ERROR "fewer moves than expected (${times}):\n${lines}")
endif()
list(GET times 1 single_start)
list(GET times 2 single_end)
list(GET times 3 chain_start)
list(GET times 4 chain_end)
math(EXPR single "${single_end} - ${single_start}")
math(EXPR chain "${chain_end} - ${chain_start}")
math(EXPR enough "${single} * 3 / 2")
if(chain LESS enough)
  message(FATAL_ERROR "the burst did not chain (single blow ${single} ms, burst ${chain} ms):\n${lines}")
endif()

# The swings' sounds: only the third blow of the chain (animation 92) plays
# the whoosh (11), after the swings (10).
set(whoosh OFF)
set(swings 0)
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) sound 10$")
    math(EXPR swings "${swings} + 1")
  elseif(line MATCHES "^([0-9]+) sound 11$")
    if(CMAKE_MATCH_1 LESS chain_start OR CMAKE_MATCH_1 GREATER chain_end)
      message(FATAL_ERROR "a whoosh outside the chain:\n${lines}")
    endif()
    set(whoosh ON)
  endif()
endforeach()
if(NOT whoosh OR swings LESS 3)
  message(FATAL_ERROR "the chain did not reach its third blow (${swings} swings):\n${lines}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_COMBAT_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=CombatRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
