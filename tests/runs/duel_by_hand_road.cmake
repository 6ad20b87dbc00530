# The duelling ground's duellist beaten by sight, from a save that puts
# Continue there (easy). The fight pilot (tests/pilot/fight_by_sight_main.cpp
# with the duel's rules, fight_duel.cpp) sees only the screen: where the
# hero and the duellist's yellow blade are, and how the blade stands; it
# runs the hero onto the duellist's ground, leaves the sword be while the
# duellist stands or walks up, and when he draws his blade back over his
# shoulder it taps the sword a set time later, as the blade points at the
# hero. Each press it makes answers a cue it saw half a second or more
# before the game got the press, and every press and lift is shaken by the
# seed (tests/support/shaken_inputs.cmake). A seed is won when the
# duellist has been beaten in three exchanges (his AI state 84, each after
# the hero's answer), the level's results follow and the hero never fell;
# it is lost when the hero pressed in a wrong moment so often that he fell.
# The run log names each change of the duellist's AI state and of the
# hero's state, with its place. Another build's program may be named with
# -Dprogram=_Karvessa (or TKarvessa) when the script runs by hand (cmake -P).
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)

demo_game_with_save(saved 0)
test_program_save(saved KARVESSA_DUEL_SAVE DuelRoad.WriteSave)

# By sight: the pilot looks from the level's start (about 24 s) until the
# level's end has closed the view, at the latest 90 s; the game quits at
# 100 s.
function(fight_the_duel seed)
  set(play play-${seed})
  copy_saved(${play})
  fight_by_sight(${play} ${seed} duel 90000 "at 100000 quit\n")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  set(won OFF PARENT_SCOPE)
  set(beaten 0)
  set(struck 0)
  set(results OFF)
  foreach(line ${lines})
    if(line MATCHES " enemy 0 84 ")
      math(EXPR beaten "${beaten} + 1")
    elseif(line MATCHES " hero 73 ")
      math(EXPR struck "${struck} + 1")
    elseif(line MATCHES " health 0$| screen [0-9]+ CRetryDialog$")
      set(why "he fell (${beaten} exchanges won)" PARENT_SCOPE)
      return()
    elseif(line MATCHES " screen 0 CResultsScreen$")
      set(results ON)
      break()
    endif()
  endforeach()
  if(NOT results OR beaten LESS 3)
    set(why "${beaten} exchanges won, struck ${struck} times, results ${results}" PARENT_SCOPE)
    return()
  endif()
  # Every exchange it won answered a draw-back it saw.
  set(answers ${pilot})
  list(FILTER answers INCLUDE REGEX " hold A [0-9]+ ms answers drawn#")
  list(LENGTH answers count)
  if(count LESS 3)
    set(why "won with ${count} taps that answered a draw-back" PARENT_SCOPE)
    return()
  endif()
  set(won ON PARENT_SCOPE)
  set(why "${beaten} exchanges won, struck ${struck} times, ${count} taps answered" PARENT_SCOPE)
endfunction()
shaken_plays("the duelling ground by sight" fight_the_duel)
