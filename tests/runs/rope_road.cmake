# The second demo level played from its start to its exit as a player plays
# it, with the mouse on the touch pad and every input moved by a seeded shake
# (tests/support/shaken_inputs.cmake). The game continues from a save at the
# second level (its play from about 24 s); there the hero runs along his road
# past the patrol's rounds beside it onto the cut-scene's spot (x 600 to
# 800), whose scene starts as he comes onto it; a tap on the skip corner
# skips it. He stands a moment, then runs on over the floor trap the archer
# watches, past the chest, up onto the block before the pit, under the
# crusher that judders over it, and off its edge, where he drops onto the
# rope hanging over the pit (x 1525, its top 4.5 m up) and takes hold; the
# pad's UP, as he takes hold, is the jump off it, which lands him on the far
# block beyond the pit (x 1600 to 1800) or on the high step past it; should
# he still hang there (an UP that came early jumped him at the rope
# instead), UP again a little later jumps him off it. On up the high step and
# off it onto the sinking platform in the well beyond, which carries him down
# into the exit under it. The pit has no floor: the rope is the only way
# over it. A play is won when the level's results show; the log shows him
# taking the rope and then on the high step's top, and never has him in the
# pit or dead (a crusher that fell on him, the pit); the exit lies in the
# well under the platform, which only the platform's ride down reaches.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)
demo_game_at_second_level(saved)

# The pad's centre is frame point (80, 240): right of it RIGHT, above it UP.
set(script "")
continue_saved_game()
stylus(25850 down 140 240)  # RIGHT: along the road onto the cut-scene's spot
stylus(28300 up 140 240)
skip_scene(30050)           # its scene skipped
stylus(32000 down 140 240)  # RIGHT: on over the trap, past the chest, up the near block under the crusher
stylus(34050 move 80 170)   # UP as he drops onto the rope: the jump off it, over the pit
stylus(34350 move 140 240)  # RIGHT: from the far block up the step, onto the platform
stylus(35650 up 140 240)    # (still on the rope, as when UP came before he took hold:
stylus(35950 down 80 170)   # UP again, the jump off it;
stylus(36250 move 140 240)  # RIGHT on to the platform, which carries him down into the exit)
stylus(41000 up 140 240)
string(APPEND script "at 47000 quit\n")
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
  # Nowhere between the blocks (x 1450 to 1600) is he below the floor: he
  # never drops into the pit.
  foreach(line ${lines})
    if(line MATCHES " hero ([0-9]+) (${n}) 0 (${n})$" AND CMAKE_MATCH_2 GREATER 1450 AND CMAKE_MATCH_2 LESS 1600
       AND CMAKE_MATCH_3 LESS 0)
      set(why "he dropped into the pit (${line})" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(at_rope "")
  set(results "")
  set(on_step OFF)
  set(stepped 0)
  foreach(line ${lines})
    # On the high step's top (x 1800 to 1950, 2 m up), the last time at
    # `stepped`: the exit lies beyond it in the well, under the platform,
    # from the floor up to 50 cm, and only the platform's ride down takes
    # him there, which takes a second or more.
    if(results STREQUAL "" AND line MATCHES "^([0-9]+) hero [0-9]+ 1[89][0-9][0-9] 0 200$")
      set(on_step ON)
      set(stepped ${CMAKE_MATCH_1})
    endif()
    if(at_rope STREQUAL "" AND line MATCHES " hero 32 (${n}) 0 ${n}$")
      set(at_rope ${CMAKE_MATCH_1})
    elseif(line MATCHES "^([0-9]+) screen 0 CResultsScreen$")
      set(results ${CMAKE_MATCH_1})
    elseif(line MATCHES " health 0$")
      set(why "he died: ${line}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(at_rope STREQUAL "" OR at_rope LESS 1450 OR at_rope GREATER 1600)
    set(why "he never took the rope over the pit (${at_rope})" PARENT_SCOPE)
  elseif(NOT on_step)
    set(why "he never stood on the high step" PARENT_SCOPE)
  elseif(results STREQUAL "")
    set(why "the level's results never showed" PARENT_SCOPE)
  else()
    math(EXPR ride "${results} - ${stepped}")
    set(won ON PARENT_SCOPE)
    set(why "the rope at x ${at_rope}, the step, the results at ${results} ms (${ride} ms after the step)"
        PARENT_SCOPE)
  endif()
endfunction()
shaken_plays(second_level play_second_level)
