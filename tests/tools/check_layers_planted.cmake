# The include check passes on a copy of the game's folders, and fails once a
# file of the base includes a header of the ui, naming the file and the header;
# and once a file outside host/ includes a header of the system.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tools)
foreach(dir host core render sound world actors ui platform installer)
  file(COPY ${SRC}/${dir} DESTINATION ${WORK})
endforeach()
file(COPY ${SRC}/tools/check_layers.sh ${SRC}/tools/layer_exceptions.txt DESTINATION ${WORK}/tools)

execute_process(COMMAND ${WORK}/tools/check_layers.sh ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check fails on the untouched copy:\n${out}${err}")
endif()

# A back-up include: the data streams of the base reaching into the menus.
file(READ ${WORK}/core/data_stream.h header)
file(WRITE ${WORK}/core/data_stream.h "#include \"ui/menus/main_menu.h\"\n${header}")
execute_process(COMMAND ${WORK}/tools/check_layers.sh ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passes a base header that includes a ui header:\n${out}")
endif()
if(NOT out MATCHES "core/data_stream.h: includes ui/menus/main_menu.h")
  message(FATAL_ERROR "the check does not name the planted include:\n${out}${err}")
endif()

# A layer may still include its own headers and those of earlier layers.
file(WRITE ${WORK}/core/data_stream.h "#include \"host/file.h\"\n${header}")
file(WRITE ${WORK}/ui/planted.h "#include \"ui/screen.h\"\n#include \"render/matrix.h\"\n")
execute_process(COMMAND ${WORK}/tools/check_layers.sh ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check rejects includes of earlier layers:\n${out}")
endif()

# An excused back-edge that no include needs any more is reported.
file(APPEND ${WORK}/tools/layer_exceptions.txt "sound ui/screen.h\n")
execute_process(COMMAND ${WORK}/tools/check_layers.sh ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(result EQUAL 0 OR NOT out MATCHES "sound ui/screen.h")
  message(FATAL_ERROR "the check keeps an excused back-edge that nothing uses:\n${out}")
endif()

# The system's headers: an OS header, SDL's by either name or path, an OS
# header in the installer, and a header allowed in one place included in
# another each fail, named.
file(REMOVE ${WORK}/tools/layer_exceptions.txt)
file(COPY ${SRC}/tools/layer_exceptions.txt DESTINATION ${WORK}/tools)
file(REMOVE ${WORK}/ui/planted.h)
file(WRITE ${WORK}/core/data_stream.h "${header}")
set(planted
    "platform/planted.cpp|#include <unistd.h>|<unistd.h>"
    "world/planted.cpp|#include <sys/stat.h>|<sys/stat.h>"
    "ui/planted.cpp|#include <SDL2/SDL.h>|<SDL2/SDL.h>"
    "render/planted.h|#include \"SDL.h\"|\"SDL.h\""
    "installer/planted.cpp|#include <fcntl.h>|<fcntl.h>"
    "world/planted_lzma.cpp|#include <lzma.h>|<lzma.h>")
foreach(entry ${planted})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  list(GET parts 2 shown)
  file(WRITE ${WORK}/${path} "${line}\n")
  execute_process(COMMAND ${WORK}/tools/check_layers.sh ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out)
  file(REMOVE ${WORK}/${path})
  string(FIND "${out}" "${path}: includes ${shown}, a header of the system" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the check does not refuse ${shown} in ${path}:\n${out}")
  endif()
endforeach()

# The host includes the system's headers; everywhere the standard library's.
file(WRITE ${WORK}/host/planted.cpp "#include <unistd.h>\n#include <SDL2/SDL.h>\n")
file(WRITE ${WORK}/world/planted.cpp "#include <vector>\n#include <cstdio>\n#include <stdint.h>\n")
execute_process(COMMAND ${WORK}/tools/check_layers.sh ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check refuses the host's system headers or the standard library:\n${out}")
endif()
