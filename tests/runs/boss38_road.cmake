# The giant (the boss of record type 38) in its hall (chapter 6, level 0),
# from a save that puts Continue there, on Easy: the plays that do not read
# it lose. The hall's start script brings the giant into play, 10 m along
# the hero's road, with the demo's 90 health. Before each blow it waits a
# while that follows the play (never the same), so that its strike, its
# reel and its stun, when its shoulders are open, come when the player sees
# them come and not at a moment he can know beforehand; its stun lasts 3 s;
# and a blow it takes while it is not open (reeling, stunned, trapped or
# recovering) it turns aside, hurts the hero and throws him back. Every play
# here is shaken by the seed (tests/support/shaken_inputs.cmake), and each
# must fell it on at most one seed in ten (none of two): the hall is won by
# sight (giants_hall_by_hand_road.cmake). The run log names the giant at
# each change of its animation or health: "boss INDEX ANIMATION HEALTH X Y Z
# KILLS".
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

# Plays PLAY (a function of the seed that appends the play's inputs to
# `script` after continue_saved_game()) shaken by each seed, until 100 s;
# fails when the giant falls on more than a tenth of the seeds (its fall
# counted in the level's boss kills, or the hall's results).
function(giants_hall_loses name play)
  set(wins 0)
  set(count 0)
  set(report "")
  foreach(seed ${shake_seeds})
    clear_played_logs()
    set(script "")
    continue_saved_game()
    cmake_language(CALL ${play})
    play_shaken_from(play ${WORK}/hall.sav "${script}" ${seed} 24100 100000)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${name} seed ${seed}: the run failed (${result}): ${err}")
    endif()
    expect_played_hand_limits("${name} seed ${seed}")
    refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "${name} seed ${seed}: a stage of the set-up failed")
    math(EXPR count "${count} + 1")
    set(outcome "lost")
    foreach(line ${lines})
      if(line MATCHES " boss 0 7 .* 1$| screen 0 CResultsScreen$")
        math(EXPR wins "${wins} + 1")
        set(outcome "won")
        break()
      endif()
    endforeach()
    string(APPEND report "${name} seed ${seed}: ${outcome}\n")
    message(STATUS "${name} seed ${seed}: ${outcome}")
  endforeach()
  file(APPEND ${WORK}/shake.txt "${report}${name}: ${wins} of ${count} seeds won\n")
  math(EXPR allowed "${count} / 10")
  if(wins GREATER allowed)
    message(FATAL_ERROR "${name} felled the giant on ${wins} of ${count} seeds:\n${report}")
  endif()
endfunction()

# Nothing pressed for a minute, then the pad's right arm held 9 s, as a
# player who runs on toward the exit: the table stops him, the giant
# stands.
function(nothing_pressed)
  stylus(86500 down 140 240)
  stylus(95500 up 140 240)
  set(script "${script}" PARENT_SCOPE)
endfunction()
giants_hall_loses("nothing pressed" nothing_pressed)

# A timetable that once won the hall on every seed, as a player plays it who
# has learnt its moments by heart rather than watching: the run to the
# table and the climb; the leap onto its shoulders 3 s after the climb; the
# wrestle; the Lady's turn (a tap for her banner, down, her aim and her
# cast) at fixed moments; then the hero's blows every 350 ms for 9 s, and
# on along the road over the second table to the exit. The giant's stun
# comes at another moment on each seed: the leap meets it only now and
# then, and the blows that miss its openings throw the hero back.
function(timetable)
  stylus(26500 down 140 240)
  stylus(28200 up 140 240)
  press(28500 80 170)
  press(31500 80 170)
  foreach(at 32700 33050 33400 33750)
    tap(${at} 477 231)
  endforeach()
  tap(35300 270 160)
  stylus(36000 down 80 310)
  stylus(37000 up 80 310)
  tap(38000 442 292)
  tap(38800 477 231)
  foreach(at RANGE 40500 49200 350)
    tap(${at} 477 231)
  endforeach()
  stylus(50000 down 140 240)
  stylus(52000 move 80 170)
  stylus(53000 move 140 240)
  stylus(54200 move 80 170)
  stylus(55200 move 140 240)
  stylus(58500 up 140 240)
  set(script "${script}" PARENT_SCOPE)
endfunction()
giants_hall_loses("a timetable" timetable)

# Each control held in turn on the giant's shoulders, where nothing once
# said what to do (tests/support/headless_run.cmake, hold_each_control),
# on inputs that are not shaken (so that the giant's waits come as they
# came when this play was timed): he climbs the table and, as the giant
# reels from its first strike, leaps onto its shoulders, and from the hold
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
  press(30000 80 170)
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
hold_each_control(held ${WORK}/hall.sav onto_the_shoulders 31400 8000 45000 shoulders_go_on)
