# Escape in a ride, in each build: the riding track continued from a save
# there. Escape pressed as soon as the level shows, while its play still
# fades in from black (its first 17 frames, about a second), pauses once the
# fade is over; Escape on the pause menu goes back to the ride, and Escape
# in the ride pauses it again at once. Escape once more goes back to the
# ride, and the pad's down arm held lowers the rider to the foot of his
# band and holds him there: he stays whole in the picture, not cut off at
# its foot (tests/pilot/in_view.h). About 34 s of play in all.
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
  string(APPEND script "at 29000 key ESCAPE down\nat 29150 key ESCAPE up\n")
  # The pad's down arm from 29.8 s to 33.3 s: some 0.3 s takes him down to
  # the foot of his band; a look every three frames from 30.6 s.
  if(program STREQUAL "Karvessa")
    riding_pad_point(point D)
    stylus(29800 down ${point})
    stylus(33300 up ${point})
  else()
    pad(29800 down DOWN)
    pad(33300 up DOWN)
  endif()
  foreach(at RANGE 30600 33200 188)
    string(APPEND script "at ${at} shot ${WORK}/${play}/view_rider_lowered_${at}.ppm\n")
  endforeach()
  string(APPEND script "at 33600 quit\n")
  run_play(${play} "${script}" --until 35000)
  set(lines "${${play}_lines}")
  # Play shows at about 24.0 s; the fade is over some 1.07 s later.
  expect_in_order("${lines}" "^24[0-9][0-9][0-9] screen 1 CGameplayScreen$" "^25[0-4][0-9][0-9] screen 0 CPauseMenu$"
                  "^26[5-9][0-9][0-9] screen 1 CGameplayScreen$" "^28[0-2][0-9][0-9] screen 0 CPauseMenu$"
                  "^29[0-9][0-9][0-9] screen 1 CGameplayScreen$" "^3[0-3][0-9][0-9][0-9] rider [0-9]+ 0 0 40$")
  set(upright 0)
  if(program STREQUAL "TKarvessa")
    set(upright 1)
  endif()
  expect_in_view(${WORK}/${play} ${upright})
endforeach()
