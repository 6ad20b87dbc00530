# Blind plays against the duellist (record type 0 in the boss's slot) on the
# demo's last ground, in every build and on Easy and Normal
# (tests/support/blind_beats.cmake): nothing pressed, the shield held, the
# sword or up on the pad tapped on a beat, the sword and shield in turn,
# sways; each standing and after a walk toward the foe, each kept up to the
# end or stopped at 60 s for a run on toward the exit; every play shaken by
# the seeds of `make shake`, and each may win at most one seed in ten. A play
# is won as the fight by sight is judged (fight_by_sight_won): its fall
# however it came (counted in the profile's boss kills: the run log's "kills
# 1"; the pilot fells it by a hold, a blind hand may by blows too), then the
# level's results, which its fall brings, the hero never fallen. The window
# closes at 105 s.
#
# In `make test` the fight plays a fifth of the plays (every fifth of the
# list, from the fifth), each once with one seed, dealt in turn to the three
# builds on Easy and Normal, so that every build and difficulty meets the
# fight; `make shake` plays every play on every build and difficulty with
# every seed. The run is named run_beats_duellist_road.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/blind_beats.cmake)

blind_battery(FIGHT "the duellist's ground" SAVE KARVESSA_DUELIST SUITE DuelistRoad LEVEL "level 6 1 0$" FOE duellist
              FALL " kills 1$" COUNTED "" END 105000 SPREAD 4)
