# The duellist of record type 0 fought on its own ground (chapter 6, level 1)
# to its fall, from a save that puts Continue there, and the way out that
# opens after it. The start script brings it into play 8 m along the hero's
# road with the game's 80 health; it stands up (17), idles (0 to 3), sees him
# and comes at him (6), flings its blade back (its wind-up, 7), holds (8) and
# cuts (9). His guard (the shield button held) meets its cut with his impact
# effect (sound 4), and then it stands spent (10), open, for two and a half
# seconds; in its opening his grab (the pad's UP, the jump key's intent, with the
# duellist within 2 m before him) takes hold of it (19): it goes limp, its
# health gone, and is counted (the run log's "kills 1"), and its linked
# event, which the level's start script gave it, runs (the run log's
# "script INDEX 0", run without a caller): the hero is healed whole. The run
# log names it at each change of its animation or health: "boss INDEX
# ANIMATION HEALTH X Y Z KILLS". Its fall ends the level, the demo's last,
# wherever he stands: its results follow as after every level, and
# finishing the game on Easy opens Normal in the file they write; tapped on,
# they give way to the game-complete screen (the video screen's picture with
# its line), whose tap leads back to the main menu. The level is played as a
# player plays it, with shaken inputs (below). (His blows in its openings,
# four to its fall, are the pilot's, tests/runs/duelist_by_hand_road.cmake.)
# A second play, unshaken, guards the first cut and then grabs it as it
# stands spent; a third takes its cut unguarded, after which it does not
# stand spent; a fourth grabs at it before its cut and is thrown off; a
# fifth holds each control in turn as it falls: the level ends whatever he
# holds.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
foreach(folder play grab early struck)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_DUELIST_SAVE DuelistRoad.WriteSave)
endforeach()
file(COPY_FILE ${WORK}/play/data.sav ${WORK}/start.sav)

# The pad's centre is frame point (80, 240), RIGHT (along +x, his road) to
# its right, UP (80, 170) above it; the shield is frame point (442, 292).
# The level as a player plays it, with shaken inputs from the loading
# prompt's tap on: as the duellist comes at him and flings its blade back
# (about 26.7 s), he holds the shield up through its cut (it lands from
# about 28.4 to 28.8 s); then, as it stands spent (until 31 s or later), he
# grabs it, which fells it and ends the level; he taps through the results
# and the game-complete screen. Won when the duellist has fallen to him and
# the game is complete, the play's log showing its ground, the duellist at
# its record with the game's 80 health; its idle, chase, wind-up, hold, cut
# and its spent stand; his grab, its fall (24) and it lying where it fell
# (23), counted, then the results, the game complete and the main menu.
set(b "boss ([0-9]+)")
set(duelist_ground "level 6 1 0$" "screen 1 CGameplayScreen$" "${b} 17 80 0 0 0 0$")
set(duelist_strike "${b} [0-3] 80 " "${b} 6 80 " "${b} 7 " "${b} 8 " "${b} 9 " "${b} 10 80 ")
set(duelist_fall "${b} 19 80 " "${b} 24 0 " "kills 1$" "${b} 23 0 " "write data.sav [0-9]+$" "screen 0 CResultsScreen$"
                 "screen 0 CGameCompleteScreen$" "screen 2 CMainMenu$")
function(duelist_play seed)
  set(script "")
  continue_saved_game()  # play begins at about 24 s
  stylus(26900 down 442 292)  # the shield as its blade is flung back
  stylus(29000 up 442 292)
  stylus(29600 down 80 170)  # UP: the grab, as it stands spent
  stylus(29800 up 80 170)
  tap(47500 270 160)  # the results: every row at once
  tap(48500 270 160)  # and on
  string(APPEND script "at 49500 shot ${WORK}/complete.png\n")
  tap(50500 270 160)  # back to the main menu
  string(APPEND script "at 52500 quit\n")
  string(APPEND script "at 21500 shot ${WORK}/loading.png\n")  # the level's name as it loads
  play_shaken_from(play ${WORK}/start.sav "${script}" ${seed} 24100 54000)
  string(REPLACE ";" "\n" text "${lines}")
  file(WRITE ${WORK}/play_${seed}.log "${text}\n")
  set(won OFF PARENT_SCOPE)
  if(NOT result EQUAL 0)
    set(why "the run failed (${result})" PARENT_SCOPE)
    return()
  endif()
  set(health 300)
  set(fallen OFF)
  set(guard OFF)
  foreach(line ${lines})
    if(line MATCHES " hero 144 ")
      set(guard ON)
    elseif(line MATCHES " hero [0-9]+ ")
      set(guard OFF)
    elseif(guard AND line MATCHES " sound 4$")
      set_property(GLOBAL APPEND PROPERTY guarded ${seed})
    endif()
    if(line MATCHES " health ([0-9]+)$")
      set(health ${CMAKE_MATCH_1})
      if(health EQUAL 0)
        set(why "he fell" PARENT_SCOPE)
        return()
      endif()
    elseif(line MATCHES " kills 1$")
      set(fallen ON)
    elseif(line MATCHES " screen 0 CGameCompleteScreen$" AND fallen)
      foreach(steps ground strike fall)
        first_out_of_order(missing "${lines}" ${duelist_${steps}})
        if(NOT missing STREQUAL "")
          set(why "it fell, but no \"${missing}\" in its place" PARENT_SCOPE)
          return()
        endif()
      endforeach()
      # The file the results wrote opens Normal: behind its 8 bytes of file
      # header, the payload's 6 and the 8-byte section header, the profile's
      # byte 22 is the highest difficulty open.
      file(READ ${WORK}/play/data.sav head LIMIT 1 OFFSET 44 HEX)
      if(NOT head STREQUAL "01")
        message(FATAL_ERROR "seed ${seed}: finishing the game left Normal locked: ${head}")
      endif()
      set(won ON PARENT_SCOPE)
      set(why "it fell, his health ${health}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(fallen)
    set(why "it fell but the game was not completed" PARENT_SCOPE)
  else()
    set(why "it stands, his health ${health}" PARENT_SCOPE)
  endif()
endfunction()
shaken_plays(duellists_ground duelist_play)
foreach(shot loading complete)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "the capture ${shot}.png is missing")
  endif()
