# A save refused in play does not stop play. The first demo level played
# twice from the same save, on the same road: once as it is, and once with a
# folder standing at the save's temporary name, where the game cannot save.
# There the start says so on the console, the loading screen's save shows
# "Saving failed." and waits for a tap; then play begins, and at the
# checkpoint past the high block no "data.sav" is written. The message shows
# over the running level, and the level plays on under it: the hero's and
# the enemies' lines, from the start of play, come at the same moments and
# places as in the play that saved, and no screen comes over play. A capture
# a second after the checkpoint shows the level drawn as in the other play
# (the frame's edge, beside the message, the same and not black) and the
# message's box over it.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(saved 0)
demo_game_with_save(refused 0)
file(MAKE_DIRECTORY ${WORK}/refused/data.sav.tmp)

# The moment of the first line of LINES that matches `pattern`.
function(moment out lines pattern)
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) ${pattern}")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no \"${pattern}\" in the run log:\n${lines}")
endfunction()

# The road over the crate and the high block to the checkpoint on its far
# side, as the hero road runs it, `shift` ms later than after a start at
# 24 s; with a capture at `shot` ms.
function(road shift shot)
  foreach(step "29560 down 140 240" "35120 move 80 170" "35680 up 80 170" "42654 down 140 240"
               "48700 up 140 240")
    string(REPLACE " " ";" step "${step}")
    list(GET step 0 at)
    list(GET step 1 verb)
    list(GET step 2 x)
    list(GET step 3 y)
    math(EXPR at "${at} + ${shift}")
    stylus(${at} ${verb} ${x} ${y})
  endforeach()
  string(APPEND script "at ${shot} shot ${WORK}/${folder}/play.ppm\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The lines of the hero and the enemies from the start of play, each with
# its moment counted from that start.
function(play_lines out lines start)
  set(kept "")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) ((hero|enemy|checkpoint) .*)$" AND NOT CMAKE_MATCH_1 LESS start)
      math(EXPR at "${CMAKE_MATCH_1} - ${start}")
      list(APPEND kept "${at} ${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# The play that saves: its start, its checkpoint, the capture a second on.
set(folder saved)
set(script "")
continue_saved_game()
road(0 44700)
run(saved "${script}" --until 52000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the saving play failed (${result}):\n${err}\n${lines}")
endif()
moment(start_saved "${lines}" "screen 1 CGameplayScreen$")
moment(checkpoint "${lines}" "checkpoint 1$")
expect_in_order("${lines}" "checkpoint 1$" "write data.sav ")
play_lines(saved_play "${lines}" ${start_saved})
math(EXPR shot_after "44700 - ${checkpoint}")
if(shot_after LESS 500 OR shot_after GREATER 1500)
  message(FATAL_ERROR "the checkpoint came at ${checkpoint} ms, not about a second before the capture")
endif()

# The refused play: its tap at 24 s answers the message; one at 25.5 s the
# loading screen's prompt. Its first run learns when its play begins.
set(folder refused)
set(script "")
continue_saved_game()
tap(25500 270 160)
run(refused "${script}" --until 27000)
moment(start_refused "${lines}" "screen 1 CGameplayScreen$")
expect_in_order("${lines}" "screen 0 CSaveFailedScreen$" "screen 0 CLoadingScreen$" "screen 1 CGameplayScreen$")
math(EXPR shift "${start_refused} - ${start_saved}")
math(EXPR shot "44700 + ${shift}")
set(script "")
continue_saved_game()
tap(25500 270 160)
road(${shift} ${shot})
math(EXPR until "52000 + ${shift}")
run(refused "${script}" --until ${until})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the refused play failed (${result}):\n${err}\n${lines}")
endif()
if(NOT err MATCHES "data.sav.tmp\" is a folder, not the game's"
   OR NOT err MATCHES "the save file \"[^\n]*/data.sav\" could not be written")
  message(FATAL_ERROR "the console did not name the folder and the refused save:\n${err}")
endif()
refuse_lines("${lines}" " write data.sav " "a save was written past a folder at its temporary name")
math(EXPR message_gone "${shot} + 2000")
foreach(line ${lines})
  if(line MATCHES "^([0-9]+) screen " AND CMAKE_MATCH_1 GREATER start_refused AND CMAKE_MATCH_1 LESS message_gone)
    message(FATAL_ERROR "a screen came over play at the refused checkpoint (${line}):\n${lines}")
  endif()
endforeach()
play_lines(refused_play "${lines}" ${start_refused})
if(NOT refused_play STREQUAL saved_play)
  string(REPLACE ";" "\n" saved_play "${saved_play}")
  string(REPLACE ";" "\n" refused_play "${refused_play}")
  message(FATAL_ERROR "play went otherwise where the checkpoint could not be saved:\n"
                      "saved:\n${saved_play}\nrefused:\n${refused_play}")
endif()

# The captures: the first rows of the window's picture (the frame's edge,
# beside the message; the plain build's frame stands turned) alike and not
# black, the pictures not alike.
file(READ ${WORK}/saved/play.ppm saved_top OFFSET 64 LIMIT 20000 HEX)
file(READ ${WORK}/refused/play.ppm refused_top OFFSET 64 LIMIT 20000 HEX)
if(NOT saved_top STREQUAL refused_top OR saved_top MATCHES "^0+$")
  message(FATAL_ERROR "the level was not drawn under the message as in the play that saved")
endif()
file(SHA256 ${WORK}/saved/play.ppm saved_sum)
file(SHA256 ${WORK}/refused/play.ppm refused_sum)
if(saved_sum STREQUAL refused_sum)
  message(FATAL_ERROR "no message over play at the refused checkpoint")
endif()
