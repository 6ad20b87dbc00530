# The demo chapter's first level played whole with the mouse only, from a
# fresh folder: the first run's language question, the title, New game and
# the first difficulty; in the level the narrator's message shows at the
# hero's start, and he runs on into the zone that closes it before the
# crate, then along his road: the running jump to the high block's ledge,
# the climb over it, the drop past it into the checkpoint (the level saved),
# round the turn along -y under the pole and the bar, and on over the
# moving platform, past the blade and the push block, through the fighting
# corner into the exit; the
# results come, and the next level loads and starts. A second game, continued, takes
# the way into the fighting corner: the crate broken, the pickups taken, the
# chest opened (its item turning before him), the climbing block at the end
# caught, climbed and climbed down, and hung from until it gives way and he
# falls with it. The captures at the key moments are checked against the log.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(road)

# Taps: the language menu's second row (Deutsch), the title, the main
# menu's first row (New game, while nothing can be continued), the
# difficulty menu's first row, the loading prompt. The pad's
# centre is frame point (80, 240): right of it RIGHT, left LEFT, above it UP
# (also the jump key), below it DOWN; the attack button is frame point
# (477, 231).
set(script "")
string(APPEND script "at 15600 shot ${WORK}/road/language.png\n")
menu_tap(16000 language 2)    # the second language, Deutsch: written at once
tap(17500 270 160)            # the title
menu_tap(19350 main 1)        # New game
menu_tap(24170 difficulty 1)  # the first difficulty
tap(32320 270 160)          # the loading screen's prompt: play
set(start_at 36030)
string(APPEND script "at ${start_at} shot ${WORK}/road/start.png\n")
stylus(37880 down 140 240)  # RIGHT for 1 s: into the zone that closes the message
stylus(38880 up 140 240)
set(closed_at 39320)
string(APPEND script "at ${closed_at} shot ${WORK}/road/closed.png\n")
stylus(39620 down 140 240)  # RIGHT: to the crate
stylus(43440 move 80 170)   # UP: the running jump to the block's ledge
stylus(44000 up 80 170)     # he climbs over it
set(top_at 47150)
string(APPEND script "at ${top_at} shot ${WORK}/road/top.png\n")
stylus(50850 down 140 240)  # RIGHT: off its far side into the checkpoint, on
stylus(54420 up 140 240)    # round the turn
set(turn_at 55320)
string(APPEND script "at ${turn_at} shot ${WORK}/road/turn.png\n")
stylus(56000 down 140 240)  # RIGHT: on along -y over the platform, past the blade
stylus(63024 up 140 240)    # and the push block, through the fighting corner into the exit
set(results_at 65044)
string(APPEND script "at ${results_at} shot ${WORK}/road/results.png\n")
tap(65784 270 160)          # the results' reveal
tap(68384 270 160)          # the next level
tap(76904 270 160)          # its loading prompt: play
string(APPEND script "at 80614 quit\n")
run(road "${script}" --until 85794)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
set(road_lines "${lines}")

logged_screens(screens "${lines}")
set(expected CBootState CSavingScreen CBootState CBootScreen CLanguageMenu CTitleScreen CMainMenu
             CDifficultyMenu CLoadingScreen CSavingScreen CLoadingScreen CGameplayScreen CResultsScreen
             CLoadingScreen CSavingScreen CLoadingScreen CGameplayScreen CMainMenu CBootState)
if(NOT screens STREQUAL expected)
  message(FATAL_ERROR "the screens were not those of the road:\n${screens}\n${lines}")
endif()
# The fresh save, the language asked and written; the level loaded; the
# hero's states: standing at his start, running on to stop in the zone that
# closes the message (x 0 to 300), before the crate (x 300), the running
# jump, the ledge caught 1.45 m up, the climb, standing on the top (4.3 m),
# the drop; the checkpoint kept as he lands in its zone (x 700 to 800); round
# the turn, stopped on the road's
# second leg (x 1091) before the platform (from y -1050); the exit and its
# results; the level unloaded and the next one loaded with the hero at its
# start.
set(n "-?[0-9]+")
set(in_closing "([0-9]|[1-9][0-9]|[12][0-9][0-9])")
set(past_turn "1091 -(1?[0-9]?[0-9]|[2-9][0-9][0-9]|10[0-4][0-9])")
expect_in_order("${lines}" "write data.sav " "screen 0 CLanguageMenu$" "screen 3 CTitleScreen$" "write data.sav "
                "screen 0 CDifficultyMenu$" "level 1 0 0$" "screen 1 CGameplayScreen$" "hero 0 -400 0 0$"
                "hero 4 -[34][0-9][0-9] 0 0$" "hero 0 ${in_closing} 0 0$" "hero 4 ${n} 0 0$" "hero 7 "
                "hero 20 ${n} 0 145$" "hero 5 " "hero 0 ${n} 0 429$" "hero 9 " "checkpoint 1$"
                "hero 10 (7[0-9][0-9]|800) 0 0$" "hero 0 ${past_turn} 0$" "write data.sav " "screen 0 CResultsScreen$" "unload 1 0$"
                "level 1 1 0$" "hero 0 -600 0 0$" "exit 0$")

