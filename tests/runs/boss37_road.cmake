# The second riding level (chapter 3, level 1): the riding boss waits 5.5 m
# ahead of the rider; the track brings it in and, 4.5 m from him, it stops
# him (and the track) as he rides in. The rider, steered with the mouse on
# the touch pad, weaves left and right as its loading text teaches, at a
# steady pace (each side held the same time), while his homing orbs strike
# it (the orb's hit sound, 11); its thrown bombs reach him 0.56 s after the
# throw, at the place he was, and it falls within about two minutes; the
# run log's kills line shows its kill reaching the profile, once. The track
# then moves on under him again and brings the level's exit, 41 m ahead of
# him, to him; its results lead on to the duelling ground (chapter 4, level
# 0), which he leaves for the main menu. Paces of 0.4, 0.5, 0.6, 0.8, 1.0
# and 1.2 s a side (0.5 s, a second a round, once brought him back under
# every bomb as it landed) are each played for each seed, from a start of
# the weave that the seed draws (which side first, how far into it), and
# the play is shaken (every input of the level moved by up to 250 ms); a
# seed is won only where the level's results show, the rider alive. The captures show the boss over the track
# during the fight and gone after it. Left alone where he starts, he takes
# every bomb thrown at him and its beam (his hurt sound, 22), and falls
# before it does.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)

play_left_alone(KARVESSA_BOSS37_SAVE Boss37Road.WriteSave 95000)
expect_in_order("${idle_lines}" "level 3 1 0$" "screen 1 CGameplayScreen$" " sound 22$" "rider 7 0 -225 300$"
                "screen 11 CRetryDialog$")
refuse_lines("${idle_lines}" " kills 1$|CResultsScreen$" "the boss fell to a rider who never steered")

