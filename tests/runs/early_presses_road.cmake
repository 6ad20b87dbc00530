# A press made before a screen could be read does not answer it. Each road
# is played twice: once to learn when the screen comes (its run log line),
# then again with a press 20 ms after that moment, before the screen's first
# frame, another 320 ms after it, once it shows but before it has shown for
# half a second, and later ones once it has. The retry dialog after the
# hero's fall off the first level's open edge: Escape, meant to pause, does
# not answer it No (which leaves for the main menu) either time; Escape 1.5 s
# after it came does. The results after the first level's exit: taps on the
# frame's bottom right corner (the back key on the results), meant for the
# shield, do not leave them; a tap in the middle once they have shown
# completes their rows and the next goes on to the next level.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

# The moment of the first line of the run log LINES at FROM ms or later
# that matches `pattern`.
function(moment out lines from pattern)
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) ${pattern}" AND NOT CMAKE_MATCH_1 LESS from)
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no \"${pattern}\" in the run log:\n${lines}")
endfunction()

# Fails the run when the first line of LINES at FROM ms or later that
# matches `pattern` comes before AT ms: WHAT took a press too early.
function(refuse_before lines from pattern at what)
  moment(when "${lines}" ${from} "${pattern}")
  if(when LESS at)
    message(FATAL_ERROR "${what} at ${when} ms:\n${lines}")
  endif()
endfunction()

# The fall, as the fall road runs it: LEFT held from his start to the edge.
set(fall "")
set(script "")
continue_saved_game()
stylus(25000 down 20 240)
stylus(30500 up 20 240)
set(fall "${script}")
demo_game_with_save(fall 0)
run_play(fall "${fall}at 36500 quit\n" --until 42000)
moment(asked "${fall_lines}" 0 "screen 11 CRetryDialog$")

demo_game_with_save(retry 0)
math(EXPR early "${asked} + 20")
math(EXPR early_up "${early} + 150")
math(EXPR unread "${asked} + 320")
math(EXPR unread_up "${unread} + 150")
math(EXPR late "${asked} + 1500")
math(EXPR late_up "${late} + 150")
set(script "${fall}")
string(APPEND script "at ${early} key ESCAPE down\nat ${early_up} key ESCAPE up\n")
string(APPEND script "at ${unread} key ESCAPE down\nat ${unread_up} key ESCAPE up\n")
string(APPEND script "at ${late} key ESCAPE down\nat ${late_up} key ESCAPE up\nat 42000 quit\n")
run_play(retry "${script}" --until 48000)
refuse_before("${retry_lines}" ${asked} "screen 2 CMainMenu$" ${late}
              "Escape pressed before the retry question could be read answered it No")

# The first level's road to its exit, as the flow road runs it.
set(script "")
continue_saved_game()
stylus(29560 down 140 240)
stylus(35120 move 80 170)
stylus(35680 up 80 170)
stylus(42530 down 140 240)
stylus(50400 up 140 240)
stylus(50834 down 140 240)
stylus(53134 up 140 240)
set(road "${script}")
demo_game_with_save(exit 0)
run_play(exit "${road}at 56000 quit\n" --until 60000)
moment(shown "${exit_lines}" 0 "screen 0 CResultsScreen$")

demo_game_with_save(results 0)
set(script "${road}")
math(EXPR early "${shown} + 20")
math(EXPR early_shown "${shown} + 320")
math(EXPR reveal "${shown} + 1000")
math(EXPR on "${shown} + 2000")
press(${early} 510 300)  # the bottom right corner: the back key on the results
press(${early_shown} 510 300)  # once they show, not yet read
press(${reveal} 270 160)
press(${on} 270 160)
math(EXPR quit "${on} + 1500")
string(APPEND script "at ${quit} quit\n")
run_play(results "${script}" --until 70000)
expect_in_order("${results_lines}" "screen 0 CResultsScreen$" "screen 0 CLoadingScreen$")
refuse_lines_between("${results_lines}" "screen 0 CResultsScreen$" "screen 0 CLoadingScreen$" "screen "
                     "a tap made before the results could be read answered them")
refuse_before("${results_lines}" ${shown} "screen 0 CLoadingScreen$" ${on}
              "the results went on before their last tap")

# Back from the background. The Pause key sends the game there; `focus
# gained` is the window's return, as a click in it brings it back, and a
# press that comes a moment after the return is that click reaching the
# window after it (as a desktop that hands the focus over first may deliver
# it). No screen takes that click: the screen counts as unseen until drawn
# after the return, and one read first (the results) shows its half second
# again from then before it takes a press.
#
# The Pause key in play's first second, while play fades in from black: on
# the return the pause menu is there at once (not once the fade is over,
# with play going on under it until then), and a Resume tap made once it
# shows is taken: play comes back.
moment(play "${fall_lines}" 0 "screen 1 CGameplayScreen$")
demo_game_with_save(fade 0)
set(script "")
continue_saved_game()
math(EXPR pause "${play} + 300")
math(EXPR pause_up "${pause} + 150")
math(EXPR back "${play} + 1000")
math(EXPR resume "${back} + 400")
string(APPEND script "at ${pause} key PAUSE down\nat ${pause_up} key PAUSE up\nat ${back} focus gained\n")
menu_tap(${resume} pause 1)
math(EXPR quit "${resume} + 2000")
string(APPEND script "at ${quit} quit\n")
run_play(fade "${script}" --until 40000)
moment(menu "${fade_lines}" ${play} "screen 0 CPauseMenu$")
if(menu LESS back OR NOT menu LESS resume)
  message(FATAL_ERROR "the pause menu came at ${menu} ms, not on the return at ${back} ms before the Resume tap at "
                      "${resume} ms:\n${fade_lines}")
endif()
expect_in_order("${fade_lines}" "screen 0 CPauseMenu$" "screen 1 CGameplayScreen$")

# The results, their rows all shown (from 4 s), the game sent to the
# background and brought back by a click in their middle, which goes on to
# the next level once they have been read: it does not, and a tap made once
# they have shown half a second again from the return does.
demo_game_with_save(return 0)
set(script "${road}")
math(EXPR pause "${shown} + 4500")
math(EXPR pause_up "${pause} + 150")
math(EXPR back "${shown} + 5500")
math(EXPR click "${back} + 250")
math(EXPR on "${back} + 1500")
string(APPEND script "at ${pause} key PAUSE down\nat ${pause_up} key PAUSE up\nat ${back} focus gained\n")
press(${click} 270 160)
press(${on} 270 160)
math(EXPR quit "${on} + 1500")
string(APPEND script "at ${quit} quit\n")
run_play(return "${script}" --until 75000)
refuse_before("${return_lines}" ${shown} "screen 0 CLoadingScreen$" ${on}
              "the click that brought the game back answered the results")
