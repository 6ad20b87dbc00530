# Every tracked C++ file is formatted as .clang-format says (`make format`
# formats them). -DSRC=source folder -DCLANG_FORMAT=the program
execute_process(COMMAND git ls-files -- "*.cpp" "*.h" WORKING_DIRECTORY ${SRC}
                RESULT_VARIABLE listed OUTPUT_VARIABLE files)
if(NOT listed EQUAL 0)
  # Not a git checkout: every source below the folder, builds aside.
  file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h)
  list(FILTER files EXCLUDE REGEX "^build/")
else()
  string(STRIP "${files}" files)
  string(REPLACE "\n" ";" files "${files}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} WORKING_DIRECTORY ${SRC}
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "files are not formatted (run `make format`):\n${err}")
endif()
