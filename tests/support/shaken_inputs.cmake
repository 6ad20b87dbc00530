# Shaken inputs: a player's hands are not frame-exact. A run that proves a
# level is won plays it with every input of the level's play moved early or
# late by up to 250 ms, each by its own amount drawn from a seeded generator
# (the same seed gives the same shake on every run), and must win for most
# seeds it is given.
#
# The seeds come from KARVESSA_SHAKE_SEEDS, a list of seeds and ranges such
# as "11-20", "1,3,5" or "1-10,15,30-32" (`make shake SEEDS=...`; `make
# shake` plays 1-10); without it `make test` plays seeds 1 and 2. With n
# seeds a level must win at least ceil(0.8 n) of them (both of two). Every
# play's outcome is written to ${WORK}/shake.txt (and to the console), so a
# run that passes says how many seeds it won.

# Quoted words in its conditions are words, not names of the caller's
# variables (its functions keep this however they are called); the setting
# stays with this file's functions and does not reach the file that
# includes it.
cmake_policy(PUSH)
cmake_policy(SET CMP0054 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/hand_limits.cmake)

set(shake_reach 250)
# A hand's limits on one finger (shaken_script): a touch lasts at least as
# long as a tap, 150 ms (the host's kTapMs, over two of the phone's passes,
# so that a tick sees it down); the finger is off the glass at least 150 ms
# between a lift and its next press; and any two events of a finger come at
# least 70 ms apart (more than a pass of 62 ms, so that each is seen on a
# tick of its own: a slide within a touch may follow the press, or another
# slide, that closely).
set(shake_tap_ms 150)
set(shake_off_ms 150)
set(shake_event_gap 70)

# The seeds of the list TEXT (seeds and ranges FIRST-LAST, separated by
# commas), in their order, each once, in `out`; a list that is not such
# stops the run.
function(shake_seed_list out text)
  string(REPLACE " " "" text "${text}")
  string(REPLACE "," ";" items "${text}")
  set(seeds "")
  foreach(item ${items})
    if(item MATCHES "^([0-9]+)-([0-9]+)$" AND NOT CMAKE_MATCH_1 GREATER CMAKE_MATCH_2)
      foreach(seed RANGE ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
        list(APPEND seeds ${seed})
      endforeach()
    elseif(item MATCHES "^[0-9]+$")
      math(EXPR seed "${item}")
      list(APPEND seeds ${seed})
    else()
      message(FATAL_ERROR "the shake's seeds '${text}' are not a list of seeds and ranges such as 1-10,15")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES seeds)
  if(seeds STREQUAL "")
    message(FATAL_ERROR "the shake's seed list '${text}' names no seed")
  endif()
  set(${out} ${seeds} PARENT_SCOPE)
endfunction()

if(DEFINED ENV{KARVESSA_SHAKE_SEEDS})
  shake_seed_list(shake_seeds "$ENV{KARVESSA_SHAKE_SEEDS}")
else()
  set(shake_seeds 1 2)
endif()

