# The guard post's captain (the boss of record type 35) fought in the
# captain's yard (chapter 2, level 1) to his defeat, from a save that puts
# Continue there. The yard's start script brings him into play, 10 m along
# the hero's road, with the demo's 120 health (six blows). He sees the hero
# at once and fights him as his states go: the crusher called down on him
# first (1, 2), then the walk up (6, 14) and the strike (7) that costs the
# hero 15, the throw (11) while he hides (13) and his return (12) at the far
# end of his line (x 440 or -350: the line runs along the road, 550 below
# and 240 above his spawn x 200). The hero runs up to him and strikes as he
# stands or recovers; after each crusher call he crouches (the pad's DOWN,
# which on this road moves him nowhere) and stands again (UP), and a stone
# that falls on him grazes him (15, once a stroke). Each blow takes 20: the
# boss reels (16) and stands dazed (10); the sixth fells him (17, counted in
# the profile's boss kills: the run log's last number) and he lies dead
# (18). The run log names the boss at each change of its state or health:
# "boss INDEX STATE HEALTH X Y Z KILLS". The captures show the fight with
# the boss bar over the frame, and the yard after his defeat.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)
# The save puts Continue at the captain's yard.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_BOSS35_SAVE=${WORK}/play/data.sav
                        ${BIN}/karvessa_tests --gtest_filter=Boss35Road.WriteSave
                RESULT_VARIABLE saved OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT saved EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the yard's save was not written:\n${out}\n${err}")
endif()

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x, the
# hero's road), left LEFT; the attack key is frame point (477, 231).
set(script "")
continue_saved_game()
string(APPEND script "at 26000 shot ${WORK}/start.png\n")
stylus(26500 down 140 240)  # RIGHT: towards the captain
stylus(28500 up 140 240)
# --- fight ---
stylus(30451 down 80 310)  # DOWN: he crouches under the crusher
stylus(31151 up 80 310)
stylus(32451 down 80 170)  # UP: he stands again
stylus(32651 up 80 170)
stylus(47150 down 80 310)  # DOWN: he crouches under the crusher
stylus(47846 up 80 310)
stylus(48646 down 80 170)  # UP: he stands again
stylus(49346 up 80 170)
stylus(54013 down 80 310)  # DOWN: he crouches under the crusher
stylus(54713 up 80 310)
stylus(55513 down 80 170)  # UP: he stands again
stylus(56213 up 80 170)
stylus(60943 down 80 310)  # DOWN: he crouches under the crusher
stylus(61643 up 80 310)
stylus(62443 down 80 170)  # UP: he stands again
stylus(63143 up 80 170)
stylus(68150 down 80 310)  # DOWN: he crouches under the crusher
stylus(68825 up 80 310)
stylus(70125 down 80 170)  # UP: he stands again
stylus(70325 up 80 170)
tap(29000 477 231)
tap(29350 477 231)
tap(29700 477 231)
tap(30050 477 231)
tap(33200 477 231)
tap(33550 477 231)
tap(33900 477 231)
tap(34250 477 231)
tap(34600 477 231)
tap(34950 477 231)
tap(35300 477 231)
tap(35650 477 231)
tap(36000 477 231)
tap(36350 477 231)
tap(36700 477 231)
tap(37050 477 231)
tap(37400 477 231)
tap(37750 477 231)
tap(38100 477 231)
tap(38450 477 231)
tap(38800 477 231)
tap(39150 477 231)
tap(39500 477 231)
tap(39850 477 231)
tap(40200 477 231)
tap(40550 477 231)
tap(40900 477 231)
tap(41250 477 231)
tap(41600 477 231)
tap(41950 477 231)
tap(42300 477 231)
tap(42650 477 231)
tap(43000 477 231)
tap(43350 477 231)
tap(43700 477 231)
tap(44050 477 231)
tap(44400 477 231)
tap(44750 477 231)
tap(45100 477 231)
tap(45450 477 231)
tap(45800 477 231)
tap(46150 477 231)
tap(46500 477 231)
tap(46850 477 231)
tap(49650 477 231)
tap(50000 477 231)
tap(50350 477 231)
tap(50700 477 231)
tap(51050 477 231)
tap(51400 477 231)
tap(51750 477 231)
tap(52100 477 231)
tap(52450 477 231)
tap(52800 477 231)
tap(53150 477 231)
tap(53500 477 231)
tap(56650 477 231)
tap(57000 477 231)
tap(57350 477 231)
tap(57700 477 231)
tap(58050 477 231)
tap(58400 477 231)
tap(58750 477 231)
tap(59100 477 231)
tap(59450 477 231)
tap(59800 477 231)
tap(60150 477 231)
tap(60500 477 231)
tap(63650 477 231)
tap(64000 477 231)
tap(64350 477 231)
tap(64700 477 231)
tap(65050 477 231)
tap(65400 477 231)
tap(65750 477 231)
tap(66100 477 231)
tap(66450 477 231)
tap(66800 477 231)
tap(67150 477 231)
tap(67500 477 231)
tap(67850 477 231)
tap(70650 477 231)
tap(71000 477 231)
tap(71350 477 231)
tap(71700 477 231)
tap(72050 477 231)
tap(72400 477 231)
tap(72750 477 231)
tap(73100 477 231)
tap(73450 477 231)
tap(73800 477 231)
tap(74150 477 231)
tap(74500 477 231)
tap(74850 477 231)
tap(75200 477 231)
tap(75550 477 231)
tap(75900 477 231)
tap(76250 477 231)
tap(76600 477 231)
tap(76950 477 231)
# --- end fight ---
string(APPEND script "at 35500 shot ${WORK}/fight.png\n")
string(APPEND script "at 80000 shot ${WORK}/defeated.png\n")
string(APPEND script "at 80500 quit\n")

run(play "${script}" --until 82000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
refuse_lines("${lines}" " health 0$" "the hero fell")
# The yard, the boss made at its record, in play with 120 health.
expect_in_order("${lines}" "level 2 1 0$" "screen 1 CGameplayScreen$" "boss 0 1 120 200 0 0 0$")
# A whole cycle: crusher, walk up, strike (the hero hurt), throw, hidden, back
# at the far end of his line.
expect_in_order("${lines}" "boss 0 1 120 " "boss 0 2 120 " "boss 0 6 120 " "boss 0 14 120 " "boss 0 7 120 "
                "health 285$" "boss 0 11 120 " "boss 0 13 120 " "boss 0 12 120 440 0 0 0$")
# Blows: reeling and dazed, health down by 20 each, to his fall and death,
# the profile's boss kills at 1 from the fall on.
expect_in_order("${lines}" "boss 0 16 100 " "boss 0 10 100 " "boss 0 16 80 " "boss 0 16 20 " "boss 0 16 0 .* 0$"
                "boss 0 17 0 .* 1$" "boss 0 18 0 .* 1$")
foreach(shot fight defeated)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png")
  endif()
endforeach()
