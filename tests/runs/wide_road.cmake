# The landscape build's road into the first demo level: the phone held
# upright shows the 800 x 480 frame turned a quarter; laid on its side it
# shows the frame as it is, at its full size; the run ends by closing the
# window.
set(program _Karvessa)
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(wide 0)

# Upright, window point (wx, wy) is frame point (wy, 480 - wx): frame point
# (x, y) is tapped at window (480 - y, x).
function(tap_upright at x y)
  math(EXPR wx "480 - ${y}")
  set(script "${script}at ${at} tap ${wx} ${x}\n" PARENT_SCOPE)
endfunction()

# The PNG's width and height (its header's first chunk).
function(png_size out path)
  file(READ ${path} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${out} "${width}x${height}" PARENT_SCOPE)
endfunction()

set(script "")
tap_upright(17500 400 240)  # the title
tap_upright(19350 395 210)  # Continue
tap_upright(24000 400 240)  # the loading screen's prompt: play
string(APPEND script "at 27000 shot ${WORK}/wide/upright.png\n")
string(APPEND script "at 28000 turn 90\n")  # laid on its side
string(APPEND script "at 29000 shot ${WORK}/wide/level.png\n")
string(APPEND script "at 30000 quit\n")
run(wide "${script}" --until 34000)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()
expect_in_order("${lines}" "screen 2 CMainMenu$" "level 1 0 0$" "screen 1 CGameplayScreen$" "hero 0 -400 0 0$"
                "exit 0$")

png_size(upright ${WORK}/wide/upright.png)
png_size(level ${WORK}/wide/level.png)
if(NOT upright STREQUAL "480x800" OR NOT level STREQUAL "800x480")
  message(FATAL_ERROR "the pictures are ${upright} upright and ${level} on its side, not 480x800 and 800x480")
endif()
