# The riding levels in the two stylus builds, the landscape build
# (_Karvessa) and the portrait build (TKarvessa), each continued from a save
# there and ridden with the stylus on the build's own touch pad and middle
# button only, as the plain build's runs ride them: the riding track
# (chapter 3, level 0) past each row of its course as it comes, to the
# corner it leaves open (round the pillars to the open side, up over the
# low walls, down under the boards), and the narrow pass (chapter 5, level
# 1) so too, with the slash for each pouncer as the course brings him to
# its side. These builds' frames last 62 ms, the plain build's 63, so each press
# comes at its own moment on the same frames. He is never hurt, his slashes
# strike both pouncers, and the track brings each level's exit to him: its
# results come.
file(REMOVE_RECURSE ${WORK})
set(n "-?[0-9]+")

# Plays the level of the save that FILTER writes to the path in VARIABLE in
# ${WORK}/${program}-${level}, with the script text that follows
# continue_saved_game's taps; sets `lines` (its run log) in the caller and
# checks that the rider was never hurt and that the results came between
# FIRST and LAST ms.
function(ride_saved_level level variable filter moves first last)
  set(folder ${program}-${level})
  demo_game_with_save(${folder} 0)
  test_program_save(${folder} ${variable} ${filter})
  set(script "")
  stylus_continue_saved_game(No)
  string(APPEND script "${moves}")
  math(EXPR quit "${last} + 1000")
  string(APPEND script "at ${quit} quit\n")
  math(EXPR until "${quit} + 6000")
  run_play(${folder} "${script}" --until ${until})
  set(lines "${${folder}_lines}")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed in ${program}")
  refuse_lines("${lines}" " rider [67] | sound 22$|CRetryDialog$" "the rider was hurt in ${program}")
  expect_results_between("${lines}" ${first} ${last} "${level} in ${program}")
  set(lines "${lines}" PARENT_SCOPE)
endfunction()

foreach(program _Karvessa TKarvessa)
  include(${SRC}/tests/support/headless_run.cmake)

  # The riding track: he steers left, then up, to the first row's corner and
  # from corner to corner past the rows beyond, and past the course the
  # leaper falls to his orbs. The track brings the exit 810 m ahead on about
  # frame 808 (74.2 s); the results come once the bars have closed over the
  # build's frame.
  set(script "")
  ride(${riding_first_ms} ${riding_course_steps})
  ride_saved_level(track KARVESSA_RIDING_SAVE RidingRoad.WriteSave "${script}" 75000 80000)
  expect_in_order("${lines}" "level 3 0 0$" "screen 1 CGameplayScreen$" "rider ${n} -[1-9][0-9]* 0 300$"
                  "rider ${n} ${n} 0 [3-5][0-9][0-9]$" "rider ${n} 400 0 ${n}$" "boss 1 8 0 ${n} 2000 0 0$"
                  "screen 0 CResultsScreen$" "exit 0$")

  # The narrow pass: his orbs bring the leaper down, his slash strikes each
  # pouncer as it aims (beside him at its side of his band), and the track
  # brings the exit 715 m ahead on about frame 713 (68.3 s).
  set(script "")
  ride_the_narrow_pass(${riding_first_ms})
  ride_saved_level(pass KARVESSA_RIDING_PASS_SAVE RidingPassRoad.WriteSave "${script}" 69000 74000)
  expect_in_order("${lines}" "level 5 1 0$" "screen 1 CGameplayScreen$" "boss 0 8 0 ${n} 2000 0 0$"
                  "rider ${n} 400 0 ${n}$" "boss 1 15 0 380 100 300 1$" "rider ${n} -400 0 ${n}$"
                  "boss 2 15 0 -380 100 300 2$" " kills 3$" "screen 0 CResultsScreen$" "exit 0$")
  refuse_lines("${lines}" " boss [12] 13 " "a pouncer sprang at him in ${program}")
endforeach()
