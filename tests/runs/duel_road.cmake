# The duelling ground's duellist, and the hero's blade exchange with it, from
# a save that puts Continue at the duelling ground (chapter 4, level 0). As
# the level starts, its start script wakes the duellist 5 m off his road on its
# -y side, under the duel controller; he runs along his road onto its ground,
# and it walks up to him (5) and, within 2 m, opens the exchange (79): the
# game slows to 70 % and he stands in the counter window (88). The attack
# key pressed in that window answers both of its blows: he turns the first
# aside (74), is offered the second (88 again) and turns it into his own
# (75), and the fighter is beaten (84), staggers (85) and stands dazed (86)
# for its twelve plays of the daze before it comes to (87) and stands again
# (1). He takes no harm. (The blows that would fell the dazed fighter are
# the special attack's, which no default key gives.) The run log names each
# change of the enemies' AI state and of the hero's state, with its place.
# A second play turns back to the guard behind his start (below).
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
foreach(folder play guard)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_DUEL_SAVE DuelRoad.WriteSave)
endforeach()

set(script "")
continue_saved_game()       # play begins at about 24 s
stylus(32000 down 140 240)  # RIGHT: along his road onto the duellist's ground
stylus(32600 up 140 240)
string(APPEND script "at 34300 shot ${WORK}/window.png\n")
tap(34400 477 231)          # the attack key, in the first window
string(APPEND script "at 35700 shot ${WORK}/second.png\n")
string(APPEND script "at 38000 shot ${WORK}/dazed.png\n")
string(APPEND script "at 49000 quit\n")

run(play "${script}" --until 57000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
foreach(shot window second dazed)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "the capture ${shot}.png is missing")
  endif()
endforeach()

# The duellist is the enemy woken standing at its place as the level starts.
set(e "")
foreach(line ${lines})
  if(line MATCHES "^[0-9]+ enemy ([0-9]+) 1 -300 -500 0$")
    set(e ${CMAKE_MATCH_1})
    break()
  endif()
endforeach()
if(e STREQUAL "")
  message(FATAL_ERROR "no duellist stood at its place on the duelling ground:\n${lines}")
endif()
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 4 0 0$" "enemy ${e} 1 -300 -500 0$" "enemy ${e} 5 -300 -500 0$"
                "enemy ${e} 79 ${n} ${n} 0$" "hero 88 ${n} ${n} 0$" "enemy ${e} 80 " "hero 74 "
                "enemy ${e} 81 " "hero 88 " "enemy ${e} 84 " "hero 75 " "enemy ${e} 85 " "enemy ${e} 86 "
                "enemy ${e} 87 " "enemy ${e} 1 ")
# The dazed fighter stands for its twelve plays of the daze: 6 s at least.
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) enemy ${e} 86 ")
    set(dazed ${CMAKE_MATCH_1})
  elseif(line MATCHES "^([0-9]+) enemy ${e} 87 " AND DEFINED dazed)
    math(EXPR held "${CMAKE_MATCH_1} - ${dazed}")
    if(held LESS 5800)
      message(FATAL_ERROR "the fighter stood dazed only ${held} ms:\n${lines}")
    endif()
  endif()
endforeach()
# He answered both blows: his health stays whole on the duelling ground.
set(onGround OFF)
foreach(line ${lines})
  if(line MATCHES "level 4 0 0$")
    set(onGround ON)
  elseif(onGround AND line MATCHES "^[0-9]+ health ([0-9]+)$" AND NOT CMAKE_MATCH_1 EQUAL 300)
    message(FATAL_ERROR "the hero was struck in the exchange:\n${lines}")
  endif()
endforeach()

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
