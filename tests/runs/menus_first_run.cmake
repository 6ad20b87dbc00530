# A first run in an empty folder: the boot state finds no "data.sav" and
# writes a fresh one before the boot screen, which asks for the language
# (only the demo data set beside the program: no language chosen yet);
# closing the window ends the run with code 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The program's own folder is its data folder: run a copy in the empty one.
file(GLOB data ${BIN}/*.bar)
file(COPY ${PROGRAMS}/Karvessa ${data} DESTINATION ${WORK})
# The logos and notices take 15 s before the language question.
file(WRITE ${WORK}/run.txt "at 16000 quit\n")
execute_process(COMMAND ${WORK}/Karvessa --headless --script ${WORK}/run.txt --log ${WORK}/run.log
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${out}\n${err}")
endif()
file(READ ${WORK}/run.log log)
# (Each screen line is followed by the stack's depth.)
string(REGEX REPLACE "[0-9]+ depth [0-9]+\n" "" screens_and_files "${log}")
string(REGEX MATCH "screen 11 CBootState\n[0-9]+ screen 5 CSavingScreen\n[0-9]+ write data.sav[.a-z]* [0-9]+\n[0-9]+ screen 11 CBootState\n[0-9]+ screen 0 CBootScreen\n[0-9]+ screen 0 CLanguageMenu\n" road "${screens_and_files}")
if(road STREQUAL "")
  message(FATAL_ERROR "the first run did not write the save file and ask for the language:\n${log}")
endif()
if(NOT EXISTS ${WORK}/data.sav)
  message(FATAL_ERROR "no data.sav beside the program")
endif()
if(NOT log MATCHES "[0-9]+ exit 0\n?$")
  message(FATAL_ERROR "the run did not end with code 0:\n${log}")
endif()
