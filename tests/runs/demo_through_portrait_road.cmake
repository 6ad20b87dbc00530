# The whole demo in the portrait build (TKarvessa, its 480 x 800 frame the
# screen itself), played as a new player plays it: from a fresh folder (the
# program and the demo data, no "data.sav"), with taps and the finger on the
# touch pad and the buttons alone. The first run asks for the language
# (English) and whether to play with sound (Yes); the title, New game, Easy.
# Then every level in the game's play order (chapter, level counted from 1;
# the run log counts the level from 0), each from its loading prompt to its
# results, whose reveal and continue lead on to the next:
#   (1, 1) the road of crates: over the crate and the high block, through
#          the checkpoint, round the turn, through the fighting corner;
#   (1, 2) the Lady's level: he runs a few steps along the road and draws
#          his sword as the patrol's first soldier walks its round before
#          him; his blows in its sight bring it at him, and both soldiers
#          fall to his blows; on onto the cut-scene's spot (a tap skips the
#          scene), over the rope across the pit into the exit;
#   (3, 1) the riding track, steered round each hurdle;
#   (2, 1) the guard post: into its triggers, and blow after blow until the
#          three guards fall, then through the gate;
#   (2, 2) the captain's yard: the hero runs to him as he calls his stone
#          and strikes while he gets his breath, and as he winds up,
#          until he falls; on through the gate his fall opened;
#   (3, 2) the riding boss: the rider weaves out of the way of its bombs
#          and its beam (and rises and sinks on the pad's UP and DOWN as its
#          bombs fall), near it for his orbs, until it falls;
#   (4, 1) the duelling ground: three exchanges won, each answered as the
#          duellist's blade points, and on past it while it stands dazed;
#   (5, 1) the riding foes' track: the creatures, the pouncer met with the
#          slash, the course of hurdles;
#   (4, 2) the armed boss's ground: he runs up to it and grabs it (UP), which
#          strips its second weapon, and grabs it again as it winds up once
#          more, which fells it; on into the opened exit;
#   (5, 2) the narrow pass, steered and slashed through;
#   (6, 1) the giant's hall: the jump onto the table, onto its shoulders, the
#          wrestle, the Lady's stone on the trap, his blows; on into the exit;
#   (6, 2) the duellist's ground, the last level: the shield through each
#          cut its blade flung back tells, a blow as it stands spent after
#          it, until it falls; its fall ends the game.
# The last level's results open Normal and write "data.sav"; the
# game-complete screen follows, whose tap returns to the main menu. There
# New game lists Normal enabled, and a tap on it starts the game on Normal.
# The run log shows the levels' chain in play order with the results after
# each, the fights won, no retry dialog and no death. The captures (the
# patrol's fight, the riding boss, the game-complete screen and the
# difficulty menu) are checked against the log.
#
# Each level is a function of its base, the moment of the tap on its loading
# prompt, that appends its touches to the script and sets `next`, the next
# level's base: a change to one level moves only the bases after it. The
# fights follow the run log of this very run: the game draws from one random
# sequence from its start (enemies' choices, the riding boss's attacks), so a
# change before a fight changes what its enemies do, and the fight is
# choreographed afresh from the log.
set(program TKarvessa)
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(road)
set(R ${WORK}/road)

# --- the touches -------------------------------------------------------------
# The frame is the screen: its points are the window's. The pad is pad()'s;
# the buttons at the bottom right: the sword (358, 740), the shield (281, 752).
# Each helper of a level takes its times from the level's base. The sword
# tapped at BASE + each further time:
function(sword base)
  foreach(at ${ARGN})
    math(EXPR at "${base} + ${at}")
    frame_touch(${at} tap 358 740)
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
# The sword every EVERY ms from BASE + FIRST to BASE + LAST.
function(blows base first last every)
  math(EXPR first "${base} + ${first}")
  math(EXPR last "${base} + ${last}")
  foreach(at RANGE ${first} ${last} ${every})
    frame_touch(${at} tap 358 740)
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
# A tap in the frame's middle: the title, the results, the loading prompt,
# the cut-scene, the game-complete screen.
function(middle at)
  frame_touch(${at} tap ${centre_x} ${centre_y})
  set(script "${script}" PARENT_SCOPE)
