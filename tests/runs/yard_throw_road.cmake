# The guard post's back yard (chapter 2, level 0), continued from a save
# there. The hero turns back from his start into the yard and stands in it:
# his first step there sets the thrower going. It runs up to throwing
# distance, picks up a stone (106) and throws it at him; the stone flies
# from its hand and lands, on him or beside him.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_guard_post(play)

# The pad's centre is frame point (80, 240): left of it LEFT (along -x in
# the guard post, back past his start into the yard).
set(script "")
continue_saved_game()       # the title, Continue, the guard post's loading prompt: play
stylus(25610 down 20 240)   # LEFT: into the yard
stylus(26450 up 20 240)
string(APPEND script "at 40000 quit\n")

run(play "${script}" --until 42000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# The level's folk are made as it starts, the thrower (enemy 5) 12 m off
# the road; he turns back into the yard (x -1200 to -950) and stands there.
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 2 0 0$" "enemy 5 1 -600 -1100 0$" "hero 4 " "hero 0 -9[5-9][0-9] 0 0$")
# The thrower runs up (6), picks up a stone (106) and throws it: a stone of
# kind 0x20000000 flies from its hand and comes down on the yard's floor
# beside him; the thrower picks up the same stone again once it is back in
# the pool, and throws again.
expect_in_order("${lines}" "hero 0 -9" "enemy 5 6 " "enemy 5 106 " "projectile 536870912 enemy5 from ${n} ${n} ${n}$"
                "projectile-end 536870912 ground at ${n} ${n} ${n}$" "enemy 5 106 " "projectile 536870912 enemy5 ")
foreach(line ${lines})
  if(line MATCHES " projectile-end 536870912 " AND NOT line MATCHES " projectile-end 536870912 ground at ")
    message(FATAL_ERROR "a stone ended elsewhere than on the yard's floor (${line}):\n${lines}")
  endif()
endforeach()
