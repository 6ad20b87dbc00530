# The first enemies of the demo, and the hero's fight with them: as the
# first level starts, its three soldiers are made at their spawning slots in
# the fighting corner; the zone at its entry wakes them as he steps in. Each
# turns to the target point its record links to, and its patrol walks it to and fro
# between its record and the waypoint the record links to next, once the
# hero comes within its range: the first and the third across the way (the
# first through the spot past the breakable crate where the hero stops, the
# third beyond him), the second up it. The hero runs his road round the
# turn along -y, past the push block into the corner's entry, where he
# stands as they set off: the capture shows him there and the three walking
# beyond his way, none of them yet noticing him. He runs on through the
# breakable crate to his stop past it. The first, coming back along its
# round, meets him standing there in its way: it steps aside round him,
# stands off its round (1) and walks (5) on to the near end of its round.
# Before any blow he walks on to the crate beside the way, lifts it (the use
# action), carries it a few steps towards the third's round and, as the
# third walks across before him, throws it: the crate takes a soldier's
# whole health, and the third falls (14) where it was struck; the two left
# look about them (9). Then his first press of the attack key opens the
# chest there, and he walks on along the way towards the corner's exit, some
# 5 m from the first, and strikes: his first blow, struck at nobody but in
# their sight, sets the two on him; too far off to close in at once, they run
# up (6) and draw their swords (58) where they stop. His later blows turn him
# to the first, come within his reach; a blow takes 20 of a soldier's 80,
# and the first falls at the fourth that lands. The run log
# names each enemy as it is made (state 0) and each change of its AI state
# with its place: standing (1) at the ends of its round and where it stepped
# aside, walking (5) between them, running (6), drawing (58), dying (14);
# and the hero's states: lifting (96), carrying (98) and walking with it
# (97), throwing (99), striking (54).
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): right of it RIGHT (along -y
# here), above it UP (the use action); the attack key is the middle of the
# three buttons at the right edge.
set(script "")
continue_saved_game()
run_into_the_corner(50805)
# The capture, as he stands at the entry (the script's events run by their
# times, whatever their order here).
string(APPEND script "at 49640 shot ${WORK}/enemies.png\n")
stylus(52896 down 140 240)  # RIGHT: on to the crate beside the way
stylus(53196 up 140 240)
stylus(53996 down 80 170)  # UP: he lifts it
stylus(54196 up 80 170)
stylus(54546 down 140 240)  # RIGHT: carrying it towards the third's round
stylus(55046 up 140 240)
stylus(55396 down 80 170)  # UP: he throws it as the third walks across before him
stylus(55596 up 80 170)
tap(57196 477 231)  # the chest
stylus(59496 down 140 240)  # RIGHT: on along the way, towards the corner's exit
stylus(59896 up 140 240)
foreach(at RANGE 60996 66596 1400)
  tap(${at} 477 231)  # a blow each time the last has ended
endforeach()
string(APPEND script "at 68396 quit\n")

run(play "${script}" --until 125000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Made with the level, in record order, at their slots, before play begins.
expect_in_order("${lines}" "screen 0 CLoadingScreen$" "enemy [0-9]+ 0 1495 -2894 0$" "enemy [0-9]+ 0 1495 -3034 0$"
                "enemy [0-9]+ 0 1495 -3174 0$" "level 1 0 0$" "screen 1 CGameplayScreen$")
# Placed standing, then sent walking by their patrols.
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "enemy 0 1 1495 -2894 0$" "enemy 0 5 1495 -2894 0$")
# In the corner, standing past the crate.
set(on_x "(1065|1066|1067|1068|1069|107[0-9]|108[0-9]|109[0-9]|110[0-9]|1110|1111|1112|1113|1114)")
expect_in_order("${lines}" "hero 7 " "hero 0 ${on_x} -(2754|2755|2756|2757|2758|2759|276[0-9]|277[0-9]|278[0-9]|279[0-9]|28[0-9][0-9]|290[0-9]|2910|2911|2912|2913) 0$")
count_lines(made "${lines}" " enemy [0-9]+ 0 ")
if(NOT made EQUAL 3)
  message(FATAL_ERROR "${made} enemies made, not 3:\n${lines}")
endif()

# Each reaches the ends of its round (within 30 of its waypoint or its
# record) and goes on walking before the hero comes: the first and the third
# their far ends, the second both ends.
expect_in_order("${lines}" "enemy 0 1 (766|767|768|769|77[0-9]|78[0-9]|79[0-9]|80[0-9]|81[0-9]|820|821|822|823|824|825) -(2784|2785|2786|2787|2788|2789|279[0-9]|280[0-9]|281[0-9]|282[0-9]|283[0-9]|284[0-9]|2850|2851|2852|2853) 0$" "enemy 0 5 ")
expect_in_order("${lines}" "enemy 1 1 (1465|1466|1467|1468|1469|147[0-9]|148[0-9]|149[0-9]|150[0-9]|151[0-9]|1520|1521|1522|1523|1524) -(2734|2735|2736|2737|2738|2739|274[0-9]|275[0-9]|276[0-9]|277[0-9]|278[0-9]|2790|2791|2792|2793) 0$" "enemy 1 5 "
                "enemy 1 1 (1465|1466|1467|1468|1469|147[0-9]|148[0-9]|149[0-9]|150[0-9]|151[0-9]|1520|1521|1522|1523|1524) -(3004|3005|3006|3007|3008|3009|301[0-9]|302[0-9]|303[0-9]|304[0-9]|305[0-9]|3060|3061|3062|3063) 0$" "enemy 1 5 ")
expect_in_order("${lines}" "enemy 2 1 (766|767|768|769|77[0-9]|78[0-9]|79[0-9]|80[0-9]|81[0-9]|820|821|822|823|824|825) -(3144|3145|3146|3147|3148|3149|315[0-9]|316[0-9]|317[0-9]|318[0-9]|319[0-9]|320[0-9]|3210|3211|3212|3213) 0$" "enemy 2 5 ")
# Walking their rounds as he runs into the corner, the three of them.
foreach(id 0 1 2)
  expect_in_order("${lines}" "hero 7 " "enemy ${id} 5 ")
endforeach()

# Meeting him standing past the crate, the first steps aside round him:
# before his first blow it stands (1) off its round, neither on the line
# from its record (1495, -2894) to its waypoint (820, -2818) nor within 30 of
# either end, then walks (5) from there to the near end of its round.
set(rest "")
set(standing OFF)
foreach(line ${lines})
  if(line MATCHES " hero 54 ")
    break()
  elseif(line MATCHES " hero 0 ${on_x} -(2754|2755|2756|2757|2758|2759|276[0-9]|277[0-9]|278[0-9]|279[0-9]|28[0-9][0-9]|290[0-9]|2910|2911|2912|2913) 0$")
    set(standing ON)
  elseif(standing)
    list(APPEND rest "${line}")
  endif()
endforeach()
set(aside "")
foreach(line ${rest})
  if(line MATCHES " enemy 0 1 (-?[0-9]+) (-?[0-9]+) 0$")
    set(x ${CMAKE_MATCH_1})
    set(y ${CMAKE_MATCH_2})
    math(EXPR off "${y} + 2894 - (1495 - ${x}) * 76 / 675")
    math(EXPR to_record "(${x} - 1495) * (${x} - 1495) + (${y} + 2894) * (${y} + 2894)")
    math(EXPR to_waypoint "(${x} - 820) * (${x} - 820) + (${y} + 2818) * (${y} + 2818)")
    if((off GREATER 40 OR off LESS -40) AND to_record GREATER 900 AND to_waypoint GREATER 900)
      set(aside "${line}")
      break()
    endif()
  endif()
endforeach()
if(aside STREQUAL "")
  message(FATAL_ERROR "the first soldier never stepped aside round him:\n${lines}")
endif()
string(REGEX REPLACE ".* enemy 0 1 " "enemy 0 5 " walk_on "${aside}")
expect_in_order("${rest}" "${aside}" "${walk_on}" "enemy 0 1 (1465|1466|1467|1468|1469|147[0-9]|148[0-9]|149[0-9]|150[0-9]|151[0-9]|1520|1521|1522|1523|1524) -(2864|2865|2866|2867|2868|2869|287[0-9]|288[0-9]|289[0-9]|290[0-9]|291[0-9]|2920|2921|2922|2923) 0$")

# The crate: lifted beside the way (near y -2962), carried a few steps on
# (y -3014 to -3113) and thrown; the third, walking across before him, falls
# (14) to it on its round (y -3174) with no blow struck before, while the other two
# are still unhurt.
expect_in_order("${lines}" "hero 7 " "hero 96 ${on_x} -(2934|2935|2936|2937|2938|2939|294[0-9]|295[0-9]|296[0-9]|297[0-9]|298[0-9]|2990|2991|2992|2993) 0$" "hero 98 " "hero 97 "
                "hero 98 ${on_x} -(3014|3015|3016|3017|3018|3019|302[0-9]|303[0-9]|304[0-9]|305[0-9]|306[0-9]|307[0-9]|308[0-9]|309[0-9]|310[0-9]|3110|3111|3112|3113) 0$" "hero 99 ${on_x} -(3014|3015|3016|3017|3018|3019|302[0-9]|303[0-9]|304[0-9]|305[0-9]|306[0-9]|307[0-9]|308[0-9]|309[0-9]|310[0-9]|3110|3111|3112|3113) 0$"
                "enemy 2 14 -?[0-9]+ -(3144|3145|3146|3147|3148|3149|315[0-9]|316[0-9]|317[0-9]|318[0-9]|319[0-9]|320[0-9]|3210|3211|3212|3213) 0$")
# Thrown, it flies from his hands and comes down on the ground beyond.
expect_in_order("${lines}" "hero 99 " " projectile 128 none from ${on_x} -[0-9]+ [0-9]+$"
                " projectile-end 128 ground at -?[0-9]+ -[0-9]+ 0$")
foreach(line ${lines})
  if(line MATCHES " hero 54 " OR line MATCHES " enemy [01] (1[3-9]|20) ")
    message(FATAL_ERROR "the third soldier did not fall to the crate first:\n${lines}")
  elseif(line MATCHES " enemy 2 (1[3-9]|20) ")
    if(NOT line MATCHES " enemy 2 14 ")
      message(FATAL_ERROR "the crate struck the third soldier without felling it:\n${lines}")
    endif()
    break()
  endif()
endforeach()

# Until his blows in their sight set the two left on him, running up and
# drawing their swords.
foreach(id 0 1)
  expect_in_order("${lines}" "enemy 2 14 " "hero 54 " "enemy ${id} 6 " "enemy ${id} 58 ")
endforeach()

# The blows: the first soldier falls (14) after four of them or more, with
# no other soldier the blows struck fallen before (the third fell to the
# crate).
expect_in_order("${lines}" "hero 0 ${on_x} -(2754|2755|2756|2757|2758|2759|276[0-9]|277[0-9]|278[0-9]|279[0-9]|28[0-9][0-9]|290[0-9]|2910|2911|2912|2913) 0$" "hero 54 " "hero 54 " "hero 54 "
                "hero 54 " "enemy 0 14 -?[0-9]+ -?[0-9]+ 0$")
set(blows 0)
foreach(line ${lines})
  if(line MATCHES " hero 54 ")
    math(EXPR blows "${blows} + 1")
  elseif(line MATCHES " enemy [01] 1[3-8] ")
    break()
  endif()
endforeach()
if(blows LESS 4)
  message(FATAL_ERROR "a soldier fell after ${blows} blows, not four:\n${lines}")
endif()

# The capture's pixels.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_ENEMY_ROAD=${WORK}/enemies.png
                        ${BIN}/karvessa_tests --gtest_filter=EnemyRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the capture is not as expected:\n${out}\n${err}")
endif()
