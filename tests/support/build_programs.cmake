# Brings the optimised programs of the whole runs up to date: configures DIR
# as `make run` does when it has no build yet, then builds the game program.
# -DSRC=source folder -DDIR=build folder -DJOBS=parallel jobs -DCC= -DCXX=
if(NOT EXISTS ${DIR}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SRC} -B ${DIR} -G Ninja -DCMAKE_C_COMPILER=${CC}
                          -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVESSA_TESTS=OFF
                  RESULT_VARIABLE configured OUTPUT_QUIET)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "cannot configure the optimised build in ${DIR}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR} -j ${JOBS} --target Karvessa _Karvessa TKarvessa RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the optimised programs in ${DIR} did not build")
endif()
