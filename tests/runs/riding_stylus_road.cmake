# The riding levels in the two stylus builds, the landscape build
# (_Karvessa) and the portrait build (TKarvessa), each continued from a save
# there and ridden by sight with the stylus on the build's own touch pad and
# middle button only, as the plain build's runs ride them (the pilot of
# tests/pilot/, which reads each gate and each beast beside the rider from
# the build's own frames, on the run's first seed's shake): the riding
# track (chapter 3, level 0), the riding foes' track (chapter 5, level 0)
# and the narrow pass (chapter 5, level 1). These builds' frames last 62 ms,
# the plain build's 63. He passes each course hurt at most twice, his
# slashes strike the pouncers before they spring, and the track brings each
# level's exit to him: its results come.
file(REMOVE_RECURSE ${WORK})
set(n "-?[0-9]+")
include(${SRC}/tests/support/shaken_inputs.cmake)
list(GET shake_seeds 0 seed)

# Rides the level of the save that FILTER writes to the path in VARIABLE in
# ${WORK}/${program}-${level} by sight, looking until LOOK ms; checks that he
# was hurt at most twice and that the results came between FIRST and LOOK
# ms; sets `lines` (its run log) in the caller.
function(ride_saved_level level variable filter first look)
  set(play ${program}-${level})
  demo_game_with_save(${play} 0)
  test_program_save(${play} ${variable} ${filter})
  math(EXPR quit "${look} + 1000")
  ride_by_sight(${play} ${seed} ${look} "at ${quit} quit\n" ${ARGN})
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed in ${program}")
  riding_outcome("${lines}" 2)
  if(NOT won)
    message(FATAL_ERROR "${level} in ${program}: ${why}:\n${pilot}")
  endif()
  expect_results_between("${lines}" ${first} ${look} "${level} in ${program}")
  set(lines "${lines}" PARENT_SCOPE)
endfunction()

foreach(program _Karvessa TKarvessa)
  include(${SRC}/tests/support/headless_run.cmake)
  # The riding track: the leaper falls to his orbs past the course; the
  # track brings the exit 1070 m ahead on about frame 1068 (90.3 s).
  # The first gate on the level's frames 44 and 50, 3.4 s and 3 s before it
  # reaches him, reads plainly, and the third's and the fourth's lamps (open
  # at the top, at the bottom) show on frames 199 and 268, about 2.5 s before
  # each (tests/pilot/gate_sight_shot_test.cpp).
  ride_saved_level(track KARVESSA_RIDING_SAVE RidingRoad.WriteSave 90000 98000
                   --capture 26877:${WORK}/${program}-track/far.ppm --capture 27249:${WORK}/${program}-track/near.ppm
                   --capture 36487:${WORK}/${program}-track/lamps_top.ppm --capture 40765:${WORK}/${program}-track/lamps_bottom.ppm)
  set(view "")
  if(program STREQUAL "TKarvessa")
    set(view upright)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_GATE_SHOTS=${WORK}/${program}-track KARVESSA_GATE_VIEW=${view}
                          ${BIN}/karvessa_tests --gtest_filter=GateSightShot.*
                  RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
    message(FATAL_ERROR "the first gate does not read plainly in ${program}:\n${out}\n${err}")
  endif()
  expect_in_order("${lines}" "level 3 0 0$" "screen 1 CGameplayScreen$" "rider ${n} -[1-9][0-9]* 0 ${n}$"
                  "boss 1 8 0 ${n} 1975 0 ${n}$" "screen 0 CResultsScreen$" "exit 0$")
  # The riding foes' track: each pouncer rises beside him, clear of him, and his slash
  # strikes it; the exit 985 m ahead comes on about frame 983 (85 s).
  ride_saved_level(foes KARVESSA_RIDING_FOES_SAVE RidingFoesRoad.WriteSave 85000 93000)
  expect_in_order("${lines}" "level 5 0 0$" "screen 1 CGameplayScreen$" "boss 2 12 0 -235 100 300 ${n}$"
                  "boss 2 15 0 -235 200 300 ${n}$" "boss 3 12 0 ${n} 100 300 ${n}$" "boss 3 15 0 ${n} 200 300 ${n}$"
                  "screen 0 CResultsScreen$" "exit 0$")
  refuse_lines("${lines}" " boss [23] 13 " "a pouncer sprang at him in ${program}")
  # The narrow pass: the exit 925 m ahead comes on about frame 923 (81.3 s).
  ride_saved_level(pass KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave 81500 89500)
  expect_in_order("${lines}" "level 5 1 0$" "screen 1 CGameplayScreen$" "boss 0 8 0 ${n} 1975 0 ${n}$"
                  "boss 1 12 0 235 100 300 ${n}$" "boss 1 15 0 235 200 300 ${n}$" "boss 2 12 0 -235 100 300 ${n}$"
                  "boss 2 15 0 -235 200 300 ${n}$" "screen 0 CResultsScreen$" "exit 0$")
  refuse_lines("${lines}" " boss [12] 13 " "a pouncer sprang at him in ${program}")
endforeach()
