# The armed champion (the boss of record type 29) beaten by sight, as its
# ground's loading text teaches, from a save that puts Continue at its
# ground (easy). The fight pilot (tests/pilot/fight_by_sight_main.cpp with
# the champion's rules, fight_champion.cpp) sees only the screen: where the
# hero and the champion stand and whether it still stands; it goes to the
# champion and, once it stands within his reach, takes hold of it with up
# on the pad, twice (the first grab strips its second weapon, the second
# fells it), and never strikes, since its blade turns his blows aside. Each
# press it makes answers a cue it saw half a second or more before the game
# got the press, and every press and lift is shaken by the seed
# (tests/support/shaken_inputs.cmake). A seed is won when the champion has
# fallen (15, then counted in the profile's boss kills), the hero stands, and the
# ground's results follow, once he has run on along his road into the exit
# that its fall opened. The run log names the boss at each change of its
# state or health: "boss INDEX STATE HEALTH X Y Z KILLS".
#
# A hero who presses nothing loses: the champion keeps its health and the
# hero falls to its blows.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)

# The game, the demo set and the save at the ground, written once; each
# play starts from a copy (copy_saved).
demo_game_with_save(saved 0)
test_program_save(saved KARVESSA_BOSS29_SAVE Boss29Road.WriteSave)

# By sight: the pilot looks from the level's start (about 24 s) until the
# level's end has closed the view, at the latest 80 s; the game quits at
# 90 s.
function(fight_the_champion seed)
  set(play play-${seed})
  copy_saved(${play})
  fight_by_sight(${play} ${seed} champion 80000 "at 90000 quit\n")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  set(grabs 0)
  set(felled OFF)
  set(fell OFF)
  set(results OFF)
  set(last "")
  set(down OFF)
  foreach(line ${lines})
    if(line MATCHES " boss 0 19 ")
      math(EXPR grabs "${grabs} + 1")
    elseif(line MATCHES " boss 0 15 0 ")
      set(felled ON)
    elseif(line MATCHES " kills 1$" AND felled)
      set(fell ON)
    elseif(line MATCHES " screen 0 CResultsScreen$" AND fell)
      set(results ON)
    elseif(line MATCHES " health ([0-9]+)$")
      set(last ${CMAKE_MATCH_1})
    endif()
    if(line MATCHES " health 0$| screen [0-9]+ CRetryDialog$")
      set(down ON)
    endif()
  endforeach()
  set(won OFF)
  if(down)
    set(why "the hero fell")
  elseif(NOT fell)
    set(why "the champion stands after ${grabs} grabs (the hero's health ${last})")
  elseif(NOT results)
    set(why "the champion fell, but no results followed")
  else()
    set(won ON)
    set(why "the champion fell to ${grabs} grabs, the results followed, the hero's health ${last}")
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the champion's ground by sight" fight_the_champion)

# Pressing nothing, from a copy of the save, until the hero falls (the
# retry question): the champion comes to him, keeps all its health and
# strikes him down.
copy_saved(nothing)
set(script "")
build_continue_saved_game(No)
run(nothing "${script}at 90000 quit\n" --until 90000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pressing nothing: the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " boss 0 [0-9]+ ([0-9]|[1-5][0-9]) " "pressing nothing: the champion lost health")
expect_in_order("${lines}" "level 4 1 0$" "screen 1 CGameplayScreen$" " health 0$" " screen 11 CRetryDialog$")
message(STATUS "pressing nothing: the hero fell and the champion stands")