endfunction()
# Splits STEP, "A:B:C", into the caller's variables named by the further
# arguments, the times among them (FROM, TO, AT) moved on by BASE.
function(step_fields base step)
  string(REPLACE ":" ";" step "${step}")
  foreach(name ${ARGN})
    list(POP_FRONT step value)
    if(name MATCHES "^(from|to|at)$")
      math(EXPR value "${base} + ${value}")
    endif()
    set(${name} ${value} PARENT_SCOPE)
  endforeach()
endfunction()
# A finger held from BASE + FROM to BASE + TO (ms), for each step
# "KEY:FROM:TO": KEY R, L, U or D, the pad's arm, or S, the shield button.
function(holds base)
  foreach(step ${ARGN})
    step_fields(${base} ${step} key from to)
    if(key STREQUAL "S")
      frame_touch(${from} down 281 752)
      frame_touch(${to} up 281 752)
    else()
      pad_arm(direction ${key})
      pad(${from} down ${direction})
      pad(${to} up ${direction})
    endif()
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
# The finger put on the pad, slid and lifted at BASE + AT, for each step
# "AT:VERB:DIRECTION" (down, move or up): the running jump is RIGHT slid to
# UP without lifting.
function(slide base)
  foreach(step ${ARGN})
    step_fields(${base} ${step} at verb direction)
    pad(${at} ${verb} ${direction})
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
# The results of a level, shown before BASE + AT: the tap that completes
# their reveal, 2.6 s later the one that goes on, and the next level's
# loading prompt; sets `next`, the moment of that prompt's tap, on the
# program's frame grid as a continued game's tap at 24 s is (6 ms past a
# frame).
function(results_then_next base at)
  math(EXPR reveal "${base} + ${at}")
  math(EXPR on "${reveal} + 2600")
  math(EXPR play "(${reveal} + 5800) / 62 * 62 + 6")
  # An optional third argument moves the reveal's tap alone that much later
  # (where the results come too late for it to find them shown half a
  # second), so that the level after starts at the moment it did.
  if(ARGC GREATER 2)
    math(EXPR reveal "${reveal} + ${ARGV2}")
  endif()
  middle(${reveal})
  middle(${on})
  middle(${play})
  set(script "${script}" PARENT_SCOPE)
  set(next ${play} PARENT_SCOPE)
endfunction()
# A riding level's first update after the tap at BASE that starts its play:
# the program's frames fall on multiples of 62 ms, the gameplay screen opens
# on the first after the tap and the level's first update comes one later.
function(riding_first out base)
  math(EXPR first "((${base} + 61) / 62 + 1) * 62")
  set(${out} ${first} PARENT_SCOPE)
endfunction()

# --- the front end -----------------------------------------------------------
# The language menu's first row (English), the sound question's Yes, the
# title, New game (the main menu's first row while nothing can be
# continued), Easy (the difficulty menu's first row) and the first level's
# loading prompt.
function(front_end)
  menu_tap(16000 language 1)
  answer_sound_question(16800 Yes)
  middle(17800)
  menu_tap(19350 main 1)
  menu_tap(20800 difficulty 1)
  middle(23000)
  set(script "${script}" PARENT_SCOPE)
  set(next 23000 PARENT_SCOPE)
endfunction()

# --- the levels ---------------------------------------------------------------
# (1, 1) Along the road as the flow road runs it: the running jump (RIGHT
# slid to UP) to the block's ledge, over it, on through the checkpoint and
# round the turn, over the platform, through the fighting corner into the
# exit.
function(road_of_crates base)
  slide(${base} 5560:down:RIGHT 11120:move:UP 11680:up:UP 18530:down:RIGHT 29134:up:RIGHT)
  # The hero in view through the fighting corner's end, past the climbing
  # block on his way, up to the exit.
  in_view_shots(hero corner ${base} 23500 27000)
  results_then_next(${base} 32844)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (1, 2) A few steps along the road, into the checkpoint beside the
