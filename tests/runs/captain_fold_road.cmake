# The captain's fold for his breath, seen in every build: in his yard
# (chapter 2, level 1), continued from a save there, the hero stands and
# presses nothing while the captain calls his stone over him (state 1),
# gets his breath after it (2), winds up (6), charges (14) and strikes (7),
# throws his halberd and is gone (11, 13) and shows again (12), and again.
# The run takes a shot every 125 ms through three of his calls, and the
# shots show him bent over for his breath, keeping most of the height he
# stood at as he called his stone and leaning far further than in his
# charge (tests/pilot/fold_shots_test.cpp). The run log names the boss at
# each change of its state: "boss INDEX STATE HEALTH X Y Z KILLS".
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

foreach(build Karvessa _Karvessa TKarvessa)
  set(program ${build})
  demo_game_with_save(${build} 0)
  test_program_save(${build} KARVESSA_BOSS35_SAVE Boss35Road.WriteSave)
  set(script "")
  build_continue_saved_game(No)
  shots_every(${WORK}/${build}/fold fold 24500 49500 125)
  string(APPEND script "at 50000 quit\n")
  run_play(${build} "${script}" --until 51000)
  refuse_lines("${${build}_lines}" " level [0-9]+ [0-9]+ -" "${build}: a stage of the set-up failed")
  expect_in_order("${${build}_lines}" "level 2 1 0$" " boss 0 1 120 " " boss 0 2 120 " " boss 0 6 120 "
                  " boss 0 14 120 ")
  expect_shots_read(${build} FOLD ${WORK}/${build}/fold FoldShots.* "the captain's fold does not stand out")
  # Seen: the shots go; a failing run keeps them.
  file(REMOVE_RECURSE ${WORK}/${build}/fold)
  message(STATUS "${build}: the captain's fold stands out")
endforeach()
