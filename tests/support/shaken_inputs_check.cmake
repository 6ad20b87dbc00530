cmake_policy(VERSION 3.20)
# Checks the shake of the whole runs' inputs (shaken_inputs.cmake): every
# input at or after the shake's start moves by at most 250 ms early and not
# before the start, and later than that only where a hand's limit on its
# finger holds it back; each finger (the stylus, each key) keeps its events
# in their order, none dropped or merged, a tap whole (its lift 150 ms on),
# a lift 150 ms after its press, a press 150 ms after the finger's last lift
# and any two events 70 ms apart; shots and quit stay, the lines come out in
# time order, one seed gives one shake and the moves are spread over the
# whole reach. Also the seed lists of `make shake SEEDS=...`.
include(${CMAKE_CURRENT_LIST_DIR}/shaken_inputs.cmake)

# The reach the shake may move an input by, written here apart from the
# shake's own (shaken_inputs.cmake), so that this check holds the shake to
# it.
set(reach 250)

# Each line's finger, what it does (press, lift or move) and its event
# without its time, in `finger`, `kind` and `event`; ON in `input` for an
# input line.
macro(line_event line)
  set(input OFF)
  if("${line}" MATCHES "^at [0-9]+ ((tap|down|move|up) .*|key ([A-Za-z0-9]+) (down|up))$")
    set(input ON)
    set(event "${CMAKE_MATCH_1}")
    set(finger stylus)
    set(kind ${CMAKE_MATCH_2})
    if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
      string(TOUPPER "key_${CMAKE_MATCH_3}" finger)
      set(kind ${CMAKE_MATCH_4})
    endif()
  endif()
endmacro()

# Fails unless SHAKEN (a list of lines) is a shake of the script text
# SCRIPT from FROM ms as the runs' shake must be: in time order, each
# finger's events as the script's in their order, none before FROM that
# was not, and each moved by at most the reach or held back to a limit of
# the hand.
function(expect_shake_holds script shaken from)
  list(LENGTH shaken count)
  # The script's inputs in time order, each finger's in its list.
  script_in_time_order(ordered "${script}")
  string(REPLACE "\n" ";" ordered "${ordered}")
  list(REMOVE_ITEM ordered "")
  list(LENGTH ordered expected)
  if(NOT count EQUAL expected)
    message(FATAL_ERROR "${expected} lines became ${count}")
  endif()
  set(fingers "")
  foreach(line ${ordered})
    line_event("${line}")
    if(input)
      list(APPEND fingers ${finger})
      string(REGEX MATCH "^at ([0-9]+)" ignored "${line}")
      list(APPEND from_${finger} ${CMAKE_MATCH_1})
      list(APPEND events_${finger} "${event}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES fingers)

  # The shaken lines: in time order; each finger's events as the script's, in
  # their order, each within the reach or held back to a limit of the hand.
  set(previous 0)
  foreach(line ${shaken})
    string(REGEX MATCH "^at ([0-9]+)" ignored "${line}")
    set(at ${CMAKE_MATCH_1})
    if(at LESS previous)
      message(FATAL_ERROR "the lines are out of time order at '${line}'")
    endif()
    set(previous ${at})
    line_event("${line}")
    if(NOT input)
      continue()
    endif()
    list(POP_FRONT events_${finger} was)
    list(POP_FRONT from_${finger} original)
    if(NOT event STREQUAL was)
      message(FATAL_ERROR "'${line}' comes where '${was}' was: the ${finger}'s events lost their order")
    endif()
    if(original LESS from)
      if(NOT at EQUAL original)
        message(FATAL_ERROR "'${line}' moved, from before the shake's start (${original} ms)")
      endif()
    elseif(at LESS from)
      message(FATAL_ERROR "'${line}' moved before the shake's start")
    endif()
    math(EXPR move "${at} - ${original}")
    # What the hand allows the finger: 70 ms after its last event (a tap's
    # lift 150 ms after its press); a lift 150 ms after its press; a press
    # 150 ms after its last lift.
    set(limits "")
    if(DEFINED last_${finger})
      math(EXPR limit "${last_${finger}} + 70")
      list(APPEND limits ${limit})
    endif()
    if(kind STREQUAL "up" AND DEFINED press_${finger})
      math(EXPR limit "${press_${finger}} + 150")
      list(APPEND limits ${limit})
    endif()
    if((kind STREQUAL "tap" OR kind STREQUAL "down") AND DEFINED lift_${finger})
      math(EXPR limit "${lift_${finger}} + 150")
      list(APPEND limits ${limit})
    endif()
    foreach(limit ${limits})
      if(at LESS limit)
        message(FATAL_ERROR "'${line}' comes before ${limit} ms, too soon after the ${finger}'s last event, press or lift")
      endif()
    endforeach()
    list(FIND limits ${at} held)
    if(move LESS -${reach} OR (move GREATER reach AND held EQUAL -1))
      message(FATAL_ERROR "'${line}' moved by ${move} ms, beyond the reach and not held to the hand's limits")
    endif()
    set(last_${finger} ${at})
    if(kind STREQUAL "tap" OR kind STREQUAL "down")
      set(press_${finger} ${at})
    endif()
    if(kind STREQUAL "tap")
      math(EXPR last_${finger} "${at} + 150")
      set(lift_${finger} ${last_${finger}})
    elseif(kind STREQUAL "up")
      set(lift_${finger} ${at})
    endif()
  endforeach()
endfunction()

# Run with CASE_SCRIPT and CASE_SHAKEN (script texts, lines parted by
# "|"), it checks that the second is a shake of the first from 1500 ms (one
# case of the edges below) and fails as the check fails.
if(DEFINED CASE_SCRIPT)
  string(REPLACE "|" "\n" script "${CASE_SCRIPT}\n")
  string(REPLACE "|" ";" shaken "${CASE_SHAKEN}")
  expect_shake_holds("${script}" "${shaken}" 1500)
  return()
endif()

# At the edges of the reach: a press and its lift moved by the whole reach
# early or late pass, by a millisecond more fail.
foreach(case "ON|1750|2150" "ON|2250|2650" "OFF|1749|2150" "OFF|2251|2651" "OFF|2000|2651" "OFF|1800|2149")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 passes)
  list(GET case 1 down)
  list(GET case 2 up)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DCASE_SCRIPT=at 2000 down 5 5|at 2400 up 5 5"
                          "-DCASE_SHAKEN=at ${down} down 5 5|at ${up} up 5 5" -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE why)
  if(passes AND NOT failed EQUAL 0)
    message(FATAL_ERROR "a press moved to ${down} and lifted at ${up}, within the reach, failed the check:\n${why}")
  elseif(NOT passes AND failed EQUAL 0)
    message(FATAL_ERROR "a press moved to ${down} and lifted at ${up}, beyond the reach, passed the check")
  elseif(NOT passes AND NOT why MATCHES "beyond the reach")
    message(FATAL_ERROR "a press moved to ${down} and lifted at ${up} failed the check, but not for its reach:\n${why}")
  endif()