# patrol's rounds (x -391); his sword, and blow after blow as the first
# soldier walks its round back before him: it sees them, draws and comes at
# him, and falls; the second comes crying out, strikes him once and falls
# too. On onto the cut-scene's spot (x 600), the tap that skips the scene,
# on over the near block onto the rope as he drops onto it (UP: the jump off
# it over the pit) and on to the exit.
set(patrol_fight_ms 10000)  # a capture in the fight, after the first blows
function(ladys_level base)
  holds(${base} R:1850:2200)
  blows(${base} 3000 17000 400)
  math(EXPR shot "${base} + ${patrol_fight_ms}")
  string(APPEND script "at ${shot} shot ${R}/patrol.png\n")
  set(patrol_shot ${shot} PARENT_SCOPE)
  blow_capture(${base} 6896)  # his blow at the first soldier as it comes at him, its cut held (its tenth key frame)
  set(blow_at ${blow_at} PARENT_SCOPE)
  holds(${base} R:18800:21800)
  math(EXPR skip "${base} + 23200")
  skip_scene(${skip})  # the skip corner, as the scene plays from his coming onto the spot
  slide(${base} 27000:down:RIGHT 29350:move:UP 29650:move:RIGHT 35000:up:RIGHT)
  results_then_next(${base} 40300)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (3, 1) The course of the riding track, as the riding runs steer it.
function(riding_track base)
  riding_first(first ${base})
  ride(${first} ${riding_course_steps})
  # The rider in view through the first gates, raised and lowered for them.
  in_view_shots(rider track ${base} 15000 23000)
  results_then_next(${base} 72200)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (2, 1) Into the post through the first trigger, then the second and the
# third; blow after blow until the three guards fall; on through the gate
# and the back yard, past its folk and its creatures, into the exit.
function(guard_post base)
  holds(${base} R:1610:3060 R:6610:6790 R:8110:8298)
  # The guards stand beyond his road: the last falls some 13 s in, and he
  # runs on in time for his results to show well before their tap.
  blows(${base} 12110 17010 350)
  holds(${base} R:17600:23700)
  # The hero in view from his walk in, through the guards' taunts at their
  # stand points, to the last guard's fall.
  in_view_shots(hero post ${base} 1700 17000)
  results_then_next(${base} 31600)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (2, 2) The captain's yard, as its loading text teaches. He calls his
# stone over the hero's start, which grazes him, charges and strikes him,
# and shows again at his line's far end (x 440); the hero runs to him as he
# calls his stone again and strikes while he gets his breath (four blows);
# he shows at the other end (x -350), and the hero turns, runs to him and
# strikes as he winds up until he falls. Then on along the road through the
# gate his fall opened, into the exit.
function(captains_yard base)
  holds(${base} R:8052:10352)  # to him, his stone called as he comes
  blows(${base} 12752 13752 330)  # once his call is over, over his breath
  holds(${base} L:17952:18452 S:18652:22052)  # his wind-up at x -350: turned to him, the shield
  holds(${base} L:25752:26952)  # from under his stone, to him
  blows(${base} 27552 28552 330)
  holds(${base} R:32852:33252 S:33452:36852)  # his wind-up at x 440
  holds(${base} R:40552:42152)  # from under his stone, to him
  blows(${base} 42452 43452 330)  # to his fall
  holds(${base} R:45552:51552)  # through the gate into the exit
  # The hero in view from the captain's fall through the gate, up to the exit.
  in_view_shots(hero gate ${base} 43500 49000)
  results_then_next(${base} 54700)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (3, 2) The riding boss stops him as he rides in and attacks by turns:
# bombs thrown at him, sweeps of its beam across the track, charges across
# it that drop bombs onto his path. He weaves under it as its loading text
# teaches, sliding the finger from one side of the pad to the other at an
# irregular pace (each side held 0.45 to 1.15 s by turns of
# `boss37_holds`), so that his orbs find it while its thrown bombs reach
# the place where he was, until it falls some 66 s in; then he lets go of
# the pad and watches it lie (in the upright view a weave takes it out of
# the picture's side). His tap on the results comes as it would after a
# weave to 95 s.
set(boss37_holds 1000 450 850 1150 700 500 950 800 1100 550 750 1050 650 600)
set(riding_boss_ms 33000)  # a capture in the fight
set(boss37_fallen_ms 66500)
function(riding_boss base)
  math(EXPR t "${base} + 400")
  math(EXPR end "${base} + 95000")
  set(before "${script}")
  weave_on_pad(${t} ${end} ${boss37_holds})
  set(script "${before}")
  set(whole_weave_end ${weave_end})
  math(EXPR fallen "${base} + ${boss37_fallen_ms}")
  weave_on_pad(${t} ${fallen} ${boss37_holds})
  # The rider in view through 12 s of the fight.
  in_view_shots(rider keeper ${base} 10000 22000)
  set(t ${whole_weave_end})
  math(EXPR shot "${base} + ${riding_boss_ms}")
  string(APPEND script "at ${shot} shot ${R}/rider.png\n")
  math(EXPR offset "${t} - ${base} + 1500")
  results_then_next(${base} ${offset})
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (4, 1) Along the road onto the duellist's ground, the sword as its blade
# points in each of three exchanges; it stands dazed each time, and the
# third ends the level.
function(duelling_ground base)
  holds(${base} R:8000:8600)
  sword(${base} 10586 17840 24474)
  duel_captures(${base} 9720 10730 11730 26490 28590)
  results_then_next(${base} 36800)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (5, 1) As the riding foes' run rides it: towards the second pouncer as it
