# The guard post's captain (the boss of record type 35) fought in the
# captain's yard (chapter 2, level 1) to his defeat at set times, from a save
# that puts Continue there: the machine's whole round, each press one a
# hand gives (each touch 160 ms or more, the finger off the glass 170 ms or
# more between touches). The yard's start script brings him into play, 7 m
# along the hero's road, with the demo's 120 health (six blows). He sees the
# hero at once and fights him as his states go:
# - he calls his stone over the hero (1) and gets his breath (2); the hero
#   stays under it, and it grazes him as it falls (15, 3.7 s after the
#   call); he winds up (6), charges (14) and strikes (7), which costs the
#   hero 15; he throws his halberd (11), hides while it flies (13) and shows
#   again (12) at the end of his line farther from where he stood (his line
#   runs along the road from 550 before to 240 beyond his spawn x 200: he
#   struck at x -320, so he shows at x 440);
# - the hero runs to him; he calls his stone over him as he comes (he
#   charged last), and once his call is over, the blows that land while he
#   gets his breath take 20 each: he reels (16), stands dazed (10), reels
#   from the second, and throws, to x -350 (he stood at 440);
# - he winds up there; the hero turns toward him and holds the shield up
#   through his charge and blow: he staggers (8), stands open (9) and
#   throws, the hero unhurt; he shows at x -350 again and calls his stone;
#   the hero runs from under it to him and lands two more blows over his
#   breath; thrown to x 440, he winds up, and the shield turns his blow
#   again; his stone, the hero runs to him, and the last two blows fell him
#   (17, counted in the profile's boss kills: the run log's last number);
#   he lies dead (18);
# - the hero runs on along the road through the gate of the far wall, which
#   opened at his fall, into the exit; the yard's results follow.
# The run log names the boss at each change of its state or health: "boss
# INDEX STATE HEALTH X Y Z KILLS". The captures show the stone over the
# hero as he runs to the captain, the fight and the gate after the fall.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)
test_program_save(play KARVESSA_BOSS35_SAVE Boss35Road.WriteSave)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x, the
# hero's road), left LEFT; the sword button is frame point (477, 231).
set(script "")
continue_saved_game()
# Touches of the sword button, 160 ms each, every 330 ms from FROM to TO.
function(blows from to)
  foreach(at RANGE ${from} ${to} 330)
    math(EXPR lift "${at} + 160")
    stylus(${at} down 477 231)
    stylus(${lift} up 477 231)
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()
stylus(32000 down 140 240)  # RIGHT: to him at x 440, his stone called as he comes
stylus(34300 up 140 240)
blows(36700 37700)  # once he gets his breath, and while he reels
stylus(41900 down 20 240)  # LEFT: turned toward him as he winds up at x -350
stylus(42400 up 20 240)
stylus(42600 down 442 292)  # the shield, through his charge and his blow, until he throws
stylus(46000 up 442 292)
stylus(49700 down 20 240)  # LEFT: from under his stone, to him at x -350
stylus(50900 up 20 240)
blows(51500 52500)  # once he gets his breath, and while he reels
stylus(56800 down 140 240)  # RIGHT: turned toward him as he winds up at x 440
stylus(57200 up 140 240)
stylus(57400 down 442 292)  # the shield, through his charge and his blow, until he throws
stylus(60800 up 442 292)
stylus(64500 down 140 240)  # RIGHT: from under his stone, to him at x 440
stylus(66100 up 140 240)
blows(66400 67400)  # once he gets his breath, to his fall
stylus(69500 down 140 240)  # RIGHT: through the gate into the exit
stylus(75500 up 140 240)
string(APPEND script "at 35000 shot ${WORK}/stone.png\n")
string(APPEND script "at 37300 shot ${WORK}/fight.png\n")
string(APPEND script "at 73000 shot ${WORK}/gate.png\n")
string(APPEND script "at 90000 quit\n")

run(play "${script}" --until 91000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
refuse_lines("${lines}" " health 0$" "the hero fell")
# The yard, the boss made at its record, in play with 120 health; his stone
# over the hero, who stays under it; his charge and blow; thrown to x 440.
expect_in_order("${lines}" "level 2 1 0$" "screen 1 CGameplayScreen$" "boss 0 1 120 200 0 0 0$" "boss 0 2 120 200 "
                " health 285$" "boss 0 0 120 200 " "boss 0 6 120 200 " "boss 0 14 120 200 " "boss 0 7 120 "
                " health 270$" "boss 0 11 120 " "boss 0 13 120 " "boss 0 12 120 440 0 0 0$")
# His stone as the hero comes; two blows once he gets his breath (the
# second while he is dazed by the first); thrown to x -350.
expect_in_order("${lines}" "boss 0 12 120 440 0 0 0$" "boss 0 1 120 440 " "boss 0 2 120 440 " "boss 0 16 100 440 "
                "boss 0 10 100 440 " "boss 0 16 80 440 " "boss 0 11 80 440 " "boss 0 13 80 440 "
                "boss 0 12 80 -350 0 0 0$")
# His wind-up there, his charge and his blow on the shield: he staggers,
# stands open and throws, the hero unhurt.
expect_in_order("${lines}" "boss 0 12 80 -350 0 0 0$" "boss 0 6 80 -350 " "boss 0 14 80 -350 " "boss 0 7 80 "
                "boss 0 8 80 " "boss 0 9 80 " "boss 0 11 80 " "boss 0 12 80 -350 0 0 0$")
refuse_lines_between("${lines}" "boss 0 6 80 -350 " "boss 0 12 80 -350 0 0 0$" " health " "the shield let his blow through")
# His stone there, two blows over his breath; his wind-up at x 440 and his
# blow on the shield; his stone, and the last two blows: his fall and death
# (the profile's boss kills at 1 from the fall on), and the yard's results.
expect_in_order("${lines}" "boss 0 1 80 -350 " "boss 0 2 80 -350 " "boss 0 16 60 -350 " "boss 0 16 40 -350 "
                "boss 0 12 40 440 0 0 0$" "boss 0 6 40 440 " "boss 0 7 40 " "boss 0 8 40 " "boss 0 1 40 440 "
                "boss 0 2 40 440 " "boss 0 16 20 440 " "boss 0 16 0 .* 0$" "boss 0 17 0 .* 1$" "boss 0 18 0 .* 1$"
                "screen 0 CResultsScreen$")
foreach(shot stone fight gate)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png")
  endif()
endforeach()
