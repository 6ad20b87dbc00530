# A headless script takes a shot and quits at its time; --script without
# --headless is refused, and so is a broken script, naming file and line, and
# a command line whose run would not end as it asks.
file(REMOVE_RECURSE ${WORK})
include(${SRC}/tests/support/headless_run.cmake)
copy_game(game)  # the program and the demo data, in a folder of the run's own
file(WRITE ${WORK}/run.txt "# shot, then quit\nat 200 shot ${WORK}/shot.png\nat 300 quit\n")
execute_process(COMMAND ${WORK}/game/Karvessa --headless --script ${WORK}/run.txt --log ${WORK}/run.log
                RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the scripted run failed (${result}): ${err}")
endif()
if(NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "the script's shot was not written")
endif()
file(STRINGS ${WORK}/run.log lines)
list(GET lines -1 last)
if(NOT last MATCHES "^3[0-9][0-9] exit 0$")
  message(FATAL_ERROR "the run did not end at the script's quit: ${last}")
endif()

file(WRITE ${WORK}/bad.txt "at 10 tap 1 2\nat 20 wave\n")
execute_process(COMMAND ${WORK}/game/Karvessa --headless --script ${WORK}/bad.txt RESULT_VARIABLE result
                ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "bad.txt:2")
  message(FATAL_ERROR "a broken script was not refused by file and line (${result}): ${err}")
endif()
execute_process(COMMAND ${WORK}/game/Karvessa --script ${WORK}/run.txt RESULT_VARIABLE result OUTPUT_QUIET
                ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "--script without --headless was accepted")
endif()

# Command lines that cannot make a run that ends as asked are refused as bad
# values (exit 2), naming what is wrong: a number of milliseconds out of
# range (it would wrap or be cut) or with a sign, a script with no end, a
# folder, a pipe, a device or an overlong line for a script, a log that names
# the script (which it would empty) or its pipe (which it would wait on), a
# device, a kernel's file or no name at all for a log, an option given twice.
file(WRITE ${WORK}/noquit.txt "at 200 shot ${WORK}/noquit.png\n")
string(REPEAT "x" 8193 long)
file(WRITE ${WORK}/long.txt "at 10 quit\n${long}\n")
execute_process(COMMAND mkfifo ${WORK}/pipe.txt RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a pipe")
endif()
function(refused pattern)
  execute_process(COMMAND ${WORK}/game/Karvessa --headless ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET
                  ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL 2 OR NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "`--headless ${ARGN}` was not refused for \"${pattern}\" (${result}): ${err}")
  endif()
endfunction()
refused("--until needs a number of milliseconds from 0 to 4294967295" --until 18446744073709551615)
refused("--until needs" --until 99999999999999999999999)
refused("--until needs" --until 4294967296)
refused("--until needs" --until abc)
refused("--until needs" --until -1)
refused("--until needs" --until +500)
refused("noquit.txt has no `quit` line" --script ${WORK}/noquit.txt)
refused(": is a folder, not a script file" --script ${WORK})
refused("long.txt:2: a line longer than 8192 characters" --script ${WORK}/long.txt)
refused("pipe.txt: is not a regular file" --script ${WORK}/pipe.txt)
refused("zero: is not a regular file" --script /dev/zero)
refused("--script is given twice" --script ${WORK}/run.txt --script ${WORK}/noquit.txt)
refused("--until is given twice" --until 100 --until 200)
refused("--log is given twice" --until 100 --log ${WORK}/a.log --log ${WORK}/b.log)
refused("--headless is given twice" --until 100 --headless)
refused("--verbose is given twice" --until 100 --verbose --verbose)
# (An empty argument, which a list would drop, given on its own.)
execute_process(COMMAND ${WORK}/game/Karvessa --headless --until 100 --log "" RESULT_VARIABLE result
                OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
if(NOT result EQUAL 2 OR NOT err MATCHES "--log needs the name of a file or a pipe")
  message(FATAL_ERROR "`--log ''` was not refused (${result}): ${err}")
endif()
refused("cannot write the log /proc/self/comm \\(a file of the system's kernel\\)" --until 100 --log /proc/self/comm)
file(READ ${WORK}/run.txt before)
refused("--log names the script" --script ${WORK}/run.txt --log ${WORK}/run.txt)
file(CREATE_LINK ${WORK}/run.txt ${WORK}/same.txt SYMBOLIC)  # the same file by another name
refused("--log names the script" --script ${WORK}/run.txt --log ${WORK}/same.txt)
file(READ ${WORK}/run.txt after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "the script named as the log was changed:\n${after}")
endif()
refused("--log names the script" --script-pipe ${WORK}/pipe.txt --log ${WORK}/pipe.txt --until 1000)
refused("cannot write the log /dev/null \\(a device, not a file\\)" --until 100 --log /dev/null)
# A log that cannot be written whole (here one past the size the system
# allows a file) fails the run with its exit code, with one line; the game
# plays on to its end.
execute_process(COMMAND sh -c "ulimit -f 0 && exec \"$0\" --headless --until 300 --log \"$1\""
                        ${WORK}/game/Karvessa ${WORK}/full.log RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 120)
set(lost "could not be written whole \\(File too large\\); it is closed and the game plays on")
if(NOT result EQUAL 5 OR NOT err MATCHES "^the log [^\n]*full.log ${lost}\n$")
  message(FATAL_ERROR "a run whose log was lost did not end with exit 5 and one line (${result}): ${err}")
endif()
# The latest time there is: a script that quits before it ends as it says.
execute_process(COMMAND ${WORK}/game/Karvessa --headless --script ${WORK}/run.txt --until 4294967295
                        --log ${WORK}/latest.log RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 120)
file(STRINGS ${WORK}/latest.log lines)
list(GET lines -1 last)
if(NOT result EQUAL 0 OR NOT last MATCHES "^3[0-9][0-9] exit 0$")
  message(FATAL_ERROR "a run with --until 4294967295 did not end at its script's quit (${result}): ${err}\n${last}")
endif()