# aims, the slash, the course of hurdles.
function(riding_foes base)
  riding_first(first ${base})
  ride_with_slashes(${first} riding_foes_steps riding_foes_slashes)
  in_view_shots(rider foes ${base} 10500 22500)
  results_then_next(${base} 66890)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (4, 2) RIGHT up to the boss as it walks up; he stands within its reach
# until it has reared back a while in its wind-up (1.2 s in, where it lets
# itself be taken hold of), then UP: he takes hold of it and strips its
# second weapon. UP again as far into its next wind-up: the second hold
# fells it. On into the exit it opens.
function(armed_boss base)
  holds(${base} R:800:2000 U:3980:4130)
  holds(${base} U:7570:7720)
  holds(${base} R:8800:16000)
  results_then_next(${base} 18600)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (5, 2) The narrow pass as the riding runs ride it.
function(narrow_pass base)
  riding_first(first ${base})
  ride_with_slashes(${first} riding_pass_steps riding_pass_slashes)
  in_view_shots(rider pass ${base} 5000 23000)
  results_then_next(${base} 63250)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (6, 1) The giant's hall: the run to the stone table, which stops him (the
# giant's boulders meet him on the way); up climbs it, and from the table he
# is in the giant's reach: its strike, its reel and its stun, in which up
# again jumps him from where the climb left him onto its shoulders; the
# wrestle (the sword button) and the trap that hands control to the Lady,
# whose message says what her turn asks: down to the ground, her aim (the
# shield button) and her cast (the sword button) spring it; the hero again,
# his blows until the giant falls; then on along the road, up onto the
# second table beyond it and off its far side into the exit.
function(giants_hall base)
  slide(${base} 2500:down:RIGHT 4200:up:RIGHT 4500:down:UP 4650:up:UP 6500:down:UP 6650:up:UP)
  sword(${base} 7800 8150 8500)
  holds(${base} D:10300:11300)
  math(EXPR aim "${base} + 12300")
  frame_touch(${aim} tap 281 752)
  sword(${base} 13100)
  sword(${base} 16500)  # the banner naming the hero, once it asks
  sword(${base} 20850)  # a blow in its first stun after the trap
  sword(${base} 24300)  # and one in its next, which fells it
  slide(${base} 24900:down:RIGHT 25600:move:UP 26300:move:RIGHT 29500:up:RIGHT)  # on over the table, out
  # The hero in view from the climb onto the table to the wrestle, and from
  # the banner that gives control back to him to the giant's last stun (on
  # the Lady's turn the camera follows her).
  in_view_shots(hero hall_climb ${base} 5000 9000)
  in_view_shots(hero hall_back ${base} 16500 22000)
  # The Lady in view through her turn, her message's line below her.
  in_view_shots(lady turn ${base} 11000 14600)
  results_then_next(${base} 32700 300)  # the reveal once the results have shown half a second
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
  # The moment its timetable answers the banner that hands control back to
  # the hero (its shots: tests/support/fall_shots.cmake).
  math(EXPR hand_back_at "${base} + 16500")
  set(hand_back_at ${hand_back_at} PARENT_SCOPE)
endfunction()

# (6, 2) As the duellist flings its yellow blade back (its wind-up), the
# shield held through the cut that follows; as it stands spent, its blade
# lowered ahead of it, one blow; and so on until it falls, which ends the
# level. Its results (whole by the tap that goes on), the game-complete
# screen and its tap back to the main menu; sets `next` to the moment the
# menu stands.
function(duellists_ground base)
  holds(${base} S:3200:4750 S:6950:8800 S:10700:12700 S:14400:16500)
  sword(${base} 5050 9100 13000 16900)
  duelist_captures(${base} 3220 19270)
  math(EXPR on "${base} + 33200")
  math(EXPR complete "${base} + 34700")
  math(EXPR back "${base} + 35700")
  middle(${on})
  string(APPEND script "at ${complete} shot ${R}/complete.png\n")
  set(complete_shot ${complete} PARENT_SCOPE)
  middle(${back})
  math(EXPR menu "${base} + 40000")
  set(script "${script}" PARENT_SCOPE)
  set(next ${menu} PARENT_SCOPE)
