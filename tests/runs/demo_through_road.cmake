# The whole demo played through as a new player plays it, from a fresh
# folder (the program and the demo data, no "data.sav") with the mouse in the
# window alone, at the phone's pace: the language question answered by a tap,
# the title, New game, Easy, and every level of the demo in the game's play
# order, each reached from the one before through its results.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(road)

# The plain build's frames last 63 ms from the run's start: frame k comes at
# 63 k ms. A tap is seen on the first frame after it; the level it starts
# begins on the frame after that. Each level below is played from `base`, the
# moment of the tap on its loading screen's prompt, and sets `next` in the
# caller: the moment of the next level's prompt tap.
set(script "")

# Frame points: the pad's centre is (80, 240), its right arm (140, 240), left
# (20, 240), up (80, 170), down (80, 310); the sword button (477, 231), the
# shield button (442, 292); a tap on the frame's middle (270, 160) goes on
# from a title, a loading prompt or the results.
set(pad_right 140 240)
set(pad_left 20 240)
set(pad_up 80 170)
set(pad_down 80 310)
set(sword 477 231)
set(shield 442 292)
set(middle 270 160)

# Appends taps of the sword button every 350 ms from `from` to `to`.
function(blows from to)
  foreach(at RANGE ${from} ${to} 350)
    tap(${at} ${sword})
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The first moment from `at` on that falls `phase` ms after a frame, in
# `out`: the moment of a level's prompt tap, on which its own moments count.
function(on_phase out at phase)
  math(EXPR t "${at} + (${phase} - ${at} % 63 + 63) % 63")
  set(${out} ${t} PARENT_SCOPE)
endfunction()

# Taps the loading prompt at the moment `base` in the caller, moved on to
# `phase` ms after a frame.
macro(start_level phase)
  on_phase(base ${base} ${phase})
  tap(${base} ${middle})
endmacro()

function(shot at name)
  set(script "${script}at ${at} shot ${WORK}/${name}.png\n" PARENT_SCOPE)
endfunction()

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
      else()
        riding_pad_point(point ${arm})
        if(held STREQUAL "N")
          stylus(${at} down ${point})
        else()
          stylus(${at} move ${point})
        endif()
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

# The results of the level that ended about `at`: a first tap completes
# their reveal, the second goes on to the next level, which loads; its
# prompt is tapped at `next` (set in the caller), 4 s on.
macro(results_then_next at)
  math(EXPR reveal "${at}")
  math(EXPR onward "${at} + 2600")
  tap(${reveal} ${middle})
  tap(${onward} ${middle})
  math(EXPR next "${onward} + 2600")
endmacro()

# The results of a level that ended 4 s or more before `at`, their reveal
# complete: a tap at `at` goes on to the next level; `next` as above.
macro(results_shown_then_next at)
  tap(${at} ${middle})
  math(EXPR next "${at} + 2600")
endmacro()

# The front end: the language (English, the first row), the title, New game
# (the main menu's first row while nothing can be continued) and Easy (the
# difficulty menu's first row). The first level has loaded by `next`.

