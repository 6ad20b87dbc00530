# The first demo level's soldiers on patrol, a fight with one of them, and
# the checkpoint that carries them. The hero takes the way into the fighting
# corner; the first soldier's patrol walks it between its record and the
# waypoint across the way, towards where he stands; his first blow makes it
# turn to him and draw its weapon, and the stream of his blows fells it
# before it strikes. It dies, lies dead and leaves its drop, whose orb
# flies to him and is counted; as it falls inside the corner's zone of the
# enemies' deaths the running level is kept as the checkpoint. He leaves for
# the main menu: "data.sav" is written with that checkpoint, the soldiers'
# records among it. The game started again reads the file and offers its
# menu, the file taken as it is (nothing set aside as damaged).
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(fight 0)

# The attack button is frame point (477, 231); then the pause key, the pause
# menu's main-menu item and Yes.
set(script "")
continue_saved_game()
run_into_the_corner(53829)
foreach(at RANGE 55790 62790 370)
  tap(${at} 477 231)
endforeach()
tap(65790 520 35)   # pause
tap(66390 270 221)  # the main menu
tap(67790 270 188)  # Yes
string(APPEND script "at 70790 quit\n")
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
# Left for the main menu: the checkpoint written, larger than the save
# written as the level loaded (its header and profile) by at least the two
# walking soldiers' records, 172 bytes each with their patrols.
expect_in_order("${lines}" "write data.sav [0-9]+$" "checkpoint 1$" "screen 11 CBackToMenuDialog$"
                "write data.sav [0-9]+$")
set(sizes "")
foreach(line ${lines})
  if(line MATCHES " write data.sav ([0-9]+)$")
    list(APPEND sizes ${CMAKE_MATCH_1})
  endif()
endforeach()
list(GET sizes 0 loaded)
list(GET sizes -1 left)
math(EXPR least "${loaded} + 2 * 172")
if(left LESS least)
  message(FATAL_ERROR "the checkpoint written on leaving holds no level (${sizes}):\n${lines}")
endif()
file(READ ${WORK}/fight/data.sav head LIMIT 24 HEX)
# Behind the file's mark, CRC and payload header: the saved-game mark, level
# 0, chapter 1, a full section (1), not header-only (0).
if(NOT head MATCHES "^4e3d5a20........2b00........4533221100010100")
  message(FATAL_ERROR "the file left is not a full checkpoint of chapter 1, level 0: ${head}")
endif()

# Started again: the file is read as it is and the menu comes.
set(script "")
tap(17500 270 160)  # the title
string(APPEND script "at 19000 quit\n")
run(fight "${script}" --until 25000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run after the checkpoint failed (${result}):\n${err}\n${lines}")
endif()
expect_in_order("${lines}" "screen 3 CTitleScreen$" "screen 2 CMainMenu$")
if(EXISTS ${WORK}/fight/data.sav.bad OR "${lines}" MATCHES "write data.sav")
  message(FATAL_ERROR "the checkpoint's file was not taken as it is:\n${lines}")
endif()
