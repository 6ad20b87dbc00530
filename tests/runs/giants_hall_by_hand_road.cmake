# The giant (the boss of record type 38) beaten by sight in its hall, as the
# hall's loading text and the Lady's message teach, from a save that puts
# Continue at the hall (easy). The fight pilot (tests/pilot/fight_by_sight_main.cpp
# with the giant's rules, fight_giant.cpp) sees only the screen: where the
# hero and the giant stand, the prompt over the stunned giant, the banner
# that names whom the player leads once it asks for its tap, the band of
# the Lady's message, the giant's bar. It plays the hero and, on her turn, the Lady: each press it makes
# answers a cue it saw half a second or more before the game got the press,
# and every press and lift is shaken by the seed
# (tests/support/shaken_inputs.cmake). A seed is won when the
# giant has fallen (7, counted in the profile's boss kills), the hero
# stands, and the hall's results follow, once he has gone on along the road
# over the second table into the hall's exit. The run log names the giant
# at each change of its animation or health: "boss INDEX ANIMATION HEALTH X
# Y Z KILLS".
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)

# The game, the demo set and the save at the hall, written once; each play
# starts from a copy (copy_saved).
demo_game_with_save(saved 0)
test_program_save(saved KARVESSA_BOSS38_SAVE Boss38Road.WriteSave)

# The frame points the giant's fight presses beyond every fight's: the pad's
# down arm (D) and a tap on the middle of the frame for the banner (T), as
# "--point NAME X,Y" window points in `out`.
function(giant_points out)
  if(program STREQUAL "Karvessa")
    set(points D 80 310 T 270 160)
  elseif(program STREQUAL "_Karvessa")
    set(points D 120 420 T 400 200)
  else()
    set(points D 120 760 T 240 300)
  endif()
  set(args "")
  foreach(name D T)
    list(FIND points ${name} at)
    math(EXPR x_at "${at} + 1")
    math(EXPR y_at "${at} + 2")
    list(GET points ${x_at} x)
    list(GET points ${y_at} y)
    window_point(point ${x} ${y})
    list(APPEND args --point ${name} ${point})
  endforeach()
  # The banner's "tap to go on": centred, the build's lift above the
  # frame's bottom (window rows).
  if(program STREQUAL "Karvessa")
    list(APPEND args --prompt-rows 346,374)
  elseif(program STREQUAL "_Karvessa")
    list(APPEND args --prompt-rows 388,412)
  else()
    list(APPEND args --prompt-rows 563,587)
  endif()
  set(${out} "${args}" PARENT_SCOPE)
endfunction()

# By sight: the pilot looks from the level's start (about 24 s) until the
# level's end has closed the view, at the latest 100 s; the game quits at
# 110 s.
function(fight_the_giant seed)
  set(play play-${seed})
  copy_saved(${play})
  giant_points(extra)
  fight_by_sight(${play} ${seed} giant 100000 "at 110000 quit\n" ${extra})
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  fight_by_sight_won("${lines}" giant " boss 0 7 -?[0-9]+ .* 1$" "")
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the giant's hall by sight" fight_the_giant)
