# The guard post's captain (the boss of record type 35) lets go of a hero
# whom his shield has freed, in the landscape build (_Karvessa), from a save
# that puts Continue at the captain's yard. The hero's guard turns the
# captain's first blow aside (he misses, 8, and stands open, 9); then the
# hero strikes him while he stands open: the blow is refused, and the
# captain grabs him (the hero held, 91; the captain holding, 15). The shield
# raises the hero's guard in any state, so it frees him from the hold (144);
# the captain, holding nobody, lets go and throws as when he wins the
# struggle (11), hides while his weapon flies (13) and shows again at the
# far end of his line (12, x 440), where he fights on: he calls his stone
# (1) as the hero runs to him, and the hero's blows, held until his call is
# over, land while he gets his breath (2, then 16). The run log
# names the boss at each change of its state or health: "boss INDEX STATE
# HEALTH X Y Z KILLS".
set(program _Karvessa)
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(hold 0)
test_program_save(hold KARVESSA_BOSS35_SAVE Boss35Road.WriteSave)

# Frame points (frame_touch() turns them into the window's): the pad is
# pad()'s; the sword button (704, 352), the shield button (659, 439). A
# press of a button lasts 160 ms, the finger off the glass 170 ms or more
# between touches.
set(script "")
stylus_continue_saved_game(No)
frame_touch(25000 down 659 439)  # the shield held: his stone, then his charge and blow at the guard
frame_touch(31000 up 659 439)
frame_touch(31600 down 704 352)  # the sword while he stands open: he grabs the hero
frame_touch(31760 up 704 352)
frame_touch(32700 down 659 439)  # the shield: the hero's guard frees him
frame_touch(32860 up 659 439)
pad(34200 down RIGHT)  # to him at the far end of his line
pad(36600 up RIGHT)
foreach(at RANGE 38500 39500 330)  # the sword once he gets his breath after his stone
  math(EXPR lift "${at} + 160")
  frame_touch(${at} down 704 352)
  frame_touch(${lift} up 704 352)
endforeach()
string(APPEND script "at 41000 quit\n")
run(hold "${script}" --until 42000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
refuse_lines("${lines}" " level [0-9]+ [0-9]+ -" "a stage of the set-up failed")
expect_in_order("${lines}" "level 2 1 0$" "screen 1 CGameplayScreen$" "boss 0 7 120 " "boss 0 8 120 "
                "boss 0 9 120 " " hero 54 " " hero 91 " "boss 0 15 120 " " hero 144 " "boss 0 11 120 "
                "boss 0 13 120 " "boss 0 12 120 440 0 0 0$" "boss 0 1 120 440 " "boss 0 2 120 440 "
                "boss 0 16 100 440 ")
