# Blind plays against the duellist of the duelling ground (chapter 4, level
# 0), in every build and on Easy and Normal (tests/support/blind_beats.cmake):
# nothing pressed, the shield held, the sword or up on the pad tapped on a
# beat, the sword and shield in turn, sways; each standing and after a walk
# toward the foe, each kept up to the end or stopped at 60 s for a run on
# toward the exit; every play shaken by the seeds of `make shake`, and each
# may win at most one seed in ten. A play is won as the fight by sight is
# judged (fight_by_sight_won): the duellist beaten in an exchange (84), then
# the level's results, which its beat brings, the hero never fallen. The
# window closes at 105 s.
#
# In `make test` the fight plays a fifth of the plays (every fifth of the
# list, from the second), each once with one seed, dealt in turn to the three
# builds on Easy and Normal, so that every build and difficulty meets the
# fight; `make shake` plays every play on every build and difficulty with
# every seed. The run is named run_beats_duel_road.
#
# Its walk is 0.9 s, as its road's play steps onto the duellist's ground (x
# -600 to 0, from his start at -800): a walk of 2 s carries him on past it to
# x 300, where the duellist never takes him on.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/blind_beats.cmake)

blind_battery(FIGHT "the duelling ground" SAVE KARVESSA_DUEL SUITE DuelRoad LEVEL "level 4 0 0$" FOE duellist
              FALL " enemy 0 84 " COUNTED "" END 105000 SPREAD 1 WALK 900)
