# The duelling ground, from a save that puts Continue there (chapter 4,
# level 0). As the level starts, its start script wakes the duellist 5 m off
# the hero's road on its +y side, under the duel controller, and gives it
# its linked event. The duellist walks up to the hero on its ground and,
# within 2 m, opens the exchange: the game slows and he stands in the
# counter window. The sword pressed in that window wins the exchange and the
# duellist is beaten and dazed; the beat runs its linked event, which ends
# the level a moment later: its results. (The blows that would fell the
# dazed fighter are the special attack's, which no default key gives.) A
# wall closes each end of his road. The run log names each change of the
# enemies' AI state and of the hero's state, with its place.
# Four plays: the level as a player plays it, with shaken inputs (below);
# the run past the duellist to the road's end and back; each control held
# as the exchange comes; and the guard behind his start.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
foreach(folder play roads_end guard)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_DUEL_SAVE DuelRoad.WriteSave)
endforeach()
file(COPY_FILE ${WORK}/play/data.sav ${WORK}/start.sav)

# The level as a player plays it, with shaken inputs from the loading
# prompt's tap on: a step onto the duellist's ground along his road (RIGHT),
# and the sword tapped at a steady beat while it comes at him and for as
# long as the fight lasts (each tap that falls in the slowed first window
# wins the exchange; the others, against the fighter, do nothing). Won when
# the level ends, through its results, after the beat, the hero standing.
# The exchange, in order: the duellist woken at its place walks up (5) and
# opens the exchange (79): the game slows to 70 % and he stands in the
# counter window (88). The attack key pressed in that window answers both
# of its blows: he turns the first aside (74), is offered the second (88
# again) and turns it into his own (75), and the fighter is beaten (84),
# staggers (85) and stands dazed (86). The beat runs its linked event (the
# run log's "script INDEX 0"), which the level's start script gave it, and
# the level ends as the fighter stands dazed. A play is won when its log
# shows it so.
set(n "-?[0-9]+")
set(duel_exchange "level 4 0 0$" "enemy 0 1 -300 500 0$" "enemy 0 5 -300 500 0$" "enemy 0 79 ${n} ${n} 0$"
                  "hero 88 ${n} ${n} 0$" "enemy 0 80 " "hero 74 " "enemy 0 81 " "hero 88 " "script [0-9]+ 0$"
                  "enemy 0 84 " "hero 75 " "enemy 0 85 " "enemy 0 86 " "screen 0 CResultsScreen$")
function(duel_play seed)
  set(script "")
  continue_saved_game()
  stylus(25000 down 140 240)
  stylus(25900 up 140 240)
  foreach(at RANGE 26400 33600 450)
    tap(${at} 477 231)
  endforeach()
  tap(42500 270 160)  # the results: every row at once
  string(APPEND script "at 44000 quit\n")
  play_shaken_from(play ${WORK}/start.sav "${script}" ${seed} 24100 46000)
  set(won OFF PARENT_SCOPE)
  if(NOT result EQUAL 0)
    set(why "the run failed (${result})" PARENT_SCOPE)
    return()
  endif()
  set(beats 0)
  set(ended OFF)
  set(struck 0)
  foreach(line ${lines})
    if(line MATCHES " enemy 0 84 ")
      math(EXPR beats "${beats} + 1")
    elseif(line MATCHES " hero 73 ")
      math(EXPR struck "${struck} + 1")
    elseif(line MATCHES " health 0$")
      set(why "he fell" PARENT_SCOPE)
      return()
    elseif(line MATCHES " screen 0 CResultsScreen$")
      if(beats LESS 1)
        message(FATAL_ERROR "seed ${seed}: the level ended after ${beats} beats:\n${lines}")
      endif()
      set(ended ON)
      break()
    endif()
  endforeach()
  if(NOT ended)
    set(why "the level did not end (${beats} beats)" PARENT_SCOPE)
    return()
  endif()
  first_out_of_order(missing "${lines}" ${duel_exchange})
  if(NOT missing STREQUAL "")
    set(why "no \"${missing}\" in its place (${beats} beats)" PARENT_SCOPE)
    return()
  endif()
  set(won ON PARENT_SCOPE)
  set(why "${beats} beats, struck ${struck} times" PARENT_SCOPE)
endfunction()
shaken_plays(duelling_ground duel_play)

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
# steps onto its ground, and from just before its first exchange he holds
# one control for 9 s. The game goes on, whatever he holds, and never
# towards the results (nothing held answers a window: the sword held was
# pressed before it opened). A direction held takes him away from the
# duellist once the exchange lets him go: on along his road (right, and up
# or the jump, a leap along it) to the wall at its end; back along it (left)
# past the duellist's ground. Anything else keeps him on its ground, where
# the exchanges come and go, and at least one more comes during the hold.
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
  elseif(control STREQUAL "L")
    expect_hero_within("${lines}" 37000 -1180 -700 "holding ${control}, back past its ground")
  else()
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
    if(opened LESS 2 OR closed LESS 2)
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