function(front_end)
  tap(16000 270 105)
  tap(17500 ${middle})
  tap(19350 270 105)
  tap(20700 270 131)
  set(next 26461 PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (1, 1) The road of crates: the level's message at his start, closed by the
# zone he runs into; the running jump to the high block's ledge, the climb,
# the drop into the checkpoint; round the turn and along the second leg over
# the platform, past the blade and the push block, through the fighting
# corner into the exit.
function(road_of_crates base)
  start_level(1)
  math(EXPR t "${base} + 5560")
  stylus(${t} down ${pad_right})  # RIGHT for 1 s: into the zone that closes the message
  math(EXPR t "${base} + 6560")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 7300")
  stylus(${t} down ${pad_right})  # RIGHT: to the crate
  math(EXPR t "${base} + 11120")
  stylus(${t} move ${pad_up})     # UP: the running jump to the block's ledge
  math(EXPR t "${base} + 11680")
  stylus(${t} up ${pad_up})       # he climbs over it
  math(EXPR t "${base} + 18530")
  stylus(${t} down ${pad_right})  # RIGHT: off its far side into the checkpoint, on
  math(EXPR t "${base} + 22100")
  stylus(${t} up ${pad_right})    # round the turn
  math(EXPR t "${base} + 23680")
  stylus(${t} down ${pad_right})  # RIGHT: along the second leg into the exit
  math(EXPR t "${base} + 30704")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 31600")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (1, 2) The Lady's level: at his start he raises his guard (the shield
# button held) in the patrol's sight; the first soldier comes at him; he
# lets go and strikes until it falls. Then along the road onto the spot of
# the cut-scene, which a tap skips, on over the near block onto the rope
# over the pit, the jump off it onto the far block, and on into the exit.
function(ladys_level base)
  start_level(44)
  math(EXPR t "${base} + 1096")
  stylus(${t} down ${shield})
  math(EXPR t "${base} + 16596")
  stylus(${t} up ${shield})
  math(EXPR from "${base} + 16696")
  math(EXPR to "${base} + 23000")
  blows(${from} ${to})
  math(EXPR patrol_at "${base} + 18900")
  shot(${patrol_at} patrol)       # his blow
  set(patrol_at ${patrol_at} PARENT_SCOPE)
  math(EXPR r "${base} + 24000")
  stylus(${r} down ${pad_right})  # RIGHT: onto the spot of the cut-scene
  math(EXPR t "${r} + 1740")
  stylus(${t} up ${pad_right})
  math(EXPR t "${r} + 9080")
  tap(${t} ${middle})             # a tap skips it
  math(EXPR t "${r} + 12474")
  stylus(${t} down ${pad_right})  # RIGHT again: over the near block onto the rope
  math(EXPR t "${r} + 14560")
  stylus(${t} move ${pad_up})     # UP: the jump off it, over the pit
  math(EXPR t "${r} + 14860")
  stylus(${t} move ${pad_right})  # RIGHT: from the far block on to the exit
  math(EXPR t "${r} + 17000")
  stylus(${t} up ${pad_right})
  math(EXPR t "${r} + 19000")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (3, 1) The riding track: past each hurdle of its course as it comes.
function(riding_track base)
  start_level(60)
  math(EXPR first "${base} + 66")
  ride(${first} ${riding_course_steps})
  math(EXPR t "${base} + 35700")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (2, 1) The guard post: he walks in through the first trigger, which sets
# its three guards at their stand points, taunting; on into the second,
# which sets them on him, and his blows fell them; then on along his road
# through the gate into the exit.
function(guard_post base)
  start_level(60)
  math(EXPR t "${base} + 1610")
  stylus(${t} down ${pad_right})  # RIGHT: through the first trigger, short of the second
  math(EXPR t "${base} + 3060")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 6610")
  stylus(${t} down ${pad_right})  # RIGHT: into the second
  math(EXPR t "${base} + 6790")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 8110")
  stylus(${t} down ${pad_right})  # RIGHT: a step on into the third
  math(EXPR t "${base} + 8298")
  stylus(${t} up ${pad_right})
  math(EXPR from "${base} + 12110")
  math(EXPR to "${base} + 27610")
  blows(${from} ${to})
  math(EXPR t "${base} + 28610")
  stylus(${t} down ${pad_right})  # RIGHT: through the gate into the exit
  math(EXPR t "${base} + 31000")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 33300")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (2, 2) The captain's yard: the captain (the boss of record type 35) met
# as the help teaches: the guard held as he walks up and strikes, then after
# his thrown weapon to where he shows again, and blows while he stands by his
# crusher; once more from the other end of his line, to his fall. Then on
# along the road into the exit.
function(captains_yard base)
  start_level(60)
  math(EXPR t "${base} + 1000")
  stylus(${t} down ${shield})     # the guard held: he walks up and strikes at it
  math(EXPR t "${base} + 4700")
  stylus(${t} up ${shield})
  math(EXPR t "${base} + 5700")
  stylus(${t} down ${pad_right})  # RIGHT: after his weapon, along the road
  math(EXPR t "${base} + 10300")
  stylus(${t} up ${pad_right})
  math(EXPR from "${base} + 10400")
  math(EXPR to "${base} + 12150")
  blows(${from} ${to})            # he stands by his crusher
  math(EXPR t "${base} + 15200")
  stylus(${t} down ${pad_left})   # LEFT, a touch: he turns to him at the line's other end
  math(EXPR t "${base} + 15400")
  stylus(${t} up ${pad_left})
  math(EXPR t "${base} + 16400")
  stylus(${t} down ${shield})     # the guard held: he walks up and strikes at it
  math(EXPR t "${base} + 18200")
  stylus(${t} up ${shield})
  math(EXPR t "${base} + 19800")
  stylus(${t} down ${pad_left})   # LEFT: after his weapon again
  math(EXPR t "${base} + 22000")
  stylus(${t} up ${pad_left})
  math(EXPR from "${base} + 22100")
  math(EXPR to "${base} + 24200")
  blows(${from} ${to})            # he stands by his crusher
  math(EXPR t "${base} + 25000")
  stylus(${t} down ${pad_right})  # RIGHT: along the road into the exit
  math(EXPR t "${base} + 29000")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 31000")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()


# (3, 2) The riding boss: it stops him (and the track) as he rides in; he
# weaves under it so that his homing orbs find it while its bombs land where
# he was and its beam misses, until it falls; the track then brings the exit.
function(riding_boss base)
  start_level(60)
  math(EXPR first "${base} + 66")
  string(REPEAT "RRLLLLRR" 50 letters)
  steer(${first} "${letters}")
  math(EXPR t "${base} + 85000")
  results_shown_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (4, 1) The duelling ground: along his road onto the duellist's ground,
# where it walks up and opens the exchange; the sword button in its window
# answers both its blows, and it stands dazed while he runs on past it into
# the exit.
function(duelling_ground base)
  start_level(60)
  math(EXPR t "${base} + 2000")
  stylus(${t} down ${pad_right})  # RIGHT: onto the duellist's ground
  math(EXPR t "${base} + 2600")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 4400")
  tap(${t} ${sword})              # in the exchange's window
  math(EXPR t "${base} + 6000")
  stylus(${t} down ${pad_right})  # RIGHT: on past it into the exit
  math(EXPR t "${base} + 11000")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 13500")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (5, 1) The riding foes' track: his homing orbs bring down the runner and
# the leaper; the first pouncer springs at him; he steers towards the second
# as it aims, lets go and slashes (the middle button), and it falls; then he
# steers past each row of the course of hurdles as it comes.
function(riding_foes base)
  start_level(60)
  math(EXPR first "${base} + 66")
  math(EXPR t "${base} + 16500")
  stylus(${t} down ${pad_right})  # RIGHT: towards the second pouncer as it aims
  math(EXPR t "${base} + 16810")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 17000")
  tap(${t} ${sword})              # the slash
  ride(${first} U:301:303 L:316:323 D:331:336 L:346:350 U:361:366 D:376:381 R:391:399 R:406:407 L:421:426
       U:451:456 L:466:470 D:481:486 R:496:504 U:511:516 L:526:530 D:541:546 U:571:576 R:586:590)
  math(EXPR t "${base} + 43200")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (4, 2) The armed boss's ground: the boss (record type 29) comes at him
# and strikes; his blow from the front is parried, his blow in its strike
# staggers it; he backs off and it throws its weapon, then walks back up to
# it and grabs it (UP), stripping its second weapon; unarmed it takes his
# blows, grabs him at the last, and his quick taps break free, which fells
# it. The exit opens, and he runs on into it.
function(armed_boss base)
  start_level(60)
  math(EXPR t "${base} + 4700")
  tap(${t} ${sword})              # his blow from the front: parried
  math(EXPR t "${base} + 7386")
  tap(${t} ${sword})              # his blow in its strike: it staggers
  math(EXPR t "${base} + 8786")
  stylus(${t} down ${pad_left})   # LEFT: he backs off
  math(EXPR t "${base} + 9786")
  stylus(${t} up ${pad_left})
  math(EXPR t "${base} + 13200")
  stylus(${t} down ${pad_right})  # RIGHT: back up to it
  math(EXPR t "${base} + 14000")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 16200")
  stylus(${t} down ${pad_up})     # UP: he grabs it and strips its second weapon
  math(EXPR t "${base} + 16600")
  stylus(${t} up ${pad_up})
  math(EXPR from "${base} + 17300")
  math(EXPR to "${base} + 18700")
  blows(${from} ${to})
  math(EXPR from "${base} + 19200")
  math(EXPR to "${base} + 20440")
  foreach(at RANGE ${from} ${to} 124)
    tap(${at} ${sword})           # quick taps: he breaks free
  endforeach()
  math(EXPR t "${base} + 22800")
  stylus(${t} down ${pad_right})  # RIGHT: along his road into the opened exit
  math(EXPR t "${base} + 27000")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 29300")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (5, 2) The narrow pass: past each row of its course as it comes, to the
# side it leaves open; his orbs bring the leaper down, and as each pouncer
# rises beside him he steers on towards it and slashes.
function(narrow_pass base)
  start_level(60)
  math(EXPR first "${base} + 66")
  ride(${first} ${riding_pass_steps})
  foreach(frame ${riding_pass_slashes})
    riding_slash(${first} ${frame})
  endforeach()
  math(EXPR t "${base} + 28100")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (6, 1) The giant's hall: its boulder meets him in his running jump onto
# the stone table; on it, its strike and its stun; his running jump off the
# table onto its shoulders, the wrestle (the sword button), the trap that
# hands control to the Lady: down to the ground, her aim (the shield
# button) and her cast (the sword button) spring the trap; the hero again,
# his blows until it falls; then on into the exit.
function(giants_hall base)
  start_level(60)
  math(EXPR t "${base} + 2500")
  stylus(${t} down ${pad_right})  # RIGHT: towards the giant; its boulder meets him
  math(EXPR t "${base} + 2872")
  stylus(${t} move ${pad_up})     # UP: the running jump onto the stone table
  math(EXPR t "${base} + 3368")
  stylus(${t} up ${pad_up})
  math(EXPR t "${base} + 5381")
  stylus(${t} down ${pad_right})  # RIGHT, two steps to the table's edge,
  math(EXPR t "${base} + 5507")
  stylus(${t} move ${pad_up})     # UP: the running jump onto its shoulders
  math(EXPR t "${base} + 6263")
  stylus(${t} up ${pad_up})
  math(EXPR t "${base} + 7145")
  tap(${t} ${sword})              # the wrestle; the trap holds it
  math(EXPR t "${base} + 10043")
  stylus(${t} down ${pad_down})   # the Lady: DOWN, to the ground
  math(EXPR t "${base} + 10925")
  stylus(${t} up ${pad_down})
  math(EXPR t "${base} + 11114")
  tap(${t} ${shield})             # her aim along +x
  math(EXPR t "${base} + 11429")
  tap(${t} ${sword})              # her cast: the trap springs
  math(EXPR from "${base} + 13949")
  math(EXPR to "${base} + 20999")
  blows(${from} ${to})            # the hero's blows until it falls
  math(EXPR t "${base} + 22000")
  stylus(${t} down ${pad_right})  # RIGHT: along his road into the exit
  math(EXPR t "${base} + 25000")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 27100")
  results_then_next(${t})
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

# (6, 2) The duellist's ground, the last level: the duellist meets him on
# his road; his guard (the shield button held) for its strikes, a blow into
# its hold, his guard again, then blow after blow to its fall; then along his
# road into the way out. Its results open Normal; tapped on, they give way to
# the game-complete screen, whose tap leads back to the main menu (`next`).
function(duellists_ground base)
  start_level(60)
  math(EXPR t "${base} + 4500")
  stylus(${t} down ${shield})     # the guard held through its strikes
  math(EXPR t "${base} + 6100")
  stylus(${t} up ${shield})
  math(EXPR t "${base} + 6450")
  tap(${t} ${sword})              # a blow into its hold
  math(EXPR t "${base} + 7400")
  stylus(${t} down ${shield})     # the guard again for the strike after the hold
  math(EXPR t "${base} + 8200")
  stylus(${t} up ${shield})
  math(EXPR from "${base} + 8300")
  math(EXPR to "${base} + 13000")
  blows(${from} ${to})            # blow after blow
  math(EXPR t "${base} + 14000")
  stylus(${t} down ${pad_right})  # RIGHT: along the road into the way out
  math(EXPR t "${base} + 19000")
  stylus(${t} up ${pad_right})
  math(EXPR t "${base} + 21000")
  tap(${t} ${middle})             # the results' reveal
  math(EXPR t "${base} + 22000")
  tap(${t} ${middle})             # and on: the game-complete screen
  math(EXPR complete_at "${base} + 23500")
  shot(${complete_at} complete)
  set(complete_at ${complete_at} PARENT_SCOPE)
  math(EXPR t "${base} + 24000")
  tap(${t} ${middle})             # back to the main menu
  math(EXPR next "${base} + 26000")
  set(next ${next} PARENT_SCOPE)
  set(script "${script}" PARENT_SCOPE)
endfunction()

front_end()
road_of_crates(${next})
ladys_level(${next})
riding_track(${next})
guard_post(${next})
captains_yard(${next})
riding_boss(${next})
duelling_ground(${next})
riding_foes(${next})
armed_boss(${next})
narrow_pass(${next})
giants_hall(${next})
duellists_ground(${next})
# Back in the main menu: New game (still its first row) opens the difficulty
# menu, where Normal now answers: its row starts a game on Normal, which
# loads; then the window closes.
set(menu_at ${next})
tap(${menu_at} 270 105)
math(EXPR difficulty_at "${menu_at} + 2000")
shot(${difficulty_at} difficulty)
math(EXPR t "${menu_at} + 2500")
tap(${t} ${middle})
math(EXPR t "${t} + 4000")
string(APPEND script "at ${t} quit\n")
math(EXPR until "${t} + 5000")
run_play(road "${script}" --until ${until})
set(lines "${road_lines}")

refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of a level's set-up failed")
refuse_lines("${lines}" "CRetryDialog$| health 0$| rider 7 " "the hero fell")
# The first run in the fresh folder: the boot writes a fresh "data.sav" and
# asks for the language, which the tap answers (written at once).
expect_in_order("${lines}" "^0 screen 11 CBootState$" "write data.sav [0-9]+$" "screen 0 CLanguageMenu$"
                "write data.sav [0-9]+$" "screen 3 CTitleScreen$" "screen 2 CMainMenu$" "screen 0 CDifficultyMenu$")
# Every level in the game's play order, each started from its loading
# screen's prompt and played to its results, which lead to the next: the
# last to the game-complete screen, whose tap leads back to the main menu.
# (The run log names a level by its chapter and its level counted from 0.)
set(road "")
set(results 0)
set(played OFF)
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
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 6 1 0$" "screen 1 CGameplayScreen$" "screen 0 CResultsScreen$"
                "screen 0 CGameCompleteScreen$" "screen 2 CMainMenu$" "screen 0 CDifficultyMenu$"
                "screen 0 CLoadingScreen$" "level 1 0 0$")
