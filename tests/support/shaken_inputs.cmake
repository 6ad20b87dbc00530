# Shaken inputs: a player's hands are not frame-exact. A run that proves a
# level is won plays it with every input of the level's play moved early or
# late by up to 250 ms, each by its own amount drawn from a seeded generator
# (the same seed gives the same shake on every run), and must win for each
# seed it is given.
#
# `make test` plays each such level with the first two seeds of
# `shake_seeds`; `make shake` sets KARVESSA_SHAKE_SEEDS to ten seeds and
# each level must win at least eight of them. Every play's outcome is
# written to ${WORK}/shake.txt (and to the console), so a run that passes
# says how many seeds it won.

set(shake_reach 250)
if(DEFINED ENV{KARVESSA_SHAKE_SEEDS})
  string(REPLACE "," ";" shake_seeds "$ENV{KARVESSA_SHAKE_SEEDS}")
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
# or after FROM ms moved by a draw of the seed SEED, in `out`. What a hand
# cannot reorder stays in order: a finger's events (the stylus is one
# finger) and each key's presses and lifts keep their order, at least 70 ms
# apart (a tap lasts 50 ms), and nothing moves before FROM. Shots, turns and
# quit keep their times. The lines come out in time order.
function(shaken_script out script seed from)
  set(state ${seed})
  # Warm the generator so that neighbouring seeds part at once.
  foreach(i RANGE 3)
    shake_draw(ignored state)
  endforeach()
  string(REPLACE "\n" ";" input_lines "${script}")
  set(moved "")
  foreach(line ${input_lines})
    if(line MATCHES "^at ([0-9]+) (tap|down|move|up|key)( .*)$")
      set(at ${CMAKE_MATCH_1})
      set(verb ${CMAKE_MATCH_2})
      set(rest "${CMAKE_MATCH_3}")
      if(at GREATER_EQUAL from)
        shake_draw(draw state)
        math(EXPR at "${at} + ${draw} - ${shake_reach}")
        if(at LESS from)
          set(at ${from})
        endif()
        set(channel stylus)
        if(verb STREQUAL "key" AND rest MATCHES "^ ([A-Z0-9]+) ")
          set(channel "key_${CMAKE_MATCH_1}")
        endif()
        if(DEFINED last_${channel})
          math(EXPR earliest "${last_${channel}} + 70")
          if(at LESS earliest)
            set(at ${earliest})
          endif()
        endif()
        set(last_${channel} ${at})
      endif()
      set(line "at ${at} ${verb}${rest}")
    elseif(NOT line MATCHES "^at ([0-9]+) ")
      continue()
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
# scope. NAME names the level in the outcome lines. With two seeds or fewer
# each must win; with more, at least eight in ten.
function(shaken_plays name play)
  set(wins 0)
  set(count 0)
  set(report "")
  foreach(seed ${shake_seeds})
    set(won OFF)
    set(why "")
    cmake_language(CALL ${play} ${seed})
    math(EXPR count "${count} + 1")
    if(won)
      math(EXPR wins "${wins} + 1")
      set(outcome "won")
    else()
      set(outcome "lost")
    endif()
    string(APPEND report "${name} seed ${seed}: ${outcome} (${why})\n")
    message(STATUS "${name} seed ${seed}: ${outcome} (${why})")
  endforeach()
  string(APPEND report "${name}: ${wins} of ${count} seeds won\n")
  file(APPEND ${WORK}/shake.txt "${report}")
  message(STATUS "${name}: ${wins} of ${count} seeds won")
  if(count LESS_EQUAL 2)
    set(needed ${count})
  else()
    math(EXPR needed "(${count} * 8 + 9) / 10")
  endif()
  if(wins LESS needed)
    message(FATAL_ERROR "${name} was won with ${wins} of ${count} seeds, fewer than ${needed}:\n${report}")
  endif()
endfunction()
