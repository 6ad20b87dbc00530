# Blind plays: scripts that never look at the screen, played against a
# fight to show that no beat wins it. A fight a player must read falls only
# to presses that answer what he sees; a hand that presses on a steady beat,
# or holds one control, or sways to and fro, must lose nearly always.
#
# Each play starts from the level's save (Continue, the loading prompt's
# tap at 24 s) and is shaken as the runs shake their inputs
# (shaken_inputs.cmake, shaken_script), every press a hand's (a tap at
# least 150 ms down and 150 ms off the glass). The plays, on the build's own
# controls (fight_control):
# - nothing pressed; the shield held the whole fight;
# - the sword tapped on a beat of 300 (the quickest a hand taps: 150 ms
#   down, 150 ms off), 400, 700, 1000 and 1500 ms;
# - up on the pad tapped on the same beats;
# - the sword tapped, then the shield held half a second, each press on a
#   beat of 700, 1000 and 1500 ms (a shorter beat leaves no time to lift
#   the shield before the sword);
# - each of these standing where he starts, and after a walk toward where
#   the foe starts (the pad's right arm, 2 s or the fight's own length:
#   every fight's foe stands along +x from the hero's start);
# - sways: right 1.7 s, six sword taps 400 ms apart, left 1.7 s, six taps,
#   again and again;
# - each of the above once with the beat kept up to the fight's end, and
#   once stopped 60 s after the first press for a run on toward the level's
#   exit (the pad's right arm held 9 s: every fight's exit, or the far end
#   of its road, lies along +x).
# A play is won only as the fight's own win check says (fight_by_sight_won,
# headless_run.cmake: the foe's fall, the level's results after it, the
# hero never fallen). Each play may win at most one seed in ten
# (blind_plays).
#
# The seeds come from KARVESSA_SHAKE_SEEDS, as the shaken runs' do (`make
# shake SEEDS=...`), every play on every build and difficulty with each
# seed. Without it (`make test`) half the plays run once each, with one
# seed, against one of the five fights, on one build and difficulty, dealt
# so that every build and difficulty meets every fight (blind_battery): a
# play costs a second or a second and a half of processor time, so these 31
# plays cost about three quarters of a minute, where every play against
# every fight would cost seven, which `make test` cannot spare. For
# a fight's own work three more variables narrow the battery:
# KARVESSA_BEATS_BUILDS (programs, such as "Karvessa" or
# "_Karvessa,TKarvessa"), KARVESSA_BEATS_DIFFICULTIES ("Easy", "Normal" or
# both) and KARVESSA_BEATS_PLAYS (a regular expression over the plays'
# names, such as "^sword-400").

cmake_policy(PUSH)
cmake_policy(SET CMP0054 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/shaken_inputs.cmake)
set(blind_beats_dir ${CMAKE_CURRENT_LIST_DIR})

# The beats (ms) of the taps, and those of the sword and shield in turn.
set(blind_beats 300 400 700 1000 1500)
set(blind_guard_beats 700 1000 1500)
# The first press, once the loading prompt's tap (24 s) has lifted and the
# finger has been off the glass a hand's while; the shake moves every press
# from just after that tap on.
set(blind_first_press 24300)
set(blind_shake_from 24200)
set(blind_walk_ms 2000)
# The run on toward the exit: from 60 s after the first press, 9 s long.
set(blind_exit_after 60000)
set(blind_exit_ms 9000)
set(blind_sway_ms 1700)
set(blind_sway_taps 6)
set(blind_sway_tap_beat 400)
set(blind_guard_hold 500)

