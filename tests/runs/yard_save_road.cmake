# The second demo level's soldiers on their rounds, carried by its
# checkpoint. The game continues from a save at the second level; there
# the hero runs a few steps along his road through the
# checkpoint near his start, while the two soldiers beside the road walk
# their rounds, and stops. Then he runs back past his start and off the
# floor's edge, and dies below it. Retried, the level is
# built afresh and the checkpoint restored over it: each soldier stands where
# it walked when the checkpoint was kept, part way along its round, and walks
# on from there the way it went. He leaves for the main menu: "data.sav" is
# written with the checkpoint, the soldiers' records among it. The game
# started again reads the file as it is and offers Continue, which goes on
# in the second level.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_second_level(yard)

# The second level's play begins about 24 s in, the hero at his start
# (x -600, y 0); RIGHT runs him along +x through the checkpoint at x -350,
# LEFT back and off the edge at x -1800. The retry dialog's Yes, the loading
# screen's prompt; later the pause key, the pause menu's main-menu item and
# Yes.
set(script "")
continue_saved_game()
stylus(25850 down 140 240)  # RIGHT
stylus(26600 up 140 240)
stylus(27500 down 20 240)   # LEFT, off the edge
stylus(33500 up 20 240)
menu_tap(39000 dialog 1)  # the retry dialog's Yes
tap(45000 270 160)        # the loading screen's prompt: play
tap(49000 520 35)         # pause
menu_tap(49600 pause 5)   # the main menu
menu_tap(51000 dialog 1)  # Yes
string(APPEND script "at 54000 quit\n")
run(yard "${script}" --until 59000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the first day's run failed (${result}):\n${err}\n${lines}")
endif()

# Both soldiers are made at their records and walk their rounds along x:
# the first from x -700 towards 200 at y -500, the second from 200 towards
# -700 at y -640, 15 a frame. The checkpoint is kept as the hero runs
# through its zone (x -400 to -300) while they walk; he dies off the edge
# and retries.
set(n "-?[0-9]+")
expect_in_order("${lines}" "enemy 0 0 -700 -500 0$" "enemy 1 0 200 -640 0$" "level 1 1 0$"
                "screen 1 CGameplayScreen$" "enemy 0 5 -700 -500 0$" "enemy 1 5 200 -640 0$" "hero 4 "
                "checkpoint 1$" "hero 118 " "screen ${n} CRetryDialog$" "enemy 0 0 -700 -500 0$"
                "enemy 1 0 200 -640 0$" "level 1 1 0$" "screen 1 CGameplayScreen$")
# Where each soldier walked when the checkpoint was kept: the leg of its
# round it walked then began at its last walking line (5) before the
# checkpoint, and it reached that leg's end (within 30 of the waypoint,
# state 1) after it, walking 15 a frame (62 ms): so it stood that many steps
# before the end, but not before the leg's start.
set(level_start "")
set(kept "")
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) enemy 0 5 -700 -500 0$")
    set(level_start ${CMAKE_MATCH_1})
  elseif(NOT level_start STREQUAL "" AND kept STREQUAL "" AND line MATCHES "^([0-9]+) checkpoint 1$")
    set(kept ${CMAKE_MATCH_1})
  endif()
endforeach()
# Retried: the first line of each soldier after the level was built again
# shows it walking (5) on from where the checkpoint left it, past its leg's
# start, within three frames' steps.
foreach(soldier "0;-500" "1;-640")
  list(GET soldier 0 i)
  list(GET soldier 1 y)
  set(leg "")
  set(arrived "")
  set(retried OFF)
  set(restored "")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) enemy ${i} 5 (${n}) ${y} 0$" AND NOT retried AND NOT CMAKE_MATCH_1 GREATER kept)
      set(leg ${CMAKE_MATCH_2})
    elseif(line MATCHES "^([0-9]+) enemy ${i} 1 (${n}) ${y} 0$" AND arrived STREQUAL "" AND CMAKE_MATCH_1 GREATER kept)
      set(arrived "${CMAKE_MATCH_1};${CMAKE_MATCH_2}")
    elseif(line MATCHES " screen ${n} CRetryDialog$")
      set(retried ON)
    elseif(retried AND restored STREQUAL "" AND line MATCHES " enemy ${i} 5 (${n}) ${y} 0$")
      set(restored ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(leg STREQUAL "" OR arrived STREQUAL "" OR restored STREQUAL "")
    message(FATAL_ERROR "soldier ${i} did not walk its round past the checkpoint and after the retry:\n${lines}")
  endif()
  list(GET arrived 0 at)
  list(GET arrived 1 x)
  set(direction 1)
  if(x LESS leg)
    set(direction -1)
  endif()
  math(EXPR expected "${x} - ${direction} * ((${at} - ${kept}) / 62 * 15)")
  math(EXPR before "${direction} * (${expected} - ${leg})")
  if(before LESS 0)
    set(expected ${leg})
  endif()
  math(EXPR off "${restored} - (${expected})")
  math(EXPR along "${direction} * (${restored} - ${leg})")
  if(off LESS -45 OR off GREATER 45 OR NOT along GREATER 0)
    message(FATAL_ERROR "soldier ${i} walks on from x ${restored}, not from x ${expected} where the checkpoint "
                        "left it (its leg from x ${leg}):\n${lines}")
  endif()
  message(STATUS "soldier ${i}: leg from ${leg}, kept at about ${expected}, restored at ${restored}")
  set(restored_${i} ${restored})
endforeach()
# Left for the main menu: the checkpoint written.
expect_in_order("${lines}" "screen 11 CBackToMenuDialog$" "write data.sav [0-9]+$")
# Behind the file's mark, CRC and payload header: the saved-game mark, level
# 1, chapter 1, a full section (1), not header-only (0).
file(READ ${WORK}/yard/data.sav head LIMIT 24 HEX)
if(NOT head MATCHES "^4e3d5a20........2b00........4533221101010100")
  message(FATAL_ERROR "the file left is not a full checkpoint of chapter 1, level 1: ${head}")
endif()

# Another day: the file is read as it is, Continue is offered (the main
# menu's first row) and goes on in the second level from its checkpoint:
# the hero stands in the checkpoint's zone (x -400 to -300) and each
# soldier walks on from where the checkpoint left it, as after the retry.
set(script "")
continue_saved_game()
string(APPEND script "at 27000 quit\n")
run(yard "${script}" --until 32000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the continued run failed (${result}):\n${err}\n${lines}")
endif()
if(EXISTS ${WORK}/yard/data.sav.bad)
  message(FATAL_ERROR "the checkpoint's file was set aside as damaged:\n${lines}")
endif()
expect_in_order("${lines}" "screen 2 CMainMenu$" "screen 0 CLoadingScreen$" "level 1 1 0$"
                "screen 1 CGameplayScreen$" "hero 0 -3[0-9][0-9] 0 0$")
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "enemy 0 5 ${restored_0} -500 0$")
expect_in_order("${lines}" "screen 1 CGameplayScreen$" "enemy 1 5 ${restored_1} -640 0$")
