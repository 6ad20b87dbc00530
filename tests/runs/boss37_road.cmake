# The second riding level (chapter 3, level 1): the riding boss waits 800
# ahead of the rider; the track brings it in and, 700 from him, it stops
# him (and the track) as he rides in. The rider, steered with the mouse on
# the touch pad, weaves left and right as its loading text teaches, each
# side held for an irregular 0.4 to 1.2 s, while his homing orbs strike it
# (the orb's hit sound, 11); its thrown bombs land where he was, and it
# falls about a minute into the fight; the run log's kills line shows its
# kill reaching the profile, once. The track then moves on under him again
# and brings the level's exit, 39 m ahead of him, to him; its results lead
# on to the duelling ground (chapter 4, level 0), which he leaves for the
# main menu. The play is shaken (every input of the level moved by up to
# 250 ms) and played for each seed. The captures show the boss over the
# track during the fight and gone after it, and the track drawn under him
# (no black view) as he runs on after its fall. Left alone where he starts, he
# takes every bomb thrown at him and its beam (his hurt sound, 22), and
# falls before it does.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)

play_left_alone(KARVESSA_BOSS37_SAVE Boss37Road.WriteSave 85000)
expect_in_order("${idle_lines}" "level 3 1 0$" "screen 1 CGameplayScreen$" " sound 22$" "rider 7 0 0 300$"
                "screen 11 CRetryDialog$")
refuse_lines("${idle_lines}" " kills 1$|CResultsScreen$" "the boss fell to a rider who never steered")

