# Progress kept across a quit in the two stylus builds, as a new player
# meets it: from a fresh folder, the language, the sound question, the
# title, New game and Easy; the first level along its road over the high
# block, down its far side through the checkpoint (which writes "data.sav")
# and on round the turn; there, in the middle of the level, the pause
# corner, the pause menu's down arrow until Quit is chosen, Quit and Yes: the
# program ends. Started again in the same folder, the main menu offers
# Continue, which goes on from the checkpoint: the hero is where it was kept,
# dropping from the block's far side (x 640 to 800), not at the level's start
# (x -400) nor where he quit (x 1091, round the turn).
file(REMOVE_RECURSE ${WORK})

function(quit_and_continue build)
  set(program ${build})
  include(${SRC}/tests/support/headless_run.cmake)
  copy_game(${build})

  # Frame points: the pause corner and the pause menu's down arrow; the
  # menus' rows by their place: the language menu's first row (English), the
  # main menu's and the difficulty menu's first rows (New game, Easy), the
  # pause menu's last row, where Quit comes, and the quit dialog's Yes.
  if(build STREQUAL "TKarvessa")
    set(pause 415 37)
    set(arrow 240 497)
  else()
    set(pause 735 37)
    set(arrow 400 325)
  endif()

  set(script "")
  menu_tap(16000 language 1)
  answer_sound_question(16800 Yes)
  frame_touch(17800 tap ${centre_x} ${centre_y})  # the title
  menu_tap(19350 main 1)                          # New game
  menu_tap(20800 difficulty 1)                    # Easy
  frame_touch(23000 tap ${centre_x} ${centre_y})  # the loading prompt: play
  pad(28560 down RIGHT)  # to the crate
  pad(34120 move UP)     # the running jump to the block's ledge
  pad(34680 up UP)       # he climbs over it
  pad(41530 down RIGHT)  # off its far side through the checkpoint, round the turn
  pad(44000 up RIGHT)
  frame_touch(45000 tap ${pause})
  foreach(at RANGE 46500 47700 300)
    frame_touch(${at} tap ${arrow})  # the focus down to Quit
  endforeach()
  menu_tap(48500 pause last)  # Quit
  menu_tap(50300 dialog 1)           # Yes, once the question has been read
  string(APPEND script "at 55000 quit\n")
  run(${build} "${script}" --until 57000)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${build}: the run to the quit failed (${result}):\n${err}\n${lines}")
  endif()
  # The checkpoint written as he passed it, then the pause menu, the quit
  # dialog, the file written once more as the program ends by the dialog's
  # Yes, before the script's own end.
  expect_in_order("${lines}" "level 1 0 0$" "screen 1 CGameplayScreen$" "checkpoint 1$" "write data.sav [0-9]+$"
                  "screen 0 CPauseMenu$" "screen 11 CQuitDialog$" "write data.sav [0-9]+$" "exit 0$")
  refuse_lines("${lines}" "^5[5-9][0-9][0-9][0-9] exit" "the quit dialog's Yes did not end the program")

  # Started again: Continue is the main menu's first row and goes on from
  # the checkpoint.
  set(script "")
  stylus_continue_saved_game(Yes)
  string(APPEND script "at 27000 quit\n")
  run(${build} "${script}" --until 30000)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${build}: the run after the restart failed (${result}):\n${err}\n${lines}")
  endif()
  expect_in_order("${lines}" "screen 2 CMainMenu$" "screen 0 CLoadingScreen$" "level 1 0 0$"
                  "screen 1 CGameplayScreen$" "hero [0-9]+ (6[4-9][0-9]|7[0-9][0-9]) 0 [0-9]+$")
  refuse_lines("${lines}" " hero [0-9]+ (-400|1091) " "${build}: Continue did not go on from the checkpoint")
  if(EXISTS ${WORK}/${build}/data.sav.bad)
    message(FATAL_ERROR "${build}: the checkpoint's file was set aside as damaged:\n${lines}")
  endif()
endfunction()

quit_and_continue(_Karvessa)
quit_and_continue(TKarvessa)
