# The second demo level's places where a player was held with no control
# answering, each reached as a player reaches it, then each control held
# there in turn: the game goes on after every one. The mouse is on the touch
# controls only: the pad's four arms, the arrow button (the pad's up key),
# the sword and the shield.
#
# The Lady, from a save at the second level (its play from about 24 s): up
# at the hero's start hands her control; she floats (up held), drifts right
# over the first ledge and comes down (down held) just past its far face,
# where her body's box (48 cm above her feet) came down on the ledge's edge
# and held her in a fall for good; she lands. There the sword (nothing to
# lift or pull), the shield (she aims, then stops aiming), left (she runs
# against the ledge), up (she floats) and down (she lands). Then she floats
# right past the second ledge and the lever to the fence at her yard's end,
# where floating on had let her down into the pit: the sword and the shield
# do nothing while she floats; down lands her by the fence. She floats back
# left (the arrow button lifts her) and comes down just past the second
# ledge's far face by the gap, held there by its edge before; she lands. She
# floats onto that ledge, comes down on it, the sword pulls the lever (the
# door sinks, sound 38, in the scene that shows it), and right takes her off
# it into the zone that hands control back; the banner goes, once it asks,
# and right runs the hero on.
#
# The hero, from the same save: along his road, over the pit by the rope, up
# the high step and on over the gap onto the sinking platform, where he stops
# by its edge nearest the step. It sinks under him: by the step (before the
# gap) its top edge once came under his box and held him in a fall no
# control ended. It carries him down into the exit under it, in the well
# beyond the step: the level's results show.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_second_level(yard)
file(COPY ${WORK}/yard/ DESTINATION ${WORK}/platform)

# The pad's centre is frame point (80, 240): right of it RIGHT, left LEFT,
# above it UP, below it DOWN. The sword is frame point (477, 231), the
# shield (442, 292), the arrow button (497, 175).
set(pad_R 140 240)
set(pad_L 20 240)
set(pad_U 80 170)
set(pad_D 80 310)
set(pad_A 477 231)
set(pad_G 442 292)
set(pad_J 497 175)
# Appends to the caller's script the control `name` held from `at` to
# `until`.
function(hold name at until)
  stylus(${at} down ${pad_${name}})
  stylus(${until} up ${pad_${name}})
  set(script "${script}" PARENT_SCOPE)
endfunction()

# A fall that ends: every line of the character `who` in a fall (9) is
# followed within 2 s by a line of theirs in another state.
function(expect_falls_end lines who)
  set(fell "")
  foreach(line ${lines})
    if(NOT line MATCHES "^([0-9]+) ${who} ([0-9]+) ")
      continue()
    endif()
    set(at ${CMAKE_MATCH_1})
    set(state ${CMAKE_MATCH_2})
    if(NOT fell STREQUAL "")
      math(EXPR took "${at} - ${fell}")
      if(took GREATER 2000 OR state EQUAL 9)
        message(FATAL_ERROR "the ${who} was held in a fall from ${fell} ms:\n${lines}")
      endif()
      set(fell "")
    endif()
    if(state EQUAL 9)
      set(fell ${at})
    endif()
  endforeach()
  if(NOT fell STREQUAL "")
    message(FATAL_ERROR "the ${who} was still falling at the end, from ${fell} ms:\n${lines}")
  endif()
endfunction()

