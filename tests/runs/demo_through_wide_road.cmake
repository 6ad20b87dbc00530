# The whole demo in the landscape build (_Karvessa, its 800 x 480 frame
# standing turned a quarter on the screen held upright), played as a new
# player plays it: from a fresh folder (the program and the demo data, no
# "data.sav"), with the mouse in the window alone at the phone's pace, on
# the touch pad and the buttons. The first run asks for the language
# (English) and whether to play with sound (Yes); the title, New game, Easy.
# Then every level in the game's play order (chapter, level counted from 1;
# the run log counts the level from 0), each from its loading prompt to its
# results, whose reveal and continue lead on to the next:
#   (1, 1) the road of crates: over the crate and the high block, through
#          the checkpoint, round the turn, through the fighting corner;
#   (1, 2) the Lady's level: he crouches at his start in the sight of the
#          patrol walking its rounds beside his road; the first soldier
#          notices him, runs at him, draws and knocks him down, and his
#          sword fells it, then the second that follows it; on onto the
#          cut-scene's spot (a tap skips the scene), over the rope across
#          the pit into the exit;
#   (3, 1) the riding track, steered round each hurdle;
#   (2, 1) the guard post: into its triggers, blow after blow until the
#          three guards fall, then through the gate;
#   (2, 2) the captain's yard: the hero runs to him as he calls his stone
#          and strikes while he gets his breath, and as he winds up,
#          until he falls; on through the gate his fall opened;
#   (3, 2) the riding boss: the rider weaves under it, out of the way of
#          its bombs and its beam, near it for his orbs, until it falls;
#   (4, 1) the duelling ground: three exchanges won, each answered as the
#          duellist's blade points, and on past it while it stands dazed;
#   (5, 1) the riding foes' track: the creatures, the pouncer met with the
#          slash, the course of hurdles;
#   (4, 2) the armed boss's ground: the grab (UP) as it winds up before him,
#          which strips it, and the second grab as it winds up again, which
#          fells it; on into the exit;
#   (5, 2) the narrow pass, steered and slashed through;
#   (6, 1) the giant's hall: the jump onto the table, onto its shoulders, the
#          wrestle, the Lady's stone on the trap, his blows; on into the exit;
#   (6, 2) the duellist's ground, the last level: the shield through the
#          cut its blade flung back tells, then, as it stands spent, the grab
#          (UP), which fells it; its fall ends the game.
# The last level's results open Normal and write "data.sav"; the
# game-complete screen follows, whose tap returns to the main menu. There
# New game lists Normal enabled, and a tap on its row starts the game on
# Normal. The run log shows the levels' chain in play order with the
# results after each, the fights won, no retry dialog and no death. The
# captures (the patrol's fight, the riding boss, the game-complete screen
# and the difficulty menu) are checked against the log.
#
# Each level is a function of its base, a moment on the program's frame
# grid (a multiple of 62 ms) whose loading prompt is tapped 50 ms before;
# it appends its touches to the script and sets `next`, the next level's
# base. The game seeds its random numbers from the clock as a level starts,
# so that its enemies' choices (and the riding boss's attacks) hold for the
# moment the level starts at: a change that moves a level's base changes
# the fights from there on, which are then choreographed afresh from the
# run log.
set(program _Karvessa)
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(road)
set(R ${WORK}/road)

# --- the touches -------------------------------------------------------------
# Frame points (frame_touch() turns them into the window's): the pad is
# pad()'s; the sword button (704, 352) (the slash's when riding), the shield
# button (659, 439). A touch of a button is held 150 ms: a shorter one may
# fall between two of the phone's frames and never be seen.
function(button at x y)
  frame_press(${at} ${x} ${y})
  set(script "${script}" PARENT_SCOPE)
endfunction()
# The sword at BASE + each further time.
function(sword base)
  foreach(at ${ARGN})
    math(EXPR at "${base} + ${at}")
    button(${at} 704 352)
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
# The sword every EVERY ms from BASE + FIRST to BASE + LAST.
function(blows base first last every)
  math(EXPR first "${base} + ${first}")
  math(EXPR last "${base} + ${last}")
  foreach(at RANGE ${first} ${last} ${every})
    button(${at} 704 352)
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
# A tap in the frame's middle: the title, the results, the loading prompt,
# the cut-scene, the game-complete screen.
function(middle at)
  frame_touch(${at} tap ${centre_x} ${centre_y})
  set(script "${script}" PARENT_SCOPE)
