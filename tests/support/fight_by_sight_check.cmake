cmake_policy(VERSION 3.20)
# Checks the check of the fight pilot's hand (expect_fight_by_sight,
# headless_run.cmake) on small accounts and received touches of its own:
# it passes a hand that answers each cue half a second or more after it was
# first seen, as the game got the touch, and fails one that answers sooner
# (by a millisecond), a press that answers no cue or one never seen, a
# touch shorter than a hand's or a finger lifted too briefly, a late press
# and a count of touches that is not the pilot's. Presses the pilot took
# back before the game had them do not count.
#
# Run with FOLDER set, it checks the account FOLDER/pilot.txt against
# FOLDER/handed.txt (one case); without it, it runs every case.
if(DEFINED FOLDER)
  include(${CMAKE_CURRENT_LIST_DIR}/headless_run.cmake)
  file(STRINGS ${FOLDER}/pilot.txt pilot)
  expect_fight_by_sight("${pilot}" ${FOLDER})
  return()
endif()

set(work ${CMAKE_CURRENT_BINARY_DIR}/fight_by_sight_check)
file(REMOVE_RECURSE ${work})
# A case: NAME, whether the check passes, the pilot's account and the lines
# the game was handed, each "|"-separated.
function(expect_case name passes account handed)
  string(REPLACE "|" "\n" account "${account}")
  string(REPLACE "|" "\n" handed "${handed}")
  file(WRITE ${work}/${name}/pilot.txt "${account}\n")
  file(WRITE ${work}/${name}/handed.txt "${handed}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${work}/${name} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  if(passes AND NOT result EQUAL 0)
    message(FATAL_ERROR "the case '${name}' failed the check:\n${err}")
  elseif(NOT passes AND result EQUAL 0)
    message(FATAL_ERROR "the case '${name}' passed the check")
  endif()
endfunction()

# The cue seen at 24000; a run and a blow decided for it; the game gets the
# run's touch `at` and the blow 200 ms after the run's lift.
function(hand_case name passes at)
  math(EXPR lift "${at} + 1000")
  math(EXPR blow "${lift} + 200")
  math(EXPR blow_lift "${blow} + 160")
  expect_case(${name} ${passes}
              "24000 cue far#1 the captain 5.0 m right|24750 hold R 1000 ms answers far#1|25920 hold A 160 ms answers far#1"
              "at 20000 tap 1 1|at ${at} down 2 2|at 24600 shot look.ppm|at ${lift} up 2 2|at ${blow} down 3 3|at ${blow_lift} up 3 3")
endfunction()
hand_case(half_a_second ON 24500)
hand_case(a_millisecond_sooner OFF 24499)
hand_case(well_after ON 25000)

# Presses taken back before the game had them are left out of the pairing.
expect_case(taken_back ON
            "24000 cue far#1 x|24750 hold R 1000 ms answers far#1|25920 hold A 160 ms answers far#1|25000 takes back 1 press|25100 cue near#2 y|25920 hold A 160 ms answers near#2"
            "at 24600 down 2 2|at 25750 up 2 2|at 25950 down 3 3|at 26110 up 3 3")
# The game got one touch fewer than the pilot pressed.
expect_case(a_touch_missing OFF
            "24000 cue far#1 x|24750 hold R 1000 ms answers far#1|25920 hold A 160 ms answers far#1"
            "at 24600 down 2 2|at 25750 up 2 2")
# A press that answers no cue, and one that answers a cue never seen.
expect_case(no_cue OFF "24000 cue far#1 x|24750 hold R 1000 ms" "at 24600 down 2 2|at 25750 up 2 2")
expect_case(unseen_cue OFF "24000 cue far#1 x|24750 hold R 1000 ms answers near#2" "at 24600 down 2 2|at 25750 up 2 2")
# A touch shorter than a hand's, a finger lifted too briefly, a late press.
expect_case(short_touch OFF "24000 cue far#1 x|24750 hold A 149 ms answers far#1" "at 24600 down 2 2|at 24749 up 2 2")
expect_case(brief_lift OFF
            "24000 cue far#1 x|24750 hold A 160 ms answers far#1|25059 hold A 160 ms answers far#1"
            "at 24600 down 2 2|at 24760 up 2 2|at 25000 down 2 2|at 25160 up 2 2")
expect_case(late OFF "24000 cue far#1 x|24750 hold A 160 ms answers far#1|late: at 24750 down 2 2"
            "at 24750 down 2 2|at 24910 up 2 2")
