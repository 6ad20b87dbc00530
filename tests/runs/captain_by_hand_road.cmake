# The guard post's captain (the boss of record type 35) beaten by hand as
# the yard's loading text teaches ("go to him, shield up against his blow;
# when he calls his stone over you, run from under it to him and strike"),
# on the normal difficulty with the inputs at their set times, and on the
# easy one with a player's hands (every input moved by up to 250 ms, each
# seed of tests/support/shaken_inputs.cmake its own shake), from a save that
# puts Continue at the captain's yard. The player decides from what the
# screen shows; the captain takes turns between his stone and his blow, and
# throws himself to the end of his line (the gallows posts) after each:
# - at the start he calls his stone over the hero's start, far from him,
#   and it shakes away unfallen; then he walks up to strike: the hero stands
#   in his guard facing him, and the blow is turned aside (he misses, 8,
#   stands open, 9, and the hero leaves him be, or he would grab him);
# - he shows again at the far post (x 440): the hero goes to him, and as he
#   runs the captain calls his stone over him; he runs on out from under it
#   to the captain and strikes him while he stands by (2): he reels (16),
#   stands dazed (10) and reels again at each blow, and throws;
# - he shows at the other post (x -350): the hero turns and goes to him,
#   his guard up, and the blow is turned aside again; while the captain
#   stands open the hero turns to the far post, where his weapon flies;
# - he shows there, and calls his stone over the hero where he stands: the
#   hero runs from under it to him and strikes him until he falls (17,
#   counted in the profile's boss kills) and lies dead (18);
# - then the hero runs on along his road into the yard's exit, which has
#   opened with his fall, and the yard's results follow.
# On normal the hero comes through unhurt and the run log shows each turn.
# On easy, shaken, a seed is won when the captain has fallen, the hero
# stands and the yard's results follow his fall. The run log names the
# boss at each change of its state or health: "boss INDEX STATE HEALTH X Y
# Z KILLS". The captures show the fight and the yard after his fall.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x, the
# hero's road), left LEFT; the sword button is frame point (477, 231), the
# shield button (442, 292). One finger: a touch ends before the next begins.
set(script "")
continue_saved_game()
stylus(25000 down 442 292)  # the shield held: he walks up and strikes at the guard
stylus(28700 up 442 292)
stylus(32100 down 140 240)  # RIGHT: to him at the far post; his stone is called on the way
stylus(34400 up 140 240)
foreach(at RANGE 34550 37050 300)  # the sword while he stands by
  press(${at} 477 231)
endforeach()
stylus(38000 down 20 240)  # LEFT: he shows at the other post; to him
stylus(39700 up 20 240)
stylus(39900 down 442 292)  # the shield held: his blow at the guard
stylus(42400 up 442 292)
stylus(42800 down 140 240)  # RIGHT, a touch: he stands open; turned to the far post
stylus(43400 up 140 240)
stylus(45500 down 140 240)  # RIGHT: his stone over him; from under it to the captain
stylus(46700 up 140 240)
foreach(at RANGE 46850 49350 300)  # the sword until he falls
  press(${at} 477 231)
endforeach()
stylus(51000 down 140 240)  # RIGHT: on along his road into the exit
stylus(53200 up 140 240)
string(APPEND script "at 35500 shot ${WORK}/PLACE/fight.png\n")
string(APPEND script "at 50500 shot ${WORK}/PLACE/defeated.png\n")
string(APPEND script "at 57000 quit\n")

# The captain's fall, the results after it, the hero's health as the run log
# last names it and whether he fell: sets fell, results, last and down in
# the caller.
function(fight_outcome lines)
  set(fell OFF)
  set(results OFF)
  set(last "")
  set(down OFF)
  foreach(line ${lines})
    if(line MATCHES "boss 0 18 0 .* 1$")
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
  set(fell ${fell} PARENT_SCOPE)
  set(results ${results} PARENT_SCOPE)
  set(last ${last} PARENT_SCOPE)
  set(down ${down} PARENT_SCOPE)
endfunction()

