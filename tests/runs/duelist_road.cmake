# The duellist of record type 0 fought on its own ground (chapter 6, level 1)
# to its fall, from a save that puts Continue there, and the way out that
# opens after it. The start script brings it into play 8 m along the hero's
# road with the game's 80 health; it stands up (17), idles (0 to 3), sees him
# and comes at him (6), winds up (7), holds (8) and strikes (9). He stands:
# the first strike takes 20 and pushes him one frame's 0.61 m back along his
# road (x -800 to -861). He raises his guard (the shield button held) for the
# second: his impact effect (sound 4), no harm. His blow during its next
# hold does nothing: it lands 8 frames after he begins it (the blow's strike
# frame), while the duellist still holds, and its health stays. Under his
# guard again, then blow after blow: it slips the first, once in its life
# (18), reels from the next (11), 20 each, and falls (24), counted in the
# level's boss kills (the run log's "kills 1"). The run log names it at each
# change of its animation or health: "boss INDEX ANIMATION HEALTH X Y Z KILLS".
# Then he runs on along his road into the way out, the demo's last: its
# results follow as after every level, and finishing the game on Easy opens
# Normal in the file they write; tapped on, they give way to the
# game-complete screen (the video screen's picture with its line), whose tap
# leads back to the main menu. The captures show the fight and the end.
# A second play takes the other road to its end: after the first strike,
# the pad's UP (the jump key's intent) with the duellist within 2 m before
# him grabs it (19); it goes limp, its health gone, and is counted, and its
# linked event, which the level's start script gave it, runs (the run log's
# "script INDEX 0", run without a caller): the hero, struck once, is healed
# whole.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
foreach(folder play grab)
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} KARVESSA_DUELIST_SAVE DuelistRoad.WriteSave)
endforeach()

# The pad's centre is frame point (80, 240), RIGHT (along +x, his road) to
# its right; the attack key is frame point (477, 231), the shield (442, 292).
set(script "")
continue_saved_game()          # play begins at about 24 s
stylus(28500 down 442 292)     # the shield held through its second strike
stylus(30100 up 442 292)
tap(30450 477 231)             # a blow into its hold
stylus(31400 down 442 292)     # the shield again for the strike after the hold
stylus(32200 up 442 292)
foreach(at RANGE 32300 37000 350)  # blow after blow
  tap(${at} 477 231)
endforeach()
stylus(38000 down 140 240)     # RIGHT: along the road into the way out
stylus(44000 up 140 240)
string(APPEND script "at 21500 shot ${WORK}/loading.png\n")  # the level's name as it loads
string(APPEND script "at 27750 shot ${WORK}/struck.png\n")
string(APPEND script "at 29750 shot ${WORK}/guard.png\n")
string(APPEND script "at 33400 shot ${WORK}/reel.png\n")
string(APPEND script "at 36700 shot ${WORK}/fall.png\n")
tap(45000 270 160)  # the results: every row at once
tap(46000 270 160)  # and on
string(APPEND script "at 47000 shot ${WORK}/complete.png\n")
tap(48000 270 160)  # back to the main menu
string(APPEND script "at 50000 quit\n")

run(play "${script}" --until 52000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
foreach(shot loading struck guard reel fall complete)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "the capture ${shot}.png is missing")
  endif()
endforeach()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
refuse_lines("${lines}" " health 0$" "the hero fell")
# Its fall to his blows runs no event: only his grabs do.
refuse_lines("${lines}" " script [0-9]+ " "the duellist's event ran at its fall to his blows")

# Its ground, and the duellist at its record with the game's 80 health.
set(b "boss ([0-9]+)")
expect_in_order("${lines}" "level 6 1 0$" "screen 1 CGameplayScreen$" "${b} 17 80 0 0 0 0$")
# Idle, chase, wind-up, hold, strike: the hero, standing, takes 20 and is
# pushed back; then, his guard raised, the next strike only meets it.
expect_in_order("${lines}" "${b} [0-3] 80 " "${b} 6 80 " "${b} 7 80 " "${b} 8 80 " "${b} 9 80 " "health 280$"
                "${b} 10 80 " "hero 144 -861 0 0$" "${b} 9 80 " "sound 4$" "${b} 10 80 ")
