# The landscape build through the whole demo chapter: the sound question
# answered Yes (volume 200, sounds heard), a saved game continued at the
# first level and played to its exit, the second level past its cut-scene to
# its exit, and back to the main menu. The phone held upright shows the
# 800 x 480 frame turned a quarter; laid on its side at the end it shows the
# frame as it is, at its full size; the run ends by closing the window.
set(program _Karvessa)
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
demo_game_with_save(wide 0)

# The PNG's width and height (its header's first chunk).
function(png_size out path)
  file(READ ${path} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${out} "${width}x${height}" PARENT_SCOPE)
endfunction()

set(S ${WORK}/wide)
set(script "at 15900 shot ${S}/question.png\n")
stylus_play_demo_chapter(Yes)
string(APPEND script "at 27000 shot ${S}/upright.png\n")  # the first level's start
string(APPEND script "at 40000 shot ${S}/block.png\n")    # on the high block
string(APPEND script "at 63044 shot ${S}/second.png\n")   # the second level's start
string(APPEND script "at 92044 turn 90\n")                # laid on its side
string(APPEND script "at 93044 shot ${S}/menu.png\n")
string(APPEND script "at 93544 quit\n")
run(wide "${script}" --until 102394)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}\n${lines}")
endif()

logged_screens(screens "${lines}")
set(expected CBootState CBootScreen CSoundQuestionDialog CTitleScreen CMainMenu CLoadingScreen CSavingScreen
             CLoadingScreen CGameplayScreen CResultsScreen CLoadingScreen CSavingScreen CLoadingScreen
             CGameplayScreen CResultsScreen CMainMenu CBootState)
if(NOT screens STREQUAL expected)
  message(FATAL_ERROR "the screens were not those of the road:\n${screens}\n${lines}")
endif()
# The question before the title, Yes: volume 200 and the title's tune heard;
# the first level from its start over the block's ledge (1.45 m up) to its
# exit, the checkpoint on the way; the second level from its start over its
# pit on the rope (state 32) to its exit; the main menu.
set(n "-?[0-9]+")
expect_in_order("${lines}" "screen 10 CSoundQuestionDialog$" "volume 200$" "screen 3 CTitleScreen$" "sound 2$"
                "level 1 0 0$" "screen 1 CGameplayScreen$" "hero 0 -400 0 0$" "hero 20 ${n} 0 145$"
                "checkpoint 1$" "hero 10 ${n} 0 0$" "screen 0 CResultsScreen$" "level 1 1 0$"
                "hero 0 -600 0 0$" " hero 32 ${n} 0 ${n}$" "screen 0 CResultsScreen$" "screen 2 CMainMenu$"
                "exit 0$")

png_size(question ${S}/question.png)
png_size(upright ${S}/upright.png)
png_size(menu ${S}/menu.png)
if(NOT question STREQUAL "480x800" OR NOT upright STREQUAL "480x800" OR NOT menu STREQUAL "800x480")
  message(FATAL_ERROR "the pictures are ${question} and ${upright} upright and ${menu} on its side, "
                      "not 480x800 and 800x480")
endif()
# The phone is held on its side for this program: its window lies so.
expect_in_order("${lines}" "^[0-9]+ window 800x480$" "screen 11 CBootState$")
# The demo set's pictures where this build draws them: the touch pad and
# the buttons, the sound question's lit No, the menu's focus marker and
# its opaque backdrop.
expect_shot_tests(KARVESSA_WIDE_SHOTS ${S} WideShots "the pictures are not as expected")
# Each capture shows a picture of its own.
set(seen "")
foreach(shot question upright block second menu)
  file(SHA256 ${S}/${shot}.png sum)
  list(FIND seen ${sum} earlier)
  if(NOT earlier EQUAL -1)
    message(FATAL_ERROR "the ${shot} capture repeats an earlier one")
  endif()
  list(APPEND seen ${sum})
endforeach()
