# The second demo level's patrol, which sees the hero on the move before it:
# the level's start script gives both soldiers sight mode 2 (every state of
# his but standing still counts) and the second (enemy 1, whose round lies
# 6.4 m off the road, beyond its 6 m sight) a sight event, its cry. Two
# plays from a save that puts Continue at the second level.
# In the first the hero runs down off the road into the second soldier's
# way and runs to and fro before it, within its sight, and strikes no blow.
# As it first sees him the run log names its sight event's script
# ("script N 0"); 31 counted frames of him on the move make it suspicious: it
# stops and looks about (9); 31 more alert it, and its patrol hands it to
# the hunt: it draws (58), runs at him (6) and strikes (60).
# In the second he goes up (+y), away from the patrol, and along the far
# side of the pillars: out of its sight he passes unnoticed: neither soldier
# turns (9) or draws (58), and no script runs.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)

set(n "-?[0-9]+")
foreach(play seen unseen)
  demo_game_at_second_level(${play})

  # The pad's centre is frame point (80, 240): right of it RIGHT (along +x,
  # his road), left LEFT, above it UP (+y), below it DOWN.
  set(script "")
  continue_saved_game()
  if(play STREQUAL "seen")
    stylus(25850 down 140 240)  # RIGHT: along the road,
    stylus(26300 move 80 170)   # UP: the running jump through the turn onto
    stylus(26700 up 80 170)     # the road along -y, across the patrol's rounds
    stylus(27600 down 140 240)  # RIGHT, now along -y: toward the rounds
    stylus(28150 up 140 240)
    stylus(28600 down 80 310)  # DOWN: he crouches there, in the patrol's way
    stylus(40000 up 80 310)
    string(APPEND script "at 40500 shot ${WORK}/seen.png\n")
  else()
    # The first soldier walks its round out along +x and comes back; as it
    # comes he runs on past it along the road, in its sight some 8 frames.
    stylus(28000 down 140 240)  # RIGHT: along the road past the patrol
    stylus(29200 up 140 240)
    string(APPEND script "at 36000 shot ${WORK}/unseen.png\n")
  endif()
  string(APPEND script "at 41000 quit\n")
  run_play(${play} "${script}" --until 45000)
endforeach()

# Seen: crouched on the road along -y (x 91) between the rounds, he strikes
# no blow. The second soldier cries out (its sight event's script) as it
# first sees him, turns suspicious (9) and, 31 counted frames (1.9 s) on or
# more, alerted: the hunt runs at him (6), draws (58) and strikes (60), and
# he is hurt.
set(lines "${seen_lines}")
expect_in_order("${lines}" "level 1 1 0$" "screen 1 CGameplayScreen$" "hero 4 91 " "hero 1 91 " "script [0-9]+ 0$"
                " enemy 1 9 " " enemy 1 6 " " enemy 1 58 " " enemy 1 60 " " health 2[0-9][0-9]$")
refuse_lines("${lines}" " hero 54 " "the hero struck a blow")
# The soldier's turns, suspicious (9) and running at him (6), as STATE@TIME.
set(turns ${lines})
list(FILTER turns INCLUDE REGEX "^[0-9]+ enemy 1 (9|6) ")
list(TRANSFORM turns REPLACE "^([0-9]+) enemy 1 ([0-9]+) .*$" "\\2@\\1")
if(NOT "${turns}" MATCHES "9@([0-9]+);(9@[0-9]+;)*6@([0-9]+)")
  message(FATAL_ERROR "the second soldier did not turn suspicious, then hunt him (${turns}):\n${lines}")
endif()
math(EXPR counted "${CMAKE_MATCH_3} - ${CMAKE_MATCH_1}")
if(counted LESS 1900)
  message(FATAL_ERROR "alerted ${counted} ms after it turned suspicious, before 31 counted frames:\n${lines}")
endif()

# Unseen: he runs along the main road (y 0), which the second soldier's
# round lies beyond its sight of, past the first as it comes back along its
# round; no soldier turns or draws, and no sight event runs.
set(lines "${unseen_lines}")
expect_in_order("${lines}" "level 1 1 0$" "screen 1 CGameplayScreen$" "hero 4 -[0-9]+ 0 0$" "hero 0 [0-9]+ 0 0$")
refuse_lines("${lines}" " enemy [01] (9|6|58|60) " "a soldier of the patrol noticed him")
refuse_lines("${lines}" " script [0-9]+ " "a sight event ran")

foreach(shot seen unseen)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no capture ${shot}.png")
  endif()
endforeach()
