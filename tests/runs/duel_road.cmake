# The duelling ground, from a save that puts Continue there (chapter 4,
# level 0). As the level starts, its start script wakes the duellist 5 m off
# the hero's road on its -y side, under the duel controller, and gives it
# its linked event; the exit at the road's far end is shut. The duellist
# walks up to the hero on its ground and, within 2 m, opens the exchange:
# the game slows and he stands in the counter window. The sword pressed in
# that window wins the exchange and the duellist is beaten and dazed; the
# beat runs its linked event, which opens the way on. (The
# blows that would fell the dazed fighter are the special attack's, which no
# default key gives.) The run log names each change of the enemies' AI state
# and of the hero's state, with its place.
# Three plays: the level as a player plays it, with shaken inputs (below);
# an exchange let pass, which leaves the exit shut and the hero free; and the
# guard behind his start.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
foreach(folder play lock guard)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_DUEL_SAVE DuelRoad.WriteSave)
endforeach()
file(COPY_FILE ${WORK}/play/data.sav ${WORK}/start.sav)

# The level as a player plays it, with shaken inputs from the loading
# prompt's tap on: a step onto the duellist's ground along his road (RIGHT),
# the sword tapped at a steady beat while it comes at him and for as long as
# the fight lasts (each tap that falls in the slowed first window wins the
# exchange; the others, against the fighter, do nothing), and then the run
# on along his road into the exit. Won when the level ends there, through
# its results, after the beat.
# The exchange, in order: the duellist woken at its place walks up (5) and
# opens the exchange (79): the game slows to 70 % and he stands in the
# counter window (88). The attack key pressed in that window answers both
# of its blows: he turns the first aside (74), is offered the second (88
# again) and turns it into his own (75), and the fighter is beaten (84),
# staggers (85) and stands dazed (86) before it comes to (87) and stands
# again (1); he runs on past it while it stands dazed. The beat runs its
# linked event (the run log's "script INDEX 0"), which the level's start
# script gave it, and the exit it opens ends the level. A play is won when
# its log shows it so.
set(n "-?[0-9]+")
set(duel_exchange "level 4 0 0$" "enemy 0 1 -300 -500 0$" "enemy 0 5 -300 -500 0$" "enemy 0 79 ${n} ${n} 0$"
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
  stylus(34500 down 140 240)
  stylus(41000 up 140 240)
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
        message(FATAL_ERROR "seed ${seed}: the way on opened after ${beats} beats:\n${lines}")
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

# The way on shut without a beat, and no wait without end: he steps onto the
# ground and lets its exchanges pass without a key, standing where each
# window puts him (beyond the blade's reach, 2.4 m and then 3.7 m from the
# fighter). Each last window closes on him neither answering nor struck, and
# he is back on guard and in his stance (48) at once, not held in the
# window; in his stance he turns on the spot to his road and runs on along
# it to the exit's place, which stays shut: the level goes on.
set(script "")
continue_saved_game()
stylus(32000 down 140 240)  # RIGHT: along his road onto the duellist's ground
stylus(32600 up 140 240)
stylus(37000 down 140 240)  # RIGHT: on along his road to the exit's place
stylus(42000 up 140 240)
string(APPEND script "at 45000 quit\n")
run(lock "${script}" --until 46000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
expect_in_order("${lines}" "level 4 0 0$" "enemy 0 79 " "hero 88 " "enemy 0 80 " "enemy 0 81 " "enemy 0 82 "
                "hero 48 " "enemy 0 83 ")
refuse_lines("${lines}" "CResultsScreen$| health 0$| enemy 0 84 | hero 7[345] " "the exchange was answered or the way on opened")
# He ran on past the ground, to the exit's place (x 1100 - 60).
hero_before(last "${lines}" 45000)
if(NOT last MATCHES " hero [0-9]+ (-?[0-9]+) 0 0$" OR CMAKE_MATCH_1 LESS 1040)
  message(FATAL_ERROR "he did not run on to the exit's place: ${last}\n${lines}")
endif()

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
