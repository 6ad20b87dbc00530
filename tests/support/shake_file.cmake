# Shakes a script file as the whole runs shake their inputs
# (shaken_inputs.cmake): cmake -DSCRIPT=IN -DOUT=OUT -DSEED=N -DFROM=MS -P
# shake_file.cmake. The pilot that rides by sight (tests/pilot/) passes the
# lines it has decided through it as it decides them.
include(${CMAKE_CURRENT_LIST_DIR}/shaken_inputs.cmake)
file(READ ${SCRIPT} script)
shaken_script(shaken "${script}" ${SEED} ${FROM})
file(WRITE ${OUT} "${shaken}")
