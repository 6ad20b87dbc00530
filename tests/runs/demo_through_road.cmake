# The whole demo played through as a new player plays it, with the mouse in
# the window alone at the phone's pace, from a fresh folder (the program and
# the demo data, no "data.sav"): the language question answered by a tap,
# the title, New game, Easy, and every level of the demo in the game's play
# order, each reached from the one before through its results (no level
# started from a save), as the help pages teach: the pad to run, jump and
# steer, the sword button to strike (and, riding, to slash), the shield
# button for the guard. On the second level he raises his guard in the
# patrol's sight; the first soldier comes at him, and his sword fells it.
# The last level's results give way to the game-complete screen, whose tap
# leads back to the main menu; there Normal is open: New game's difficulty
# menu takes its row and the game starts on it.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(road)

# The plain build's frames last 63 ms from the run's start. Each level below
# is played from `base`, the moment of the tap on its loading screen's
# prompt (moved on to a given moment of the frame, so that each level meets
# its frames as it was choreographed), and sets `next` in the caller: the
# moment of the next level's prompt tap. A level's enemies draw on numbers
# seeded from the clock as it starts, so that each fight holds for the
# moment its level starts at.
set(script "")

# Frame points: the pad's arms R (140, 240), L (20, 240), U (80, 170) and D
# (80, 310) about its centre (80, 240); the sword button (477, 231), the
# shield button (442, 292); a tap on the frame's middle (270, 160) goes on
# from a title, a loading prompt or the results.
set(point_R 140 240)
set(point_L 20 240)
set(point_U 80 170)
set(point_D 80 310)
set(point_sword 477 231)
set(point_shield 442 292)
set(point_middle 270 160)

# Appends the moves of a level played from `base`: each "OFFSET VERB WHAT"
# puts the finger down, slides it, lifts it or taps (VERB down, move, up or
# tap) at the point WHAT (R, L, U, D, sword, shield or middle) OFFSET ms
# after `base`.
function(moves base)
  foreach(move ${ARGN})
    separate_arguments(move)
    list(GET move 0 offset)
    list(GET move 1 verb)
    list(GET move 2 what)
    math(EXPR at "${base} + ${offset}")
    if(verb STREQUAL "tap")
      tap(${at} ${point_${what}})
    else()
      stylus(${at} ${verb} ${point_${what}})
    endif()
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends taps of the sword button every `every` ms from `from` to `to` ms
# after `base`.
function(blows base from to every)
  math(EXPR from "${base} + ${from}")
  math(EXPR to "${base} + ${to}")
  foreach(at RANGE ${from} ${to} ${every})
    tap(${at} ${point_sword})
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

function(shot at name)
  set(script "${script}at ${at} shot ${WORK}/${name}.png\n" PARENT_SCOPE)
endfunction()

# Taps the loading prompt at the moment `base` of the caller, moved on to
# the first moment `phase` ms after a frame.
macro(start_level phase)
  math(EXPR base "${base} + (${phase} - ${base} % 63 + 63) % 63")
  tap(${base} ${point_middle})
endmacro()

# The results of the level that ended shortly before `offset` ms after
# `base`: a first tap completes their reveal, the second goes on to the next
# level, which loads; its prompt is tapped at `next` (set in the caller).
macro(results_then_next offset)
  math(EXPR reveal "${base} + ${offset}")
  math(EXPR onward "${reveal} + 2600")
  tap(${reveal} ${point_middle})
  tap(${onward} ${point_middle})
  math(EXPR next "${onward} + 2600")
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endmacro()

