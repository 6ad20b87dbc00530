# The armed boss (record type 29) fought on its ground (chapter 4, level 1)
# to its defeat, from a save that puts Continue there. The start script
# brings it into play, armed, 10 m along the hero's road, with the demo's 90
# health. It walks (3) and runs (4) up to him and strikes (6, 7), which costs
# him 30; his blow from the front while it is armed is parried (24) and he
# reels (90); his blow during its strike staggers it (13, 14), and when he
# backs off along his road it throws its weapon (8), waits for it to come
# back (9) and stands again (2), the weapon having cost him 30 on its way.
# He walks back up to it and grabs it (UP on the pad, the boss in front of
# him): it is grabbed (19), loses 30 and its second weapon, and gets up
# (22). Unarmed, it takes his blows (13, down to 20); the blow that would
# kill it is refused and it grabs him instead (10, he is held: 91); he
# mashes the attack key until he breaks free, which kills it: it reels with
# health 0 (13), collapses (20) and falls (15), counted in the profile's
# boss kills. The ground's exit, shut until then, takes him to the results
# as he runs along his road to its far end. The run log names the boss at
# each change of its state or health: "boss INDEX STATE HEALTH X Y Z KILLS".
# The captures show the throw, the grab that strips it, its hold on the
# hero and the ground after its defeat.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)
test_program_save(play KARVESSA_BOSS29_SAVE Boss29Road.WriteSave)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x, the
# hero's road, towards the boss), left LEFT, above it UP; the attack key is
# frame point (477, 231).
set(script "")
continue_saved_game()  # play begins at about 24 s; the boss comes to him
string(APPEND script "at 26000 shot ${WORK}/start.png\n")
tap(28700 477 231)          # his blow from the front: parried
tap(31386 477 231)          # his blow in its strike: it staggers
stylus(32786 down 20 240)   # LEFT: he backs off
stylus(33786 up 20 240)
string(APPEND script "at 35650 shot ${WORK}/throw.png\n")
stylus(37200 down 140 240)  # RIGHT: back up to it
stylus(38000 up 140 240)
stylus(40200 down 80 170)   # UP: he grabs it and strips its second weapon
stylus(40600 up 80 170)
string(APPEND script "at 40400 shot ${WORK}/strip.png\n")
foreach(at RANGE 41300 42700 350)  # his blows: the second would kill it
  tap(${at} 477 231)
endforeach()
string(APPEND script "at 43150 shot ${WORK}/hold.png\n")
foreach(at RANGE 43200 44440 124)  # the mash: he breaks free
  tap(${at} 477 231)
endforeach()
string(APPEND script "at 46000 shot ${WORK}/defeated.png\n")
stylus(46800 down 140 240)  # RIGHT: along his road into the opened exit
stylus(53000 up 140 240)
string(APPEND script "at 54000 shot ${WORK}/results.png\n")
string(APPEND script "at 54500 quit\n")

run(play "${script}" --until 56000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
refuse_lines("${lines}" " health 0$" "the hero fell")
refuse_lines("${lines}" " kills [02-9]" "the boss was counted again")
# The ground, the boss made at its record and brought in with 90 health.
expect_in_order("${lines}" "level 4 1 0$" "screen 1 CGameplayScreen$" "boss 0 3 90 200 0 0 0$")
# Armed: it strikes him, parries his blow from the front, is staggered by
# his blow in its strike, throws and waits for its weapon, which hurts him.
expect_in_order("${lines}" "boss 0 7 90 " "health 270$" "hero 90 " "boss 0 24 90 " "boss 0 13 70 "
                "boss 0 14 70 " "boss 0 8 70 " "boss 0 9 70 " "health 210$" "boss 0 2 70 ")
# His grab costs it 30 and strips it; unarmed, his blows take 20; the
# killing blow is refused and it holds him; he mashes free and it dies,
# counted once; then the opened exit ends the level.
expect_in_order("${lines}" "boss 0 19 70 " "boss 0 22 40 " "boss 0 13 20 " "hero 91 " "boss 0 10 20 "
                "boss 0 13 0 " "boss 0 20 0 " "boss 0 15 0 .* 0$" " kills 1$" "screen 0 CResultsScreen$")
# No parry once it is stripped.
set(stripped OFF)
foreach(line ${lines})
  if(line MATCHES "boss 0 19 ")
    set(stripped ON)
  elseif(stripped AND line MATCHES "boss 0 24 ")
    message(FATAL_ERROR "the stripped boss parried:\n${lines}")
  endif()
endforeach()
foreach(shot start throw strip hold defeated results)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png")
  endif()
endforeach()
