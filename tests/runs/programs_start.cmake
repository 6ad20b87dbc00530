# Each of the three programs, built from the one game library, starts headless
# and ends cleanly at --until.
# Each runs from a folder of its own holding the demo data set.
file(GLOB data ${BIN}/*.bar)
foreach(program Karvessa _Karvessa TKarvessa)
  set(work ${WORK}/${program})
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  file(COPY ${PROGRAMS}/${program} ${data} DESTINATION ${work})
  execute_process(COMMAND ${work}/${program} --headless --until 2000 --log ${work}/run.log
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
endforeach()
