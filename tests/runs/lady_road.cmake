# The Lady's road on the second demo level, with the mouse on the touch pad
# and the attack button only, reached both ways a player reaches it. First the
# game continues from a save at the second level (as the Levels list starts
# it; its play from about 24 s); there the hero stands at his start a few
# seconds, as a player reading the help does, then pushes up on the pad,
# reaching for the cask before him in the zone that hands control to the
# Lady; a message says what she is there for. In her yard she levitates and
# is steered along +x by a finger's short presses of the pad over the first
# ledge and the gap that nobody else crosses, a press of down sets her down
# on the far ledge, and she pulls the lever there that only she
# reaches: the door by the road sinks, with its sound, in a short scene
# whose camera watches it sink while the narrator says what she did, and her
# way back opens; off the ledge's far side she falls into the zone that
# hands control back, and the hero runs a few steps along his road. The
# captures show her in flight, pulling the lever, the scene on the sinking
# door, then both of them once the hero is back. A play without the pull: she comes into the same
# zone and control stays with her, the door shut. Then a second game reaches the level by playing the first one to its
# exit, and the same push up after a few seconds at his start hands control
# to her as well. Whatever idle the hero plays at that moment (he turns to
# others after standing a while, on the game's frame counter, so the two ways
# meet them at different moments), the push up is his reach, never a jump
# along his road into the patrol.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_second_level(play)

# The pad's centre is frame point (80, 240): right of it RIGHT, left LEFT,
# above it UP, below it DOWN. The attack button is frame point (477, 231).
# The Lady steered as a finger steers her: after the push up that hands her
# control, up held a second (it answers the banner naming her, and she
# floats), then short presses of the pad's right arm, each as short as a
# finger makes (150 ms) and as far apart, each carrying her 0.6 m to 1 m
# along her yard, fifteen of them bringing her over the far ledge (x 400 to
# 600), and one such press of down sets her down on it.
function(float_to_the_far_ledge)
  stylus(28250 down 80 170)  # UP at his start: he reaches for the cask in the zone there,
  stylus(28550 up 80 170)    # and control goes to her
  stylus(37370 down 80 170)  # UP: she levitates and rises
  stylus(38370 up 80 170)
  foreach(press RANGE 0 14)  # RIGHT, a finger's presses: over the ledges and the gap
    math(EXPR at "38700 + 300 * ${press}")
    math(EXPR lift "${at} + 150")
    stylus(${at} down 140 240)
    stylus(${lift} up 140 240)
  endforeach()
  stylus(43350 down 80 310)  # DOWN, a finger's press: she comes down onto the far ledge
  stylus(43500 up 80 310)
  set(script "${script}" PARENT_SCOPE)
endfunction()

set(script "")
continue_saved_game()
float_to_the_far_ledge()
string(APPEND script "at 40700 shot ${WORK}/flying.png\n")
tap(49230 477 231)          # the lever: its scene shows the door sinking
string(APPEND script "at 49410 shot ${WORK}/lever.png\n")
string(APPEND script "at 51000 shot ${WORK}/door.png\n")
stylus(53600 down 140 240)  # RIGHT, once the scene has ended: off the ledge into the zone, open since the pull
stylus(54470 up 140 240)
tap(57000 270 160)          # the banner naming the hero, once it asks, goes
stylus(60490 down 140 240)  # the hero again: RIGHT a few steps along his road, short of
stylus(60900 up 140 240)    # the cut-scene's spot (x 600), where its scene would start
string(APPEND script "at 63090 shot ${WORK}/both.png\n")
string(APPEND script "at 64200 quit\n")

