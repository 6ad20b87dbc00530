# The hero's first brawl in the first demo level: past the breakable crate he
# stops in the corner while the soldiers walk their rounds (5), not yet
# noticing him there, and raises his guard with the shield button (144).
# His blow in their sight alerts them: the first turns to him (8), they join
# the hunt, run up (6) and draw their swords (58). He raises his guard again
# with the shield button as they close on him: while he holds it no soldier
# begins a blow on him (an attack begins only on a hero who can take it,
# and the guard held standing is not such a state). He lets it go and they
# strike at him by turns (60). He is struck (59) and his health falls; then
# blow after blow fells them one by one (14), their drops making him whole
# again (the largest potion heals his whole health). The captures at
# the exchange (as they draw, as he holds them off, as the first strike
# lands) show him and the soldiers around him.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

set(script "")
continue_saved_game()
run_into_the_corner(50742)
stylus(52003 down 442 292)    # the shield button held: the guard
stylus(52603 up 442 292)
tap(53603 477 231)            # a blow in their sight
stylus(54953 down 442 292)    # the shield held again as the first comes at him
stylus(56003 up 442 292)
foreach(at RANGE 57403 77703 400)  # blow after blow
  tap(${at} 477 231)
endforeach()
string(APPEND script "at 54303 shot ${WORK}/armed.png\n")
string(APPEND script "at 55503 shot ${WORK}/guard.png\n")
string(APPEND script "at 56703 shot ${WORK}/struck.png\n")
string(APPEND script "at 79703 quit\n")

run(play "${script}" --until 125000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Noticed and hunted: alerted, then running up and drawing their swords.
# The guard raised in the corner past the crate while the soldiers walk; then
# his blow, the first turns to him, and they run up and draw their swords.
expect_in_order("${lines}" "health 300$" "enemy [0-9] 5 " "hero 0 (1065|1066|1067|1068|1069|107[0-9]|108[0-9]|109[0-9]|110[0-9]|1110|1111|1112|1113|1114) -(2754|2755|2756|2757|2758|2759|276[0-9]|277[0-9]|278[0-9]|279[0-9]|28[0-9][0-9]|290[0-9]|2910|2911|2912|2913) 0$"
                "hero 144 " "hero 0 " "hero 54 " "enemy [0-9] 8 " "enemy [0-9] 6 " "enemy [0-9] 58 " "enemy [0-9] 58 ")
# The guard held as they close on him: no soldier strikes while he holds it;
# once he lets it go, the first strike comes.
set(guarding OFF)
set(seen_blow OFF)
set(guarded_from "")
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) hero 144 " AND guarded_from STREQUAL "" AND seen_blow)
    set(guarding ON)
    set(guarded_from ${CMAKE_MATCH_1})
  elseif(guarding AND line MATCHES " hero [0-9]+ " AND NOT line MATCHES " hero 144 ")
    set(guarding OFF)
  elseif(guarding AND line MATCHES " enemy [0-9] 60 ")
    message(FATAL_ERROR "a soldier began a blow on the guarding hero (${line}):\n${lines}")
  elseif(line MATCHES " hero 54 ")
    set(seen_blow ON)
  endif()
endforeach()
if(guarded_from STREQUAL "")
  message(FATAL_ERROR "he did not hold his guard as they closed on him:\n${lines}")
endif()
expect_in_order("${lines}" "hero 54 " "enemy [0-9] 58 " "hero 144 " "hero 0 " "enemy [0-9] 60 " "hero 59 ")
# A soldier's strike hits him (59) and his health falls.
expect_in_order("${lines}" "hero 54 " "enemy [0-9] 60 " "hero 59 " "health (2[0-9][0-9]|1[0-9][0-9])$")
# He strikes back and the soldiers fall, each dying (14) where he fought.
set(felled "")
foreach(line ${lines})
  if(line MATCHES " enemy ([0-9]) 14 ")
    list(APPEND felled ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES felled)
list(LENGTH felled count)
if(count LESS 2)
  message(FATAL_ERROR "only ${count} soldiers fell (${felled}):\n${lines}")
