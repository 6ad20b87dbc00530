# The installer driver on a folder as the cabinet leaves it: the third build
# is kept under the plain names, the game is offered, then saved games go.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder/extras)
foreach(name bbms.bar sprites.bar Karvessa.exe _bbms.bar _sprites.bar _Karvessa.exe
             Tbbms.bar Tsprites.bar TKarvessa.exe Other.exe data.sav)
  file(WRITE ${WORK}/folder/${name} "${name}")
endforeach()

execute_process(COMMAND ${BIN}/velmic_driver install ${WORK}/folder --oem "HTC Touch HD" --answer yes
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "started: ${WORK}/folder/Karvessa.exe\n")
  message(FATAL_ERROR "install: rc ${rc}, output:\n${out}")
endif()
file(GLOB left RELATIVE ${WORK}/folder ${WORK}/folder/*)
list(SORT left)
if(NOT left STREQUAL "Karvessa.exe;Other.exe;bbms.bar;data.sav;extras;sprites.bar")
  message(FATAL_ERROR "install left: ${left}")
endif()
file(READ ${WORK}/folder/Karvessa.exe program)
if(NOT program STREQUAL "TKarvessa.exe")
  message(FATAL_ERROR "the plain program holds ${program}")
endif()

execute_process(COMMAND ${BIN}/velmic_driver remove ${WORK}/folder --answer yes
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Do you want to remove saved file\\(s\\)\\?" OR EXISTS ${WORK}/folder/data.sav)
  message(FATAL_ERROR "remove: rc ${rc}, output:\n${out}")
endif()
