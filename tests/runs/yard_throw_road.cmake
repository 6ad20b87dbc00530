# The guard post's back yard (chapter 2, level 0), continued from a save
# there. The hero fights his way through the post as the guard post road
# does (its three guards fall to his blows), then runs on along his road
# through the gate into the yard and stands in it: his first step there sets
# the thrower going. It runs up to throwing distance, picks up a stone (106)
# and throws it at him; the stone flies from its hand and lands, on him or
# beside him.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_at_guard_post(play)

# The pad's centre is frame point (80, 240): right of it RIGHT (along +x in
# the guard post, through the post and its gate into the yard).
set(script "")
continue_saved_game()       # the title, Continue, the guard post's loading prompt: play
stylus(25610 down 140 240)  # RIGHT: into the post, through the first trigger,
stylus(27060 up 140 240)    # letting go a few steps on
stylus(30610 down 140 240)  # RIGHT: on at the guards
stylus(31800 up 140 240)
set(t 32800)
fight_rounds(6)             # the guards fall to his blows
stylus(57000 down 140 240)  # RIGHT: on through the gate into the yard
stylus(59100 up 140 240)
string(APPEND script "at 75000 quit\n")

run(play "${script}" --until 77000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

# The level's folk are made as it starts, the thrower (enemy 5) 11 m off the
# road past the post's gate; the guards fall, and he runs on into the yard
# (x 1275 to 1525) and stands there.
set(n "-?[0-9]+")
expect_in_order("${lines}" "level 2 0 0$" "enemy 5 1 1875 -1100 0$" " enemy 0 1[3-8] " "hero 4 "
                "hero 0 1(2[89]|[34][0-9]|5[0-2])[0-9] 0 0$")
# As he comes into the yard the thrower runs up (6), picks up a stone (106)
# and throws it: a stone of
# kind 0x20000000 flies from its hand and comes down on the yard's floor
# beside him; the thrower picks up the same stone again once it is back in
# the pool, and throws again.
expect_in_order("${lines}" " enemy 0 1[3-8] " "hero 4 " "enemy 5 6 " "enemy 5 106 " "projectile 536870912 enemy5 from ${n} ${n} ${n}$"
                "projectile-end 536870912 ground at ${n} ${n} ${n}$" "enemy 5 106 " "projectile 536870912 enemy5 ")
foreach(line ${lines})
  if(line MATCHES " projectile-end 536870912 " AND NOT line MATCHES " projectile-end 536870912 ground at ")
    message(FATAL_ERROR "a stone ended elsewhere than on the yard's floor (${line}):\n${lines}")
  endif()
endforeach()
