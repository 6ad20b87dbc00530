# The guard post's back yard (chapter 2, level 0), continued from a save
# there, in each build: the hero walks in, fights the three guards with the
# sword button at a human rhythm until they fall, runs on through the gate
# into the back yard and stops among its creatures, where he stands. The
# prowler that comes at him rears back and lunges, knocking him back, again
# and again; the run takes a shot every 125 ms while he stands there, and
# the shots show the hero knocked back as the log names him so (state 60;
# tests/pilot/yard_shots_test.cpp). The run log names each enemy at each
# change of its AI state ("enemy INDEX STATE X Y Z") and the hero at each
# change of his ("hero STATE X Y Z").
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

foreach(build Karvessa _Karvessa TKarvessa)
  set(program ${build})
  demo_game_at_guard_post(${build})
  set(script "")
  build_continue_saved_game(No)
  fight_control(frame R)
  build_window_point(right ${program} ${frame})
  fight_control(frame A)
  build_window_point(sword ${program} ${frame})
  fight_control(frame G)
  build_window_point(shield ${program} ${frame})
  string(APPEND script "at 25610 down ${right}\nat 27060 up ${right}\n")  # into the post, a few steps
  string(APPEND script "at 30610 down ${right}\nat 31800 up ${right}\n")  # on at the guards
  # Six rounds of six blows and the guard held a moment.
  set(t 32800)
  foreach(round RANGE 1 6)
    foreach(blow RANGE 1 6)
      math(EXPR lift "${t} + 150")
      string(APPEND script "at ${t} down ${sword}\nat ${lift} up ${sword}\n")
      math(EXPR t "${t} + 450")
    endforeach()
    math(EXPR lift "${t} + 900")
    string(APPEND script "at ${t} down ${shield}\nat ${lift} up ${shield}\n")
    math(EXPR t "${lift} + 400")
  endforeach()
  # On through the gate into the yard, stopping among the creatures; then he
  # stands there, and the shots look on for 8 s.
  math(EXPR lift "${t} + 3400")
  string(APPEND script "at ${t} down ${right}\nat ${lift} up ${right}\n")
  math(EXPR to "${lift} + 8000")
  shots_every(${WORK}/${build}/yard yard ${lift} ${to} 125)
  math(EXPR quit "${to} + 500")
  string(APPEND script "at ${quit} quit\n")
  math(EXPR until "${quit} + 2000")
  run_play(${build} "${script}" --until ${until})
  refuse_lines("${${build}_lines}" " level [0-9]+ [0-9]+ -" "${build}: a stage of the set-up failed")
  expect_shots_read(${build} YARD ${WORK}/${build}/yard YardShots.* "the creature's blow does not show on the hero")
  message(STATUS "${build}: the creature's blow shows on the hero")
endforeach()
