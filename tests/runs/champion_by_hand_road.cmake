# The armed champion (the boss of record type 29) beaten by sight, as its
# ground's loading text teaches, from a save that puts Continue at its
# ground (easy). The fight pilot (tests/pilot/fight_by_sight_main.cpp with
# the champion's rules, fight_champion.cpp) sees only the screen: where the
# hero and the champion stand, how its body leans and whether it still
# stands; it goes to the champion and waits before it; once it rears back
# as it winds up (its lime leans away from him), it takes hold of it with up
# on the pad a second after, in the second half of the wind-up, which alone
# lets itself be taken hold of (a grab sooner is turned against him), twice
# (the first hold strips its second weapon, the second fells it), and never
# strikes, since its blade turns his blows aside and they take nothing. Each
# press it makes answers a cue it saw half a second or more before the game
# got the press, and every press and lift is shaken by the seed
# (tests/support/shaken_inputs.cmake). A seed is won when the champion has
# fallen (15, then counted in the profile's boss kills), the hero stands, and the
# ground's results follow, once he has run on along his road into the exit
# that its fall opened. The run log names the boss at each change of its
# state or health: "boss INDEX STATE HEALTH X Y Z KILLS".
#
# A hero who presses nothing loses: the champion keeps its health and the
# hero falls to its blows.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/shaken_inputs.cmake)

# The game, the demo set and the save at the ground, written once; each
# play starts from a copy (copy_saved).
demo_game_with_save(saved 0)
test_program_save(saved KARVESSA_BOSS29_SAVE Boss29Road.WriteSave)

# By sight: the pilot looks from the level's start (about 24 s) until the
# level's end has closed the view, at the latest 80 s; the game quits at
# 90 s.
function(fight_the_champion seed)
  set(play play-${seed})
  copy_saved(${play})
  fight_by_sight(${play} ${seed} champion 80000 "at 90000 quit\n")
  refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
  fight_by_sight_won("${lines}" champion " boss 0 15 0 .* 1$" "")
  set(won ${won} PARENT_SCOPE)
  set(why "${why}" PARENT_SCOPE)
endfunction()
shaken_plays("the champion's ground by sight" fight_the_champion)

# Pressing nothing, from a copy of the save, until the hero falls (the
# retry question): the champion comes to him, keeps all its health and
# strikes him down.
lose_by_pressing_nothing(nothing "level 4 1 0$" 90000 " boss 0 [0-9]+ ([0-9]|[1-5][0-9]) " "pressing nothing")
