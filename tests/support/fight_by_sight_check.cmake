cmake_policy(VERSION 3.20)
# Checks the check of a pilot's hand by sight (expect_sight_record, which
# expect_fight_by_sight and expect_hand_by_sight hold every play by sight
# to; headless_run.cmake) on small records and run logs of its own, each at
# the edge of a rule: a look that sees a shot drawn half a second before it
# passes, one that sees a shot a millisecond newer fails; a touch the game
# got within the shake's reach of its decided moment (and a pass of the
# game's later) passes, a millisecond beyond fails; a touch that reaches the
# game at the look that decided it fails, one a millisecond after passes;
# the game's touches pair in order with the presses decided, and a touch
# too many or too few, or two out of their order, fail, each with its own
# words; a press decided shorter than a hand's, or too soon after the lift
# before it, a press at no look, a late line and a line of the pilot's own
# that is no shot fail. Presses taken back do not count, and neither do
# the touches of the script's own opening and closing.
#
# Run with FOLDER set, it checks FOLDER/looks.txt and FOLDER/pilot.txt
# against FOLDER/run.log (one case); without it, it runs every case.
if(DEFINED FOLDER)
  include(${CMAKE_CURRENT_LIST_DIR}/headless_run.cmake)
  file(STRINGS ${FOLDER}/pilot.txt pilot)
  expect_fight_by_sight("${pilot}" ${FOLDER})
  return()
endif()

set(work ${CMAKE_CURRENT_BINARY_DIR}/fight_by_sight_check)
file(REMOVE_RECURSE ${work})
# A case: NAME, whether the check passes (the words its failure must say
# when not: a regular expression), the run's record of the looks, the run
# log's lines, and the pilot's account and the script's opening and closing
# (these three as in `plain` when left out), each "|"-separated.
set(plain_account "24690 hold R 1000 ms answers far#1")
set(plain_opening "at 20000 tap 1 1")
set(plain_closing "at 120000 quit")
function(expect_case name passes record logged)
  set(account "${plain_account}")
  set(opening "${plain_opening}")
  set(closing "${plain_closing}")
  if(ARGC GREATER 4)
    set(account "${ARGV4}")
    set(opening "${ARGV5}")
    set(closing "${ARGV6}")
  endif()
  foreach(part record logged account opening closing)
    string(REPLACE "|" "\n" ${part} "${${part}}")
  endforeach()
  file(WRITE ${work}/${name}/looks.txt "${record}\n")
  file(WRITE ${work}/${name}/run.log "${logged}\n")
  file(WRITE ${work}/${name}/pilot.txt "${account}\n")
  file(WRITE ${work}/${name}/opening.txt "${opening}\n")
  file(WRITE ${work}/${name}/closing.txt "${closing}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${work}/${name} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${err}")
  if(passes STREQUAL "ON" AND NOT result EQUAL 0)
    message(FATAL_ERROR "the case '${name}' failed the check:\n${err}")
  elseif(NOT passes STREQUAL "ON" AND result EQUAL 0)
    message(FATAL_ERROR "the case '${name}' passed the check")
  elseif(NOT passes STREQUAL "ON" AND NOT said MATCHES "${passes}")
    message(FATAL_ERROR "the case '${name}' failed the check, but not saying '${passes}':\n${err}")
  endif()
endfunction()

# The opening's tap, as the run log names it, and other lines the log holds.
set(opening_logged "20003 stylus down 1 1|20190 stylus up 1 1|24000 level 2 1 0")
# Two looks, the second deciding two presses (at 2 2, then at 3 3), which
# the game gets shaken.
set(looks "24566 sees 24066|24690 sees 24190|24690 press 25010 26010 2 2|24690 press 26180 26340 3 3")
set(touches "24800 stylus down 2 2|26000 stylus up 2 2|26200 stylus down 3 3|26360 stylus up 3 3")
expect_case(fair ON "${looks}" "${opening_logged}|${touches}")

# The look at 25000 sees a shot AGE ms old and decides a press the game
# gets as decided.
function(delay_case name passes age)
  math(EXPR drawn "25000 - ${age}")
  expect_case(${name} ${passes} "25000 sees ${drawn}|25000 press 25400 25600 2 2"
              "${opening_logged}|25400 stylus down 2 2|25600 stylus up 2 2")
endfunction()
delay_case(half_a_second_late ON 500)
delay_case(a_millisecond_newer "saw a shot drawn 499 ms before it, sooner than 500 ms" 499)

# The press decided for 25400 to 25800 at the look at 25000; the game gets
# its press DOWN ms and its lift UP ms from the moments decided.
function(reach_case name passes down up)
  math(EXPR got_down "25400 + ${down}")
  math(EXPR got_up "25800 + ${up}")
  expect_case(${name} ${passes} "25000 sees 24500|25000 press 25400 25800 2 2"
              "${opening_logged}|${got_down} stylus down 2 2|${got_up} stylus up 2 2")
