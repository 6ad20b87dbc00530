# Escape in a ride, in each build: the riding track continued from a save
# there. Escape pressed as soon as the level shows, while its play still
# fades in from black (its first 17 frames, about a second), pauses once the
# fade is over; Escape on the pause menu goes back to the ride, and Escape
# in the ride pauses it again at once. About 30 s of play in all.
file(REMOVE_RECURSE ${WORK})

foreach(program Karvessa _Karvessa TKarvessa)
  include(${SRC}/tests/support/headless_run.cmake)
  set(play ${program})
  demo_game_with_save(${play} 0)
  test_program_save(${play} KARVESSA_RIDING_SAVE RidingRoad.WriteSave)
  set(script "")
  build_continue_saved_game(No)
  foreach(at 24300 26500 28000)
    math(EXPR lift "${at} + 150")
    string(APPEND script "at ${at} key ESCAPE down\nat ${lift} key ESCAPE up\n")
  endforeach()
  string(APPEND script "at 29500 quit\n")
  run_play(${play} "${script}" --until 31000)
  set(lines "${${play}_lines}")
  # Play shows at about 24.0 s; the fade is over some 1.07 s later.
  expect_in_order("${lines}" "^24[0-9][0-9][0-9] screen 1 CGameplayScreen$" "^25[0-4][0-9][0-9] screen 0 CPauseMenu$"
                  "^26[5-9][0-9][0-9] screen 1 CGameplayScreen$" "^28[0-2][0-9][0-9] screen 0 CPauseMenu$")
endforeach()