endforeach()
# In every play: no stage of the set-up failed; the hero is never struck
# (his guard meets its cut); its event runs once, at his grab.
foreach(seed ${shake_seeds})
  file(STRINGS ${WORK}/play_${seed}.log lines)
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "seed ${seed}: a stage of the set-up failed")
  refuse_lines("${lines}" " health 2[0-9][0-9]$" "seed ${seed}: the duellist's cut got past his guard")
  count_lines(events "${lines}" " script [0-9]+ 0$")
  if(NOT events EQUAL 1)
    message(FATAL_ERROR "seed ${seed}: the duellist's event ran ${events} times:\n${lines}")
  endif()
endforeach()
# In some plays at least, his guard raised as it cuts, the cut only meets
# it (his impact effect, sound 4).
get_property(guarded GLOBAL PROPERTY guarded)
if(NOT guarded)
  message(FATAL_ERROR "no strike met his guard in any play")
endif()

# The grab, unshaken: its first cut met by his guard, he grabs it as it
# stands spent (from 28.5 s); he takes no blow; the duellist grabbed at full
# health ends with none, counted, its event runs, and the level ends.
set(script "")
continue_saved_game()
stylus(26900 down 442 292)  # the shield as its blade is flung back
stylus(29000 up 442 292)
stylus(29300 down 80 170)  # UP, as it stands spent
stylus(29500 up 80 170)
string(APPEND script "at 29450 shot ${WORK}/grab.png\n")
string(APPEND script "at 36000 quit\n")
run(grab "${script}" --until 37000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the grab's run failed (${result}):\n${err}\n${lines}")
endif()
if(NOT EXISTS ${WORK}/grab.png)
  message(FATAL_ERROR "the capture grab.png is missing")
endif()
expect_in_order("${lines}" "level 6 1 0$" "${b} 9 80 " "sound 4$" "${b} 10 80 " "${b} 19 80 " "${b} 24 0 "
                "kills 1$" "${b} 23 0 .* 1$")
expect_in_order("${lines}" "${b} 19 80 " "script [0-9]+ 0$" "screen 0 CResultsScreen$")
refuse_lines("${lines}" " health (0|2[0-9][0-9])$" "the hero was struck")

# Up on the pad (the grab) at AT, in the folder FOLDER, from the save,
# standing where he starts, the game quitting at QUIT: the run log in
# `lines`.
function(grab_alone folder at quit)
  set(script "")
  continue_saved_game()
  math(EXPR lift "${at} + 200")
  stylus(${at} down 80 170)
  stylus(${lift} up 80 170)
  string(APPEND script "at ${quit} quit\n")
  math(EXPR until "${quit} + 1000")
  run(${folder} "${script}" --until ${until})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${folder} run failed (${result}):\n${err}\n${lines}")
  endif()
  set(lines "${lines}" PARENT_SCOPE)
endfunction()

# His cut taken (no guard), it does not stand spent: it is at him again
# (6 or 7), and a grab then is thrown off.
grab_alone(struck 29300 31000)
expect_in_order("${lines}" "level 6 1 0$" "${b} 9 80 " "health 280$" "${b} (6|7) 80 ")
refuse_lines("${lines}" " boss [0-9]+ (10|19) | kills 1$" "it stood spent after a cut that struck him")

# A grab at it before its cut (as it winds up) is thrown off: it parries
# (his impact effect, sound 4) and cuts back (22): he takes 30 and reels
# back out of his grab; it keeps its health, and nothing is counted.
grab_alone(early 27100 28000)
expect_in_order("${lines}" "level 6 1 0$" "${b} 7 80 " "sound 4$")
expect_in_order("${lines}" "level 6 1 0$" "${b} 7 80 " "${b} 22 80 " "health 270$")
refuse_lines("${lines}" " boss [0-9]+ 19 | kills 1$" "the grab before its cut took hold of it")

# Each control held in turn as the duellist falls, where the level once
# waited for him to walk into its way out (tests/support/headless_run.cmake,
# hold_each_control): grabbed as in the play above, it goes limp, and from
# then on he holds one control for 8 s. Whatever he holds, it is counted
# and the level ends: its results come within 6 s of its fall (2.5 s for
# the fall to play out, then the level closes).
function(grab_the_duellist)
  stylus(26900 down 442 292)
  stylus(29000 up 442 292)
  stylus(29300 down 80 170)
  stylus(29500 up 80 170)
  set(script "${script}" PARENT_SCOPE)
endfunction()
function(fall_ends_the_level control at lift)
  ms_between(after "${lines}" "boss [0-9]+ 24 0 " "screen 0 CResultsScreen$")
  if(after STREQUAL "" OR after GREATER 6000)
    message(FATAL_ERROR "holding ${control} the level did not end at the duellist's fall (${after} ms):\n${lines}")
  endif()
  expect_in_order("${lines}" "kills 1$" "screen 0 CResultsScreen$")
endfunction()
hold_each_control(held ${WORK}/start.sav grab_the_duellist 30000 8000 39000 fall_ends_the_level)