endif()
# Hurt in the exchange but alive at its end: the soldiers' drops, whose health
# flies to him as each falls, may make him whole again.
set(health 0)
set(lowest 300)
foreach(line ${lines})
  if(line MATCHES " health ([0-9]+)$")
    set(health ${CMAKE_MATCH_1})
    if(health LESS lowest)
      set(lowest ${health})
    endif()
  endif()
endforeach()
if(health LESS 1 OR lowest LESS 1 OR lowest GREATER 299)
  message(FATAL_ERROR "the hero did not come through it hurt but alive (lowest ${lowest}, last ${health}):\n${lines}")
endif()
# The captures' pixels: the hero and the soldiers, each drawn whole.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_BRAWL_ROAD=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=BrawlRoadShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()

# The first level played through as a player plays it, on shaken inputs:
# every input of the level's play moved early or late by a seeded draw of up
# to 250 ms. From his start he runs to the crate and leaps on the run (up)
# to the high block's ledge and climbs it; he runs on off its far side
# through the checkpoint, round the turn along -y, over the platform, past
# the blade swinging beside the road and the push block, into the corner
# (whose zone wakes the soldiers) and through the breakable crate, and lets
# go there. He fights the soldiers with the sword button at a human rhythm, a
# few blows, then the guard held a moment (the shield button), then blows
# again: his blows in their sight set them on him, and his blows fell them.
# Then he runs on into the exit. A play is won when it went that way: the
# leap onto the high block and the checkpoint, the corner's soldiers woken
# and set on him (they drew), all three felled by his blows, he never fell,
# and the results came after.
set(level_from 24100)
file(MAKE_DIRECTORY ${WORK}/saved)
demo_game_with_save(level 0)
file(COPY ${WORK}/level/data.sav DESTINATION ${WORK}/saved)

function(first_level_play seed)
  set(script "")
  continue_saved_game()
  stylus(26000 down 140 240)  # RIGHT: run to the crate
  stylus(27500 move 80 170)   # UP on the run: the leap to the block's ledge
  stylus(28100 up 80 170)     # he climbs over it
  stylus(29800 down 140 240)  # RIGHT: on along his road into the corner, through the crate
  stylus(36570 up 140 240)
  # Seven rounds of six blows and the guard held a moment.
  set(t 37700)
  fight_rounds(7)
  # Then on along his road into the exit.
  fight_on_to_the_exit(level ${WORK}/saved/data.sav ${seed} ${level_from})
  first_out_of_order(missing "${lines}" "level 1 0 0$" "hero 0 -400 0 0$" " hero 20 -?[0-9]+ 0 145$" "checkpoint 1$"
                     " enemy [012] 5 " " enemy [012] 58 " " enemy [012] 1[3-8] " " screen 0 CResultsScreen$")
  set(won OFF)
  if(missing STREQUAL "" AND felled_count EQUAL 3 AND NOT dead AND lowest GREATER 0)
    set(won ON)
  endif()
  set(won ${won} PARENT_SCOPE)
  set(why "${felled_count} soldiers fell, his health at least ${lowest}, results ${results}")
  if(NOT missing STREQUAL "")
    string(APPEND why ", no \"${missing}\" in its place")
  endif()
  set(why "${why}" PARENT_SCOPE)
  string(REPLACE ";" "\n" text "${lines}")
  file(WRITE ${WORK}/level_${seed}.log "${text}\n")
endfunction()

shaken_plays(first_level first_level_play)

# What held in every play, however the shake fell: no soldier began a blow
# while he held his guard.
foreach(seed ${shake_seeds})
  file(STRINGS ${WORK}/level_${seed}.log lines)
  set(guarding OFF)
  foreach(line ${lines})
    if(line MATCHES " hero 144 ")
      set(guarding ON)
    elseif(line MATCHES " hero [0-9]+ ")
      set(guarding OFF)
    elseif(guarding AND line MATCHES " enemy [012] 60 ")
      message(FATAL_ERROR "seed ${seed}: a soldier began a blow on the guarding hero (${line}):\n${lines}")
    endif()
  endforeach()
endforeach()