# The pad's centre is frame point (80, 240): right of it RIGHT (140, 240),
# left of it LEFT (20, 240); lifting the finger lets go. The pause key is
# the top-right corner, the pause menu's fifth row its main-menu item, the
# dialog's Yes button at y 163..212.
#
# One play of the fight at `pace` (ms a side) for SEED: from 24.4 s he
# weaves, the finger put on one side of the pad and slid from one side to
# the other every `pace` ms, the first side and how much of it is already
# held drawn from the seed, until 150 s; the boss falls by about 125 s at
# the slowest pace, the exit comes some 2.3 s later and the results 2.5 s
# after that, so that the last of his weaving slides over the results,
# which wait for a tap. He then taps through the results, on to the
# duelling ground and from its pause menu back to the main menu. The
# captures (the first pace's first seed) are taken by a second play of the
# same inputs: the fight at 33 s and the track 0.6 s after the kill.
set(boss37_paces 400 500 600 800 1000 1200)
set(weave_end 150000)
list(GET shake_seeds 0 first_seed)
list(GET boss37_paces 0 first_pace)
# The save puts Continue at the boss's level (his kill moves it on): every
# play starts from a copy of it.
demo_game_with_save(play 0)
test_program_save(play KARVESSA_BOSS37_SAVE Boss37Road.WriteSave)
file(COPY_FILE ${WORK}/play/data.sav ${WORK}/boss37.sav)
function(boss37_weave seed)
  set(script "")
  continue_saved_game()
  math(EXPR state "${seed} * 7919 + ${pace}")
  shake_draw(high state)
  shake_draw(low state)
  math(EXPR into "(${high} * 501 + ${low}) % (2 * ${pace})")
  if(into LESS pace)
    set(side 0)
  else()
    set(side 1)
    math(EXPR into "${into} - ${pace}")
  endif()
  set(t 24400)
  set(verb down)
  math(EXPR next "${t} + ${pace} - ${into}")
  while(t LESS weave_end)
    if(side EQUAL 0)
      stylus(${t} ${verb} 140 240)
    else()
      stylus(${t} ${verb} 20 240)
    endif()
    set(verb move)
    set(t ${next})
    math(EXPR next "${t} + ${pace}")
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
  menu_tap(${t} pause 5)  # the main menu
  math(EXPR t "${t} + 1400")
  menu_tap(${t} dialog 1)  # Yes
  math(EXPR t "${t} + 3000")
  string(APPEND script "at ${t} quit\n")
  math(EXPR until "${t} + 2000")
  play_shaken_from(play ${WORK}/boss37.sav "${script}" ${seed} 24066 ${until})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
  endif()
  foreach(line ${lines})
    if(line MATCHES " level [0-9]+ [0-9]+ -")
      message(FATAL_ERROR "a stage of the set-up failed:\n${lines}")
    endif()
  endforeach()
  # "boss INDEX STATE HEALTH X Y Z KILLS": the track brings it from 5.5 m
  # ahead to 4.5 m on the first frame, where it stops him; it stays there
  # while it stands, and he holds his own place on his start's line.
  expect_in_order("${lines}" "screen 0 CLoadingScreen$" "level 3 1 0$" "screen 1 CGameplayScreen$"
                  "boss 0 0 1300 0 225 40 0$" " sound 11$")
  foreach(line ${lines})
    if(line MATCHES " boss 0 [0-9]+ [1-9][0-9]* -?[0-9]+ (-?[0-9]+) " AND NOT CMAKE_MATCH_1 EQUAL 225)
      message(FATAL_ERROR "the boss left the place where it stopped him:\n${lines}")
    endif()
    if(line MATCHES " rider -?[0-9]+ -?[0-9]+ (-?[0-9]+) -?[0-9]+$" AND NOT CMAKE_MATCH_1 EQUAL -225)
      message(FATAL_ERROR "the rider left his start's line:\n${lines}")
    endif()
  endforeach()
  # One kill: the fallen boss stays out of play.
  refuse_lines("${lines}" " kills [02-9]" "the boss was counted again")
  set(health 1300)
  set(fell "")
  set(killed "")
  set(results "")
  set(last 0)
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) ")
      set(last ${CMAKE_MATCH_1})
    endif()
    if(line MATCHES " boss 0 [0-9]+ (-?[0-9]+) ")
      set(health ${CMAKE_MATCH_1})
    elseif(line MATCHES "^([0-9]+) (rider 7 |screen 11 CRetryDialog$)")
      set(fell ${CMAKE_MATCH_1})
      break()
    elseif(line MATCHES "^([0-9]+) kills 1$")
      set(killed ${CMAKE_MATCH_1})
    elseif(killed AND line MATCHES "^([0-9]+) screen 0 CResultsScreen$")
      set(results ${CMAKE_MATCH_1})
      break()
    endif()
  endforeach()
  set(won OFF PARENT_SCOPE)
  if(NOT fell STREQUAL "")
    if(killed STREQUAL "")
      set(why "the rider fell at ${fell} ms, the boss at ${health} health" PARENT_SCOPE)
    else()
      set(why "the boss fell at ${killed} ms, the rider at ${fell} ms, before the results" PARENT_SCOPE)
    endif()
    return()
  elseif(killed STREQUAL "")
    set(why "at ${last} ms the boss still stood at ${health} health" PARENT_SCOPE)
    return()
  elseif(results STREQUAL "")
    set(why "the boss fell at ${killed} ms, but by ${last} ms no results showed" PARENT_SCOPE)
    return()
  elseif(results GREATER weave_end)
    message(FATAL_ERROR "the results came at ${results} ms, after his weave ended (${weave_end} ms):\n${lines}")
  endif()
  # The way on from the results, in order.
  set(expected "screen 0 CResultsScreen$" "unload 3 1$" "level 4 0 0$" "screen 1 CGameplayScreen$"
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
      message(FATAL_ERROR "the results came at ${results} ms, but \"${pattern}\" did not follow:\n${lines}")
    endif()
  endforeach()
  if(seed EQUAL first_seed AND pace EQUAL first_pace)
    # The same inputs again with the captures: the fight, the track some
    # 0.6 s after the kill, and the track every quarter second from then
    # until 3 s after the kill, as it runs on under him towards the exit.
    # (Shots keep their times and take no draw of the shake.)
    math(EXPR after "${killed} + 600")
    string(APPEND script "at 33000 shot ${WORK}/fight.png\nat ${after} shot ${WORK}/after.png\n")
    math(EXPR last "${killed} + 3000")
    foreach(at RANGE ${after} ${last} 250)
      string(APPEND script "at ${at} shot ${WORK}/ridden_${at}.png\n")
    endforeach()
    play_shaken_from(play ${WORK}/boss37.sav "${script}" ${seed} 24066 ${until})
    if(NOT result EQUAL 0 OR NOT lines MATCHES "(^|;)${killed} kills 1;")
      message(FATAL_ERROR "the play with the captures went otherwise:\n${err}\n${lines}")
    endif()
  endif()
  set(won ON PARENT_SCOPE)
  set(why "the boss fell at ${killed} ms, the results showed at ${results} ms" PARENT_SCOPE)
endfunction()
foreach(pace ${boss37_paces})
  shaken_plays(boss37_road_${pace}ms boss37_weave)
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_BOSS37_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=Boss37RoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
