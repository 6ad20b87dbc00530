# The second level's crusher, in every build: the hero runs along his road
# (a tap on the skip corner skips the door's cut-scene) up onto the block
# before the pit and stops there on the crusher's yellow patch, where the
# step up leaves him; it judders, drops and crushes him. Shots every frame
# through the second and a half before the crush show the block in view and
# over him as it comes down (tests/pilot/crusher_shots_test.cpp); the log
# has him crushed on the block's top, never on the rope.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

foreach(build Karvessa _Karvessa TKarvessa)
  set(program ${build})
  demo_game_at_second_level(${build})
  set(script "")
  build_continue_saved_game(Yes)
  fight_control(frame R)
  build_window_point(right ${program} ${frame})
  # RIGHT onto the scene's spot; the skip; RIGHT up onto the block, let go
  # as he comes up onto it.
  string(APPEND script "at 25850 down ${right}\nat 28300 up ${right}\n")
  skip_scene(30050)
  string(APPEND script "at 32000 down ${right}\nat 33650 up ${right}\n")
  shots_every(${WORK}/${build}/shots crusher 35000 36600 62)
  string(APPEND script "at 37000 quit\n")
  run_play(${build} "${script}" --until 37000)
  expect_in_order("${${build}_lines}" " hero 0 13[0-9][0-9] 0 100$" " health 0$")
  refuse_lines("${${build}_lines}" " hero 32 " "${build}: he took the rope")
  expect_shots_read(${build} CRUSHER ${WORK}/${build}/shots CrusherShots.* "the crusher is not seen striking him")
  # Seen: the shots go; a failing run keeps them.
  file(REMOVE_RECURSE ${WORK}/${build}/shots)
endforeach()
