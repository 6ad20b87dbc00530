# The guard post (chapter 2, level 0), continued from a save there (the
# riding road comes to it from the riding level's results, as a player
# does), played as a player plays it, on shaken inputs: every input of the
# level's play moved early or late by a seeded draw of up to 250 ms. Its
# three guards are made with the level at their slots and woken as it
# starts. The hero runs in along his road and lets go: crossing the first
# trigger switches the post's zone on, and he stops a few steps short of
# the second. The guards run to the zone's stand points (one either side of
# his road, one on it), stand there (1) and taunt him (3); the first,
# seeing him come, cries the alarm (its sight event's script). He runs on
# at them: the second trigger switches the zone off and the guards, back
# with their patrols and alerted, are handed to the hunt (the third, where
# he meets the guard on his road, would set them on him too): they draw
# (58) and strike (60). He stands his ground and fights them with the sword
# button at a human rhythm, a few blows, then the guard held a moment (the
# shield button), then blows again, until the three have fallen (a guard's
# health takes three blows); then he runs on along his road through the
# gate into the post's back yard, past its folk and its creatures, and into
# the exit at its far end. A play is won when the three fell, he never fell
# and the results came. The run log names each guard as it is made (state
# 0) and each change of its AI state with its place; the captures show the
# guards at their points and the fight.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_guard_post(play)
file(COPY ${WORK}/play/data.sav DESTINATION ${WORK}/saved)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x in
# the guard post). The sword button is frame point (477, 231), the shield
# button (442, 292). Play begins as the loading prompt's tap lifts.
set(play_from 24100)
set(n "-?[0-9]+")

# One play of the post with the shake of SEED: sets won and why, and keeps
# its run log as run_SEED.log.
function(guard_post_play seed)
  set(script "")
  continue_saved_game()       # the title, Continue, the guard post's loading prompt: play
  stylus(25610 down 140 240)  # RIGHT: into the post, through the first trigger,
  stylus(27060 up 140 240)    # letting go a few steps on
  string(APPEND script "at 29610 shot ${WORK}/taunt_${seed}.png\n")
  stylus(30610 down 140 240)  # RIGHT: on at the guards, through the second trigger,
  stylus(31800 up 140 240)    # up to the guard on his road
  string(APPEND script "at 35610 shot ${WORK}/fight_${seed}.png\n")
  # Six rounds of six blows and the guard held a moment.
  set(t 32800)
  fight_rounds(6)
  # Then on along his road through the gate into the exit.
  fight_on_to_the_exit(play ${WORK}/saved/data.sav ${seed} ${play_from})
  set(won OFF)
  if(results AND felled_count EQUAL 3 AND lowest GREATER 0)
    set(won ON)
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${felled_count} guards fell, his health at least ${lowest}, results ${results}" PARENT_SCOPE)
  string(REPLACE ";" "\n" text "${lines}")
  file(WRITE ${WORK}/run_${seed}.log "${text}\n")
endfunction()

shaken_plays(guard_post guard_post_play)

