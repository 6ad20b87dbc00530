# The duelling ground, from a save that puts Continue there (chapter 4,
# level 0). As the level starts, its start script wakes the duellist on the
# hero's road, under the duel controller, and gives it its linked event. The
# duellist walks up to the hero on its ground and, within 2 m, opens the
# exchange: the game slows and he stands in the counter window. (The level
# won by sight, each exchange answered as the duellist's blade points at the
# hero, is tests/runs/duel_by_hand_road.cmake.) A wall closes each end of
# his road. The run log names each change of the enemies' AI state and of
# the hero's state, with its place.
# Three plays: the run past the duellist to the road's end and back; each
# control held as the exchange comes; and the guard behind his start.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
foreach(folder roads_end guard)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_DUEL_SAVE DuelRoad.WriteSave)
endforeach()
file(COPY_FILE ${WORK}/roads_end/data.sav ${WORK}/start.sav)

# Past the duellist to the road's end and back: he steps onto its ground
# and lets its exchange pass without a key, then runs on along his road to
# its end, where the wall across it stops him (the floor goes on 20 cm past
# the wall, then ends) and the level goes on; he comes back onto the
# duellist's ground, and it meets him with its exchange once more.
set(script "")
continue_saved_game()
stylus(25000 down 140 240)  # RIGHT: along his road onto the duellist's ground
stylus(25600 up 140 240)
stylus(30000 down 140 240)  # RIGHT: on along his road to its end
stylus(36000 up 140 240)
stylus(37000 down 20 240)   # LEFT: back onto the duellist's ground
stylus(40000 up 20 240)
string(APPEND script "at 46000 quit\n")
run(roads_end "${script}" --until 47000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" "CResultsScreen$| health 0$|CRetryDialog$| enemy 0 84 " "the exchange was won, or he fell")
expect_hero_within("${lines}" 36500 1000 1180 "at the wall across the road's end")
first_line_after(back "${lines}" " enemy 0 79 " 37000)
if(back STREQUAL "")
  message(FATAL_ERROR "back on its ground, the duellist did not meet him again:\n${lines}")
endif()

# Each control held as the exchange comes, where the duellist once kept
# drawing him in (tests/support/headless_run.cmake, hold_each_control): he
# steps onto its ground, up to the duellist, and from just before its first
# exchange he holds one control for 9 s. The game goes on, whatever he
# holds, and never towards the results (nothing held answers a window: the
# sword held was pressed before it opened, and the duellist parried it). A
# direction along his way held takes him on past the duellist before the
# exchange comes: on along his road (right, and up or the jump, a leap
# along it) to the wall at its end. Anything else keeps him within the
# duellist's reach, where the exchanges come and go, one after the other,
# at least two during the hold: left too, whose turn on the spot the first
# exchange catches (the duellist opens the next as soon as he is idle,
# the last one two seconds behind).
function(to_the_duellist)
  stylus(25000 down 140 240)
  stylus(25900 up 140 240)
  set(script "${script}" PARENT_SCOPE)
endfunction()
function(duel_goes_on control at lift)
  refuse_lines("${lines}" "CResultsScreen$| health 0$|CRetryDialog$| enemy 0 84 "
               "holding ${control}, the exchange was won or he fell")
  # Where he stood as the window closed (the log names his place as his
  # state changes: the last change comes as he stops).
  if(control MATCHES "^(R|U|jump)$")
    expect_hero_within("${lines}" 37000 1000 1180 "holding ${control}, on to the road's end")
  else()
    # The sword, pressed as he stands before an exchange, is parried (88).
    if(control STREQUAL "sword")
      first_line_after(parried "${lines}" " enemy 0 88 " ${at})
      if(parried STREQUAL "")
        message(FATAL_ERROR "holding the sword, it was not parried:\n${lines}")
      endif()
    endif()
    set(opened 0)
    set(closed 0)
    foreach(line ${lines})
      if(line MATCHES "^([0-9]+) enemy 0 (79|83) " AND CMAKE_MATCH_1 GREATER at AND CMAKE_MATCH_1 LESS lift)
        if(CMAKE_MATCH_2 EQUAL 79)
          math(EXPR opened "${opened} + 1")
        else()
          math(EXPR closed "${closed} + 1")
        endif()
      endif()
    endforeach()
    math(EXPR under_way "${opened} - 1")
    if(opened LESS 2 OR closed LESS under_way)
      message(FATAL_ERROR "holding ${control} the exchanges stopped (${opened} opened, ${closed} closed):\n${lines}")
    endif()
  endif()
endfunction()
hold_each_control(held ${WORK}/start.sav to_the_duellist 26600 9000 37000 duel_goes_on)

# The guard behind his start (the second play): he turns back along his
# road (LEFT) and, within 2 m of it, it turns on him: it draws its sword
# (58) and strikes (60), which costs him 10. His blows fell it (14), and as
# it falls its linked event, which the level's start script gave it, runs
# (the run log's "script INDEX 0", run without a caller): he is healed whole.
set(script "")
continue_saved_game()
stylus(25000 down 20 240)  # LEFT: back towards the guard
stylus(25600 up 20 240)
foreach(at RANGE 28500 33000 400)  # his blows, once it has struck him
  tap(${at} 477 231)
endforeach()
string(APPEND script "at 32100 shot ${WORK}/healed.png\n")
string(APPEND script "at 34000 quit\n")
run(guard "${script}" --until 36000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the guard's run failed (${result}):\n${err}\n${lines}")
endif()
if(NOT EXISTS ${WORK}/healed.png)
  message(FATAL_ERROR "the capture healed.png is missing")
endif()
# The guard is the level's second enemy (1), made after the duellist.
expect_in_order("${lines}" "level 4 0 0$" "enemy 1 1 -1110 0 0$" "enemy 1 58 " "enemy 1 60 " "health 290$"
                "hero 54 " "script [0-9]+ 0$" "enemy 1 14 " "health 300$")
# The event runs once, at the fall.
set(events ${lines})
list(FILTER events INCLUDE REGEX " script [0-9]+ ")
list(LENGTH events count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the guard's event ran ${count} times:\n${lines}")
endif()