# The names of the battery's plays, in `out`: KIND[-BEAT][-walk][-exit],
# KIND nothing, shield, sword, up, guard (the sword and shield in turn) or
# sway.
function(blind_play_names out)
  set(kinds nothing shield)
  foreach(beat ${blind_beats})
    list(APPEND kinds sword-${beat} up-${beat})
  endforeach()
  foreach(beat ${blind_guard_beats})
    list(APPEND kinds guard-${beat})
  endforeach()
  set(names "")
  foreach(kind ${kinds})
    list(APPEND names ${kind} ${kind}-walk)
  endforeach()
  list(APPEND names sway)
  set(all "")
  foreach(name ${names})
    list(APPEND all ${name} ${name}-exit)
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Appends to the caller's script a tap, a press or a lift of the fighting
# control WHAT (R, L, U, A, G: fight_control) of the program's build, whose
# window point blind_script has put in `blind_point_WHAT`.
function(blind_touch at verb what)
  string(APPEND script "at ${at} ${verb} ${blind_point_${what}}\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script the control WHAT held from AT for HOLD ms.
function(blind_hold at hold what)
  math(EXPR lift "${at} + ${hold}")
  blind_touch(${at} down ${what})
  blind_touch(${lift} up ${what})
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The script of the play NAME (blind_play_names) in the program's build, in
# `out`: the taps that continue the saved game, the play's presses and the
# window closed at END ms. Its beat keeps on until a second before END, or,
# for a play with the run on toward the exit, until 60 s after its first
# press.
function(blind_script out name end)
  foreach(what R L U A G)
    fight_control(frame ${what})
    build_window_point(blind_point_${what} ${program} ${frame})
  endforeach()
  set(script "")
  build_continue_saved_game(No)
  string(REPLACE "-" ";" words "${name}")
  list(GET words 0 kind)
  set(beat 0)
  if(kind MATCHES "^(sword|up|guard)$")
    list(GET words 1 beat)
  endif()
  set(t ${blind_first_press})
  if(name MATCHES "-walk")
    blind_hold(${t} ${blind_walk_ms} R)
    math(EXPR t "${t} + ${blind_walk_ms} + 300")
  endif()
  if(name MATCHES "-exit$")
    math(EXPR stop "${blind_first_press} + ${blind_exit_after}")
  else()
    math(EXPR stop "${end} - 1000")
  endif()
  if(kind STREQUAL "shield")
    math(EXPR hold "${stop} - ${t}")
    blind_hold(${t} ${hold} G)
  elseif(kind STREQUAL "sword" OR kind STREQUAL "up")
    set(what A)
    if(kind STREQUAL "up")
      set(what U)
    endif()
    math(EXPR last "${stop} - 150")
    foreach(at RANGE ${t} ${last} ${beat})
      blind_touch(${at} tap ${what})
    endforeach()
  elseif(kind STREQUAL "guard")
    # The sword on a beat, the shield held on the next, and again.
    math(EXPR round "2 * ${beat}")
    math(EXPR last "${stop} - ${beat} - ${blind_guard_hold}")
    foreach(at RANGE ${t} ${last} ${round})
      blind_touch(${at} tap A)
      math(EXPR shield "${at} + ${beat}")
      blind_hold(${shield} ${blind_guard_hold} G)
    endforeach()
  elseif(kind STREQUAL "sway")
    set(arm R)
    # A sway and its taps, whole, before the stop.
    math(EXPR latest "${stop} - ${blind_sway_ms} - 300 - ${blind_sway_taps} * ${blind_sway_tap_beat}")
    while(NOT t GREATER latest)
      blind_hold(${t} ${blind_sway_ms} ${arm})
      math(EXPR at "${t} + ${blind_sway_ms} + 300")
      foreach(i RANGE 1 ${blind_sway_taps})
        blind_touch(${at} tap A)
        math(EXPR at "${at} + ${blind_sway_tap_beat}")
      endforeach()
      set(t ${at})
      if(arm STREQUAL "R")
        set(arm L)
      else()
        set(arm R)
      endif()
    endwhile()
  endif()
  if(name MATCHES "-exit$")
    math(EXPR at "${stop} + 300")
    blind_hold(${at} ${blind_exit_ms} R)
  endif()
  string(APPEND script "at ${end} quit\n")
  script_in_time_order(script "${script}")
  set(${out} "${script}" PARENT_SCOPE)
endfunction()

# Plays a level once for each seed of SEEDS (further arguments; those of
# `shake_seeds` without them), as shaken_plays does: PLAY is the name of a
# function of the run's taking (seed), which builds and runs that seed's play
# and sets `won` (ON or OFF) and `why` in its caller's scope. Every play's
# run logs must show the game got inputs within a hand's limits. Of n seeds
# at most floor(n / 10) may be won (none of one to nine): one won more often
# stops the run, or, where the caller sets `blind_defer`, is counted in the
# global property blind_too_often for blind_plays_judged to name at the end.
# Every play's outcome is written to ${WORK}/shake.txt.
function(blind_plays name play)
  set(seeds ${shake_seeds})
  if(ARGC GREATER 2)
    set(seeds ${ARGN})
  endif()
  play_seeds("${name}" ${play} OFF ${seeds})
  math(EXPR allowed "${count} / 10")
  if(wins GREATER allowed)
    set(verdict "${name} was won with ${wins} of ${count} seeds, more than ${allowed}")
    if(blind_defer)
      set_property(GLOBAL APPEND PROPERTY blind_too_often "${verdict}")
    else()
      message(FATAL_ERROR "${verdict}:\n${report}")
    endif()
  endif()
endfunction()

# Stops the run when a deferred blind_plays found a play won too often,
# naming every one.
function(blind_plays_judged)
  get_property(too_often GLOBAL PROPERTY blind_too_often)
  if(NOT "${too_often}" STREQUAL "")
    list(LENGTH too_often count)
    string(REPLACE ";" "\n" too_often "${too_often}")
    message(FATAL_ERROR "${count} blind plays won too often:\n${too_often}")
  endif()
endfunction()

# One seed's play of the battery (blind_battery sets what it plays): the
# play's script shaken by SEED in the build's folder, from the difficulty's
# save; judged by the fight's own win check.
function(blind_beat_play seed)
  play_shaken_from(${blind_folder} ${blind_start} "${blind_script_text}" ${seed} ${blind_shake_from}
                   ${blind_until})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${blind_start} ${blind_play} seed ${seed}: the run failed (${result}):\n${err}")
  endif()
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  # A play that never came to the fight proves nothing.
  expect_in_order("${lines}" "${blind_level}" "screen 1 CGameplayScreen$")
  fight_by_sight_won("${lines}" ${blind_foe} "${blind_fall}" "${blind_counted}")
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()

# The battery of blind plays against one fight, in every build and on Easy
# and Normal, its arguments given by name: FIGHT names it in the outcome
# lines; SAVE (KARVESSA_BOSS35 ...) and SUITE (Boss35Road ...) name the test
# programs' saves at its level (SUITE.WriteSave writes the path in
# ${SAVE}_SAVE, SUITE.WriteNormalSave the one in ${SAVE}_NORMAL_SAVE); LEVEL
# is the run log's line of the level; FOE, FALL and COUNTED are
# fight_by_sight_won's; END the moment (ms) the window closes; WALK the
# walk's length (ms) that brings the hero toward where the foe starts (2 s
# unless given); SPREAD (0 to 4, each fight its own) picks the fight's tenth
# of the plays in `make test`. Each build gets a folder of its own, copied
# once, and each difficulty a save of its own, which each play puts back.
function(blind_battery)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "FIGHT;SAVE;SUITE;LEVEL;FOE;FALL;COUNTED;END;SPREAD;WALK" "")
  set(fight "${arg_FIGHT}")
  set(end ${arg_END})
  set(spread ${arg_SPREAD})
  if(DEFINED arg_WALK)
    set(blind_walk_ms ${arg_WALK})
  endif()
  set(builds Karvessa _Karvessa TKarvessa)
  if(DEFINED ENV{KARVESSA_BEATS_BUILDS})
    string(REPLACE "," ";" builds "$ENV{KARVESSA_BEATS_BUILDS}")
  endif()
  set(difficulties Easy Normal)
  if(DEFINED ENV{KARVESSA_BEATS_DIFFICULTIES})
    string(REPLACE "," ";" difficulties "$ENV{KARVESSA_BEATS_DIFFICULTIES}")
  endif()
  blind_play_names(plays)
  if(DEFINED ENV{KARVESSA_BEATS_PLAYS})
    list(FILTER plays INCLUDE REGEX "$ENV{KARVESSA_BEATS_PLAYS}")
  endif()
  set(blind_level "${arg_LEVEL}")
  set(blind_foe ${arg_FOE})
  set(blind_fall "${arg_FALL}")
  set(blind_counted "${arg_COUNTED}")
  math(EXPR blind_until "${end} + 1000")
  set(blind_defer ON)
  set(run_quiet ON)
  set_property(GLOBAL PROPERTY blind_too_often "")
  set(everything OFF)
  if(DEFINED ENV{KARVESSA_SHAKE_SEEDS})
    set(everything ON)
  endif()
  set(combo 0)
  foreach(build ${builds})
    # The build's controls and points (headless_run.cmake reads `program`).
    set(program ${build})
    include(${blind_beats_dir}/headless_run.cmake)
    set(blind_folder ${build})
    demo_game_with_save(${blind_folder} 0)
    foreach(difficulty ${difficulties})
      if(difficulty STREQUAL "Easy")
        test_program_save(${blind_folder} ${arg_SAVE}_SAVE ${arg_SUITE}.WriteSave)
      else()
        test_program_save(${blind_folder} ${arg_SAVE}_NORMAL_SAVE ${arg_SUITE}.WriteNormalSave)
        expect_normal_saved(${WORK}/${blind_folder}/data.sav)
      endif()
      set(blind_start ${WORK}/${build}-${difficulty}.sav)
      file(COPY_FILE ${WORK}/${blind_folder}/data.sav ${blind_start})
      set(index 0)
      set(taken 0)
      foreach(blind_play ${plays})
        # In `make test` the fight takes every tenth play, from its SPREAD
        # on, and deals them in turn to the six builds and difficulties,
        # each with one seed: the five fights share the first five of every
        # ten plays, which mixes the four forms of each kind (as it is, on
        # the walk, each with the run on).
        math(EXPR mine "(${index} + 10 - ${spread}) % 10")
        math(EXPR index "${index} + 1")
        if(NOT everything)
          if(NOT mine EQUAL 0)
            continue()
          endif()
          math(EXPR meets "${taken} % 6")
          math(EXPR seed "(${taken} + 2 * ${spread}) % 10 + 1")
          math(EXPR taken "${taken} + 1")
          if(NOT meets EQUAL combo)
            continue()
          endif()
        endif()
        blind_script(blind_script_text ${blind_play} ${end})
        if(everything)
          blind_plays("${fight} ${build} ${difficulty} ${blind_play}" blind_beat_play)
        else()
          blind_plays("${fight} ${build} ${difficulty} ${blind_play}" blind_beat_play ${seed})
        endif()
      endforeach()
      math(EXPR combo "${combo} + 1")
    endforeach()
  endforeach()
  blind_plays_judged()
endfunction()

cmake_policy(POP)
