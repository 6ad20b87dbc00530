# Return answers the banner that hands control to the Lady, as a tap does,
# in the portrait build. The game continues from a save at the second level
# (its play from about 24 s); the hero reaches for the cask at his start in
# the zone that hands control to her, and her banner slides in and waits for
# its "tap to go on". Return, tapped once (31 s), answers it: the banner
# leaves, and a short push up on the pad (33 s, held 300 ms) is hers, which
# lifts her into her levitation. Without Return the same push is the
# banner's tap, taken for nothing else: she stays where she stands.
set(program TKarvessa)
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_second_level(saved)

function(hand_over with_return)
  file(REMOVE_RECURSE ${WORK}/play)
  file(COPY ${WORK}/saved/ DESTINATION ${WORK}/play)
  set(script "")
  stylus_continue_saved_game(Yes)
  pad(28250 down UP)  # his reach for the cask: control goes to her
  pad(28550 up UP)
  if(with_return)
    string(APPEND script "at 31000 key RETURN down\nat 31150 key RETURN up\n")
  endif()
  pad(33000 down UP)
  pad(33300 up UP)
  string(APPEND script "at 35000 quit\n")
  run(play "${script}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
  endif()
  set(lines "${lines}" PARENT_SCOPE)
endfunction()

hand_over(ON)
expect_in_order("${lines}" "hero 44 -600 0 0$" "^33[0-9][0-9][0-9] lady 39 -600 800 0$")

hand_over(OFF)
expect_in_order("${lines}" "hero 44 -600 0 0$")
refuse_lines("${lines}" " lady 39 " "the push up that answered her banner lifted her as well")
