# The demo chapter played from level to level with the mouse: the hero's
# road over the crate and the block ends in the first level's exit zone;
# the level closes and the results screen shows (the save written); a first
# tap only completes its reveal, the second goes on to the next level, which
# loads and starts with the hero at its start. He runs along the second
# level, skips the cut-scene its spot plays, runs on off the near block onto
# the rope over the pit, jumps off it onto the far block and runs on into
# its exit; its results come, and their back key returns to the main menu
# under the game, the stack as deep as before play.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP.
# The results screen takes any tap as its continue; its back key is the
# bottom-right corner.
set(script "")
play_on_to_second_level()    # the first level to its exit, its results, the second level
play_second_level_to_exit()  # its cut-scene skipped, on into its exit
tap(89434 520 305)          # the results' back key: the main menu
string(APPEND script "at 93144 quit\n")

run(play "${script}" --until 103000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
logged_screens(screens "${lines}")
set(expected CBootState CBootScreen CTitleScreen CMainMenu CLoadingScreen CSavingScreen CLoadingScreen
             CGameplayScreen CResultsScreen CLoadingScreen CSavingScreen CLoadingScreen CGameplayScreen
             CResultsScreen CMainMenu CBootState)
if(NOT screens STREQUAL expected)
  message(FATAL_ERROR "the screens were not those of the road:\n${screens}\n${lines}")
endif()

# Level 0 from its start through the fighting corner, where the crate he
# breaks and the orb give him two orbs, to its exit (y -3550 to -3450); the
# results written to
# "data.sav" as they show; the continue only at the second tap; level 1
# from its start along its one road, up onto the pit's near block (x 1250 to
# 1450, 1 m up), on the rope over the pit (x 1450 to 1600: state 32), up the
# high step (x 1800 to 1950, 2 m up) from the far block (x 1600 to 1800) or
# onto it in his jump off the rope, off it onto the sinking platform 50 cm
# beyond it (x 2000 to 2100), which carries him down into the exit under it;
# the main menu as deep as before play (the boot state and the menu).
set(n "-?[0-9]+")
expect_in_order("${lines}" "screen 2 CMainMenu$" "depth 2$" "level 1 0 0$" "hero 0 -400 0 0$" "hero 10 ${n} 0 0$"
                "orbs 2$" "write data.sav [0-9]+$" "screen 0 CResultsScreen$" "^5(6[89]|7[0-9])[0-9][0-9] unload 1 0$"
                "screen 0 CLoadingScreen$" "level 1 1 0$" "hero 0 -600 0 0$" "hero 4 ${n} 0 0$"
                " hero [0-9]+ 1(2[5-9]|3[0-9]|4[0-4])[0-9] 0 100$" " hero 32 1(4[5-9]|5[0-9])[0-9] 0 ${n}$"
                " hero [0-9]+ 1[89][0-9][0-9] 0 200$"
                "write data.sav [0-9]+$" "screen 0 CResultsScreen$" "screen 2 CMainMenu$" "depth 2$")
refuse_lines("${lines}" "^(5(4[2-9]|5[0-9]|6[0-7]))[0-9][0-9] screen 0 CLoadingScreen$" "the first tap on the results went on before the reveal was complete")
