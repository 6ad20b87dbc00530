# Shakes a script file as the whole runs shake their inputs
# (shaken_inputs.cmake): cmake -DSCRIPT=IN -DOUT=OUT -DSEED=N -DFROM=MS -P
# shake_file.cmake. The pilots that play by sight (tests/pilot/) shake their
# presses as they decide them, as this does, and at the end of a play pass
# all of them through it once: it must give every press the same moment.
include(${CMAKE_CURRENT_LIST_DIR}/shaken_inputs.cmake)
file(READ ${SCRIPT} script)
shaken_script(shaken "${script}" ${SEED} ${FROM})
file(WRITE ${OUT} "${shaken}")
