# The second demo level played from its start to its exit as a player plays
# it, with the mouse on the touch pad and every input moved by a seeded shake
# (tests/support/shaken_inputs.cmake). The game continues from a save at the
# second level (its play from about 24 s); there the hero runs along his road
# past the patrol's rounds beside it onto the cut-scene's spot, whose scene
# starts as he comes onto it; a tap on the skip corner skips it. He stands a
# while, then runs on over the floor trap the archer watches and under the
# crusher, up onto the block before the pit and off its edge, where he drops
# onto the rope hanging over it (x 1125, its top 4.5 m up) and takes hold;
# the pad's UP, as he takes hold, is the jump off it, which lands him on the
# far block beyond the pit (x 1200 to 1400); should he still hang there (an
# UP that came early jumped him at the rope instead), UP again a little
# later jumps him off it. On up the high step onto the
# sinking platform, which sets him down, and into the exit. The pit has no
# floor: the rope is the only way over it. A play is won when the level's
# results show; the log shows his states in order (the grab, the jump off,
# the landing far side) and never has him in the pit.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
demo_game_at_second_level(saved)

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP.
set(script "")
continue_saved_game()
stylus(25850 down 140 240)  # RIGHT: along the road onto the cut-scene's spot
stylus(27590 up 140 240)
skip_scene(29350)           # its scene skipped
stylus(38324 down 140 240)  # RIGHT: on over the trap, under the crusher, over the near block
stylus(40410 move 80 170)   # UP as he drops onto the rope: the jump off it, over the pit
stylus(40710 move 140 240)  # RIGHT: from the far block up the step, onto the platform, into the exit
stylus(42000 up 140 240)    # (still on the rope, as when UP came before he took hold:
stylus(42300 down 80 170)   # UP again, the jump off it;
stylus(42600 move 140 240)  # RIGHT on to the exit)
stylus(47000 up 140 240)
string(APPEND script "at 53000 quit\n")
set(road "${script}")

set(n "-?[0-9]+")
function(play_second_level seed)
  file(REMOVE_RECURSE ${WORK}/play)
  file(COPY ${WORK}/saved/ DESTINATION ${WORK}/play)
  shaken_script(shaken "${road}" ${seed} 24100)
  run(play "${shaken}" --until 60000)
  set(won OFF PARENT_SCOPE)
  if(NOT result EQUAL 0)
    set(why "the run failed (${result})" PARENT_SCOPE)
    return()
  endif()
  # Nowhere between the blocks (x 1050 to 1200) is he below the floor: he
  # never drops into the pit.
  foreach(line ${lines})
    if(line MATCHES " hero ([0-9]+) (${n}) 0 (${n})$" AND CMAKE_MATCH_2 GREATER 1050 AND CMAKE_MATCH_2 LESS 1200
       AND CMAKE_MATCH_3 LESS 0)
      set(why "he dropped into the pit (${line})" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(at_rope "")
  set(results "")
  foreach(line ${lines})
    if(at_rope STREQUAL "" AND line MATCHES " hero 32 (${n}) 0 ${n}$")
      set(at_rope ${CMAKE_MATCH_1})
    elseif(line MATCHES "^([0-9]+) screen 0 CResultsScreen$")
      set(results ${CMAKE_MATCH_1})
    elseif(line MATCHES " health 0$")
      set(why "he died: ${line}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(at_rope STREQUAL "" OR at_rope LESS 1050 OR at_rope GREATER 1200)
    set(why "he never took the rope over the pit (${at_rope})" PARENT_SCOPE)
  elseif(results STREQUAL "")
    set(why "the level's results never showed" PARENT_SCOPE)
  else()
    set(won ON PARENT_SCOPE)
    set(why "the rope at x ${at_rope}, the results at ${results} ms" PARENT_SCOPE)
  endif()
endfunction()
shaken_plays(second_level play_second_level)