# Appends the steering of a riding level from its frame 6 on, once the tap
# on its loading prompt has lifted: each letter of `letters` holds the pad's
# arm R, L, U or D (or none, N) for three frames; frame 0 is the level's
# first update, at `first`. A change of arm slides the finger to the new one.
function(steer first letters)
  string(LENGTH "${letters}" count)
  set(held N)
  set(frame 6)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(SUBSTRING "${letters}" ${i} 1 arm)
    riding_moment(at ${first} ${frame})
    if(NOT arm STREQUAL held)
      if(arm STREQUAL "N")
        stylus(${at} up 80 240)
      elseif(held STREQUAL "N")
        stylus(${at} down ${point_${arm}})
      else()
        stylus(${at} move ${point_${arm}})
      endif()
      set(held ${arm})
    endif()
    math(EXPR frame "${frame} + 3")
  endforeach()
  if(NOT held STREQUAL "N")
    riding_moment(at ${first} ${frame})
    stylus(${at} up 80 240)
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The front end: the language (English, the first row), the title, New game
# (the main menu's first row while nothing can be continued) and Easy (the
# difficulty menu's first row); the first level has loaded by `next`.
function(front_end)
  menu_tap(16000 language 1)
  tap(17500 ${point_middle})
  menu_tap(19350 main 1)
  menu_tap(20700 difficulty 1)
  set(next 26461 PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (1, 1) The road of crates: the level's message at his start, closed by the
# zone he runs into; the running jump to the high block's ledge, the climb,
# the drop into the checkpoint; round the turn and along the road's second
# leg over the platform, past the blade and the push block, through the
# fighting corner into the exit.
function(road_of_crates base)
  start_level(1)
  moves(${base} "5560 down R"   # for 1 s: into the zone that closes the message
                "6560 up R"
                "7300 down R"   # to the crate
                "11120 move U"  # the running jump to the block's ledge
                "11680 up U"    # he climbs over it
                "18530 down R"  # off its far side into the checkpoint, on
                "22100 up R"    # round the turn
                "23680 down R"  # along the second leg into the exit
                "30704 up R")
  # The hero in view through the fighting corner's end, past the climbing
  # block on his way, up to the exit.
  in_view_shots(hero corner ${base} 24500 28800)
  results_then_next(31600)
endfunction()

# (1, 2) The Lady's level: at his start he raises his guard (the shield
# button held) in the sight of the patrol walking its rounds beside his road.
# The first soldier notices him, runs at him and draws; he lets go, his
# first tap draws his sword, and his blows fell it (its first blow knocks
# him down once). Then along his road onto the spot of the cut-scene, which
# a tap on the skip corner skips, on over the near block onto the rope over the pit, the jump
# off it onto the far block, and on into the exit.
function(ladys_level base)
  start_level(44)
  moves(${base} "1096 down shield" "16546 up shield")
  blows(${base} 16696 23000 350)
  math(EXPR patrol_at "${base} + 18900")
  shot(${patrol_at} patrol)   # his blow
  set(patrol_at ${patrol_at} PARENT_SCOPE)
  blow_capture(${base} 19506)  # his first blow's cut, held (its tenth key frame)
  set(blow_at ${blow_at} PARENT_SCOPE)
  moves(${base} "24000 down R"  # onto the spot of the cut-scene, whose scene starts
                "26500 up R")   # as he comes onto it
  math(EXPR skip_at "${base} + 28000")
  skip_scene(${skip_at})  # a tap on the skip corner skips it
  moves(${base} "32000 down R"  # over the trap, up the near block under the crusher onto the rope
                "34350 move U"  # the jump off it, over the pit
                "34650 move R"  # from the far block up the step onto the platform, down into the exit
                "40000 up R")
  results_then_next(43000)
endfunction()

# (3, 1) The riding track: through each gate of its course as it comes,
# into its opening (to the side it leaves open, up to its top or down to
# its bottom); his orbs bring the leaper down.
function(riding_track base)
  start_level(60)
  math(EXPR first "${base} + 66")
  ride(${first} ${riding_course_steps})
  # The rider in view through the first gates, raised and lowered for them.
  in_view_shots(rider track ${base} 15000 23000)
  results_then_next(70350)
endfunction()

# (2, 1) The guard post: he walks in through the first trigger, which sets
# its three guards at their stand points, taunting; on into the second and
# the third, which set them on him, and his blows fell them; then on along
# his road through the gate and the back yard, past its folk and its
# creatures, into the exit.
function(guard_post base)
  start_level(60)
  moves(${base} "1610 down R"  # through the first trigger, short of the second
                "3060 up R"
                "6610 down R"  # into the second
                "6790 up R"
                "8110 down R"  # a step on into the third
                "8298 up R")
  blows(${base} 12110 23010 350)
  moves(${base} "24000 down R" "30500 up R")  # through the gate and the yard into the exit
  # The hero in view from his walk in, through the guards' taunts at their
  # stand points, to the last guard's fall.
  in_view_shots(hero post ${base} 1700 23000)
  results_then_next(33300)
endfunction()

# (2, 2) The captain's yard: the captain (the boss of record type 35) met as
# its loading text teaches. He calls his stone over the hero's start, which
# grazes him, charges and strikes him, and shows again at his line's far
# end (x 440); the hero runs to him as he calls his stone again and, once
# the call is over, strikes while he gets his breath (two blows); he shows
# at the other end (x -350) and winds up: the hero turns to him and holds
# the shield through his charge and blow, and he throws; twice more his
# stone, the run from under it to him and two blows over his breath, and
# between them his wind-up and the shield, until he falls. Then on along
# the road through the gate his fall opened, into the exit.
function(captains_yard base)
  start_level(60)
  moves(${base} "8000 down R" "10300 up R")  # to him at the far end, his stone called as he comes
  blows(${base} 12700 13700 330)              # once his call is over, over his breath
  moves(${base} "17900 down L" "18400 up L" "18600 down shield" "22000 up shield")  # his wind-up at x -350
  moves(${base} "25700 down L" "26900 up L")  # from under his stone, to him
  blows(${base} 27500 28500 330)
  moves(${base} "32800 down R" "33200 up R" "33400 down shield" "36800 up shield")  # his wind-up at x 440
  moves(${base} "40500 down R" "42100 up R")  # from under his stone, to him
  blows(${base} 42400 43400 330)              # to his fall
  moves(${base} "45500 down R" "51500 up R")  # through the gate into the exit
  # The hero in view from the captain's fall through the gate, up to the exit.
  in_view_shots(hero gate ${base} 43500 49000)
  results_then_next(51800)
endfunction()

# (3, 2) The riding boss: it stops him (and the track) as he rides in; he
# weaves under it as its loading text teaches, sliding the finger from one
# side of the pad to the other at an irregular pace (each side held 0.45 to
# 1.15 s by turns of `riding_boss_holds`), so that his homing orbs find it
# while its thrown bombs reach the place where he was, until it falls some
# 76 s in; the track then brings the exit. He weaves on until 95 s, over
# the results that wait for his tap.
set(riding_boss_holds 1000 450 850 1150 700 500 950 800 1100 550 750 1050 650 600)
# The plain build's pad arms for the weave.
function(plain_pad_arm at verb arm)
  if(arm STREQUAL "RIGHT")
    stylus(${at} ${verb} ${point_R})
  else()
    stylus(${at} ${verb} ${point_L})
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()
function(riding_boss base)
  start_level(60)
  math(EXPR t "${base} + 400")
  math(EXPR end "${base} + 95000")
  set(weave_pad plain_pad_arm)
  weave_on_pad(${t} ${end} ${riding_boss_holds})
  # The rider in view through 12 s of the fight: the keeper, squat on the
  # road beyond him, shows below his mount, never over him.
  in_view_shots(rider keeper ${base} 10000 22000)
  math(EXPR offset "${weave_end} - ${base} + 1500")
  results_then_next(${offset})
endfunction()

# (4, 1) The duelling ground: along his road onto the duellist's ground,
# where it opens its exchanges; as each comes it draws its blade back, and
# the sword button, tapped once its blade points at him, answers both its
# blows and it stands dazed; the third ends the level.
function(duelling_ground base)
  start_level(60)
  moves(${base} "2000 down R" "2600 up R"  # onto the duellist's ground
                "4625 tap sword" "12185 tap sword" "18674 tap sword")  # as its blade points
  duel_captures(${base} 3890 4900 5900 20740 22840)
  results_then_next(28300)
endfunction()

# (5, 1) The riding foes' track: his homing orbs bring down the leaper; a
# gate takes him to the left edge, where the first pouncer rises beside him,
# clear of him, and another to the right, where the second does; he slashes
# each (the middle button), and it falls; then he steers through each gate
# of the course as it comes.
function(riding_foes base)
  start_level(60)
  math(EXPR first "${base} + 66")
  ride_with_slashes(${first} riding_foes_steps riding_foes_slashes)
  in_view_shots(rider foes ${base} 10500 22500)
  results_then_next(64935)
endfunction()

# (4, 2) The armed boss's ground: the boss (record type 29) comes at him.
# He runs to meet it and stands before it; once it has reared back a while
# in its wind-up (1.2 s in, where it lets itself be taken hold of) he takes
# hold of it (UP, the boss before him) and strips its second weapon; as far
# into its next wind-up he takes hold of it once more, which fells it. The
# exit opens, and he runs on into it.
function(armed_boss base)
  start_level(60)
  moves(${base} "1000 down R" "1600 up R" "4100 down U" "4250 up U")
  moves(${base} "7700 down U" "7850 up U")
  moves(${base} "8800 down R" "15000 up R")
  results_then_next(16800)
endfunction()

# (5, 2) The narrow pass: through each gate of its course as it comes; his
# orbs bring the leaper down, and as each pouncer rises beside him where a
# gate has left him he slashes it.
function(narrow_pass base)
  start_level(60)
  math(EXPR first "${base} + 66")
  ride_with_slashes(${first} riding_pass_steps riding_pass_slashes)
  in_view_shots(rider pass ${base} 5000 23000)
  results_then_next(61175)
endfunction()

# (6, 1) The giant's hall: the run to the stone table, which stops him (the
# giant's boulders meet him on the way); up climbs it, and from the table he
# is in the giant's reach: its strike, its reel and its stun, in which up
# again jumps him from where the climb left him onto its shoulders; the
# wrestle (the sword button) and the trap that hands control to the Lady,
# whose message says what her turn asks: down to the ground, her aim (the
# shield button) and her cast (the sword button) spring it; the hero again,
# his blows until the giant falls; then on along his road, up onto the
# second table beyond it and off its far side into the exit.
function(giants_hall base)
  start_level(60)
  moves(${base} "2500 down R" "4200 up R"  # the run to the table
                "4500 down U" "4650 up U"  # up: the climb onto it
                "6200 down U" "6350 up U"  # up, the giant reeling: onto its shoulders
                "7600 tap sword" "7950 tap sword" "8300 tap sword"  # the wrestle; the trap
                "10700 down D" "11700 up D"  # the Lady down to the ground
                "12700 tap shield" "13500 tap sword"  # her aim and her cast
                "17400 tap middle"  # the banner naming the hero, once it asks
                "20900 tap sword"  # a blow in its first stun after the trap
                "24600 tap sword"  # and one in its next, which fells it
                "25200 down R" "25900 move U" "26600 move R" "29000 up R")  # on over the table, out
  # The hero in view from the climb onto the table to the wrestle, and from
  # the banner that gives control back to him to the giant's last stun (on
  # the Lady's turn the camera follows her).
  in_view_shots(hero hall_climb ${base} 5000 9000)
  in_view_shots(hero hall_back ${base} 17500 23000)
  # The Lady in view through her turn, her message's line below her.
  in_view_shots(lady turn ${base} 11400 15400)
  results_then_next(31500)
  # The moment its timetable answers the banner that hands control back to
  # the hero (its shots: tests/support/fall_shots.cmake).
  math(EXPR hand_back_at "${base} + 17400")
  set(hand_back_at ${hand_back_at} PARENT_SCOPE)
endfunction()

# (6, 2) The duellist's ground, the last level: the duellist meets him on
# his road; as it flings its yellow blade back (its wind-up), his guard (the
# shield button held) through the cut that follows; as it stands spent, its
# blade lowered ahead of it, one blow; and so on to its fall, which ends the
# level. Its results open Normal; tapped on, they give way to the
# game-complete screen, whose tap leads back to the main menu at `next`.
function(duellists_ground base)
  start_level(60)
  moves(${base} "700 down shield" "2450 up shield" "2750 tap sword" "4700 down shield" "6200 up shield" "6500 tap sword"
                "8500 down shield" "10300 up shield" "10600 tap sword"
                "12600 down shield" "14300 up shield" "14600 tap sword"
                "16600 down shield" "18300 up shield" "18600 tap sword")
  # Its results show about 24 s in (the duellist's own choices decide when
  # it falls) and reveal themselves within 4 s: by 29 s they stand whole.
  moves(${base} "29000 tap middle"  # on to the game-complete screen
                "32000 tap middle")  # back to the main menu
  duelist_captures(${base} 3210 21000)
  math(EXPR complete_at "${base} + 31500")
  shot(${complete_at} complete)
  set(complete_at ${complete_at} PARENT_SCOPE)
  math(EXPR next "${base} + 36500")
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

play_demo_in_order()
# Back in the main menu: New game (still its first row) opens the difficulty
# menu, where Normal's row (the second) now starts a game on Normal, which
# loads; then the window closes.
menu_tap(${next} main 1)
# The falls of the foes the results count, where this timetable brings them,
# the captain's calls of his stone and the banner that hands control back
# to the hero in the giant's hall (tests/support/fall_shots.cmake).
include(${SRC}/tests/support/fall_shots.cmake)
shoot_falls("track 174573" "captain 269514 5200" "keeper 348894" "runner 419769" "leaper 424242" "pouncer 430794" "pouncer2 440370"
            "champion 496881 5200" "passleaper 516474" "passpouncer 523971" "passpouncer2 533106" "giant 602280")
shoot_stones(225729 236124 250866 265734)
shoot_hand_back(${hand_back_at})
math(EXPR difficulty_at "${next} + 2000")
shot(${difficulty_at} difficulty)
math(EXPR t "${next} + 2500")
menu_tap(${t} difficulty 2)
math(EXPR t "${t} + 4000")
string(APPEND script "at ${t} quit\n")
math(EXPR until "${t} + 5000")
run_play(road "${script}" --until ${until})
set(lines "${road_lines}")
expect_falls_seen(plain ${WORK}/road/run.log)

refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of a level's set-up failed")
refuse_lines("${lines}" "CRetryDialog$| health 0$| rider 7 " "the hero fell")
# The first run in the fresh folder: the boot writes a fresh "data.sav" and
# asks for the language, which the tap answers (written at once).
expect_in_order("${lines}" "^0 screen 11 CBootState$" "write data.sav [0-9]+$" "screen 0 CLanguageMenu$"
                "screen 3 CTitleScreen$" "write data.sav [0-9]+$" "screen 2 CMainMenu$" "screen 0 CDifficultyMenu$")
# Every level in the game's play order, each started from its loading
# screen's prompt and played to its results (one results screen each),
# which lead to the next; the last to the game-complete screen, whose tap
# leads back to the main menu, where New game on Normal loads the first
# level once more. (The run log names a level by its chapter and its level
# counted from 0.)
set(road "")
set(results 0)
foreach(line ${lines})
  if(line MATCHES " level ([0-9]+) ([0-9]+) 0$")
    if(NOT road STREQUAL "" AND NOT results EQUAL 1)
      message(FATAL_ERROR "level ${road} came with ${results} results screens:\n${lines}")
    endif()
    list(APPEND road "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
    set(results 0)
  elseif(line MATCHES " screen 0 CResultsScreen$")
    math(EXPR results "${results} + 1")
  endif()
endforeach()
set(expected 1.0 1.1 3.0 2.0 2.1 3.1 4.0 5.0 4.1 5.1 6.0 6.1 1.0)
if(NOT road STREQUAL expected)
  message(FATAL_ERROR "the levels came in the order ${road}, not ${expected}:\n${lines}")
endif()
# Each level's results show the time its play took by the game's clock:
# the time its exit took (the run log's "level time MS") is the time from
# the tap that began its play (its gameplay screen shows) to its exit, less
# at most the few seconds a cut-scene held the clock, never more; a level
# that showed another's time would stand far off.
set(begun "")
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) screen 1 CGameplayScreen$")
    set(begun ${CMAKE_MATCH_1})
  elseif(line MATCHES "^([0-9]+) level time ([0-9]+)$")
    math(EXPR clock "${CMAKE_MATCH_1} - ${begun}")
    math(EXPR low "${clock} - 3500")
    math(EXPR high "${clock} + 100")
    if(begun STREQUAL "" OR CMAKE_MATCH_2 LESS low OR CMAKE_MATCH_2 GREATER high)
      message(FATAL_ERROR "a level's time reads ${CMAKE_MATCH_2} ms where its play took ${clock} ms "
                          "(${line}):\n${lines}")
    endif()
    set(begun "")
  endif()
endforeach()
count_lines(times "${lines}" " level time [0-9]+$")
if(NOT times EQUAL 12)
  message(FATAL_ERROR "${times} levels took their time, not 12:\n${lines}")
endif()
expect_in_order("${lines}" "level 6 1 0$" "screen 1 CGameplayScreen$" "screen 0 CResultsScreen$"
                "screen 0 CGameCompleteScreen$" "screen 2 CMainMenu$" "screen 0 CDifficultyMenu$"
                "screen 0 CLoadingScreen$" "level 1 0 0$")
# The patrol on the second level: in his guard (144) at his start, the first
# soldier turns suspicious (9), runs at him (6) and draws (58); he draws his
# sword (50), and his blows (54) fell it: dying (14), then lying dead (16).
expect_in_order("${lines}" "level 1 1 0$" "hero 144 -600 0 0$" "enemy 0 9 " "enemy 0 6 " "enemy 0 58 " "hero 50 "
                "hero 54 " "enemy 0 14 " "enemy 0 16 " "level 3 0 0$")
# Past the cut-scene the archer's arrow flies at him as he runs by, and
# strikes him.
expect_in_order("${lines}" "level 1 1 0$" "projectile 2048 enemy2 from 880 560 100$" "projectile-end 2048 hero at "
                "level 3 0 0$")
# The giant drawn on its own side of the hero as he goes past it: the camera
# keeps the road's near side through the fight.
expect_foe_side(${WORK} ${WORK}/road/run.log 0)
# The hero (the rider) in view through the moments where players lost
# sight of him.
expect_in_view(${WORK} 0)
# The captures where the log has them: his blow at the patrol, the
# game-complete screen and the difficulty menu.
hero_before(at_patrol "${lines}" ${patrol_at})
if(NOT at_patrol MATCHES " hero 54 -600 0 0$")
  message(FATAL_ERROR "the patrol's capture does not show his blow (${at_patrol}):\n${lines}")
endif()
expect_blow_capture("${lines}" ${blow_at})
foreach(capture "complete;${complete_at};CGameCompleteScreen" "difficulty;${difficulty_at};CDifficultyMenu")
  list(GET capture 0 name)
  list(GET capture 1 at)
  list(GET capture 2 expected)
  if(NOT EXISTS ${WORK}/${name}.png)
    message(FATAL_ERROR "the capture ${name}.png was not taken")
  endif()
  expect_screen_at("${lines}" ${at} ${expected})
endforeach()
# Finishing the game opened Normal, and the game started on it.
expect_normal_saved(${WORK}/road/data.sav)
# The duellists as drawn (tests/tools/demo/duel_shots_test.cpp).
expect_duel_shots(${WORK})