endfunction()
reach_case(early_by_the_reach ON -250 -250)
reach_case(early_beyond_the_reach "touch 1's down .* -251 ms from the moment decided .* beyond the shake's reach"
           -251 0)
reach_case(lift_early_beyond "touch 1's up .* -251 ms from the moment decided .* beyond the shake's reach" 0 -251)
reach_case(late_by_the_reach_and_a_pass ON 312 312)
reach_case(late_beyond "touch 1's down .* 313 ms from the moment decided .* beyond the shake's reach" 313 313)

# A press decided at the look at 25000 reaches the game AT.
function(after_the_look_case name passes at)
  math(EXPR lift "${at} + 200")
  expect_case(${name} ${passes} "25000 sees 24500|25000 press 25100 25300 2 2"
              "${opening_logged}|${at} stylus down 2 2|${lift} stylus up 2 2")
endfunction()
after_the_look_case(a_millisecond_after_the_look ON 25001)
after_the_look_case(at_the_look "touch 1 reached the game at 25000 ms, not after the look at 25000 ms" 25000)

# The pairing: a touch too many, one too few, two out of their order.
expect_case(a_touch_too_many "decided 2 presses and the game received 3 touches"
            "${looks}" "${opening_logged}|${touches}|27000 stylus down 2 2|27200 stylus up 2 2")
expect_case(a_touch_too_few "decided 2 presses and the game received 1 touches"
            "${looks}" "${opening_logged}|24800 stylus down 2 2|26000 stylus up 2 2")
expect_case(out_of_order "touch 1 reached the game at 24800 ms at 3,3, where the press decided for 25010 ms is at 2,2"
            "${looks}" "${opening_logged}|24800 stylus down 3 3|26000 stylus up 3 3|26200 stylus down 2 2|26360 stylus up 2 2")

# Presses taken back are left out of the pairing; a press taken back that
# the game got anyway is a touch too many.
set(taken "${looks}|24814 sees 24314|24814 takes back 1|24814 press 26200 26400 4 4")
expect_case(taken_back ON "${taken}"
            "${opening_logged}|24800 stylus down 2 2|26000 stylus up 2 2|26250 stylus down 4 4|26450 stylus up 4 4")
expect_case(taken_back_and_got "decided 2 presses and the game received 3 touches" "${taken}"
            "${opening_logged}|${touches}|26550 stylus down 4 4|26750 stylus up 4 4")
# The closing's tap does not stand in for a touch missing; the opening's and
# the closing's touches are left out of the pairing.
expect_case(a_touch_missing "decided 2 presses and the game received 1 touches" "${looks}"
            "${opening_logged}|24800 stylus down 2 2|26000 stylus up 2 2|30003 stylus down 4 4|30190 stylus up 4 4"
            "" "at 20000 tap 1 1" "at 30000 tap 4 4")
expect_case(closing_left_out ON "${looks}" "${opening_logged}|${touches}|30003 stylus down 4 4|30190 stylus up 4 4"
            "" "at 20000 tap 1 1" "at 30000 tap 4 4")
# The last touch still held as the game ended pairs by its press.
expect_case(held_at_the_end ON "25000 sees 24500|25000 press 25400 35400 2 2"
            "${opening_logged}|25500 stylus down 2 2")
# A press decided shorter than a hand's, one too soon after the lift before
# it, a press at no look, a late line, a line of the pilot's own that is no
# shot, a record of no look.
expect_case(short_touch "a press decided for 149 ms" "25000 sees 24500|25000 press 25400 25549 2 2"
            "${opening_logged}|25400 stylus down 2 2|25549 stylus up 2 2")
expect_case(brief_lift "a press decided 149 ms after the lift before it"
            "25000 sees 24500|25000 press 25400 25600 2 2|25000 press 25749 25949 2 2"
            "${opening_logged}|25400 stylus down 2 2|25600 stylus up 2 2|25749 stylus down 2 2|25949 stylus up 2 2")
expect_case(no_look "a press decided at no look" "25000 sees 24500|25100 press 25400 25600 2 2"
            "${opening_logged}|25400 stylus down 2 2|25600 stylus up 2 2")
expect_case(late "came late" "25000 sees 24500|25000 press 25400 25600 2 2"
            "${opening_logged}|25400 stylus down 2 2|25600 stylus up 2 2" "late: at 25400 down 2 2" "at 20000 tap 1 1"
            "")
expect_case(not_a_shot "a line of its own that is no shot" "25000 sees 24500"
            "${opening_logged}|25400 key SPACE down|25600 key SPACE up" "not a shot: at 25400 key SPACE down"
            "at 20000 tap 1 1" "")
expect_case(no_record "names no look" "" "${opening_logged}")
message(STATUS "the check of the hand by sight holds")
