cmake_policy(VERSION 3.20)
# Checks the check of the fight pilot's hand (expect_fight_by_sight,
# headless_run.cmake) on small accounts and run logs of its own: it passes a
# hand that answers each cue half a second or more after it was first seen,
# as the run log says the game got the touch, and fails one that answers
# sooner (by a millisecond), a press that answers no cue or one never seen,
# a touch shorter than a hand's or a finger lifted too briefly, a late press
# and a count of touches that is not the pilot's. Presses the pilot took
# back before the game had them do not count, and neither do the touches of
# the script's own opening and closing.
#
# Run with FOLDER set, it checks the account FOLDER/pilot.txt against
# FOLDER/run.log (one case); without it, it runs every case.
if(DEFINED FOLDER)
  include(${CMAKE_CURRENT_LIST_DIR}/headless_run.cmake)
  file(STRINGS ${FOLDER}/pilot.txt pilot)
  expect_fight_by_sight("${pilot}" ${FOLDER})
  return()
endif()

set(work ${CMAKE_CURRENT_BINARY_DIR}/fight_by_sight_check)
file(REMOVE_RECURSE ${work})
# A case: NAME, whether the check passes, the pilot's account, the run log's
# lines and the script's opening and closing, each "|"-separated.
function(expect_case name passes account logged opening closing)
  foreach(part account logged opening closing)
    string(REPLACE "|" "\n" ${part} "${${part}}")
  endforeach()
  file(WRITE ${work}/${name}/pilot.txt "${account}\n")
  file(WRITE ${work}/${name}/run.log "${logged}\n")
  file(WRITE ${work}/${name}/opening.txt "${opening}\n")
  file(WRITE ${work}/${name}/closing.txt "${closing}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${work}/${name} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  if(passes AND NOT result EQUAL 0)
    message(FATAL_ERROR "the case '${name}' failed the check:\n${err}")
  elseif(NOT passes AND result EQUAL 0)
    message(FATAL_ERROR "the case '${name}' passed the check")
  endif()
endfunction()

# The opening's tap, as the run log names it, and other lines the log holds.
set(opening_logged "20003 stylus down 1 1|20190 stylus up 1 1|24000 level 2 1 0")

# The cue seen at 24000; a run and a blow decided for it; the game gets the
# run's touch `at` and the blow 200 ms after the run's lift.
function(hand_case name passes at)
  math(EXPR lift "${at} + 1000")
  math(EXPR blow "${lift} + 200")
  math(EXPR blow_lift "${blow} + 160")
  expect_case(${name} ${passes}
              "24000 cue far#1 the captain 5.0 m right|24750 hold R 1000 ms answers far#1|25920 hold A 160 ms answers far#1"
              "${opening_logged}|${at} stylus down 2 2|${lift} stylus up 2 2|${blow} stylus down 3 3|${blow_lift} stylus up 3 3"
              "at 20000 tap 1 1" "at 120000 quit")
endfunction()
hand_case(half_a_second ON 24500)
hand_case(a_millisecond_sooner OFF 24499)
hand_case(well_after ON 25000)

# Presses taken back before the game had them are left out of the pairing.
expect_case(taken_back ON
            "24000 cue far#1 x|24750 hold R 1000 ms answers far#1|25920 hold A 160 ms answers far#1|25000 takes back 1 press|25100 cue near#2 y|25920 hold A 160 ms answers near#2"
            "${opening_logged}|24600 stylus down 2 2|25750 stylus up 2 2|25950 stylus down 3 3|26110 stylus up 3 3"
            "at 20000 tap 1 1" "")
# The game got one touch fewer than the pilot pressed, and the closing's tap
# does not stand in for it; the touch the pilot pressed, and the closing's
# after it, are the pilot's one touch.
expect_case(a_touch_missing OFF
            "24000 cue far#1 x|24750 hold R 1000 ms answers far#1|25920 hold A 160 ms answers far#1"
            "${opening_logged}|24600 stylus down 2 2|25750 stylus up 2 2|30003 stylus down 4 4|30190 stylus up 4 4"
            "at 20000 tap 1 1" "at 30000 tap 4 4")
expect_case(closing_left_out ON "24000 cue far#1 x|24750 hold R 1000 ms answers far#1"
            "${opening_logged}|24600 stylus down 2 2|25750 stylus up 2 2|30003 stylus down 4 4|30190 stylus up 4 4"
            "at 20000 tap 1 1" "at 30000 tap 4 4")
# The pilot's last touch still held as the game ended counts by its press.
expect_case(held_at_the_end ON "24000 cue far#1 x|24750 hold R 9000 ms answers far#1"
            "${opening_logged}|24600 stylus down 2 2" "at 20000 tap 1 1" "")
# A press that answers no cue, and one that answers a cue never seen.
expect_case(no_cue OFF "24000 cue far#1 x|24750 hold R 1000 ms" "24600 stylus down 2 2|25750 stylus up 2 2" "" "")
expect_case(unseen_cue OFF "24000 cue far#1 x|24750 hold R 1000 ms answers near#2"
            "24600 stylus down 2 2|25750 stylus up 2 2" "" "")
# A touch shorter than a hand's, a finger lifted too briefly, a late press.
expect_case(short_touch OFF "24000 cue far#1 x|24750 hold A 149 ms answers far#1"
            "24600 stylus down 2 2|24749 stylus up 2 2" "" "")
expect_case(brief_lift OFF
            "24000 cue far#1 x|24750 hold A 160 ms answers far#1|25059 hold A 160 ms answers far#1"
            "24600 stylus down 2 2|24760 stylus up 2 2|25000 stylus down 2 2|25160 stylus up 2 2" "" "")
expect_case(late OFF "24000 cue far#1 x|24750 hold A 160 ms answers far#1|late: at 24750 down 2 2"
            "24750 stylus down 2 2|24910 stylus up 2 2" "" "")