hero_before(at_start "${road_lines}" ${start_at})
hero_before(at_closed "${road_lines}" ${closed_at})
hero_before(at_turn "${road_lines}" ${turn_at})
hero_before(at_top "${road_lines}" ${top_at})
if(NOT at_start MATCHES " hero 0 -400 0 0$" OR NOT at_closed MATCHES " hero 0 ${in_closing} 0 0$"
   OR NOT at_turn MATCHES " hero 0 ${past_turn} 0$" OR NOT at_top MATCHES " hero 0 ${n} 0 429$")
  message(FATAL_ERROR "the captures are not where the log has him (${at_start}; ${at_closed}; ${at_turn}; ${at_top})")
endif()
set(results_shown OFF)
foreach(line ${road_lines})
  if(line MATCHES "^([0-9]+) screen " AND CMAKE_MATCH_1 LESS results_at)
    set(results_shown OFF)
    if(line MATCHES " CResultsScreen$")
      set(results_shown ON)
    endif()
  endif()
endforeach()
if(NOT results_shown)
  message(FATAL_ERROR "the results capture was not taken on the results screen:\n${road_lines}")
endif()

# The second game, continued at the first level: along his road round the
# turn, past the push block into the fighting corner; through the crate,
# on past the pickups to the chest, which he opens: its item turns before him
# (about 1.6 s, the world held still); the running jump into the climbing
# block, from whose top edge he hangs; a jump up onto its top; DOWN lowers
# him into the hang, where he stays until the block gives way, 8 s after he
# first stood on its top: he falls with it to the floor.
demo_game_with_save(lessons 0)
set(script "")
continue_saved_game()
run_into_the_corner(49545)       # along the road into the corner, through the crate
stylus(53486 down 140 240)  # RIGHT: on over the orb, to stop beside the chest
stylus(53866 up 140 240)
tap(56446 477 231)          # the attack button: he opens the chest
# He sets off before the first soldier's round brings it behind him and
# between the third's passes before the block.
stylus(63721 down 140 240)  # RIGHT, then UP: the running jump into the block
stylus(63911 move 80 170)
stylus(64461 up 80 170)
set(hang_at 66681)
string(APPEND script "at ${hang_at} shot ${WORK}/lessons/hang.png\n")
stylus(67431 down 80 170)   # UP: up onto its top
stylus(67801 up 80 170)
set(on_block_at 70391)
string(APPEND script "at ${on_block_at} shot ${WORK}/lessons/top.png\n")
stylus(72981 down 80 310)   # DOWN: down into the hang
stylus(73361 up 80 310)
string(APPEND script "at 80401 quit\n")
run(lessons "${script}" --until 94436)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Along x 1091: past the crate's far side (y -2730); the chest opened (state
# 141, its screen shown and gone); the hang 0.4 m up (2.6 m below the
# block's 3 m top), the climb up and standing on the top, the climb down
# into the hang, and the fall as the block gives way, onto the floor 0.4 m
# below (he lands within the frame).
set(on_x "(1065|1066|1067|1068|1069|107[0-9]|108[0-9]|109[0-9]|110[0-9]|1110|1111|1112|1113|1114)")
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 7 " "hero 4 ${on_x} ${n} 0$"
                "hero 0 ${on_x} -(2754|2755|2756|2757|2758|2759|276[0-9]|277[0-9]|278[0-9]|279[0-9]|28[0-9][0-9]|290[0-9]|2910|2911|2912|2913) 0$" "hero 141 ${on_x} -(3014|3015|3016|3017|3018|3019|302[0-9]|303[0-9]|304[0-9]|305[0-9]|306[0-9]|307[0-9]|308[0-9]|309[0-9]|31[0-9][0-9]|320[0-9]|3210|3211|3212|3213) 0$"
                "screen 0 CChestOpenedScreen$" "screen 1 CGameplayScreen$" "hero 145 ${on_x} ${n} 40$"
                "hero 147 " "hero 149 ${on_x} ${n} 300$" "hero 148 " "hero 145 ${on_x} ${n} 40$"
                "hero 10 ${on_x} ${n} 0$")
# The item's turn holds the close-up for more than a second.
ms_between(shown "${lines}" "screen 0 CChestOpenedScreen$" "screen 1 CGameplayScreen$")
if(shown STREQUAL "" OR shown LESS 1000)
  message(FATAL_ERROR "the chest's close-up lasted ${shown} ms, too short for its item's turn:\n${lines}")
endif()
# The block gives way 8 s after he first stood on its top (as he climbed up
# onto it), not before; he hangs on until then and falls with it, no key
# pressed, landing on the floor 0.4 m below within the frame.
ms_between(held "${lines}" "hero 147 " "hero 10 ")
if(held STREQUAL "" OR held LESS 8000 OR held GREATER 8500)
  message(FATAL_ERROR "he fell ${held} ms after he first stood on the block, not as it gave way 8 s on:\n${lines}")
endif()
# The pickups come to him (the run log names each as it reaches him; pickups
# that arrive together share one near sound): the potion beside his way, the
# crate's drop and the orb.
count_lines(near "${lines}" " pickup [0-9]+$")
if(near LESS 3)
  message(FATAL_ERROR "fewer than three pickups came to him (${near}):\n${lines}")
endif()
hero_before(at_hang "${lines}" ${hang_at})
hero_before(on_block "${lines}" ${on_block_at})
if(NOT at_hang MATCHES " hero 145 ${n} ${n} 40$" OR NOT on_block MATCHES " hero 149 ${n} ${n} 300$")
  message(FATAL_ERROR "the captures are not where the log has him (${at_hang}; ${on_block}):\n${lines}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_CHAPTER_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=ChapterRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED" OR NOT out MATCHES "PASSED  \\] [1-9]")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
