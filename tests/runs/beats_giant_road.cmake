# Blind plays against the giant (the boss of record type 38) in its hall, in
# every build and on Easy and Normal (tests/support/blind_beats.cmake):
# nothing pressed, the shield held, the sword or up on the pad tapped on a
# beat, the sword and shield in turn, sways; each standing and after a walk
# toward the foe, each kept up to the end or stopped at 60 s for a run on
# toward the exit; every play shaken by the seeds of `make shake`, and each
# may win at most one seed in ten. A play is won as the fight by sight is
# judged (fight_by_sight_won): its fall however it came (counted in the
# profile's boss kills: the run log's "kills 1"), then the hall's results once
# the hero has gone on into its exit, the hero never fallen. The window closes
# at 110 s.
#
# In `make test` the fight plays a fifth of the plays (every fifth of the
# list, from the fourth), each once with one seed, dealt in turn to the three
# builds on Easy and Normal, so that every build and difficulty meets the
# fight; `make shake` plays every play on every build and difficulty with
# every seed. The run is named run_beats_giant_road.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
include(${SRC}/tests/support/blind_beats.cmake)

blind_battery(FIGHT "the giant's hall" SAVE KARVESSA_BOSS38 SUITE Boss38Road LEVEL "level 6 0 0$" FOE giant
              FALL " kills 1$" COUNTED "" END 110000 SPREAD 3)