endfunction()

# New game, the difficulty menu (captured) and a tap on its second row,
# Normal, which starts the game only where Normal is open.
function(normal_open base)
  math(EXPR new_game "${base} + 1000")
  math(EXPR listed "${base} + 2500")
  math(EXPR normal "${base} + 3000")
  menu_tap(${new_game} main 1)
  string(APPEND script "at ${listed} shot ${R}/difficulty.png\n")
  set(difficulty_shot ${listed} PARENT_SCOPE)
  menu_tap(${normal} difficulty 2)
  math(EXPR next "${base} + 9000")
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

set(script "")
play_demo_in_order()
normal_open(${next})
# The falls of the foes the results count, where this timetable brings them,
# the captain's calls of his stone and the banner that hands control back
# to the hero in the giant's hall (tests/support/fall_shots.cmake).
include(${SRC}/tests/support/fall_shots.cmake)
shoot_falls("track 169818" "captain 266972 5200" "keeper 349556" "runner 430280" "leaper 434682" "pouncer 441130" "pouncer2 450554"
            "champion 509702 5200" "passleaper 531712" "passpouncer 539090" "passpouncer2 548080" "giant 619876")
shoot_stones(223200 233430 248124 263004)
shoot_hand_back(${hand_back_at})
string(APPEND script "at ${next} quit\n")
math(EXPR until "${next} + 2000")
string(TIMESTAMP started "%s")
run(road "${script}" --until ${until})
string(TIMESTAMP ended "%s")
math(EXPR took "${ended} - ${started}")
message(STATUS "${next} ms of play in ${took} s")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
expect_falls_seen(portrait ${WORK}/road/run.log)

# --- the checks ----------------------------------------------------------------
# The first run's front end, the twelve levels in play order, each with its
# results and what it asked of him, the game-complete screen, the main menu
# and the game on Normal.
expect_demo_played("${lines}")
# The second level: he strikes, the first soldier draws and his blows fell
# it, the second soldier too; the rope. The armed boss: grabbed (19), it
# recovers (22); winding up again (6) it is grabbed once more, and falls
# (15).
expect_in_order("${level_1_1}" " hero 54 " " enemy 0 58 " " enemy 0 1[3-8] " " enemy 1 58 " " enemy 1 1[3-8] "
                " hero 32 ")
# The archer's arrow flies at him as he runs past it on the road, and
# strikes him.
expect_in_order("${level_1_1}" " projectile 2048 enemy2 from 880 560 100$" " projectile-end 2048 hero at ")
expect_in_order("${level_4_1}" " boss 0 19 60 " " boss 0 22 30 " " boss 0 6 30 " " boss 0 19 30 " " kills 1$"
                " boss 0 15 0 .* 1$")

# Normal open: the file the last results wrote (and the new game kept) says
# so, and the tap on Normal started a game on it.
expect_normal_saved(${R}/data.sav)

# The captures: each the portrait frame; the fight where the log has him (on
# the road a few steps from his start, the first soldier drawn on him), the
# game-complete screen and the difficulty menu each on top when taken.
expect_upright_captures(${R} patrol rider complete difficulty)
# The giant drawn on its own side of the hero as he goes past it: the camera
# keeps the road's near side through the fight.
expect_foe_side(${WORK} ${WORK}/road/run.log 1)
# The hero (the rider) in view through the moments where players lost
# sight of him.
expect_in_view(${WORK} 1)
hero_before(at_fight "${lines}" ${patrol_shot})
if(NOT at_fight MATCHES " hero [0-9]+ -3[0-9][0-9] 0 0$")
  message(FATAL_ERROR "the fight's capture is not where the log has him (${at_fight})")
endif()
expect_blow_capture("${lines}" ${blow_at})
expect_screen_at("${lines}" ${complete_shot} CGameCompleteScreen)
expect_screen_at("${lines}" ${difficulty_shot} CDifficultyMenu)

# The duellists as drawn (tests/tools/demo/duel_shots_test.cpp).
expect_duel_shots(${R})