# What held in every play, however the shake fell. The guard post loads with
# its guards and starts, the hero at his start; no guard ever struck him
# while he held his guard (an attack begins only on a hero who can take it).
# On his way from the fallen guards to the exit the back yard met him on his
# road: the thrower, set going as he stepped into the yard, ran up (6) from
# its place, and the prowler and the grabber woke at theirs (38 and 45, in
# the slots of the fallen guards) as he came on past the townsfolk.
set(taunted_all "")
foreach(seed ${shake_seeds})
  file(STRINGS ${WORK}/run_${seed}.log lines)
  expect_in_order("${lines}" "screen 0 CLoadingScreen$" "enemy [0-9]+ 0 600 300 0$" "enemy [0-9]+ 0 700 350 0$"
                  "enemy [0-9]+ 0 650 0 0$" "level 2 0 0$" "screen 1 CGameplayScreen$" "hero 0 -800 0 0$")
  expect_in_order("${lines}" " enemy [0-9]+ 6 1875 -1100 0$" " enemy [0-9]+ 38 2000 700 0$" "screen 0 CResultsScreen$")
  expect_in_order("${lines}" " enemy [0-9]+ 45 2400 800 0$" "screen 0 CResultsScreen$")
  set(guarding OFF)
  foreach(line ${lines})
    if(line MATCHES " hero 144 ")
      set(guarding ON)
    elseif(line MATCHES " hero [0-9]+ ")
      set(guarding OFF)
    elseif(guarding AND line MATCHES " enemy [012] 60 ")
      message(FATAL_ERROR "seed ${seed}: a guard began a blow on the guarding hero (${line}):\n${lines}")
    endif()
  endforeach()
  # Each guard, known by where it was made: it ran to its stand point, stood
  # there within 30 of it and taunted him, then was set on him: it drew.
  set(taunted 0)
  foreach(guard "600 300 300 250" "700 350 500 250" "650 0 400 0")
    separate_arguments(guard)
    list(GET guard 0 made_x)
    list(GET guard 1 made_y)
    list(GET guard 2 point_x)
    list(GET guard 3 point_y)
    set(id "")
    foreach(line ${lines})
      if(line MATCHES " enemy ([0-9]+) 0 ${made_x} ${made_y} 0$")
        set(id ${CMAKE_MATCH_1})
      endif()
    endforeach()
    set(at_point "")
    foreach(line ${lines})
      if(line MATCHES " enemy ${id} 3 (${n}) (${n}) 0$")
        math(EXPR d2 "(${CMAKE_MATCH_1} - ${point_x}) * (${CMAKE_MATCH_1} - ${point_x}) + (${CMAKE_MATCH_2} - ${point_y}) * (${CMAKE_MATCH_2} - ${point_y})")
        if(d2 LESS_EQUAL 900)
          set(at_point "${line}")
          break()
        endif()
      endif()
    endforeach()
    if(NOT at_point STREQUAL "")
      expect_in_order("${lines}" " enemy ${id} 6 " " enemy ${id} 1 " "${at_point}" " enemy ${id} 58 ")
      math(EXPR taunted "${taunted} + 1")
    endif()
  endforeach()
  if(taunted EQUAL 3)
    list(APPEND taunted_all ${seed})
  endif()
endforeach()
# Letting go where a player lets go, he stopped short of the second trigger
# in the plays of most seeds, and there the guards took their stands.
list(LENGTH taunted_all taunting)
list(LENGTH shake_seeds seeds)
math(EXPR most "(${seeds} + 1) / 2")
if(taunting LESS most)
  message(FATAL_ERROR "the guards took their stands in the plays of seeds ${taunted_all} only")
endif()
list(GET shake_seeds 0 first)
foreach(shot taunt fight)
  if(NOT EXISTS ${WORK}/${shot}_${first}.png)
    message(FATAL_ERROR "no capture ${shot}_${first}.png")
  endif()
endforeach()

# Each control held in turn at his start, from where a run back along his
# road once took him off the floor's end (tests/support/headless_run.cmake,
# hold_each_control): he holds one control for 8 s from just after play
# begins. Whatever he holds he stays on the floor and never falls: back
# along his road (left) he stops at the wall across its end, 4 m behind his
# start; on along it (right) he runs into the post, where its first trigger
# sends the guards to their stand points.
function(at_his_start)
endfunction()
function(start_goes_on control at lift)
  refuse_lines("${lines}" " health 0$|CRetryDialog$" "holding ${control} he fell")
  if(control STREQUAL "L")
    expect_hero_within("${lines}" 34000 -1180 -1100 "holding ${control}, back to the wall")
  elseif(control STREQUAL "R")
    expect_hero_within("${lines}" 34000 -250 900 "holding ${control}, into the post")
    expect_in_order("${lines}" " enemy [0-9]+ 6 600 300 0$")
  else()
    expect_hero_within("${lines}" 34000 -1180 900 "holding ${control}")
  endif()
endfunction()
hold_each_control(held ${WORK}/saved/data.sav at_his_start 25000 8000 34000 start_goes_on)