endfunction()
# The finger put on the pad, slid or lifted at BASE + AT, for each step
# "AT:VERB:DIRECTION" (down, move or up): a hold of RIGHT is its down and
# its up, the running jump RIGHT slid to UP without lifting.
function(slide base)
  foreach(step ${ARGN})
    string(REPLACE ":" ";" step "${step}")
    list(GET step 0 at)
    list(GET step 1 verb)
    list(GET step 2 direction)
    math(EXPR at "${base} + ${at}")
    pad(${at} ${verb} ${direction})
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
# A capture named NAME at BASE + AT; its moment in `NAME_shot` in the caller.
macro(capture name base at)
  math(EXPR ${name}_shot "${base} + ${at}")
  string(APPEND script "at ${${name}_shot} shot ${R}/${name}.png\n")
  set(${name}_shot ${${name}_shot} PARENT_SCOPE)
endmacro()
# The results of a level, shown at BASE + AT: 0.7 s on the tap that
# completes their reveal, 2.6 s later the one that goes on; the next level
# loads, and its prompt is tapped 50 ms before `next`, the first frame 8.3 s
# after the results.
function(results_then_next base at)
  math(EXPR results "${base} + ${at}")
  math(EXPR reveal "${results} + 700")
  math(EXPR on "${results} + 3300")
  math(EXPR play "(${results} + 8308 + 61) / 62 * 62")
  math(EXPR prompt "${play} - 50")
  middle(${reveal})
  middle(${on})
  middle(${prompt})
  set(script "${script}" PARENT_SCOPE)
  set(next ${play} PARENT_SCOPE)
endfunction()

# --- the front end -----------------------------------------------------------
# The language menu's first row (English), the sound question's Yes, the
# title, New game (the main menu's first row while nothing can be
# continued), Easy (the difficulty menu's first row) and the first level's
# loading prompt.
function(front_end)
  menu_tap(16000 language 1)
  answer_sound_question(17000 Yes)
  middle(18500)
  menu_tap(20300 main 1)
  menu_tap(22500 difficulty 1)
  middle(25494)
  set(script "${script}" PARENT_SCOPE)
  set(next 25544 PARENT_SCOPE)
endfunction()

# --- the levels ---------------------------------------------------------------
# (1, 1) Along the road: his first steps into the zone that closes the
# level's message, the running jump (RIGHT slid to UP) to the block's
# ledge, over it, on through the checkpoint and round the turn, over the
# platform, through the fighting corner into the exit.
function(road_of_crates base)
  slide(${base} 5504:down:RIGHT 11064:move:UP 11624:up:UP 18474:down:RIGHT 29078:up:RIGHT)
  # The hero in view through the fighting corner's end, past the climbing
  # block on his way, up to the exit.
  in_view_shots(hero corner ${base} 23500 27000)
  results_then_next(${base} 29636)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (1, 2) He crouches (DOWN held) at his start, beside the patrol's rounds;
# the first soldier turns suspicious, runs at him, draws and knocks him
# down. He lets go; his first tap draws his sword and his blows fell it,
# then the second soldier, which runs in after it. On along his road onto
# the cut-scene's spot, the tap that skips the scene, on over the near
# block onto the rope as he drops onto it (UP: the jump off it over the
# pit), from the far block on into the exit.
function(ladys_level base)
  slide(${base} 1000:down:DOWN 14500:up:DOWN)
  blows(${base} 15300 25000 350)
  capture(patrol ${base} 17850)  # his blow at the first soldier
  blow_capture(${base} 18434)  # his first blow's cut, held (its tenth key frame)
  set(blow_at ${blow_at} PARENT_SCOPE)
  slide(${base} 27000:down:RIGHT 29500:up:RIGHT 35000:down:RIGHT 37350:move:UP 37650:move:RIGHT 43000:up:RIGHT)
  math(EXPR skip "${base} + 31000")
  skip_scene(${skip})  # the skip corner, as the scene plays from his coming onto the spot
  results_then_next(${base} 46376)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (3, 1) The course of the riding track, as the riding runs steer it, from
