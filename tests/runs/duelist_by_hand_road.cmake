# The duellist (record type 0 in the boss's slot) beaten by sight on its
# ground, the demo's last, from a save that puts Continue there (easy). The
# fight pilot (tests/pilot/fight_by_sight_main.cpp with the duellist's
# rules, fight_duelist.cpp) sees only the screen: where the hero and the
# duellist, the one figure in mail there, stand, whether it still stands,
# and where its yellow blade lies from it. It waits for the duellist to come;
# when it flings its blade back behind it (its wind-up), it holds the shield
# toward it through the cut that follows; once the blade lies down ahead of
# it (it stands spent, open), one blow; and so on until it falls. Each press
# it makes answers a cue it saw half a second or more before the game got
# the press, and every press and lift is shaken by the seed
# (tests/support/shaken_inputs.cmake). A seed is won when the duellist has
# fallen to his blows (24, its health gone), counted in the profile's boss
# kills, the hero stands, and the level's results follow (its fall ends the
# level). The run log names the boss at each change of its animation or
# health: "boss INDEX ANIMATION HEALTH X Y Z KILLS".
#
# A hero who presses nothing loses: the duellist keeps its health and the
# hero falls to its blows.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)

# The game, the demo set and the save at the ground, written once; each
# play starts from a copy (copy_saved).
demo_game_with_save(saved 0)
test_program_save(saved KARVESSA_DUELIST_SAVE DuelistRoad.WriteSave)

# By sight: the pilot looks from the level's start (about 24 s) until the
# level's end has closed the view, at the latest 80 s; the game quits at
# 90 s.
function(fight_the_duellist seed)
  set(play play-${seed})
  copy_saved(${play})
  fight_by_sight(${play} ${seed} duellist 80000 "at 90000 quit\n")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  fight_by_sight_won("${lines}" duellist " boss 0 24 0 " " kills 1$")
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the duellist's ground by sight" fight_the_duellist)

# Pressing nothing, from a copy of the save, until the hero falls (the
# retry question): the duellist comes to him, keeps all its health and
# strikes him down.
lose_by_pressing_nothing(nothing "level 6 1 0$" 120000 " boss 0 [0-9]+ ([0-9]|[1-7][0-9]) " "pressing nothing")
