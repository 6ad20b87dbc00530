# Runs a fuzz target reproducibly: a fixed seed and number of inputs, from a
# copy of its corpus in a fresh folder, so that nothing in the repository is
# written; the target's own files go there too (TMPDIR).
# -DFUZZER=program -DTARGET=target's name -DCORPUS=corpus folder -DWORK=run folder
# -DRUNS=inputs
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/tmp)
file(GLOB seeds ${CORPUS}/*)
if(NOT seeds)
  message(FATAL_ERROR "the corpus ${CORPUS} is empty")
endif()
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp KARVESSA_FUZZ_TARGET=${TARGET}
                        ${FUZZER} -seed=1 -runs=${RUNS} -rss_limit_mb=4096 -artifact_prefix=${WORK}/
                        ${WORK}/corpus
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${result}); the input is kept in ${WORK} (run it again with "
                      "KARVESSA_FUZZ_TARGET=${TARGET} ${FUZZER} INPUT):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