# Easy, as a player's hands play it: every input from the level's start on
# moved by up to 250 ms (tests/support/shaken_inputs.cmake). The save that
# puts Continue at the yard is written once; each seed plays in a folder of
# its own (its captures there) from a copy of it.
include(${SRC}/tests/support/shaken_inputs.cmake)
demo_game_with_save(easy_saved 0)
test_program_save(easy_saved KARVESSA_BOSS35_SAVE Boss35Road.WriteSave)
function(easy_play seed)
  set(folder easy_${seed})
  demo_game_with_save(${folder} 0)
  string(REPLACE "PLACE" "${folder}" placed "${script}")
  play_shaken_from(${folder} ${WORK}/easy_saved/data.sav "${placed}" ${seed} 24500 58000)
  set(won OFF PARENT_SCOPE)
  if(NOT result EQUAL 0)
    set(why "the run failed (${result})" PARENT_SCOPE)
    return()
  endif()
  fight_outcome("${lines}")
  if(down)
    set(why "the hero fell" PARENT_SCOPE)
  elseif(NOT fell)
    set(why "the captain stands (the hero's health ${last})" PARENT_SCOPE)
  elseif(NOT results)
    set(why "the captain fell, but no results followed" PARENT_SCOPE)
  else()
    set(won ON PARENT_SCOPE)
    set(why "the captain fell, the results followed, the hero's health ${last}" PARENT_SCOPE)
  endif()
endfunction()
shaken_plays(captains_yard easy_play)

# Normal, at the set times.
demo_game_with_save(normal 0)
test_program_save(normal KARVESSA_BOSS35_NORMAL_SAVE Boss35Road.WriteNormalSave)
string(REPLACE "PLACE" "normal" placed "${script}")
run(normal "${placed}" --until 58000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the normal run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
# The hero unhurt: his health is named once, as the level starts.
set(healths "")
foreach(line ${lines})
  if(line MATCHES " health ([0-9]+)$")
    list(APPEND healths ${CMAKE_MATCH_1})
  endif()
endforeach()
list(LENGTH healths named)
if(NOT named EQUAL 1)
  message(FATAL_ERROR "the hero was hurt on normal (${healths}):\n${lines}")
endif()
# The yard, the boss made at its record, in play with 120 health; his stone
# called over the hero's start, then his walk and his blow at the guard:
# missed and open; thrown to the far post (x 440).
expect_in_order("${lines}" "level 2 1 [01]$" "screen 1 CGameplayScreen$" "boss 0 1 120 200 0 0 0$" "boss 0 7 120 "
                "boss 0 8 120 " "boss 0 9 120 " "boss 0 11 120 " "boss 0 13 120 " "boss 0 12 120 440 0 0 0$")
# His stone there, called as the hero runs to him; three blows while he
# stands by it, reels and stands dazed; thrown to the other post (x -350).
expect_in_order("${lines}" "boss 0 12 120 440 0 0 0$" "boss 0 1 120 440 " "boss 0 2 120 440 " "boss 0 16 100 440 "
                "boss 0 10 100 " "boss 0 16 80 " "boss 0 16 60 " "boss 0 11 60 440 " "boss 0 12 60 -350 0 0 0$")
# There the hero comes to him: his blow at once, at the guard, missed and
# open; thrown to the far post again.
expect_in_order("${lines}" "boss 0 12 60 -350 0 0 0$" "boss 0 7 60 -350 " "boss 0 8 60 -350 " "boss 0 9 60 -350 "
                "boss 0 11 60 -350 " "boss 0 12 60 440 0 0 0$")
# His stone over the hero, who runs from under it and strikes him down: his
# fall and death, the profile's boss kills at 1 from the fall on; on into
# the exit, and the yard's results.
expect_in_order("${lines}" "boss 0 12 60 440 0 0 0$" "boss 0 1 60 440 " "boss 0 16 40 440 " "boss 0 16 20 440 "
                "boss 0 16 0 .* 0$" "boss 0 17 0 .* 1$" "boss 0 18 0 .* 1$" "screen 0 CResultsScreen$")
foreach(shot fight defeated)
  if(NOT EXISTS ${WORK}/normal/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png")
  endif()
endforeach()