# The next draw of the shake's generator (a 31-bit linear congruential one)
# from `state_var`, in 0 .. 2 * shake_reach: stored in `out`, the state
# moved on.
function(shake_draw out state_var)
  math(EXPR state "(${${state_var}} * 1103515245 + 12345) % 2147483648")
  math(EXPR range "2 * ${shake_reach} + 1")
  math(EXPR value "(${state} >> 8) % ${range}")
  set(${state_var} ${state} PARENT_SCOPE)
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The script text SCRIPT with its lines in time order (lines of the same
# moment in their order in SCRIPT), in `out`.
function(script_in_time_order out script)
  string(REPLACE "\n" ";" script_lines "${script}")
  set(keyed "")
  set(index 0)
  foreach(line ${script_lines})
    if(NOT line MATCHES "^at ([0-9]+) ")
      continue()
    endif()
    string(LENGTH "${CMAKE_MATCH_1}" digits)
    math(EXPR pad "12 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    string(LENGTH "${index}" digits)
    math(EXPR pad "8 - ${digits}")
    string(REPEAT "0" ${pad} index_zeros)
    list(APPEND keyed "${zeros}${CMAKE_MATCH_1}${index_zeros}${index}|${line}")
    math(EXPR index "${index} + 1")
  endforeach()
  list(SORT keyed)
  set(text "")
  foreach(entry ${keyed})
    string(REGEX REPLACE "^[0-9]+\\|" "" line "${entry}")
    string(APPEND text "${line}\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The script text SCRIPT with each input line (tap, down, move, up, key) at
# or after FROM ms moved by a draw of the seed SEED, in `out`; shots, turns
# and quit keep their times, and nothing moves before FROM. The lines are
# taken in time order and come out in time order. A moved input is then
# held back, where it must, to the hand's limits on its finger (the stylus
# is one finger, each key its own), reckoned from the finger's events before
# it, moved or not:
# - a `tap` is a press and, 150 ms later, a lift (the host's kTapMs);
# - a lift (an `up`, a key's `up`) comes at least 150 ms after its press (a
#   `down`, a key's `down`): a touch lasts as long as a tap at the least, so
#   that the phone sees every touch;
# - a press (a `tap`, a `down`, a key's `down`) comes at least 150 ms after
#   the finger's last lift (a tap's among them): the finger leaves the glass
#   a while between two touches, so that a tap is whole and never merges
#   with the touch after it;
# - every event of a finger comes at least 70 ms after the one before, so a
#   slide (a `move`) at least 70 ms after the press or the slide before it.
# So a finger's events keep their order, none is dropped or merged, and one
# held back may hold back those after it beyond the 250 ms of the shake.
function(shaken_script out script seed from)
  set(state ${seed})
  # Warm the generator so that neighbouring seeds part at once.
  foreach(i RANGE 3)
    shake_draw(ignored state)
  endforeach()
  script_in_time_order(sorted "${script}")
  string(REPLACE "\n" ";" input_lines "${sorted}")
  set(moved "")
  foreach(line ${input_lines})
    if(line MATCHES "^at ([0-9]+) (tap|down|move|up|key)( .*)$")
      set(at ${CMAKE_MATCH_1})
      set(verb ${CMAKE_MATCH_2})
      set(rest "${CMAKE_MATCH_3}")
      set(finger stylus)
      set(kind ${verb})
      if(verb STREQUAL "key" AND rest MATCHES "^ ([A-Za-z0-9]+) (down|up)$")
        string(TOUPPER "key_${CMAKE_MATCH_1}" finger)
        set(kind ${CMAKE_MATCH_2})
      endif()
      if(at GREATER_EQUAL from)
        shake_draw(draw state)
        math(EXPR at "${at} + ${draw} - ${shake_reach}")
        if(at LESS from)
          set(at ${from})
        endif()
        set(limits "")
        if(DEFINED event_${finger})
          math(EXPR limit "${event_${finger}} + ${shake_event_gap}")
          list(APPEND limits ${limit})
        endif()
        if(kind STREQUAL "up" AND DEFINED press_${finger})
          math(EXPR limit "${press_${finger}} + ${shake_tap_ms}")
          list(APPEND limits ${limit})
        endif()
        if((kind STREQUAL "tap" OR kind STREQUAL "down") AND DEFINED lift_${finger})
          math(EXPR limit "${lift_${finger}} + ${shake_off_ms}")
          list(APPEND limits ${limit})
        endif()
        foreach(limit ${limits})
          if(at LESS limit)
            set(at ${limit})
          endif()
        endforeach()
      endif()
      # The finger's last event, its last press and its last lift (a tap's
      # lift among them).
      set(event_${finger} ${at})
      if(kind STREQUAL "tap" OR kind STREQUAL "down")
        set(press_${finger} ${at})
      endif()
      if(kind STREQUAL "tap")
        math(EXPR event_${finger} "${at} + ${shake_tap_ms}")
        set(lift_${finger} ${event_${finger}})
      elseif(kind STREQUAL "up")
        set(lift_${finger} ${at})
      endif()
      set(line "at ${at} ${verb}${rest}")
    endif()
    string(APPEND moved "${line}\n")
  endforeach()
  script_in_time_order(text "${moved}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Plays SCRIPT shaken by SEED from FROM ms in ${WORK}/FOLDER until UNTIL ms,
# its "data.sav" first put back from the file START, so that every seed
# starts from the same save whatever the seed before it wrote (an always-
# copying copy: file(COPY) leaves alone a file that bears the same time);
# sets result, err and lines in the caller as run() does.
function(play_shaken_from folder start script seed from until)
  file(COPY_FILE ${start} ${WORK}/${folder}/data.sav)
  shaken_script(shaken "${script}" ${seed} ${from})
  run(${folder} "${shaken}" --until ${until})
  set(result ${result} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(lines "${lines}" PARENT_SCOPE)
endfunction()

# Plays a level once for each seed of `shake_seeds`: PLAY is the name of a
# function of the run's taking (seed), which builds and runs that seed's play
# and sets `won` (ON or OFF) and `why` (what decided it) in its caller's
# scope; a play is won only when its own run log shows the level's results
# and what the run proves. NAME names the level in the outcome lines. At
# least ceil(0.8 n) of n seeds must win (each of one or two). Every play's
# run logs must show the game got inputs within a hand's limits
# (hand_limits.cmake), won or not.
function(shaken_plays name play)
  play_seeds("${name}" ${play} ON ${shake_seeds})
  math(EXPR needed "(${count} * 8 + 9) / 10")
  if(wins LESS needed)
    message(FATAL_ERROR "${name} was won with ${wins} of ${count} seeds, fewer than ${needed}:\n${report}")
  endif()
endfunction()

# Plays PLAY (a function of the run's taking a seed, which sets `won` and
# `why` in its caller's scope) once for each seed after SAY (whether each
# seed's outcome goes to the console too), holding each play's run logs to
# a hand's limits; writes every outcome and the count won to
# ${WORK}/shake.txt and the console, and sets `wins`, `count` and `report`
# (the outcome lines) in the caller.
function(play_seeds name play say)
  set(wins 0)
  set(count 0)
  set(report "")
  foreach(seed ${ARGN})
    set(won OFF)
    set(why "")
    clear_played_logs()
    cmake_language(CALL ${play} ${seed})
    expect_played_hand_limits("${name} seed ${seed}")
    math(EXPR count "${count} + 1")
    if(won)
      math(EXPR wins "${wins} + 1")
      set(outcome "won")
    else()
      set(outcome "lost")
    endif()
    string(APPEND report "${name} seed ${seed}: ${outcome} (${why})\n")
    if(say)
      message(STATUS "${name} seed ${seed}: ${outcome} (${why})")
    endif()
  endforeach()
  string(APPEND report "${name}: ${wins} of ${count} seeds won\n")
  file(APPEND ${WORK}/shake.txt "${report}")
  message(STATUS "${name}: ${wins} of ${count} seeds won")
  set(wins ${wins} PARENT_SCOPE)
  set(count ${count} PARENT_SCOPE)
  set(report "${report}" PARENT_SCOPE)
endfunction()

cmake_policy(POP)
