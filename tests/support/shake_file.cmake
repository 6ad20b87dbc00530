# Shakes a script file as the whole runs shake their inputs
# (shaken_inputs.cmake): cmake -DSCRIPT=IN -DOUT=OUT -DSEED=N -DFROM=MS -P
# shake_file.cmake. The run of the pilots that play by sight
# (tests/pilot/sight_run.cpp) shakes the presses a pilot decides as this
# does, and at the end of a play passes all of them through it once: it
# must give every press the moment the game was handed.
include(${CMAKE_CURRENT_LIST_DIR}/shaken_inputs.cmake)
file(READ ${SCRIPT} script)
shaken_script(shaken "${script}" ${SEED} ${FROM})
file(WRITE ${OUT} "${shaken}")
