# The first demo level's soldiers on patrol, a fight with one of them, and
# the checkpoint that carries them. The hero takes the way into the fighting
# corner; the first soldier's patrol walks it between its record and the
# waypoint across the way, towards where he stands; his first blow makes it
# turn to him and draw its weapon, and the stream of his blows fells it
# before it strikes. It dies, lies dead and leaves its drop, whose orb
# flies to him and is counted; as it falls inside the corner's zone of the
# enemies' deaths the running level is kept as the checkpoint, and
# "data.sav" is written with it, the soldiers' records among it. Then he
# quits in the middle of the level (pause, Quit, Yes): the file keeps that
# checkpoint. The game started again in the same folder reads the file as it
# is (nothing set aside as damaged) and offers Continue, which goes on from
# the checkpoint: the hero stands where it was kept and the soldier lies
# dead where it fell.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(fight 0)

# The attack button is frame point (477, 231); then the pause key, the pause
# menu's down arrow (under its five rows, which the sixth, Quit, scrolls
# into), its last row and Yes.
set(script "")
continue_saved_game()
run_into_the_corner(53829)
foreach(at RANGE 55790 62790 370)
  tap(${at} 477 231)
endforeach()
tap(65790 520 35)  # pause
foreach(at RANGE 66390 67590 300)
  tap(${at} 270 262)  # the down arrow: Quit comes into the last row
endforeach()
menu_tap(68200 pause 5)   # Quit
menu_tap(69600 dialog 1)  # Yes
string(APPEND script "at 69500 shot ${WORK}/quit.png\n")
run(fight "${script}" --until 84381)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fight's run failed (${result}):\n${err}\n${lines}")
endif()

# Each soldier stands at its record, walks its round to the far waypoint and
# back, and goes on: the second's round runs along x 1495 between its record
# (y -3034, its slot reached within 30) and the waypoint at y -2734.
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "enemy 0 1 1495 -2894 0$" "enemy 0 5 1495 -2894 0$")
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "enemy 1 1 1495 -3034 0$" "enemy 1 5 1495 -3034 0$"
                "enemy 1 1 (1465|1466|1467|1468|1469|147[0-9]|148[0-9]|149[0-9]|150[0-9]|151[0-9]|1520|1521|1522|1523|1524) -(2734|2735|2736|2737|2738|2739|274[0-9]|275[0-9]|276[0-9]|277[0-9]|278[0-9]|2790|2791|2792|2793) 0$" "enemy 1 5 " "enemy 1 1 (1465|1466|1467|1468|1469|147[0-9]|148[0-9]|149[0-9]|150[0-9]|151[0-9]|1520|1521|1522|1523|1524) -(3004|3005|3006|3007|3008|3009|301[0-9]|302[0-9]|303[0-9]|304[0-9]|305[0-9]|3060|3061|3062|3063) 0$"
                "enemy 1 5 " "enemy 1 1 (1465|1466|1467|1468|1469|147[0-9]|148[0-9]|149[0-9]|150[0-9]|151[0-9]|1520|1521|1522|1523|1524) -(2734|2735|2736|2737|2738|2739|274[0-9]|275[0-9]|276[0-9]|277[0-9]|278[0-9]|2790|2791|2792|2793) 0$")
# The first soldier, walking its round as he comes, turns to his first blow
# and draws (58), and is felled by his blows: dying (14), the checkpoint kept
# as it falls dead (16), and one more orb taken than before the fight (the
# crate's).
set(n "-?[0-9]+")
expect_in_order("${lines}" "enemy 0 5 " "orbs 1$" "hero 54 " "enemy 0 58 " "enemy 0 14 " "checkpoint 1$"
                "enemy 0 16 ${n} ${n} 0$" "orbs 2$")
# The checkpoint written as it was kept, larger than the save written as the
# level loaded (its header and profile) by at least the two walking
# soldiers' records, 172 bytes each with their patrols; quitting writes the
# file once more, the same checkpoint.
expect_in_order("${lines}" "write data.sav [0-9]+$" "checkpoint 1$" "write data.sav [0-9]+$"
                "screen 11 CQuitDialog$" "write data.sav [0-9]+$" "exit 0$")
# The last checkpoint before the quit: its write, where the hero stood.
set(sizes "")
set(pending OFF)
set(kept "")
set(hero_last "")
set(hero_at "")
set(fallen_at "")
foreach(line ${lines})
  if(line MATCHES " write data.sav ([0-9]+)$")
    list(APPEND sizes ${CMAKE_MATCH_1})
    if(pending)
      set(kept ${CMAKE_MATCH_1})
      set(pending OFF)
    endif()
  elseif(line MATCHES " screen 11 CQuitDialog$")
    set(pending OFF)
    set(hero_last "")
  elseif(line MATCHES " checkpoint 1$" AND NOT hero_last STREQUAL "")
    set(pending ON)
    set(hero_at "${hero_last}")
  elseif(line MATCHES " hero [0-9]+ (${n} ${n} ${n})$")
    set(hero_last "${CMAKE_MATCH_1}")
  elseif(line MATCHES " enemy 0 16 (${n} ${n} ${n})$" AND fallen_at STREQUAL "")
    set(fallen_at "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(GET sizes 0 loaded)
list(GET sizes -1 left)
math(EXPR least "${loaded} + 2 * 172")
if(kept LESS least OR NOT left EQUAL kept)
  message(FATAL_ERROR "the checkpoint written as kept (${kept}) or on quitting holds no level (${sizes}):\n${lines}")
endif()
file(READ ${WORK}/fight/data.sav head LIMIT 24 HEX)
# Behind the file's mark, CRC and payload header: the saved-game mark, level
# 0, chapter 1, a full section (1), not header-only (0).
if(NOT head MATCHES "^4e3d5a20........2b00........4533221100010100")
  message(FATAL_ERROR "the file left is not a full checkpoint of chapter 1, level 0: ${head}")
endif()

# Started again in the same folder: the file is read as it is (nothing
# written before play, nothing set aside), Continue is offered (the main
# menu's first row) and goes on from the checkpoint: the hero stands where
# it was kept (${hero_at}), the first soldier lies dead where it fell
# (${fallen_at}).
set(script "")
continue_saved_game()
string(APPEND script "at 26000 quit\n")
run(fight "${script}" --until 30000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run after the checkpoint failed (${result}):\n${err}\n${lines}")
endif()
expect_in_order("${lines}" "screen 3 CTitleScreen$" "screen 2 CMainMenu$" "screen 0 CLoadingScreen$" "level 1 0 0$"
                "screen 1 CGameplayScreen$")
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "hero [0-9]+ ${hero_at}$")
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "enemy 0 16 ${fallen_at}$")
refuse_lines("${lines}" " hero [0-9]+ -400 0 0$" "Continue started the level afresh")
if(EXISTS ${WORK}/fight/data.sav.bad)
  message(FATAL_ERROR "the checkpoint's file was set aside as damaged:\n${lines}")
endif()
foreach(line ${lines})
  if(line MATCHES " screen 1 CGameplayScreen$")
    break()
  elseif(line MATCHES " write data.sav ")
    message(FATAL_ERROR "the checkpoint's file was not taken as it is:\n${lines}")
  endif()
endforeach()