# its first update a frame after the base.
function(riding_track base)
  math(EXPR first "${base} + 62")
  ride(${first} ${riding_course_steps})
  # The rider in view through the first gates, raised and lowered for them.
  in_view_shots(rider track ${base} 15000 23000)
  results_then_next(${base} 69502)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (2, 1) Into the post through the first trigger, which sets its guards at
# their stand points, then the second and the third, which set them on him;
# blow after blow until the three fall; on through the gate and the back
# yard, past its folk and its creatures, into the exit.
function(guard_post base)
  slide(${base} 1560:down:RIGHT 3010:up:RIGHT 6560:down:RIGHT 6740:up:RIGHT 8060:down:RIGHT 8248:up:RIGHT)
  blows(${base} 12060 22910 350)
  slide(${base} 24000:down:RIGHT 30500:up:RIGHT)
  # The hero in view from his walk in, through the guards' taunts at their
  # stand points, to the last guard's fall.
  in_view_shots(hero post ${base} 1700 22900)
  results_then_next(${base} 33356)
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
  slide(${base} 7996:down:RIGHT 10296:up:RIGHT)  # to him, his stone called as he comes
  blows(${base} 12696 13696 330)                 # once his call is over, over his breath
  slide(${base} 17896:down:LEFT 18396:up:LEFT)   # turned to his wind-up at x -350
  shield(${base} 18596 21996)                    # through his charge and blow
  slide(${base} 25696:down:LEFT 26896:up:LEFT)   # from under his stone, to him
  blows(${base} 27496 28496 330)
  slide(${base} 32796:down:RIGHT 33196:up:RIGHT)  # turned to his wind-up at x 440
  shield(${base} 33396 36796)
  slide(${base} 40496:down:RIGHT 42096:up:RIGHT)  # from under his stone, to him
  blows(${base} 42396 43396 330)                  # to his fall
  slide(${base} 45496:down:RIGHT 51496:up:RIGHT)  # through the gate into the exit
  # The hero in view from the captain's fall through the gate, up to the exit.
  in_view_shots(hero gate ${base} 43500 49000)
  results_then_next(${base} 51950)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()
# The shield held from BASE + FROM to BASE + TO.
function(shield base from to)
  math(EXPR from "${base} + ${from}")
  math(EXPR to "${base} + ${to}")
  frame_touch(${from} down 659 439)
  frame_touch(${to} up 659 439)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (3, 2) The riding boss stops him as he rides in and attacks by turns:
# bombs thrown at him, sweeps of its beam across the track, charges across
# it that drop bombs onto his path. He weaves under it as its loading text
# teaches, sliding the finger from one side of the pad to the other at an
# irregular pace (each side held 0.45 to 1.15 s by turns of
# `boss37_holds`), so that his orbs find it while its thrown bombs reach
# the place where he was, until it falls some 82 s in. He weaves on until
# 91 s, over the results that wait for his tap.
set(boss37_holds 600 1000 450 850 1150 700 500 950 800 1100 550 750 1050 650)
function(riding_boss base)
  math(EXPR t "${base} + 400")
  math(EXPR end "${base} + 91000")
  weave_on_pad(${t} ${end} ${boss37_holds})
  capture(rider ${base} 40000)
  # The rider in view through 12 s of the fight.
  in_view_shots(rider keeper ${base} 10000 22000)
  # The results, shown since about 88 s, wait for him: at 95.3 s he goes on
  # (their reveal long complete), and taps the next level's prompt 50 ms
  # before its first frame, 8.3 s after 92 s.
  math(EXPR on "${base} + 95300")
  math(EXPR play "(${base} + 92000 + 8308 + 61) / 62 * 62")
  math(EXPR prompt "${play} - 50")
  middle(${on})
  middle(${prompt})
  set(script "${script}" PARENT_SCOPE)
  set(next ${play} PARENT_SCOPE)
endfunction()

# (4, 1) Along the road onto the duellist's ground, the sword as its blade
# points in each of three exchanges; it stands dazed each time, and the
# third ends the level.
function(duelling_ground base)
  slide(${base} 7950:down:RIGHT 8550:up:RIGHT)
  sword(${base} 10976 16854 23302)
  duel_captures(${base} 9980 10990 11990 26120 28220)
  results_then_next(${base} 32700)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (5, 1) His orbs bring down the runner and the leaper; the first pouncer
