# `make run` builds only what the game needs to start, the game's program and
# the demo data set, and starts it; `make test` builds the optimised programs
# and the whole test build (the benchmarks, the installer hooks and their
# driver, the other builds). Read from the Makefile's dry run (nothing is
# built). -DSRC=source folder
execute_process(COMMAND make -n -C ${SRC} run JOBS=2 RESULT_VARIABLE result OUTPUT_VARIABLE run ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make -n run failed (${result}):\n${err}")
endif()
string(REGEX MATCHALL "cmake --build [^\n]*" builds "${run}")
if(NOT builds STREQUAL "cmake --build build/run -j 2 --target Karvessa demo_data")
  message(FATAL_ERROR "make run builds more than the game and its demo data:\n${run}")
endif()
if(NOT run MATCHES "--target Karvessa demo_data\n[^\n]*build/run/Karvessa")
  message(FATAL_ERROR "make run does not start the game once they are built:\n${run}")
endif()
execute_process(COMMAND make -n -C ${SRC} test JOBS=2 RESULT_VARIABLE result OUTPUT_VARIABLE test ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT test MATCHES "--target Karvessa _Karvessa TKarvessa" OR
   NOT test MATCHES "cmake --build build/test -j 2\n" OR NOT test MATCHES "-DKARVESSA_BENCH=ON")
  message(FATAL_ERROR "make test no longer builds every program and the whole test build (${result}):\n${test}")
endif()