# The pad's centre is frame point (80, 240): right of it RIGHT (140, 240),
# left of it LEFT (20, 240); lifting the finger lets go. The pause key is
# the top-right corner, the pause menu's fifth row its main-menu item, the
# dialog's Yes button at y 163..212.
#
# One play of the fight for SEED: from 24.4 s he weaves, the finger sliding
# from one side of the pad to the other, each side held for a draw of 400 to
# 1200 ms (the first side drawn too), until 104 s; the boss falls between
# about 80 and 95 s, the exit comes some 2.3 s later and the results 2.3 s
# after that, so that the last of his weaving slides over the results, which
# wait for a tap. He then taps through the results, on to the duelling
# ground and from its pause menu back to the main menu. The first seed's
# play (and each next one until a play is won) also captures the fight and,
# every 250 ms from 76 s, the track.
set(weave_end 104000)
function(boss37_weave seed)
  demo_game_with_save(play 0)
  # The save puts Continue at the boss's level (his kill moves it on).
  test_program_save(play KARVESSA_BOSS37_SAVE Boss37Road.WriteSave)
  set(script "")
  continue_saved_game()
  get_property(captured GLOBAL PROPERTY boss37_captured)
  if(NOT captured)
    string(APPEND script "at 33000 shot ${WORK}/fight.png\n")
    foreach(at RANGE 76000 ${weave_end} 250)
      string(APPEND script "at ${at} shot ${WORK}/track_${at}.png\n")
    endforeach()
  endif()
  math(EXPR state "${seed} * 7919 + 17")
  shake_draw(draw state)
  math(EXPR side "${draw} % 2")
  set(t 24400)
  set(verb down)
  while(t LESS weave_end)
    if(side EQUAL 0)
      stylus(${t} ${verb} 140 240)
    else()
      stylus(${t} ${verb} 20 240)
    endif()
    set(verb move)
    shake_draw(high state)
    shake_draw(low state)
    math(EXPR t "${t} + 400 + (${high} * 501 + ${low}) % 801")
    math(EXPR side "1 - ${side}")
  endwhile()
  stylus(${t} up 80 240)
  # The results: a first tap completes their reveal, the second goes on to
  # the duelling ground, which loads (a tap starts it).
  math(EXPR t "${t} + 1500")
  tap(${t} 270 240)
  math(EXPR t "${t} + 1800")
  tap(${t} 270 240)
  math(EXPR t "${t} + 4000")
  tap(${t} 270 240)
  math(EXPR t "${t} + 2000")
  tap(${t} 520 35)  # pause
  math(EXPR t "${t} + 1800")
  tap(${t} 270 221)  # the main menu
  math(EXPR t "${t} + 1400")
  tap(${t} 270 188)  # Yes
  math(EXPR t "${t} + 3000")
  string(APPEND script "at ${t} quit\n")
  math(EXPR until "${t} + 2000")
  shaken_script(script "${script}" ${seed} 24066)
  run(play "${script}" --until ${until})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
  endif()
  foreach(line ${lines})
    if(line MATCHES " level [0-9]+ [0-9]+ -")
      message(FATAL_ERROR "a stage of the set-up failed:\n${lines}")
    endif()
  endforeach()
  # "boss INDEX STATE HEALTH X Y Z KILLS": the track brings it from 800
  # ahead to 700 on the first frame, where it stops him; it stays there
  # while it stands, and he holds his own place on his start's line.
  expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 3 1 0$" "screen 1 CGameplayScreen$"
                  "boss 0 0 750 0 700 0 0$" " sound 11$")
  foreach(line ${lines})
    if(line MATCHES " boss 0 [0-9]+ [1-9][0-9]* -?[0-9]+ (-?[0-9]+) " AND NOT CMAKE_MATCH_1 EQUAL 700)
      message(FATAL_ERROR "the boss left the place where it stopped him:\n${lines}")
    endif()
  endforeach()
  refuse_lines("${lines}" " rider -?[0-9]+ -?[0-9]+ -?[1-9][0-9]* -?[0-9]+$" "the rider left his start's line")
  # One kill: the fallen boss stays out of play.
  refuse_lines("${lines}" " kills [02-9]" "the boss was counted again")
  set(health 800)
  set(fell "")
  set(killed "")
  foreach(line ${lines})
    if(line MATCHES " boss 0 [0-9]+ (-?[0-9]+) ")
      set(health ${CMAKE_MATCH_1})
    elseif(line MATCHES "^([0-9]+) (rider 7 |screen 11 CRetryDialog$)")
      set(fell ${CMAKE_MATCH_1})
      break()
    elseif(line MATCHES "^([0-9]+) kills 1$")
      set(killed ${CMAKE_MATCH_1})
      break()
    endif()
  endforeach()
  set(won OFF PARENT_SCOPE)
  if(NOT fell STREQUAL "")
    set(why "the rider fell at ${fell} ms, the boss at ${health} health" PARENT_SCOPE)
    return()
  elseif(killed STREQUAL "")
    set(why "the boss still stood at ${health} health" PARENT_SCOPE)
    return()
  endif()
  # The level's end and the way on, in order.
  set(expected "kills 1$" "screen 0 CResultsScreen$" "unload 3 1$" "level 4 0 0$" "screen 1 CGameplayScreen$"
               "screen 11 CBackToMenuDialog$" "screen 2 CMainMenu$" "exit 0$")
  set(at 0)
  foreach(pattern ${expected})
    set(found OFF)
    list(LENGTH lines count)
    while(at LESS count)
      list(GET lines ${at} line)
      math(EXPR at "${at} + 1")
      if(line MATCHES "${pattern}")
        set(found ON)
        break()
      endif()
    endwhile()
    if(NOT found)
      message(FATAL_ERROR "the boss fell at ${killed} ms, but \"${pattern}\" did not follow:\n${lines}")
    endif()
  endforeach()
  if(NOT captured)
    set_property(GLOBAL PROPERTY boss37_captured ON)
    # The capture of the track some 0.5 to 0.75 s after the kill, before
    # the exit comes.
    math(EXPR after "(${killed} + 500 + 249) / 250 * 250")
    if(NOT EXISTS ${WORK}/track_${after}.png)
      message(FATAL_ERROR "the boss fell at ${killed} ms, past the captures")
    endif()
    file(COPY_FILE ${WORK}/track_${after}.png ${WORK}/after.png)
    # The captures from then until 3 s after the kill, as the track runs on
    # under him towards the exit (it comes some 2.4 s after the kill, the
    # closing bars about a second later).
    math(EXPR last "${killed} + 3000")
    foreach(at RANGE ${after} ${last} 250)
      if(EXISTS ${WORK}/track_${at}.png)
        file(COPY_FILE ${WORK}/track_${at}.png ${WORK}/ridden_${at}.png)
      endif()
    endforeach()
  endif()
  set(won ON PARENT_SCOPE)
  set(why "the boss fell at ${killed} ms" PARENT_SCOPE)
endfunction()
shaken_plays(boss37_road boss37_weave)

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_BOSS37_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=Boss37RoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
