# The hand's limits, read from what the game got: the run log names each
# input as the window is handed it ("MS stylus down|move|up X Y", "MS key
# NAME down|up"), so a run's checks see the inputs after every shake and
# every hold of the host, not the script's or the pilot's own account. A
# hand keeps each touch at least 150 ms and leaves the glass at least 150 ms
# between a lift and the next press of that finger (the stylus is one
# finger, each key its own).
#
# The numbers are the hand's, written here apart from the shake's
# (shaken_inputs.cmake), so that this check holds the shake to them.
set(hand_touch_ms 150)
set(hand_off_ms 150)
# The game takes the window's messages between its passes: an input waits up
# to a pass (the phone's 62 ms) for the pass that takes it, so a touch of
# 150 ms reaches the game as two passes or three, 124 to 189 ms apart. What
# the game got may fall short of the hand's limit by less than a pass, and
# never by a pass or more.
set(hand_pass_ms 62)

# Fails the run (WHAT names the play) unless, in the run log LINES, each of
# a finger's touches lasted at least hand_touch_ms and each press came at
# least hand_off_ms after the finger's lift before it, both as the game got
# them (within a pass), and no press came before the finger had lifted.
# Every whole run's play is held to it (run(), play_by_sight()).
function(expect_hand_limits lines what)
  list(FILTER lines INCLUDE REGEX "^[0-9]+ (stylus (down|move|up) [0-9]+ [0-9]+|key [A-Z0-9 ]+ (down|up))$")
  math(EXPR shortest_touch "${hand_touch_ms} - ${hand_pass_ms}")
  math(EXPR shortest_off "${hand_off_ms} - ${hand_pass_ms}")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) stylus (down|move|up) ")
      set(finger stylus)
      set(kind ${CMAKE_MATCH_2})
    elseif(line MATCHES "^([0-9]+) key (.+) (down|up)$")
      string(MAKE_C_IDENTIFIER "key_${CMAKE_MATCH_2}" finger)
      set(kind ${CMAKE_MATCH_3})
    endif()
    set(at ${CMAKE_MATCH_1})
    if(kind STREQUAL "down")
      if(on_glass_${finger})
        message(FATAL_ERROR "${what}: the game got a press (${line}) before the finger had lifted from its "
                            "last (${press_line_${finger}})")
      endif()
      set(on_glass_${finger} ON)
      if(DEFINED lift_${finger})
        math(EXPR off "${at} - ${lift_${finger}}")
        if(off LESS shortest_off)
          message(FATAL_ERROR "${what}: the game got a press (${line}) ${off} ms after the finger's lift "
                              "(${lift_line_${finger}}); a hand leaves the glass ${hand_off_ms} ms")
        endif()
      endif()
      set(press_${finger} ${at})
      set(press_line_${finger} "${line}")
    elseif(kind STREQUAL "up" AND DEFINED press_${finger})
      set(on_glass_${finger} OFF)
      math(EXPR held "${at} - ${press_${finger}}")
      if(held LESS shortest_touch)
        message(FATAL_ERROR "${what}: the game got a touch of ${held} ms (${press_line_${finger}}, ${line}); "
                            "a hand's touch lasts ${hand_touch_ms} ms")
      endif()
      set(lift_${finger} ${at})
      set(lift_line_${finger} "${line}")
    endif()
  endforeach()
endfunction()

# The run logs of the plays since the last clear_played_logs(): run() and
# play_by_sight() (the riding and the fighting pilots') name theirs here, so
# that shaken_plays() checks every play's inputs whoever ran it.
function(clear_played_logs)
  set_property(GLOBAL PROPERTY karvessa_played_logs "")
endfunction()
function(played_log path)
  set_property(GLOBAL APPEND PROPERTY karvessa_played_logs "${path}")
endfunction()

# Fails the run unless the run logs named since clear_played_logs() name
# the inputs the game got and each keeps the hand's limits
# (expect_hand_limits); WHAT names the play.
function(expect_played_hand_limits what)
  get_property(logs GLOBAL PROPERTY karvessa_played_logs)
  set(named OFF)
  foreach(log ${logs})
    file(STRINGS ${log} lines REGEX "^[0-9]+ (stylus|key) ")
    if(NOT lines STREQUAL "")
      set(named ON)
    endif()
    expect_hand_limits("${lines}" "${what} (${log})")
  endforeach()
  if(NOT named)
    message(FATAL_ERROR "${what}: no run log names an input the game got (${logs})")
  endif()
endfunction()