# Its blows: slipped once, then reeling by 20 each to its fall, counted.
expect_in_order("${lines}" "${b} 18 80 " "${b} 11 60 " "${b} 11 40 " "${b} 11 20 " "${b} 24 0 " "kills 1$"
                "write data.sav [0-9]+$" "screen 0 CResultsScreen$" "screen 0 CGameCompleteScreen$"
                "screen 2 CMainMenu$")
# The file the results wrote opens Normal: behind its 8 bytes of file header,
# the payload's 6 and the 8-byte section header, the profile's byte 22 is
# the highest difficulty open.
file(READ ${WORK}/play/data.sav head LIMIT 1 OFFSET 44 HEX)
if(NOT head STREQUAL "01")
  message(FATAL_ERROR "finishing the game left Normal locked: ${head}")
endif()

# The guarded strike takes nothing: the hero's health stays 280 until the
# duellist falls; the dodge comes once.
set(dodges 0)
set(fallen OFF)
foreach(line ${lines})
  if(line MATCHES " health ([0-9]+)$" AND NOT fallen AND NOT CMAKE_MATCH_1 MATCHES "^(300|280)$")
    message(FATAL_ERROR "the hero was struck through his guard:\n${lines}")
  elseif(line MATCHES " boss [0-9]+ 18 ")
    math(EXPR dodges "${dodges} + 1")
  elseif(line MATCHES " kills 1$")
    set(fallen ON)
  endif()
endforeach()
if(NOT dodges EQUAL 1)
  message(FATAL_ERROR "the duellist dodged ${dodges} times:\n${lines}")
endif()

# The blow into the hold: the hero begins it (54) and its strike frame comes
# 8 frames (504 ms) later, between the duellist's hold (8) and its strike
# (9), with its health unchanged across them.
set(blow "")
set(held "")
set(landed OFF)
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) hero 54 ")
    set(blow ${CMAKE_MATCH_1})
  elseif(line MATCHES "^([0-9]+) boss [0-9]+ 8 80 " AND NOT blow STREQUAL "")
    set(held ${CMAKE_MATCH_1})
  elseif(line MATCHES "^([0-9]+) boss [0-9]+ 9 80 " AND NOT held STREQUAL "")
    math(EXPR strikeFrame "${blow} + 504")
    if(strikeFrame GREATER held AND strikeFrame LESS CMAKE_MATCH_1)
      set(landed ON)
      break()
    endif()
    set(held "")
  elseif(line MATCHES "^[0-9]+ boss ")
    set(held "")
  endif()
endforeach()
if(NOT landed)
  message(FATAL_ERROR "no blow of the hero's landed during the duellist's hold:\n${lines}")
endif()

# The grab: from the first strike on, the hero takes no blow; the duellist
# grabbed at full health ends with none, counted.
set(script "")
continue_saved_game()
stylus(28300 down 80 170)  # UP, before the duellist coming at him again
stylus(28700 up 80 170)
string(APPEND script "at 28600 shot ${WORK}/grab.png\n")
string(APPEND script "at 31000 quit\n")
run(grab "${script}" --until 33000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the grab's run failed (${result}):\n${err}\n${lines}")
endif()
if(NOT EXISTS ${WORK}/grab.png)
  message(FATAL_ERROR "the capture grab.png is missing")
endif()
expect_in_order("${lines}" "level 6 1 0$" "${b} 9 80 " "health 280$" "${b} 19 80 " "kills 1$" "${b} 19 0 .* 1$")
expect_in_order("${lines}" "${b} 19 80 " "script [0-9]+ 0$" "health 300$")
refuse_lines("${lines}" " health (0|260)$" "the hero was struck again")
