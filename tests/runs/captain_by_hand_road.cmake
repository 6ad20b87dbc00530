# The guard post's captain (the boss of record type 35) beaten by sight, as
# the yard's loading text teaches, from a save that puts Continue at the
# captain's yard (easy). The fight pilot (tests/pilot/fight_by_sight_main.cpp
# with the captain's rules, fight_captain.cpp) sees only the screen: where
# the hero and the captain stand, the captain's wind-up, his stone over the
# hero, his bar; each press it makes answers a cue it saw half a second or
# more before the game got the press, and every press and lift is shaken by
# the seed (tests/support/shaken_inputs.cmake). A seed is won when the
# captain has fallen (17, counted in the profile's boss kills, and 18), the
# hero stands, and the yard's results follow, once he has run on through
# the gate that opened at the captain's fall. The run log names the boss at
# each change of its state or health: "boss INDEX STATE HEALTH X Y Z KILLS".
#
# A hero who presses nothing, and one who only holds the shield up the
# whole fight, lose: the captain keeps his health, and the hero falls to
# his blows and his stone.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)

# The game, the demo set and the save at the yard, written once; each play
# starts from a copy.
demo_game_with_save(saved 0)
test_program_save(saved KARVESSA_BOSS35_SAVE Boss35Road.WriteSave)
function(copy_saved folder)
  file(REMOVE_RECURSE ${WORK}/${folder})
  file(COPY ${WORK}/saved/ DESTINATION ${WORK}/${folder})
endfunction()

# By sight: the pilot looks from the level's start (about 24 s) until the
# level's end has closed the view, at the latest 110 s; the game quits at
# 120 s.
function(fight_the_captain seed)
  set(play play-${seed})
  copy_saved(${play})
  fight_by_sight(${play} ${seed} captain 110000 "at 120000 quit\n")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  boss_fight_verdict("${lines}" "the captain" "boss 0 18 0 .* 1$")
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the captain's yard by sight" fight_the_captain)

# Presses nothing, and only the shield: each plays once, from a copy of the
# save, until the hero falls (the retry question) or QUIT ms. The captain
# keeps all his health; his stone grazes the hero who stays under it (15
# each time), and his blows hurt the hero who does nothing (15 each): the
# hero falls about 100 s in. The shield, held toward him (the hero starts
# facing him, and the captain always comes at him from that side), turns
# every blow aside, but not the stone: he falls about 230 s in.
function(lose_the_captain folder script quit what)
  copy_saved(${folder})
  run(${folder} "${script}at ${quit} quit\n" --until ${quit})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what}: the run failed (${result}):\n${err}\n${lines}")
  endif()
  refuse_lines("${lines}" " boss 0 [0-9]+ ([0-9]|[1-9][0-9]|1[01][0-9]) " "${what}: the captain lost health")
  expect_in_order("${lines}" "level 2 1 0$" "screen 1 CGameplayScreen$" " health 285$" " health 0$"
                  " screen 11 CRetryDialog$")
  message(STATUS "${what}: the hero fell and the captain stands")
endfunction()
set(script "")
build_continue_saved_game(No)
lose_the_captain(nothing "${script}" 130000 "pressing nothing")
fight_control(shield G)
build_window_point(shield ${program} ${shield})
string(APPEND script "at 24300 down ${shield}\nat 270000 up ${shield}\n")  # the shield, held
lose_the_captain(shield "${script}" 270000 "only the shield")
