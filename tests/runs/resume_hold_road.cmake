# A hold begun while the pause menu still shows its chosen Resume (it
# flashes the row for half a second before play comes back): the finger put
# on the pad's right arm then and kept there runs the hero from the first
# frame of play until it lifts, on foot (the first demo level, in the plain
# and the landscape build) and in the saddle (the riding track: he steers
# right). A button pressed then is not carried into play: the shield tapped
# during the flash raises no guard, and the next tap does.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# The plain build: the pause sign (frame point (520, 35)) and the pause
# menu's first row, Resume.
demo_game_with_save(foot 0)
set(script "")
continue_saved_game()
close_message(26500)
tap(28000 520 35)              # pause
menu_tap(30000 pause 1)        # Resume: the row flashes, play comes back about 0.67 s on
stylus(30300 down 140 240)     # RIGHT, put down during the flash
stylus(31300 up 140 240)
tap(33000 520 35)              # pause again
menu_tap(35000 pause 1)        # Resume
press(35300 442 292)           # the shield during the flash
press(36500 442 292)           # and once play shows
string(APPEND script "at 38000 quit\n")
run_play(foot "${script}" --until 42000)
expect_in_order("${foot_lines}" "^28[0-9][0-9][0-9] screen 0 CPauseMenu$" "^30[0-9][0-9][0-9] screen 1 CGameplayScreen$"
                "^30[0-9][0-9][0-9] hero 4 " "^31[3-9][0-9][0-9] hero 0 " "^33[0-9][0-9][0-9] screen 0 CPauseMenu$"
                "^35[0-9][0-9][0-9] screen 1 CGameplayScreen$" "^36[5-9][0-9][0-9] hero 144 ")
refuse_lines_between("${foot_lines}" "^35[0-9][0-9][0-9] screen 1 CGameplayScreen$" " hero 144 " " hero "
                     "the shield tapped during the flash was carried into play")

# In the saddle: the riding track from its save; the hold steers him right
# from the first frame of play (his run log line shows him moving off his
# start's line, x 0), well before the first row of hurdles.
demo_game_with_save(saddle 0)
test_program_save(saddle KARVESSA_RIDING_SAVE RidingRoad.WriteSave)
set(script "")
continue_saved_game()
tap(26000 520 35)
menu_tap(28000 pause 1)
stylus(28300 down 140 240)
stylus(29300 up 140 240)
string(APPEND script "at 31000 quit\n")
run_play(saddle "${script}" --until 36000)
expect_in_order("${saddle_lines}" "^28[0-9][0-9][0-9] screen 1 CGameplayScreen$" "^28[0-9][0-9][0-9] rider [0-9]+ [1-9]")

# The landscape build: Escape pauses, Return chooses Resume, the pad's right
# arm held from the flash.
set(program _Karvessa)
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(wide 0)
set(script "")
stylus_continue_saved_game(Yes)
string(APPEND script "at 26500 key ESCAPE down\nat 26650 key ESCAPE up\n")  # the message closed
string(APPEND script "at 28000 key ESCAPE down\nat 28150 key ESCAPE up\n")  # pause
string(APPEND script "at 30000 key RETURN down\nat 30150 key RETURN up\n")  # Resume
pad(30300 down RIGHT)
pad(31300 up RIGHT)
string(APPEND script "at 33000 quit\n")
run_play(wide "${script}" --until 38000)
expect_in_order("${wide_lines}" "^28[0-9][0-9][0-9] screen 0 CPauseMenu$" "^30[0-9][0-9][0-9] screen 1 CGameplayScreen$"
                "^30[0-9][0-9][0-9] hero 4 " "^31[3-9][0-9][0-9] hero 0 ")
