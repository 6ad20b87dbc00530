# The link check (which passes on the layers in their order: layer_links_check)
# fails once the world is put after the front end, whose library needs the
# world's symbols, naming the layers and a symbol.
string(REPLACE "|" ";" layers "${LAYERS}")
string(REPLACE "6:world:" "7:world:" swapped "${layers}")
string(REPLACE "7:ui:" "6:ui:" swapped "${swapped}")
execute_process(COMMAND ${CHECK} ${NM} ${swapped} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passes a front end that needs a later world:\n${out}")
endif()
if(NOT out MATCHES "ui needs CWorld::Update\\(\\), defined only by the later layer world")
  message(FATAL_ERROR "the check does not name the front end's need of the world:\n${out}${err}")
endif()

# Two layers of one rank may not use each other either.
string(REPLACE "6:world:" "7:world:" same "${layers}")
execute_process(COMMAND ${CHECK} ${NM} ${same} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT out MATCHES "ui needs [^\n]*, defined only by the later layer world")
  message(FATAL_ERROR "the check passes a front end that needs a world of its own rank:\n${out}${err}")
endif()