endforeach()


foreach(case "11-20|11;12;13;14;15;16;17;18;19;20" "1,3,5|1;3;5" "1-3,15,30-32|1;2;3;15;30;31;32" "4, 2-3,4|4;2;3"
             "07|7")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 text)
  list(SUBLIST case 1 -1 expected)
  shake_seed_list(seeds "${text}")
  if(NOT seeds STREQUAL expected)
    message(FATAL_ERROR "the seed list '${text}' gave '${seeds}', not '${expected}'")
  endif()
endforeach()

# Presses well apart, to see the reach; then, from 42 s, a finger's events
# closer together than a hand gives them (taps 100 ms apart, touches held
# 10 ms, moves 20 ms after their presses, a key pressed every 60 ms, a press
# 20 ms after a touch's lift), the stylus and a key at once, and lines out of
# time order in the text. A tap just before the start lifts after it; keys
# pressed just after it.
set(script "at 1450 tap 1 1\nat 1000 shot a.png\nat 1500 down 2 2\nat 1510 up 2 2\n")
foreach(key 1 2 3 4 5)
  string(APPEND script "at 1520 key ${key} down\nat 1700 key ${key} up\n")
endforeach()
foreach(at RANGE 2000 41000 500)
  math(EXPR lift "${at} + 100")
  string(APPEND script "at ${at} down 5 5\nat ${lift} up 5 5\nat ${at} key RETURN down\nat ${lift} key RETURN up\n")
endforeach()
foreach(i RANGE 1 30)
  math(EXPR at "42000 + ${i} * 100")
  string(APPEND script "at ${at} tap ${i} 9\n")
  math(EXPR at "46000 + ${i} * 60")
  math(EXPR lift "${at} + 10")
  math(EXPR slide "${at} + 20")
  string(APPEND script "at ${at} down ${i} 8\nat ${slide} move ${i} 7\nat ${lift} up ${i} 8\n")
  string(APPEND script "at ${at} key A down\nat ${lift} key a up\n")
  math(EXPR at "50000 + ${i} * 400")
  math(EXPR lift "${at} + 300")
  math(EXPR again "${lift} + 20")
  string(APPEND script "at ${at} down ${i} 6\nat ${lift} up ${i} 6\nat ${again} tap ${i} 5\n")
endforeach()
string(APPEND script "at 60000 tap 40 9\nat 59990 tap 39 9\nat 65000 quit\n")

shaken_script(first "${script}" 7 1500)
shaken_script(again "${script}" 7 1500)
shaken_script(other "${script}" 8 1500)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "one seed gave two shakes")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "two seeds gave one shake")
endif()

string(REPLACE "\n" ";" shaken "${first}")
list(REMOVE_ITEM shaken "")
foreach(kept "at 1450 tap 1 1" "at 1000 shot a.png" "at 65000 quit")
  list(FIND shaken "${kept}" where)
  if(where EQUAL -1)
    message(FATAL_ERROR "'${kept}' moved")
  endif()
endforeach()

expect_shake_holds("${script}" "${shaken}" 1500)

# Each spaced press's move: both ways over the whole reach.
set(early 0)
set(late 0)
foreach(at RANGE 2000 41000 500)
  foreach(line ${shaken})
    if(line MATCHES "^at ([0-9]+) down 5 5$")
      math(EXPR move "${CMAKE_MATCH_1} - ${at}")
      if(move GREATER_EQUAL -250 AND move LESS_EQUAL 250)
        list(REMOVE_ITEM shaken "${line}")
        if(move LESS -150)
          math(EXPR early "${early} + 1")
        elseif(move GREATER 150)
          math(EXPR late "${late} + 1")
        endif()
        break()
      endif()
    endif()
  endforeach()
endforeach()
if(early LESS 5 OR late LESS 5)
  message(FATAL_ERROR "the moves do not cover the reach: ${early} far early, ${late} far late")
endif()
message(STATUS "the shake holds")
