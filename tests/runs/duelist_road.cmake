# The duellist of record type 0 fought on its own ground (chapter 6, level 1)
# to its fall, from a save that puts Continue there, and the way out that
# opens after it. The start script brings it into play 8 m along the hero's
# road with the game's 80 health; it stands up (17), idles (0 to 3), sees him
# and comes at him (6), winds up (7), holds (8) and strikes (9). His guard
# (the shield button held) meets its strike with his impact effect (sound 4);
# his blows make it reel (11), 20 each, and fall (24), counted in the level's
# boss kills (the run log's "kills 1"); one of them it may slip (18), once in
# its life. The run log names it at each change of its animation or health:
# "boss INDEX ANIMATION HEALTH X Y Z KILLS". Its fall ends the level, the
# demo's last, wherever he stands: its results follow as after every level,
# and finishing the game on Easy opens Normal in the file they write;
# tapped on, they give way to the game-complete screen (the video screen's
# picture with its line), whose tap leads back to the main menu. The level
# is played as a player plays it, with shaken inputs (below).
# A second play takes the other road to its end: after the first strike,
# the pad's UP (the jump key's intent) with the duellist within 2 m before
# him grabs it (19); it goes limp, its health gone, and is counted, and its
# linked event, which the level's start script gave it, runs (the run log's
# "script INDEX 0", run without a caller): the hero, struck once, is healed
# whole, and the level ends. A third holds each control in turn as it
# falls: the level ends whatever he holds.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
foreach(folder play grab)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_DUELIST_SAVE DuelistRoad.WriteSave)
endforeach()
file(COPY_FILE ${WORK}/play/data.sav ${WORK}/start.sav)

# The pad's centre is frame point (80, 240), RIGHT (along +x, his road) to
# its right; the attack key is frame point (477, 231), the shield (442, 292).
# The level as a player plays it, with shaken inputs from the loading
# prompt's tap on: as the duellist comes at him he holds the shield up for
# its blow, then strikes twice; and so on, guard and two blows, at a steady
# beat, until it has fallen, which ends the level; he taps through the
# results and the game-complete screen. Won when the duellist has fallen to
# him and the game is complete, the play's log showing its ground, the
# duellist at its record with the game's 80 health; its idle, chase,
# wind-up, hold and strike; and his blows making it reel by 20 each to its
# fall, counted (one of them it may slip, once in its life), then the
# results, the game complete and the main menu.
set(b "boss ([0-9]+)")
set(duelist_ground "level 6 1 0$" "screen 1 CGameplayScreen$" "${b} 17 80 0 0 0 0$")
set(duelist_strike "${b} [0-3] 80 " "${b} 6 80 " "${b} 7 " "${b} 8 " "${b} 9 ")
set(duelist_fall "${b} 11 60 " "${b} 11 40 " "${b} 11 20 " "${b} 24 0 " "kills 1$" "write data.sav [0-9]+$"
                 "screen 0 CResultsScreen$" "screen 0 CGameCompleteScreen$" "screen 2 CMainMenu$")
function(duelist_play seed)
  set(script "")
  continue_saved_game()  # play begins at about 24 s
  foreach(at RANGE 26200 38200 2000)
    math(EXPR lift "${at} + 900")
    math(EXPR blow "${at} + 1150")
    math(EXPR again "${at} + 1600")
    stylus(${at} down 442 292)  # the shield held
    stylus(${lift} up 442 292)
    tap(${blow} 477 231)  # and two blows
    tap(${again} 477 231)
  endforeach()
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
# In every play: no stage of the set-up failed; its fall to his blows runs no
# event (only his grabs do); the dodge comes once at most.
foreach(seed ${shake_seeds})
  file(STRINGS ${WORK}/play_${seed}.log lines)
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "seed ${seed}: a stage of the set-up failed")
  refuse_lines("${lines}" " script [0-9]+ " "seed ${seed}: the duellist's event ran at its fall to his blows")
  count_lines(dodges "${lines}" " boss [0-9]+ 18 ")
  if(dodges GREATER 1)
    message(FATAL_ERROR "seed ${seed}: the duellist dodged ${dodges} times:\n${lines}")
  endif()
endforeach()
# In some plays at least, his guard raised as it strikes, the strike only
# meets it (his impact effect, sound 4).
get_property(guarded GLOBAL PROPERTY guarded)
if(NOT guarded)
  message(FATAL_ERROR "no strike met his guard in any play")
endif()

# The grab: from the first strike on, the hero takes no blow; the duellist
# grabbed at full health ends with none, counted, and the level ends.
set(script "")
continue_saved_game()
stylus(28300 down 80 170)  # UP, before the duellist coming at him again
stylus(28700 up 80 170)
string(APPEND script "at 28600 shot ${WORK}/grab.png\n")
string(APPEND script "at 36000 quit\n")
run(grab "${script}" --until 37000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the grab's run failed (${result}):\n${err}\n${lines}")
endif()
if(NOT EXISTS ${WORK}/grab.png)
  message(FATAL_ERROR "the capture grab.png is missing")
endif()
expect_in_order("${lines}" "level 6 1 0$" "${b} 9 80 " "health 280$" "${b} 19 80 " "kills 1$" "${b} 19 0 .* 1$")
expect_in_order("${lines}" "${b} 19 80 " "script [0-9]+ 0$" "health 300$" "screen 0 CResultsScreen$")
refuse_lines("${lines}" " health (0|260)$" "the hero was struck again")

# Each control held in turn as the duellist falls, where the level once
# waited for him to walk into its way out (tests/support/headless_run.cmake,
# hold_each_control): grabbed as in the play above, it goes limp, and from
# then on he holds one control for 8 s. Whatever he holds, it is counted
# and the level ends: its results come within 6 s of its fall (2.5 s for
# the fall to play out, then the level closes).
function(grab_the_duellist)
  stylus(28300 down 80 170)
  stylus(28700 up 80 170)
  set(script "${script}" PARENT_SCOPE)
endfunction()
function(fall_ends_the_level control at lift)
  ms_between(after "${lines}" "boss [0-9]+ 19 0 " "screen 0 CResultsScreen$")
  if(after STREQUAL "" OR after GREATER 6000)
    message(FATAL_ERROR "holding ${control} the level did not end at the duellist's fall (${after} ms):\n${lines}")
  endif()
  expect_in_order("${lines}" "kills 1$" "screen 0 CResultsScreen$")
endfunction()
hold_each_control(held ${WORK}/start.sav grab_the_duellist 29000 8000 38000 fall_ends_the_level)