# springs at him; he steers towards the second as it aims, lets go and
# slashes, and it falls; then he steers past each row of the course of
# hurdles as it comes.
function(riding_foes base)
  math(EXPR first "${base} + 62")
  ride_with_slashes(${first} riding_foes_steps riding_foes_slashes)
  in_view_shots(rider foes ${base} 10500 22500)
  results_then_next(${base} 64170)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (4, 2) The armed boss comes at him: he runs to meet it and stands before
# it; once it has reared back a while in its wind-up (1.2 s in, where it
# lets itself be taken hold of) he takes hold of it (UP), which strips its
# second weapon; in its next wind-up he takes hold of it once more, which
# fells it. On into the exit it opens.
function(armed_boss base)
  slide(${base} 800:down:RIGHT 2000:up:RIGHT 3920:down:UP 4070:up:UP)
  slide(${base} 7510:down:UP 7660:up:UP)
  slide(${base} 8800:down:RIGHT 15000:up:RIGHT)
  results_then_next(${base} 17000)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (5, 2) The narrow pass as the riding runs ride it.
function(narrow_pass base)
  math(EXPR first "${base} + 62")
  ride_with_slashes(${first} riding_pass_steps riding_pass_slashes)
  in_view_shots(rider pass ${base} 5000 23000)
  results_then_next(${base} 60450)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
endfunction()

# (6, 1) The giant's hall: the run to the stone table, which stops him (the
# giant's boulders meet him on the way); up climbs it, and from the table he
# is in the giant's reach: its strike, its reel and its stun, in which up
# again jumps him from where the climb left him onto its shoulders; the
# wrestle (the sword button) and the trap that hands control to the Lady,
# whose message says what her turn asks: down to the ground, her aim (the
# shield button) and her cast (the sword button) spring it; the hero again
# (a tap once the banner naming him asks, and he is thrown off its
# shoulders), his blows until the giant falls; then on along the road, up
# onto the second table beyond it and off its far side into the exit.
function(giants_hall base)
  slide(${base} 2500:down:RIGHT 4200:up:RIGHT 4500:down:UP 4650:up:UP 6600:down:UP 6750:up:UP)
  sword(${base} 7900 8250 8600)
  slide(${base} 10500:down:DOWN 11500:up:DOWN)  # her banner once it has asked half a second: down
  math(EXPR aim "${base} + 12300")
  button(${aim} 659 439)
  sword(${base} 13100)
  sword(${base} 16900)  # the banner naming the hero, once it asks
  sword(${base} 22300)  # a blow in its first stun after the trap
  sword(${base} 26000)  # and one in its next, which fells it
  slide(${base} 26600:down:RIGHT 27300:move:UP 28000:move:RIGHT 31200:up:RIGHT)  # on over the table, out
  # The hero in view from the climb onto the table to the wrestle, and from
  # the banner that gives control back to him to the giant's last stun (on
  # the Lady's turn the camera follows her).
  in_view_shots(hero hall_climb ${base} 5000 9000)
  in_view_shots(hero hall_back ${base} 17000 23500)
  # The Lady in view through her turn, her message's line below her.
  in_view_shots(lady turn ${base} 11400 15000)
  results_then_next(${base} 32500)
  set(script "${script}" PARENT_SCOPE)
  set(next ${next} PARENT_SCOPE)
  # The moment its timetable answers the banner that hands control back to
  # the hero (its shots: tests/support/fall_shots.cmake).
  math(EXPR hand_back_at "${base} + 16900")
  set(hand_back_at ${hand_back_at} PARENT_SCOPE)
endfunction()

# (6, 2) As the duellist flings its yellow blade back (its wind-up), the
# shield held through the cut that follows; as it stands spent, its blade
# lowered ahead of it, up on the pad close before it grabs it (the help's
# shield page): it goes limp, and its fall ends the level. Its results (the
# reveal, then on), the game-complete screen and its tap back to the main
# menu; sets `next` to the moment the menu stands.
function(duellists_ground base)
  math(EXPR raise "${base} + 3100")
  math(EXPR lower "${base} + 4700")
  frame_touch(${raise} down 659 439)
  frame_touch(${lower} up 659 439)
  slide(${base} 5000:down:UP 5150:up:UP)
  duelist_captures(${base} 3170 7310)
  math(EXPR reveal "${base} + 13000")
  math(EXPR on "${base} + 15500")
  math(EXPR back "${base} + 17500")
  middle(${reveal})
  middle(${on})
  capture(complete ${base} 16500)
  middle(${back})
  math(EXPR menu "${base} + 19500")
  set(script "${script}" PARENT_SCOPE)
  set(next ${menu} PARENT_SCOPE)
