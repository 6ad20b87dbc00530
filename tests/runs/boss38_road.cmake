# The giant (the boss of record type 38) fought in its hall (chapter 6,
# level 0) to its fall, from a save that puts Continue there. The hall's
# start script brings it into play, 10 m along the hero's road, with the
# demo's 90 health. The hero runs towards it: from afar it throws its
# boulder (3), which meets him in his jump onto the stone table (15); on the
# table, within its reach, it strikes (9, 40) and reels (12) into its stun
# (13). His running jump off the table comes down on its shoulders: he
# seizes (94) and holds (93) its grab point, and his ATTACK starts the
# wrestle (14). The trap in the Lady's yard has the giant in reach: trapped
# (15), it hands control to the Lady, who takes off; the player brings her
# down (DOWN), aims (GUARD) and casts (ATTACK) the stone along her aim, over
# the trap, which springs and takes a third and one of the giant's health
# (31 of 90). It recovers (8), and control comes back to the hero as the
# Lady takes off again. His blows end its stun at once (a blow from the
# front) and the third brings it down (7): the level's count of defeated
# bosses (the run log's kills, and the last number of its boss lines) is 1.
# The run log names the giant at each change of its animation or health:
# "boss INDEX ANIMATION HEALTH X Y Z KILLS". The captures show the hero's
# leap onto its shoulders, the giant trapped, the Lady's cast and the hall
# after its fall.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)
test_program_save(play KARVESSA_BOSS38_SAVE Boss38Road.WriteSave)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x,
# the hero's road), left LEFT, above it UP, below it DOWN. The buttons at the
# right edge: the jump key (497, 175), the attack key (477, 231), the guard
# key (442, 292).
set(script "")
continue_saved_game()
string(APPEND script "at 26000 shot ${WORK}/start.png\n")
stylus(26500 down 140 240)  # RIGHT: towards the giant; its boulder meets him
stylus(26872 move 80 170)   # UP: the running jump onto the stone table
stylus(27368 up 80 170)     # he stands on it: the giant's strike, then its stun
stylus(29381 down 140 240)  # RIGHT, two steps to the table's edge,
stylus(29507 move 80 170)   # UP: the running jump down onto its shoulders
stylus(30263 up 80 170)
string(APPEND script "at 30000 shot ${WORK}/leap.png\n")
tap(31145 477 231)          # ATTACK on its grab point: the wrestle; the trap holds it
string(APPEND script "at 33500 shot ${WORK}/trapped.png\n")
stylus(34043 down 80 310)   # the Lady: DOWN, out of her levitation to the ground
stylus(34925 up 80 310)
tap(35114 442 292)          # GUARD: she aims along +x
tap(35429 477 231)          # ATTACK: she casts the stone, which springs the trap
string(APPEND script "at 35800 shot ${WORK}/cast.png\n")
# The hero again: his blows until the giant falls.
foreach(at RANGE 37949 44999 350)  # the attack key every 350 ms
  tap(${at} 477 231)
endforeach()
string(APPEND script "at 47000 shot ${WORK}/fallen.png\n")
string(APPEND script "at 48000 quit\n")

run(play "${script}" --until 50000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
refuse_lines("${lines}" " health 0$" "the hero fell")
# The hall, the giant made at its record, in play with 90 health.
expect_in_order("${lines}" "level 6 0 0$" "screen 1 CGameplayScreen$" "boss 0 0 90 200 0 0 0$")
# The throw from afar and the boulder that meets him; the strike on the
# table, the reel and the stun.
expect_in_order("${lines}" "boss 0 3 90 " "health 285$" "boss 0 9 90 " "health 245$" "boss 0 12 90 "
                "boss 0 13 90 ")
# On its shoulders, the wrestle, the trap, and the Lady's aim and cast;
# the trap's blow (90 - 31), the recovery, and the Lady's take-off as
# control comes back to the hero.
expect_in_order("${lines}" "hero 94 200 0 " "hero 93 200 0 " "boss 0 14 90 " "boss 0 15 90 " "lady 48 "
                "lady 49 " "boss 0 8 59 " "boss 0 0 59 " "lady 39 ")
# While the Lady has control the hero stays on its shoulders: no line of
# his between the trap and the recovery.
set(hers OFF)
foreach(line ${lines})
  if(line MATCHES " boss 0 15 ")
    set(hers ON)
  elseif(line MATCHES " boss 0 0 59 ")
    break()
  elseif(hers AND line MATCHES " hero ")
    message(FATAL_ERROR "the hero moved while the Lady had control:\n${lines}")
  endif()
endforeach()
# His blows bring it down: counted once, at its fall.
expect_in_order("${lines}" "boss 0 0 59 " "hero 54 " "boss 0 [0-9]+ 39 " "kills 1$" "boss 0 7 -?[0-9]+ .* 1$")
foreach(shot start leap trapped cast fallen)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png")
  endif()
endforeach()
