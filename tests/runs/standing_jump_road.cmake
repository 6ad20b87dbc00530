# What the help's page on jumping teaches, tried on the first demo level with
# the mouse on the touch controls as a new player tries it: standing at his
# start, he taps up on the pad and the hero jumps from the spot, forward along
# his facing; a tap on the pad's left arm turns him about where he stands; a
# tap on the arrow button (top right) jumps him back; the pad's upper left
# corner jumps him on to that side. No press of up is taken for the use
# action (state 44), since nothing lies in his reach there.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# Frame points: the pad's centre (80, 240), its up arm (80, 170), its left
# arm (20, 240), its upper left corner (40, 200); the arrow button (497, 175).
# Each touch is held for 150 ms (press()).
set(script "")
continue_saved_game()
press(26000 80 170)   # up on the pad: a jump forward (+x)
press(28000 20 240)   # the left arm, tapped: he turns about on the spot
press(30000 497 175)  # the arrow button: a jump back (-x)
press(32000 40 200)   # the upper left corner: a jump on to the left
string(APPEND script "at 34500 quit\n")
run_play(play "${script}" --until 40000)

# Each press a jump (7) that lands (10) and stands (0): forward from his start
# (x -400) past x 0, back to his start, then on to the left beyond it; he
# never runs (4) nor reaches (44).
expect_in_order("${play_lines}" "level 1 0 0$" "hero 0 -400 0 0$" "^260[0-9][0-9] hero 7 " "hero 10 "
                "hero 0 [0-9]+ 0 0$" "^300[0-9][0-9] hero 7 " "hero 10 " "hero 0 -[1-5][0-9][0-9] 0 0$"
                "^320[0-9][0-9] hero 7 " "hero 10 " "hero 0 -([6-9][0-9][0-9]|[1-9][0-9][0-9][0-9]) 0 0$")
refuse_lines("${play_lines}" " hero (4|44) " "a press was not the jump the help teaches")
