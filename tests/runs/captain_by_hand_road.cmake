# The guard post's captain (the boss of record type 35) beaten by hand, on
# the normal difficulty with the inputs at their set times, on the easy one
# with a player's hands (every input moved by up to 250 ms, each seed of
# tests/support/shaken_inputs.cmake its own shake), with nothing but what the help
# pages teach: the touch pad to run, the shield button held for the guard and
# the sword button to strike. From a save that puts Continue at the captain's
# yard, as a new player who read the help would fight him:
# - as he walks up from his spawn and strikes, the hero stands in his guard,
#   facing him: the strike is turned aside (he misses, 8, and stands open, 9);
# - when he throws his weapon and vanishes, the hero runs after it to where it
#   lands, the end of the captain's line where he shows again; there the
#   captain calls his crusher down on the spot the hero has left (1, 2) and
#   stands in its recovery, and the hero's blows land one after another while
#   he reels (16) and stands dazed (10);
# - thrown to his line's other end, he is faced (a touch on the pad turns the
#   hero) and met with the guard as he walks up again, and then run after
#   once more and struck down (17, counted in the profile's boss kills) as he
#   calls the crusher. He lies dead (18).
# On normal the hero comes through unhurt. On easy, shaken, the captain must
# fall and the hero stand (the shaken plays are timed later at the line's
# other end: the hero runs after the captain as he calls his stone, so that
# it is called over the spot he runs through, steps out from under it after
# his blows, and goes after the captain again while he still stands). The run log names the
# boss at each change of its state or health: "boss INDEX STATE HEALTH X Y Z
# KILLS". The captures show the fight and the yard after his fall.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x, the
# hero's road), left LEFT; the sword button is frame point (477, 231), the
# shield button (442, 292).
set(script "")
continue_saved_game()
stylus(25000 down 442 292)  # the shield held: he walks up and strikes at the guard
stylus(28700 up 442 292)
stylus(29700 down 140 240)  # RIGHT: after his weapon, along the road
stylus(34300 up 140 240)
foreach(at RANGE 34400 36150 350)  # the sword: he stands by his crusher
  tap(${at} 477 231)
endforeach()
stylus(39200 down 20 240)  # LEFT, a touch: the hero turns to him at the line's other end
stylus(39400 up 20 240)
stylus(40400 down 442 292)  # the shield held: he walks up and strikes at the guard
stylus(42200 up 442 292)
stylus(43800 down 20 240)  # LEFT: after his weapon again
stylus(46000 up 20 240)
foreach(at RANGE 46100 48200 350)  # the sword: he stands by his crusher
  tap(${at} 477 231)
endforeach()
string(APPEND script "at 35500 shot ${WORK}/PLACE/fight.png\n")
string(APPEND script "at 51000 shot ${WORK}/PLACE/defeated.png\n")
string(APPEND script "at 51500 quit\n")

