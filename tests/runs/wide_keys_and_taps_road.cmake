# The landscape build played with the window's keys and taps around the
# hero: the arrows move the main menu's focus, Return and Escape confirm and
# go back, Escape pauses in play, and touches right of the hero and below
# him, beyond the phone's old 240 x 320 corner, run him right and crouch him.
set(program _Karvessa)
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(keys 0)
stylus_keys_and_taps_road(520 330 340 460)