endfunction()

# New game, the difficulty menu (captured) and a tap on its second row,
# Normal, which starts the game only where Normal is open.
function(normal_open base)
  math(EXPR new_game "${base} + 500")
  math(EXPR normal "${base} + 3500")
  menu_tap(${new_game} main 1)
  capture(difficulty ${base} 3000)
  menu_tap(${normal} difficulty 2)
  math(EXPR next "${base} + 9500")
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
shoot_falls("track 180234" "captain 281480 5200" "keeper 373364" "runner 440510" "leaper 444912" "pouncer 451360" "pouncer2 460784"
            "champion 519746 5200" "passleaper 542748" "passpouncer 550126" "passpouncer2 559116" "giant 632400")
shoot_stones(237708 247938 262632 277512)
shoot_hand_back(${hand_back_at})
string(APPEND script "at ${next} quit\n")
math(EXPR until "${next} + 2000")
run_play(road "${script}" --until ${until})
set(lines "${road_lines}")
expect_falls_seen(wide ${WORK}/road/run.log)

# --- the checks ----------------------------------------------------------------
# The first run's front end, the twelve levels in play order, each with its
# results and what it asked of him, the game-complete screen, the main menu
# and the game on Normal.
expect_demo_played("${lines}")
# The second level: crouched at his start (1) in the patrol's sight, the
# first soldier turns suspicious (9), runs at him (6) and draws (58); his
# blows (54) fell it (dying, 14, then lying dead, 16), then the second; the
# rope (32).
expect_in_order("${level_1_1}" " hero 1 -600 0 0$" " enemy 0 9 " " enemy 0 6 " " enemy 0 58 " " hero 54 -600 0 0$"
                " enemy 0 14 " " enemy 0 16 " " enemy 1 58 " " enemy 1 16 " " hero 32 ")
# The archer's arrow flies at him as he runs past it on the road, and
# strikes him.
expect_in_order("${level_1_1}" " projectile 2048 enemy2 from 880 560 100$" " projectile-end 2048 hero at ")
# Weaving under the riding boss, his orbs strike it (their hit sound, 11)
# until it falls; its bombs and its beam may hurt him, but never fell him.
expect_in_order("${level_3_1}" " sound 11$" " kills 1$")
refuse_lines("${level_3_1}" " rider 7 " "the riding boss felled him")
# The armed boss: grabbed (89, 19), it recovers (22); winding up again (6)
# it is grabbed once more, and falls (15), counted as it goes down.
expect_in_order("${level_4_1}" " hero 89 " " boss 0 19 60 " " boss 0 22 30 " " boss 0 6 30 " " hero 89 "
                " boss 0 19 30 " " kills 1$" " boss 0 15 0 .* 1$")

# Normal open: the file the last results wrote (and the new game kept) says
# so, and the tap on its row started a game on it.
expect_normal_saved(${R}/data.sav)

# The captures, each the window held upright (the frame turned a quarter):
# the patrol's at his blow where the log has him, the riding boss's in its
# fight, the game-complete screen and the difficulty menu each on top when
# taken.
expect_upright_captures(${R} patrol rider complete difficulty)
# The giant drawn on its own side of the hero as he goes past it: the camera
# keeps the road's near side through the fight.
expect_foe_side(${WORK} ${WORK}/road/run.log 0)
# The hero (the rider) in view through the moments where players lost
# sight of him.
expect_in_view(${WORK} 0)
hero_before(at_patrol "${lines}" ${patrol_shot})
if(NOT at_patrol MATCHES " hero 54 -600 0 0$")
  message(FATAL_ERROR "the patrol's capture does not show his blow (${at_patrol})")
endif()
expect_blow_capture("${lines}" ${blow_at})
expect_screen_at("${lines}" ${rider_shot} CGameplayScreen)
expect_screen_at("${lines}" ${complete_shot} CGameCompleteScreen)
expect_screen_at("${lines}" ${difficulty_shot} CDifficultyMenu)

# The duellists as drawn (tests/tools/demo/duel_shots_test.cpp).
expect_duel_shots(${R})
