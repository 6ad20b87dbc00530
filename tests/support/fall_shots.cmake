# Shots of the falls of a whole-demo run, and the test that reads them.
#
# fall_shots(NAME AT [UNTIL]) appends to `script` the shots of a fall that
# the run's timetable brings at about AT ms: every 400 ms from 400 ms before
# it to UNTIL ms after it, 4.4 s unless given (a felled boss still lying
# where it fell, the narrator's word on the way on shown beside it; a boss
# whose level ends later than that is shot until it ends), each as
# ${WORK}/falls/NAME-MS.ppm. The shots start before the fall and run past
# it, so that the fall's own moment, which the test reads from the run's
# log, may move by a few hundred milliseconds.
function(fall_shots name at)
  set(until 4400)
  if(ARGC GREATER 2)
    set(until ${ARGV2})
  endif()
  math(EXPR from "${at} - 400")
  math(EXPR to "${at} + ${until}")
  foreach(ms RANGE ${from} ${to} 400)
    string(APPEND script "at ${ms} shot ${WORK}/falls/${name}-${ms}.ppm\n")
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# shoot_falls("NAME AT [UNTIL]" ...) appends the shots of each fall named
# (fall_shots) into ${WORK}/falls, which it makes.
function(shoot_falls)
  file(MAKE_DIRECTORY ${WORK}/falls)
  foreach(fall ${ARGN})
    separate_arguments(fall)
    fall_shots(${fall})
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# shoot_stones(AT ...) appends, for each moment AT (ms) at which the run's
# timetable brings a call of the captain's stone, shots every 250 ms from
# 250 ms to 2.5 s after it (the stone hangs 3 s where it was called before
# it falls), each as ${WORK}/falls/stone-MS.ppm.
function(shoot_stones)
  file(MAKE_DIRECTORY ${WORK}/falls)
  foreach(at ${ARGN})
    math(EXPR from "${at} + 250")
    math(EXPR to "${at} + 2500")
    foreach(ms RANGE ${from} ${to} 250)
      string(APPEND script "at ${ms} shot ${WORK}/falls/stone-${ms}.ppm\n")
    endforeach()
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# shoot_hand_back(AT) appends shots every 150 ms through the 1.8 s before AT
# (ms), the moment at which the run's timetable answers the banner that
# hands control back to the hero in the giant's hall, each as
# ${WORK}/falls/handback-MS.ppm.
function(shoot_hand_back at)
  file(MAKE_DIRECTORY ${WORK}/falls)
  math(EXPR from "${at} - 1800")
  math(EXPR to "${at} - 100")
  foreach(ms RANGE ${from} ${to} 150)
    string(APPEND script "at ${ms} shot ${WORK}/falls/handback-${ms}.ppm\n")
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# expect_falls_seen(BUILD LOG): each fall shot and named with fall_shots
# shows the felled foe in the build's view from its fall on, and a boss still
# lying where it fell later, the hero and the boss beside the words of the
# narrator's word on the way on; each shot of shoot_stones that shows the
# captain's stone shows its shadow on the floor under it; and the banner of
# shoot_hand_back shows alone, with no message (tests/pilot/fall_shots_test.cpp).
# BUILD is plain, wide or portrait.
function(expect_falls_seen build log)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_FALL_SHOTS=${WORK}/falls KARVESSA_FALL_LOG=${log}
                          KARVESSA_FALL_BUILD=${build} ${BIN}/karvessa_tests --gtest_filter=FallShots.*
                  RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
    message(FATAL_ERROR "the falls are not seen as they should be:\n${out}\n${err}")
  endif()
endfunction()
