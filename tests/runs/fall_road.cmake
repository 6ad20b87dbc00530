# The hero walks off the first demo level's open edge, with the mouse on the
# touch pad only, at the phone's pace (62 ms a frame): from his start he runs
# left, along -x, away from his road, and off the end of the yard, 20 m
# behind his start. Nothing lies below it: he falls, dies in the death zone under
# the edge, and the retry dialog is offered. No hero line of the run log has
# him on a floor below the level.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(play 0)

# The pad's centre is frame point (80, 240): left of it LEFT.
set(script "")
continue_saved_game()
stylus(25000 down 20 240)  # hold LEFT: turn and run to the edge
stylus(30500 up 20 240)
string(APPEND script "at 36500 quit\n")

run(play "${script}" --frame-ms 62 --until 42000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# Standing at his start, running, falling, then dead (118).
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 1 0 0$" "hero 0 -400 0 0$" "hero 4 ${n} 0 0$" "hero 9 " "hero 118 "
                "screen ${n} CRetryDialog$")

# He left the yard's floor (it ends at x -2400) and died below it.
set(died "")
foreach(line ${lines})
  if(line MATCHES " hero 118 (${n}) ${n} (${n})$")
    set(died_x ${CMAKE_MATCH_1})
    set(died "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(died STREQUAL "" OR NOT died LESS -300 OR NOT died_x LESS -2400)
  message(FATAL_ERROR "he did not die below the yard's edge (x ${died_x}, z ${died}):\n${lines}")
endif()

# Below the level (under z -100) no hero line has him standing, running,
# walking or landing: every state there is the fall or the death.
foreach(line ${lines})
  if(line MATCHES " hero (${n}) ${n} ${n} (${n})$")
    set(state ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_2 LESS -100 AND NOT state MATCHES "^(9|117|118)$")
      message(FATAL_ERROR "a hero state on a floor below the level (${line}):\n${lines}")
    endif()
  endif()
endforeach()