run(play "${script}" --until 72720)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# On the second level: both at their starts; the hero reaches out (44) in the
# zone at his start and control goes to her; she rises where she
# stands, comes down on the far ledge's top (x 400 to 600, 1.2 m up), pulls
# the lever there, whose script sinks the door with its sound (38) and plays
# the scene that shows it, its line closed as it ends (message 0); she lands
# on the floor beyond (in the zone around x 800) and the hero runs on from
# his start.
set(n "-?[0-9]+")
set(ledge "[45][0-9][0-9] 800 1[12][0-9]$")
expect_in_order("${lines}" "level 1 1 0$" "hero 0 -600 0 0$" "lady 0 -600 800 0$" "hero 44 -600 0 0$"
                "lady 39 -600 800 0$" "lady 0 ${ledge}" "lady 47 ${ledge}" "script ${n} -1$" "sound 38$"
                "message 0$" "lady 0 [6-9][0-9][0-9] 800 0$" "hero 4 ${n} 0 0$" "hero 0 ${n} 0 0$")
# The scene holds play as a cut-scene does: from the pull until its line
# closes, she does not move.
refuse_lines_between("${lines}" " sound 38$" " message 0$" " lady " "she moved while the lever's scene played")
# While she is under control the hero does not move: no line of his between
# her levitation and his run.
refuse_lines_between("${lines}" " lady 39 " " hero 4 " " hero " "the hero moved while she was under control")
# The pull lasts its animation: eight key frames end on its eighth update,
# seven frames (about 440 ms at the phone's 62 ms frames) before she stands
# again.
ms_between(took "${lines}" "lady 47 " "lady ")
if(NOT took STREQUAL "" AND took LESS 400)
  message(FATAL_ERROR "her lever pull ended after ${took} ms:\n${lines}")
endif()
foreach(shot flying lever door both)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png:\n${lines}")
  endif()
endforeach()
# Her pixels in flight and at the lever, and both of them at the end.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_LADY_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=LadyRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()

# Without the pull: the same road to the far ledge and off it into the zone
# beyond, the attack button never pressed. The zone stays shut: control
# stays with her (no run of the hero after her levitation), and the door
# neither sounds nor moves.
demo_game_at_second_level(nolever)
set(script "")
continue_saved_game()
float_to_the_far_ledge()
stylus(52930 down 140 240)  # RIGHT: off the ledge into the zone, which stays shut
stylus(53800 up 140 240)
tap(55000 270 160)
stylus(58490 down 140 240)  # RIGHT a step: she moves (short of the pit); the hero stays
stylus(58650 up 140 240)
string(APPEND script "at 62200 quit\n")
run_play(nolever "${script}" --until 70720)
expect_in_order("${nolever_lines}" "level 1 1 0$" "hero 44 -600 0 0$" "lady 39 -600 800 0$"
                "lady 0 ${ledge}" "lady 0 [6-9][0-9][0-9] 800 0$")
refuse_lines("${nolever_lines}" " sound 38$" "the door opened without the lever")
refuse_lines("${nolever_lines}" " hero 4 " "control came back to the hero without the lever")

# The level reached by play: the first level played to its exit as the flow
# road plays it, its results, the second level started (its play from about
# 60.1 s); the hero stands at his start 3.5 s, then the push up, and once the
# banner has gone, UP again: she levitates.
demo_game_with_save(played 0)
set(script "")
play_on_to_second_level()
stylus(63600 down 80 170)  # UP at his start: his reach, and control goes to her
stylus(63900 up 80 170)
stylus(66600 down 80 170)  # UP: she levitates
stylus(68600 up 80 170)
string(APPEND script "at 69500 quit\n")
run_play(played "${script}" --until 75000)
# Between the level's start and her levitation the hero reached from his start
# and never jumped (7): a jump there runs his road into the patrol.
expect_in_order("${played_lines}" "level 1 1 0$" "hero 0 -600 0 0$" "lady 0 -600 800 0$" "hero 44 -600 0 0$"
                "lady 39 -600 800 0$")
refuse_lines_between("${played_lines}" " level 1 1 0$" " lady 39 " " hero 7 " "the push up at his start jumped him")