# The patrol on the second level: the first soldier sees him in his guard
# (the shield button held), runs at him and draws; he draws his sword, and
# his blows fell it (dying, 14, then lying dead, 16).
expect_in_order("${lines}" "level 1 1 0$" "hero 144 -600 0 0$" "enemy 0 9 " "enemy 0 6 " "enemy 0 58 " "hero 50 "
                "hero 54 " "enemy 0 14 " "enemy 0 16 " "level 3 0 0$")
# The captures where the log has them: his blow at the patrol, the
# game-complete screen, the difficulty menu.
hero_before(at_patrol "${lines}" ${patrol_at})
if(NOT at_patrol MATCHES " hero 54 -600 0 0$")
  message(FATAL_ERROR "the patrol's capture does not show his blow (${at_patrol}):\n${lines}")
endif()
foreach(capture "complete;${complete_at};CGameCompleteScreen" "difficulty;${difficulty_at};CDifficultyMenu")
  list(GET capture 0 name)
  list(GET capture 1 at)
  list(GET capture 2 expected)
  set(shown "")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) screen [0-9]+ ([A-Za-z]+)$" AND CMAKE_MATCH_1 LESS at)
      set(shown ${CMAKE_MATCH_2})
    endif()
  endforeach()
  if(NOT shown STREQUAL expected OR NOT EXISTS ${WORK}/${name}.png)
    message(FATAL_ERROR "the capture ${name}.png was taken on ${shown}, not ${expected}:\n${lines}")
  endif()
endforeach()
# Finishing the game opened Normal and the game started on it: behind the
# file's 8-byte header, the payload's 6 and the section's 8, the profile's
# byte 22 is the highest difficulty open and its byte 41 the game's.
file(READ ${WORK}/road/data.sav highest LIMIT 1 OFFSET 44 HEX)
file(READ ${WORK}/road/data.sav chosen LIMIT 1 OFFSET 63 HEX)
if(NOT highest STREQUAL "01" OR NOT chosen STREQUAL "01")
  message(FATAL_ERROR "Normal was not open, or not chosen (highest ${highest}, chosen ${chosen})")
endif()
