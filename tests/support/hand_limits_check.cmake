cmake_policy(VERSION 3.20)
# Checks the check of the hand's limits on what the game got
# (hand_limits.cmake): run logs whose inputs a hand gives pass, as the game
# gets them a pass late or early (touches and pauses of two passes); each
# log that breaks a limit (a touch of one pass, a press one pass after the
# lift, a second press before the lift, a key let go in the pass it was
# pressed) fails the run. At the edge: a touch or a pause that falls short
# of the hand's 150 ms by less than a pass (88 ms as the game got it) passes,
# one a millisecond shorter (87 ms) fails. Each log is checked by a run of this script of its
# own (-DLOG=a;list;of;lines), which fails as the check fails; below, a
# log's lines are parted by "|".
include(${CMAKE_CURRENT_LIST_DIR}/hand_limits.cmake)

if(DEFINED LOG)
  expect_hand_limits("${LOG}" "the log")
  return()
endif()

set(good_logs
    "1000 stylus down 10 20|1063 screen 1 CGameplayScreen|1126 stylus up 10 20|1252 stylus down 30 40|1315 stylus move 31 41|1378 stylus up 31 41"
    "1000 key RETURN down|1124 key RETURN up|1124 stylus down 5 5|1248 stylus up 5 5|1248 key RETURN down|1372 key RETURN up|1372 stylus down 5 5|1496 stylus up 5 5"
    "1000 stylus up 5 5|1124 stylus down 5 5|1248 stylus up 5 5"
    "1000 key ESCAPE down|2000 key PAUSE down|2124 key PAUSE up|2124 key ESCAPE up|2248 key 134 down|2372 key 134 up"
    "1000 stylus down 10 20|1088 stylus up 10 20|1176 stylus down 10 20|1264 stylus up 10 20"
    "1000 key SPACE down|1088 key SPACE up|1176 key SPACE down|1264 key SPACE up")
set(bad_logs
    "1000 stylus down 10 20|1063 stylus up 10 20"
    "1000 stylus down 10 20|1126 stylus up 10 20|1189 stylus down 10 20|1315 stylus up 10 20"
    "1000 stylus down 10 20|1126 stylus down 30 40|1252 stylus up 30 40"
    "1000 key RETURN down|1000 key RETURN up"
    "1000 key KEYPAD ENTER down|1124 key KEYPAD ENTER up|1187 key KEYPAD ENTER down|1311 key KEYPAD ENTER up"
    "1000 stylus down 10 20|1087 stylus up 10 20"
    "1000 stylus down 10 20|1088 stylus up 10 20|1175 stylus down 10 20|1263 stylus up 10 20"
    "1000 key SPACE down|1087 key SPACE up")

foreach(kind good bad)
  foreach(log ${${kind}_logs})
    string(REPLACE "|" ";" log "${log}")
    execute_process(COMMAND ${CMAKE_COMMAND} "-DLOG=${log}" -P ${CMAKE_CURRENT_LIST_FILE} RESULT_VARIABLE failed
                    OUTPUT_QUIET ERROR_VARIABLE why)
    if(kind STREQUAL "good" AND NOT failed EQUAL 0)
      message(FATAL_ERROR "a hand's inputs failed the check (${log}):\n${why}")
    elseif(kind STREQUAL "bad" AND failed EQUAL 0)
      message(FATAL_ERROR "inputs beyond a hand's limits passed the check (${log})")
    endif()
  endforeach()
endforeach()
message(STATUS "the check of the hand's limits holds")
