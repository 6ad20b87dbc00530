# The portrait build on the demo data, turned sideways during the logos and
# upright again: while sideways the screen is black (the warning's text is
# not painted by the headless phone) and the game and its clock are held;
# upright, the game goes on in its 480 x 800 frame from where it was. Then
# a saved game continued through the whole demo chapter, the first level's
# picture in 5-6-5.
set(program TKarvessa)
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(turned)
set(S ${WORK}/turned)
file(WRITE ${S}/run.txt "at 1500 shot ${S}/upright.png\nat 2000 turn 90\nat 2600 shot ${S}/sideways.png\n"
                        "at 3000 turn 0\nat 3600 shot ${S}/back.png\nat 4000 quit\n")
execute_process(COMMAND ${S}/TKarvessa --headless --script ${S}/run.txt --log ${S}/run.log
                WORKING_DIRECTORY ${S} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 240)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the turned run failed (${result}):\n${err}")
endif()
file(STRINGS ${S}/run.log lines)
# The program runs only upright: its window stands from the start.
expect_in_order("${lines}" "^[0-9]+ window 480x800$" "^0 screen 11 CBootState$" "screen 0 CBootScreen$"
                "^40[0-9][0-9] exit 0$")

# A shot's width and height, from its PNG header.
function(shot_size path out)
  file(READ ${path} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 w)
  string(SUBSTRING "${header}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()

shot_size(${S}/upright.png upright)
shot_size(${S}/sideways.png sideways)
shot_size(${S}/back.png back)
if(NOT upright STREQUAL "480x800" OR NOT sideways STREQUAL "800x480" OR NOT back STREQUAL "480x800")
  message(FATAL_ERROR "the shots are ${upright}, ${sideways} and ${back}, not 480x800, 800x480 and 480x800")
endif()
# A black screen packs into fewer bytes than the logo's picture.
file(SIZE ${S}/sideways.png black)
file(SIZE ${S}/upright.png logo)
if(NOT black LESS logo)
  message(FATAL_ERROR "the sideways shot is not the black screen (${black} bytes, the logo ${logo})")
endif()
# The game's clock was held while sideways: at 3.6 s the first logo still
# shows, where the second would have followed at 3 s.
file(SHA256 ${S}/upright.png first)
file(SHA256 ${S}/back.png second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "upright again, the game did not go on from where it was held")
endif()

# The saved game continued through the whole demo chapter, the sound
# question answered No: volume 0, and not a sound after it. The upright
# frame is the screen, so frame and window points are the same. The first
# level's picture at 27 s is checked in 5-6-5; the second level is crossed
# over its pit on the rope (state 32); the chapter ends on the main menu.
demo_game_with_save(level 0)
set(script "at 15900 shot ${WORK}/level/question.png\n")
stylus_play_demo_chapter(No)
string(APPEND script "at 27000 shot ${WORK}/level/level.png\n")
string(APPEND script "at 67044 shot ${WORK}/level/second.png\n")
string(APPEND script "at 93044 shot ${WORK}/level/menu.png\n")
string(APPEND script "at 93544 quit\n")
run(level "${script}" --until 102394)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the level run failed (${result}):\n${err}\n${lines}")
endif()
set(n "-?[0-9]+")
expect_in_order("${lines}" "screen 10 CSoundQuestionDialog$" "volume 0$" "screen 3 CTitleScreen$"
                "screen 2 CMainMenu$" "level 1 0 0$" "screen 1 CGameplayScreen$" "hero 0 -400 0 0$"
                "hero 20 ${n} 0 145$" "checkpoint 1$" "screen 0 CResultsScreen$" "level 1 1 0$"
                "hero 0 -600 0 0$" " hero 32 ${n} 0 ${n}$" "screen 0 CResultsScreen$" "screen 2 CMainMenu$"
                "exit 0$")
set(answered OFF)
foreach(line ${lines})
  if(line MATCHES " volume 0$")
    set(answered ON)
  elseif(answered AND line MATCHES " sound [0-9]+$")
    message(FATAL_ERROR "a sound played after the answer No: ${line}\n${lines}")
  endif()
endforeach()
foreach(shot level second menu)
  shot_size(${WORK}/level/${shot}.png size)
  if(NOT size STREQUAL "480x800")
    message(FATAL_ERROR "the ${shot} shot is ${size}, not 480x800")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_PORTRAIT_SHOT=${WORK}/level/level.png
                        ${BIN}/karvessa_tests --gtest_filter=PortraitLevelShot.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the level's picture is not as expected:\n${out}\n${err}")
endif()
# The demo set's pictures where this build draws them: the bottom panel, the
# touch pad and the buttons over the first level, the sound question's lit
# No, the menu's focus marker and its opaque backdrop.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_PORTRAIT_SHOTS=${WORK}/level ${BIN}/karvessa_tests
                        --gtest_filter=PortraitShots.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the pictures are not as expected:\n${out}\n${err}")
endif()