set(script "")
continue_saved_game()
hold(U 28250 28550)  # at the hero's start: control goes to her
hold(U 38000 39000)  # she floats
hold(R 39300 40520)  # right over the first ledge, just past its far face
hold(D 40820 41820)  # down: she comes down there
hold(A 42300 42900)  # the sword
hold(G 43300 43900)  # the shield: she aims
hold(G 44300 44900)  # and stops aiming
hold(L 45300 45900)  # left: she runs against the ledge
hold(U 46300 46900)  # up: she floats
hold(D 47300 48300)  # down: she lands
hold(U 48800 49800)  # up: she floats
hold(R 50100 53100)  # right: past the second ledge and the lever to the fence
hold(A 53500 54100)  # the sword and the shield, floating
hold(G 54500 55100)
hold(D 55500 56500)  # down: she lands by the fence
hold(U 57000 57700)  # she floats,
hold(L 58000 58560)  # back left to just past the second ledge's far face,
hold(J 59000 59300)  # the arrow button lifts her a little,
hold(D 59700 60700)  # and down: she comes down there
hold(U 61200 62000)  # she floats,
hold(L 62300 62550)  # over the second ledge,
hold(D 62900 63900)  # and comes down on it
hold(A 64400 65000)  # the sword: the lever, whose scene shows the door sinking
hold(R 68400 69400)  # right, once the scene has ended, off the ledge into the zone: control goes back
tap(71700 270 160)   # the banner naming the hero, once it asks, goes
hold(R 74000 74500)  # the hero runs on
string(APPEND script "at 77000 quit\n")
run_play(yard "${script}" --until 83000)

set(n "-?[0-9]+")
expect_in_order("${yard_lines}" "level 1 1 0$" "lady 0 -600 800 0$" "lady 39 -600 800 0$"
                # down just past the first ledge's far face (x 0): her box over its edge
                " lady 9 ([0-9]|[1-3][0-9]|4[0-4]) 800 ${n}$" " lady 10 " " lady 0 "
                " lady 48 " " lady 0 " " lady 4 " " lady 0 " " lady 39 " " lady 9 " " lady 10 " " lady 0 "
                " lady 39 "
                # down by the fence (its face at x 980): the float stopped there
                " lady 9 (8[89][0-9]|9[0-3][0-9]) 800 ${n}$" " lady 10 " " lady 0 " " lady 39 "
                # down just past the second ledge's far face (x 600)
                " lady 9 (60[1-9]|6[1-3][0-9]|64[0-4]) 800 ${n}$" " lady 10 " " lady 0 " " lady 39 "
                # on the second ledge's top (1.2 m), the lever pulled, the door sinking
                " lady 10 [45][0-9][0-9] 800 1[12][0-9]$" " lady 47 " " sound 38$" " lady 0 [6-9][0-9][0-9] 800 0$"
                " hero 4 ")
expect_falls_end("${yard_lines}" lady)
refuse_lines("${yard_lines}" " lady 3[67] " "she died")
# Floating right to the fence, the sword and the shield held on the way do
# nothing: her line before she comes down there is the float's start.
set(before "")
foreach(line ${yard_lines})
  if(line MATCHES " lady 9 (8[89]|9[0-3])[0-9] " AND NOT before MATCHES " lady 39 ")
    message(FATAL_ERROR "something acted while she floated to the fence (${before}):\n${yard_lines}")
  elseif(line MATCHES " lady ")
    set(before "${line}")
  endif()
endforeach()

set(script "")
continue_saved_game()
hold(R 25850 28300)   # along the road onto the cut-scene's spot
skip_scene(30050)     # its scene skipped
stylus(32000 down ${pad_R})  # on over the trap, up the near block under the crusher, onto the rope,
stylus(34050 move ${pad_U})  # up: the jump off it onto the far block,
stylus(34350 move ${pad_R})  # right: up the high step, on over the gap onto the platform,
stylus(35350 up ${pad_R})    # where he stops by its edge nearest the step
string(APPEND script "at 42000 quit\n")
run_play(platform "${script}" --until 48000)

expect_in_order("${platform_lines}" "level 1 1 0$" " hero 32 " " hero 5 "
                # stopped on the platform by its edge nearest the step (x 2000), sinking
                " hero 0 20[0-4][0-9] 0 1[0-9][0-9]$"
                # it carries him down into the exit under it: the level's results
                "screen 0 CResultsScreen$")
expect_falls_end("${platform_lines}" hero)
refuse_lines("${platform_lines}" " health 0$" "he died")
