# Helpers of the whole headless runs (tests/runs/*.cmake). The scripts get
# BIN (the test build: demo data, data writer, test programs), PROGRAMS (the
# optimised game program), SRC and WORK (their own folder).

# The program the helpers copy and run: the plain build's, unless the script
# sets `program` (_Karvessa, TKarvessa) before it includes this file.
if(NOT DEFINED program)
  set(program Karvessa)
endif()

# Runs the program copied into ${WORK}/${folder} with the script text and
# --until ${until}; sets result, err and lines (the run log) in the caller.
function(run folder script)
  set(extra ${ARGN})
  file(WRITE ${WORK}/${folder}/run.txt "${script}")
  execute_process(COMMAND ${WORK}/${folder}/${program} --headless --script ${WORK}/${folder}/run.txt
                          --log ${WORK}/${folder}/run.log ${extra}
                  WORKING_DIRECTORY ${WORK}/${folder} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 240)
  set(result ${result} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(lines "" PARENT_SCOPE)
  if(EXISTS ${WORK}/${folder}/run.log)
    file(STRINGS ${WORK}/${folder}/run.log lines)
    set(lines "${lines}" PARENT_SCOPE)
  endif()
endfunction()

# Each expected line (a regular expression) must follow the one before.
function(expect_in_order lines)
  set(rest ${lines})
  foreach(pattern ${ARGN})
    set(found OFF)
    while(rest)
      list(POP_FRONT rest line)
      if(line MATCHES "${pattern}")
        set(found ON)
        break()
      endif()
    endwhile()
    if(NOT found)
      message(FATAL_ERROR "the run log lacks \"${pattern}\" in its place:\n${lines}")
    endif()
  endforeach()
endfunction()

# Appends "at AT tap" of frame point (x, y) to the caller's script. The plain
# build's window shows the 540 x 320 frame turned a quarter and enlarged by
# one half: frame point (x, y) is window point (480 - 1.5 y, 1.5 x).
function(tap at x y)
  math(EXPR wx "480 - (3 * ${y} + 1) / 2")
  math(EXPR wy "3 * ${x} / 2")
  set(script "${script}at ${at} tap ${wx} ${wy}\n" PARENT_SCOPE)
endfunction()

# Appends "at AT VERB" (down, move, up) of frame point (x, y), as tap() does
# for taps: a finger held on the touch pad.
function(stylus at verb x y)
  math(EXPR wx "480 - (3 * ${y} + 1) / 2")
  math(EXPR wy "3 * ${x} / 2")
  set(script "${script}at ${at} ${verb} ${wx} ${wy}\n" PARENT_SCOPE)
endfunction()

# The class names of the run log's screen lines, in order.
function(logged_screens out lines)
  set(names "")
  foreach(line ${lines})
    if(line MATCHES "^[0-9]+ screen [0-9]+ ([A-Za-z]+)$")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Copies the program and the demo data set into ${WORK}/${folder}.
function(copy_game folder)
  file(GLOB data ${BIN}/*.bar)
  list(LENGTH data count)
  if(count LESS 11)
    message(FATAL_ERROR "the demo data set is missing from ${BIN}: ${data}")
  endif()
  file(MAKE_DIRECTORY ${WORK}/${folder})
  file(COPY ${PROGRAMS}/${program} ${data} DESTINATION ${WORK}/${folder})
endfunction()

# The program in ${WORK}/${folder} beside a demo data set of its own and a
# "data.sav" with the given language chosen, both written by the generator.
function(demo_game_with_save folder language)
  file(MAKE_DIRECTORY ${WORK}/${folder})
  file(COPY ${PROGRAMS}/${program} DESTINATION ${WORK}/${folder})
  execute_process(COMMAND ${BIN}/make_demo_data ${WORK}/${folder} --save ${language} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "make_demo_data --save ${language} failed")
  endif()
endfunction()

# Appends to the caller's script the taps that continue the saved game of
# `demo_game_with_save` (the title at 17.5 s): play of the saved level (the
# first demo level unless the save says otherwise) begins at about 24 s, the
# level's loading done.
function(continue_saved_game)
  tap(17500 270 160)  # the title
  tap(19350 270 105)  # Continue
  tap(24000 270 160)  # the loading screen's prompt: play
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Appends to the caller's script the taps of a game continued at the first
# demo level (the title at 17.5 s) that play it to its exit as the flow road
# does, go on past its results and start the second level: its play begins
# about 55 s in, the hero standing at his start.
function(play_on_to_second_level)
  continue_saved_game()
  stylus(29560 down 140 240)  # RIGHT: run to the crate
  stylus(35120 move 80 170)   # UP: the running jump to the block's ledge
  stylus(35680 up 80 170)     # he climbs over it
  stylus(42530 down 140 240)  # RIGHT: off the far side, through the checkpoint,
  stylus(48090 up 140 240)    # round the turn along -y into the exit
  tap(49200 270 160)          # the results' reveal
  tap(51800 270 160)          # the next level
  tap(55000 270 160)          # its loading prompt: play
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The run log's last hero line before the time `at` (a capture's), or "".
function(hero_before out lines at)
  set(found "")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+) hero " AND CMAKE_MATCH_1 LESS at)
      set(found "${line}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
