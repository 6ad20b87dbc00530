# The armed boss (record type 29) fought on its ground (chapter 4, level 1)
# to its defeat by a player's hands on the easy difficulty, from a save that
# puts Continue there: every input from the level's start on is moved by up
# to 250 ms, each seed its own shake (tests/support/shaken_inputs.cmake).
# The start script brings it into play, armed, 10 m along the hero's road,
# with the demo's 60 health. It walks and runs up to him (3, 4), stands
# before him a while and then winds up its strike (6): it rears back, and
# from 0.8 s on to the wind-up's end (1.6 s) he takes hold of it (UP on the
# pad, as the loading text teaches): it is grabbed (19), loses 30 and its
# second weapon and gets up (22); it stands, winds up again, and his second
# hold fells it (15), counted once in the profile's boss kills. The ground's
# exit, shut until then, takes him to the results as he runs along his road
# to its far end. The run log names the boss at each change of its state or
# health: "boss INDEX STATE HEALTH X Y Z KILLS". The captures show the
# ground as play starts, the first grab and the results.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x, the
# hero's road, towards the boss), above it UP.
# A player's play: he stands his ground as it comes and, each time it has
# reared back a while in its wind-up before him, takes hold of it (UP): its
# wind-up begins at 28.1 s and opens to his hold from 28.9 s to 29.7 s, the
# second at 31.7 s, open from 32.5 s to 33.3 s, so that each shaken press
# falls in it. Then along his road into the opened exit.
set(script "")
continue_saved_game()
stylus(29300 down 80 170)  # UP, it reared back: he takes hold of it and strips it
stylus(29450 up 80 170)
stylus(32900 down 80 170)  # UP, it reared back again: the second hold fells it
stylus(33050 up 80 170)
stylus(35000 down 140 240)  # RIGHT: along his road into the opened exit
stylus(42000 up 140 240)
string(APPEND script "at 26000 shot ${WORK}/start.png\n")
string(APPEND script "at 29700 shot ${WORK}/grab.png\n")
string(APPEND script "at 44500 shot ${WORK}/results.png\n")
string(APPEND script "at 45000 quit\n")

# Shaken: each seed's play moves every input from the level's start on by up
# to 250 ms (tests/support/shaken_inputs.cmake). Won when the boss has
# fallen, counted once, and the results follow, the hero standing, the
# play's log showing it step by step: the two grabs, the fall counted once,
# the results.
include(${SRC}/tests/support/shaken_inputs.cmake)
# The save that puts Continue at the ground is written once; each seed
# plays in a folder of its own (its captures there) from a copy of it.
demo_game_with_save(saved 0)
test_program_save(saved KARVESSA_BOSS29_SAVE Boss29Road.WriteSave)
function(armed_play seed)
  set(folder play_${seed})
  demo_game_with_save(${folder} 0)
  string(REPLACE "${WORK}/" "${WORK}/${folder}/" placed "${script}")
  play_shaken_from(${folder} ${WORK}/saved/data.sav "${placed}" ${seed} 24500 46000)
  set(won OFF PARENT_SCOPE)
  if(NOT result EQUAL 0)
    set(why "the run failed (${result})" PARENT_SCOPE)
    return()
  endif()
  set(healths "")
  set(fell OFF)
  set(results OFF)
  foreach(line ${lines})
    if(line MATCHES " health ([0-9]+)$")
      list(APPEND healths ${CMAKE_MATCH_1})
    elseif(line MATCHES "boss 0 15 0 ")
      set(fell ON)
    elseif(line MATCHES "screen 0 CResultsScreen$")
      set(results ON)
    endif()
  endforeach()
  list(GET healths -1 last)
  first_out_of_order(missing "${lines}" "level 4 1 0$" "screen 1 CGameplayScreen$" "boss 0 3 60 200 0 0 0$" "boss 0 6 60 "
                     "hero 89 " "boss 0 19 60 " "boss 0 22 30 " "boss 0 6 30 " "hero 89 " "boss 0 19 30 "
                     " kills 1$" "boss 0 15 0 .* 1$" "screen 0 CResultsScreen$")
  if(last EQUAL 0)
    set(why "the hero fell (${healths})" PARENT_SCOPE)
  elseif(NOT fell)
    set(why "the boss stands (the hero's health ${healths})" PARENT_SCOPE)
  elseif(NOT results)
    set(why "no results after its fall" PARENT_SCOPE)
  elseif(NOT missing STREQUAL "")
    set(why "the boss fell, but no \"${missing}\" in its place" PARENT_SCOPE)
  else()
    set(won ON PARENT_SCOPE)
    set(why "the boss fell, the hero's health ${last}" PARENT_SCOPE)
  endif()
endfunction()
shaken_plays(armed_boss armed_play)


# Every play: no stage of the set-up failed, the boss never counted twice;
# and its captures.
foreach(seed ${shake_seeds})
  file(STRINGS ${WORK}/play_${seed}/run.log lines)
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "seed ${seed}: a stage of the set-up failed")
  refuse_lines("${lines}" " kills [02-9]" "seed ${seed}: the boss was counted again")
  foreach(shot start grab results)
    if(NOT EXISTS ${WORK}/play_${seed}/${shot}.png)
      message(FATAL_ERROR "seed ${seed}: no capture ${shot}.png")
    endif()
  endforeach()
endforeach()

# Each control held in turn with his back to the boss, 4 m from the end of
# the ground behind his start, where a leap once took him off its edge
# (tests/support/headless_run.cmake, hold_each_control): a touch of LEFT
# turns him about as the boss comes, and then he holds one control for 8 s.
# Whatever he holds he stays on the ground: a run or a leap towards its end
# (left, up, the jump) ends against the wall across it; the boss goes on
# coming at him, and he is never killed by a fall.
function(back_to_the_boss)
  press(25500 20 240)
  set(script "${script}" PARENT_SCOPE)
endfunction()
function(ground_goes_on control at lift)
  refuse_lines("${lines}" " health 0$|CRetryDialog$" "holding ${control} he fell")
  expect_hero_within("${lines}" 36000 -1180 1180 "holding ${control}")
  first_line_after(boss "${lines}" " boss 0 " ${lift})
  if(boss STREQUAL "")
    message(FATAL_ERROR "holding ${control} the boss stood still:\n${lines}")
  endif()
endfunction()
hold_each_control(held ${WORK}/saved/data.sav back_to_the_boss 26000 8000 36000 ground_goes_on)
