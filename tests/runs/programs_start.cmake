# Each of the three programs, built from the one game library, starts headless,
# shows its phone's screen at the build's size (a shot of the screen held
# upright: 480 x 810 for the plain build, 480 x 800 for the other two) and
# ends cleanly at --until.
# Each runs from a folder of its own holding the demo data set.
file(GLOB data ${BIN}/*.bar)
set(screen_Karvessa 480x810)
set(screen__Karvessa 480x800)
set(screen_TKarvessa 480x800)
foreach(program Karvessa _Karvessa TKarvessa)
  set(work ${WORK}/${program})
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  file(COPY ${PROGRAMS}/${program} ${data} DESTINATION ${work})
  file(WRITE ${work}/shot.txt "at 1500 shot ${work}/screen.png\n")
  execute_process(COMMAND ${work}/${program} --headless --script ${work}/shot.txt --until 2000 --log ${work}/run.log
                  WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} did not end cleanly (${result}):\n${out}\n${err}")
  endif()
  file(STRINGS ${work}/run.log lines)
  list(GET lines -1 last)
  if(NOT last MATCHES "^[0-9]+ exit 0$")
    message(FATAL_ERROR "${program}'s run log does not end with exit 0:\n${lines}")
  endif()
  # The PNG header's width and height (big-endian, bytes 16 to 23).
  file(READ ${work}/screen.png header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 width_hex)
  string(SUBSTRING ${header} 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT "${width}x${height}" STREQUAL "${screen_${program}}")
    message(FATAL_ERROR "${program} shows a ${width}x${height} screen, not ${screen_${program}}")
  endif()
endforeach()
