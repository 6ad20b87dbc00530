# Each control held in turn while a message is shown, in the three builds,
# and the game going on. A message's marks are its own: its = (bottom left)
# does nothing there, its X (bottom right) closes it and reaches no control
# under it. On the first demo level, whose message shows from the hero's
# start: the = (no crouch, no pause, the message stays), the sword (he
# strikes), the shield held (he guards, then stands), the X (the message
# goes and he does not guard), then the pad's right arm runs him. On the
# second, once the banner naming the Lady has gone and her errand shows:
# the =, the shield (she aims) and the shield again (she stops), the X (the
# message goes, she does not aim), then the pad's right arm runs her.
file(REMOVE_RECURSE ${WORK})
set(n "-?[0-9]+")

foreach(program Karvessa _Karvessa TKarvessa)
  include(${SRC}/tests/support/headless_run.cmake)
  # Frame points of the controls and of the message's marks.
  if(program STREQUAL "Karvessa")
    set(right 140 240)
    set(up 80 170)
    set(sword 477 231)
    set(shield 442 292)
    set(x_mark 497 303)
    set(eq_mark 15 305)
    set(middle 270 160)
  elseif(program STREQUAL "_Karvessa")
    set(right 180 360)
    set(up 120 300)
    set(sword 704 352)
    set(shield 659 439)
    set(x_mark 780 465)
    set(eq_mark 15 465)
    set(middle ${centre_x} ${centre_y})
  else()
    set(right 180 700)
    set(up 120 640)
    set(sword 366 748)
    set(shield 281 753)
    set(x_mark 460 785)
    set(eq_mark 15 785)
    set(middle ${centre_x} ${centre_y})
  endif()
  # A touch of the named point held `ms` from `at`.
  function(hold at ms point)
    math(EXPR lift "${at} + ${ms}")
    if(program STREQUAL "Karvessa")
      stylus(${at} down ${${point}})
      stylus(${lift} up ${${point}})
    else()
      frame_touch(${at} down ${${point}})
      frame_touch(${lift} up ${${point}})
    endif()
    set(script "${script}" PARENT_SCOPE)
  endfunction()
  function(continue_game)
    if(program STREQUAL "Karvessa")
      continue_saved_game()
    else()
      stylus_continue_saved_game(Yes)
    endif()
    set(script "${script}" PARENT_SCOPE)
  endfunction()

  # The hero, on the first level.
  demo_game_with_save(hero${program} 0)
  set(script "")
  continue_game()
  hold(26000 150 eq_mark)
  hold(27000 150 sword)
  hold(28500 600 shield)
  hold(30000 150 x_mark)
  hold(31000 1000 right)
  string(APPEND script "at 33000 quit\n")
  run_play(hero${program} "${script}" --until 40000)
  set(lines "${hero${program}_lines}")
  expect_in_order("${lines}" "screen 1 CGameplayScreen$" "message 1$" "^2[67][0-9][0-9][0-9] hero 54 "
                  "^2[89][0-9][0-9][0-9] hero 144 " "^29[0-9][0-9][0-9] hero 0 " "^30[0-9][0-9][0-9] message 0$"
                  "^31[0-9][0-9][0-9] hero 4 ")
  refuse_lines_between("${lines}" "message 1$" "hero 54 " "hero |screen|message"
                       "${program}: the message's = did something")
  refuse_lines_between("${lines}" "message 0$" "hero 4 " "hero " "${program}: the message's X reached a control")

  # The Lady, on the second level.
  demo_game_at_second_level(lady${program})
  set(script "")
  continue_game()
  hold(28250 300 up)       # his reach in the zone at his start: control to her
  hold(31000 150 middle)   # the banner naming her, once it has asked half a second, goes
  hold(32500 150 eq_mark)
  hold(33500 150 shield)   # she aims
  hold(34500 150 shield)   # and stops
  hold(35500 150 x_mark)
  hold(36500 1000 right)
  string(APPEND script "at 38500 quit\n")
  run_play(lady${program} "${script}" --until 46500)
  set(lines "${lady${program}_lines}")
  expect_in_order("${lines}" "level 1 1 0$" "hero 44 " "^(30|31|32)[0-9][0-9][0-9] message 1$"
                  "^33[0-9][0-9][0-9] lady 48 " "^34[0-9][0-9][0-9] lady 0 " "^35[0-9][0-9][0-9] message 0$"
                  "^36[0-9][0-9][0-9] lady 4 ")
  refuse_lines_between("${lines}" "message 1$" "lady 48 " "lady |screen|message"
                       "${program}: the message's = did something")
  refuse_lines_between("${lines}" "message 0$" "lady 4 " "lady " "${program}: the message's X aimed her magic")
endforeach()