# The hero's health as the run log names it.
function(health_values out lines)
  set(values "")
  foreach(line ${lines})
    if(line MATCHES " health ([0-9]+)$")
      list(APPEND values ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

# Easy, as a player's hands play it: as the normal play, but at the line's
# other end the hero turns to the captain as he shows there (LEFT held a
# moment longer, so that a shaken touch still turns him) and holds the guard
# from then on; he runs after him as he calls his stone, strikes, steps out
# from under the stone (DOWN) as it shakes over him, and, while he still
# stands, goes after him to each end of his line in turn and strikes again.
set(script_normal "${script}")
set(script "")
continue_saved_game()
stylus(25000 down 442 292)  # the shield held: he walks up and strikes at the guard
stylus(28700 up 442 292)
stylus(29700 down 140 240)  # RIGHT: after his weapon, along the road
stylus(34300 up 140 240)
foreach(at RANGE 34400 36150 350)  # the sword: he stands by his stone
  tap(${at} 477 231)
endforeach()
stylus(38300 down 20 240)  # LEFT: the hero turns to him at the line's other end
stylus(38900 up 20 240)
stylus(39600 down 442 292)  # the shield held: he walks up and strikes at the guard
stylus(42200 up 442 292)
stylus(44800 down 20 240)  # LEFT: after his weapon again
stylus(46600 up 20 240)
foreach(at RANGE 46700 48450 350)  # the sword: he stands by his stone
  tap(${at} 477 231)
endforeach()
stylus(48800 down 80 310)  # DOWN: out from under the stone as it shakes
stylus(49300 up 80 310)
stylus(49600 down 140 240)  # RIGHT: after him once more, if he still stands
stylus(52000 up 140 240)
foreach(at RANGE 52100 54200 350)  # the sword
  tap(${at} 477 231)
endforeach()
stylus(55000 down 20 240)  # LEFT: after him to the line's other end, if he still stands
stylus(57000 up 20 240)
foreach(at RANGE 57100 59200 350)  # the sword
  tap(${at} 477 231)
endforeach()
string(APPEND script "at 61500 shot ${WORK}/PLACE/defeated.png\n")
stylus(60000 down 140 240)  # RIGHT: on along his road into the exit
stylus(65000 up 140 240)
string(APPEND script "at 67000 quit\n")
set(easy_script "${script}")
set(script "${script_normal}")

# Easy, as a player's hands play it: every input from the level's start on
# moved by up to 250 ms (tests/support/shaken_inputs.cmake); then on along
# his road into the yard's exit. Won when the captain lies dead, the hero
# stands and the yard's results follow.
include(${SRC}/tests/support/shaken_inputs.cmake)
# The save that puts Continue at the yard is written once; each seed plays
# in a folder of its own (its captures there) from a copy of it.
demo_game_with_save(easy_saved 0)
test_program_save(easy_saved KARVESSA_BOSS35_SAVE Boss35Road.WriteSave)
function(easy_play seed)
  set(folder easy_${seed})
  demo_game_with_save(${folder} 0)
  string(REPLACE "PLACE" "${folder}" placed "${easy_script}")
  play_shaken_from(${folder} ${WORK}/easy_saved/data.sav "${placed}" ${seed} 24500 68000)
  set(won OFF PARENT_SCOPE)
  if(NOT result EQUAL 0)
    set(why "the run failed (${result})" PARENT_SCOPE)
    return()
  endif()
  health_values(healths "${lines}")
  list(GET healths -1 last)
  set(fell OFF)
  set(results OFF)
  foreach(line ${lines})
    if(line MATCHES "boss 0 18 0 .* 1$")
      set(fell ON)
    elseif(line MATCHES " screen 0 CResultsScreen$" AND fell)
      set(results ON)
    endif()
  endforeach()
  if(NOT fell)
    set(why "the captain stands (the hero's health ${healths})" PARENT_SCOPE)
  elseif(last EQUAL 0)
    set(why "the hero fell" PARENT_SCOPE)
  elseif(NOT results)
    set(why "the captain fell, but no results followed" PARENT_SCOPE)
  else()
    set(won ON PARENT_SCOPE)
    set(why "the captain fell, the hero's health ${last}" PARENT_SCOPE)
  endif()
endfunction()
shaken_plays(captains_yard easy_play)

foreach(difficulty normal)
  demo_game_with_save(${difficulty} 0)
  if(difficulty STREQUAL "easy")
    test_program_save(${difficulty} KARVESSA_BOSS35_SAVE Boss35Road.WriteSave)
  else()
    test_program_save(${difficulty} KARVESSA_BOSS35_NORMAL_SAVE Boss35Road.WriteNormalSave)
  endif()
  string(REPLACE "PLACE" "${difficulty}" placed "${script}")
  run(${difficulty} "${placed}" --until 53000)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${difficulty} run failed (${result}):\n${err}\n${lines}")
  endif()
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed (${difficulty})")
  # The hero unhurt: his health is named once, as the level starts.
  set(healths "")
  foreach(line ${lines})
    if(line MATCHES " health ([0-9]+)$")
      list(APPEND healths ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(LENGTH healths named)
  if(NOT named EQUAL 1)
    message(FATAL_ERROR "the hero was hurt on ${difficulty} (${healths}):\n${lines}")
  endif()
  # The yard, the boss made at its record, in play with 120 health.
  expect_in_order("${lines}" "level 2 1 [01]$" "screen 1 CGameplayScreen$" "boss 0 1 120 200 0 0 0$")
  # His first strike turned aside by the guard: missed and open; thrown,
  # hidden, back at the far end of his line; the crusher called, and the
  # blows while he stands by it.
  expect_in_order("${lines}" "boss 0 7 120 " "boss 0 8 120 " "boss 0 9 120 " "boss 0 11 120 " "boss 0 13 120 "
                  "boss 0 12 120 440 0 0 0$" "boss 0 1 120 440 " "boss 0 2 120 440 " "boss 0 16 100 440 "
                  "boss 0 10 100 " "boss 0 16 80 ")
  # At the line's other end: the second strike turned aside, the crusher
  # again, his fall and death, the profile's boss kills at 1 from the fall on.
  expect_in_order("${lines}" "boss 0 12 [0-9]+ -350 0 0 0$" "boss 0 7 " "boss 0 8 " "boss 0 12 [0-9]+ -350 "
                  "boss 0 1 " "boss 0 16 0 .* 0$" "boss 0 17 0 .* 1$" "boss 0 18 0 .* 1$")
  foreach(shot fight defeated)
    if(NOT EXISTS ${WORK}/${difficulty}/${shot}.png)
      message(FATAL_ERROR "no capture ${shot}.png (${difficulty})")
    endif()
  endforeach()
endforeach()
