# The boot road on the demo data, from a fresh folder: logos, notices, a
# fresh save and the language question; then, with a saved language, the
# title screen with its music and blinking prompt, and a tap on to the main
# menu. A folder without the data gets the missing-file message and nothing
# written. The shots' pixels are checked by the BootRoadShots tests.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(fresh)
demo_game_with_save(saved 0)
file(MAKE_DIRECTORY ${WORK}/bare)
file(COPY ${PROGRAMS}/Karvessa DESTINATION ${WORK}/bare)

# 1. A fresh folder: the first logo from about 0 s, the second from 3 s, the
# notices from 7 s and 11 s, the language question at 15 s. The clock moves a
# frame step (the phone's 62 ms) with each presented frame, so each stage ends
# on the first frame after its time: the question comes within 15.0 to 15.6 s.
set(S ${WORK}/fresh)
run(fresh "at 1500 shot ${S}/logo1.png\nat 5000 shot ${S}/logo2.png\nat 9000 shot ${S}/notice1.png\nat 13000 shot ${S}/notice2.png\nat 16000 quit\n")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fresh run failed (${result}):\n${err}")
endif()
expect_in_order("${lines}" "^0 screen 11 CBootState$" "screen 5 CSavingScreen$" "write data.sav [0-9]+$"
                "screen 0 CBootScreen$" "^15[0-5][0-9][0-9] screen 0 CLanguageMenu$" "^16[0-9][0-9][0-9] exit 0$")
if(NOT EXISTS ${S}/data.sav)
  message(FATAL_ERROR "the fresh run wrote no data.sav")
endif()

# 2. A saved language: the title screen at 15 s with its music; the prompt
# shows for the first 1.5 s of each 2 s; a tap goes on to the main menu.
set(S ${WORK}/saved)
run(saved "at 16000 shot ${S}/title_prompt.png\nat 17000 shot ${S}/title_blink.png\nat 17500 tap 240 405\nat 18000 shot ${S}/menu.png\nat 18500 quit\n")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run with a saved language failed (${result}):\n${err}")
endif()
expect_in_order("${lines}" "^0 screen 11 CBootState$" "screen 0 CBootScreen$" "^15[0-5][0-9][0-9] screen 3 CTitleScreen$"
                "sound 2$" "^175[0-9][0-9] screen 2 CMainMenu$" "exit 0$")
refuse_lines("${lines}" "CLanguageMenu|write " "the run with a saved language asked again or wrote a file")

# 3. No data: the message names the file and the folder and how to make the
# demo set; the run writes nothing.
run(bare "at 100 quit\n")
if(result EQUAL 0 OR NOT err MATCHES "\"UK.bar\" is missing" OR NOT err MATCHES "make run")
  message(FATAL_ERROR "a folder without data was not refused with the file's name (${result}):\n${err}")
endif()
file(GLOB written ${WORK}/bare/*.sav*)
if(written)
  message(FATAL_ERROR "the run without data wrote ${written}")
endif()

# 4. A fresh folder where the first language, English, is chosen: the
# choice is written although the boot already showed English, the title's
# music plays (the sound follows the phone's volume), and the next start
# goes straight to the title.
copy_game(english)
set(script "")
menu_tap(16000 language 1)  # the first row, English
string(APPEND script "at 17000 quit\n")
run(english "${script}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run choosing English failed (${result}):\n${err}")
endif()
expect_in_order("${lines}" "screen 0 CLanguageMenu$" "screen 3 CTitleScreen$" "write data.sav [0-9]+$" "sound 2$")
run(english "at 16000 quit\n")
if(NOT result EQUAL 0 OR NOT lines MATCHES "screen 3 CTitleScreen" OR lines MATCHES "CLanguageMenu")
  message(FATAL_ERROR "the next start asked for the language again (${result}):\n${lines}")
endif()

# The captures' pixels.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KARVESSA_BOOT_SHOTS=${WORK}
                        ${BIN}/karvessa_tests --gtest_filter=BootRoadShots.*
                RESULT_VARIABLE shots OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT shots EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the captures are not as expected:\n${out}\n${err}")
endif()
