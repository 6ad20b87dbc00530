# The giant (the boss of record type 38) fought in its hall (chapter 6,
# level 0) to its fall and on into the hall's exit, from a save that puts
# Continue there, on Easy, as a player plays it: every input of the level's
# play moved early or late by a seeded shake (tests/support/shaken_inputs.cmake).
# The hall's start script brings the giant into play, 10 m along the hero's
# road, with the demo's 90 health. The player holds the pad's right arm: the
# hero runs until the stone table stops him (the giant's boulders meet him on
# the way), and a press of up climbs it (5). From the table he is in the
# giant's reach: it strikes (9), reels (12) and stands stunned (13) for some
# 4 s; a second press of up then jumps from where the climb left him onto its
# shoulders: he seizes (94) and holds (93) its grab point, and the sword
# button starts the wrestle (14). The trap in the Lady's yard has the giant
# in reach: trapped (15), it hands control to the Lady under the banner
# that names her, which a tap answers once it asks (the wrestle's taps as
# it came do not), and the hall's message says what her turn asks; the
# player brings her down (DOWN), aims
# (the shield button, 48) and casts (the sword button, 49) the stone along
# her aim, over the trap, which springs and takes a third and one of the
# giant's health (31 of 90). It recovers (8), and control comes back to the
# hero (the first of his taps once the banner naming him asks answers it),
# whose blows bring it down (7): the level's count of defeated bosses
# (the run log's kills) is 1, and the hall's exit, open once it has fallen,
# leads to the level's results. The run log names the giant at each change
# of its animation or health: "boss INDEX ANIMATION HEALTH X Y Z KILLS".
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
demo_game_with_save(play 0)
test_program_save(play KARVESSA_BOSS38_SAVE Boss38Road.WriteSave)
# Each play starts from the same save: the hall's results write a new one.
file(COPY_FILE ${WORK}/play/data.sav ${WORK}/hall.sav)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x,
# the hero's road), above it UP, below it DOWN. The buttons at the right
# edge: the attack key (477, 231), the guard key (442, 292).
# One play of the hall with the seed's shake; sets won and why.
function(giants_hall_play seed)
  set(script "")
  continue_saved_game()
  # Play begins with the loading prompt's tap (24 s); the hero stands at his
  # start, 10 m before the giant.
  stylus(26500 down 140 240)  # RIGHT held: the run to the table, which stops him
  stylus(28200 up 140 240)
  press(28500 80 170)  # UP: the climb onto the table
  # The giant strikes at him on the table, reels and stands stunned.
  press(31500 80 170)  # UP: the jump onto its shoulders
  foreach(at 32700 33050 33400 33750)  # the sword: the wrestle; the trap holds it
    tap(${at} 477 231)
  endforeach()
  # The Lady's turn: a tap once the banner naming her asks, then, once her
  # message has been read, down to the ground, her aim and her cast.
  tap(35300 270 160)
  stylus(36000 down 80 310)
  stylus(37000 up 80 310)
  tap(38000 442 292)
  tap(38800 477 231)
  # The hero again, on the floor by the giant: the first tap once the
  # banner naming him asks answers it, then his blows until it falls.
  foreach(at RANGE 40500 49200 350)
    tap(${at} 477 231)
  endforeach()
  stylus(50000 down 140 240)  # RIGHT held: on to the second table, which stops him,
  stylus(52000 move 80 170)   # UP: he climbs it,
  stylus(53000 move 140 240)  # RIGHT: on off its far side into the exit;
  stylus(54200 move 80 170)   # once more, as a player does who sees him still
  stylus(55200 move 140 240)  # stopped at the table (else a leap along his road)
  stylus(58500 up 140 240)
  play_shaken_from(play ${WORK}/hall.sav "${script}" ${seed} 24100 61000)
  set(won OFF PARENT_SCOPE)
  if(NOT result EQUAL 0)
    set(why "the run failed (${result}): ${err}" PARENT_SCOPE)
    return()
  endif()
  foreach(line ${lines})
    if(line MATCHES " level [0-9]+ [0-9]+ -")
      set(why "a stage of the set-up failed" PARENT_SCOPE)
      return()
    elseif(line MATCHES " health 0$")
      set(why "the hero fell" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # The steps of the fight in their order, each named for the outcome line.
  set(steps
      "level 6 0 0$|the hall"
      " hero 5 |the climb onto the table"
      " boss 0 13 90 |the giant stunned"
      " hero 94 200 0 |the seizing of its shoulders"
      " boss 0 14 90 |the wrestle"
      " boss 0 15 90 |the trap"
      " lady 48 |the Lady's aim"
      " lady 49 |her cast"
      " boss 0 8 59 |the trap's blow"
      " boss 0 0 59 |its recovery"
      "kills 1$|its fall"
      "screen 0 CResultsScreen$|the results")
  set(rest ${lines})
  foreach(step ${steps})
    string(REPLACE "|" ";" parts "${step}")
    list(GET parts 0 pattern)
    list(GET parts 1 name)
    set(found OFF)
    while(rest)
      list(POP_FRONT rest line)
      if(line MATCHES "${pattern}")
        set(found ON)
        break()
      endif()
    endwhile()
    if(NOT found)
      set(why "no ${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # While the Lady has control the hero stays on its shoulders: no line of
  # his between the trap and the recovery.
  set(hers OFF)
  foreach(line ${lines})
    if(line MATCHES " boss 0 15 ")
      set(hers ON)
    elseif(line MATCHES " boss 0 0 59 ")
      break()
    elseif(hers AND line MATCHES " hero ")
      set(why "the hero moved while the Lady had control" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(won ON PARENT_SCOPE)
  set(why "felled, results shown" PARENT_SCOPE)
endfunction()

shaken_plays(giants_hall giants_hall_play)

# Each control held in turn on the giant's shoulders, where nothing once
# said what to do (tests/support/headless_run.cmake, hold_each_control): he
# climbs the table and leaps onto its shoulders as above, and from the hold
# on he holds one control for 8 s. The prompt over the giant shows the sword
# button tapped: the sword held wrestles it at once (14), the trap holds it
# (15) and control passes to the Lady, under the banner that names her,
# which the sword still held does not take away: nothing moves (no line of
# the Lady or the hero) until a touch begun once it asks answers it, and
# none comes before the run ends. Anything else, the stun runs out and
# the giant throws him off along his road (7), onto the second table or the
# floor beyond it; a direction or the jump held carries him on from there,
# at most to the wall across the hall's end, and he stands on the floor or
# the table, in the hall, unhurt by any fall.
function(onto_the_shoulders)
  stylus(26500 down 140 240)
  stylus(28200 up 140 240)
  press(28500 80 170)
  press(31500 80 170)
  set(script "${script}" PARENT_SCOPE)
endfunction()
function(shoulders_go_on control at lift)
  refuse_lines("${lines}" " health 0$|CRetryDialog$" "holding ${control} he fell")
  expect_in_order("${lines}" " hero 93 200 0 ")
  if(control STREQUAL "sword")
    first_line_after(after "${lines}" " boss 0 14 " ${at})
    if(after STREQUAL "")
      message(FATAL_ERROR "holding the sword he did not wrestle the giant:\n${lines}")
    endif()
    expect_in_order("${lines}" "${after}" " boss 0 15 ")
    refuse_lines_between("${lines}" " boss 0 15 " " exit " " lady | hero "
                         "the sword held from play answered the banner that names the Lady")
    return()
  endif()
  expect_in_order("${lines}" " hero 93 200 0 " " boss 0 0 " " hero 7 ")
  expect_hero_within("${lines}" 45000 -1180 1180 "holding ${control}")
endfunction()
hold_each_control(held ${WORK}/hall.sav onto_the_shoulders 33000 8000 45000 shoulders_go_on)
