# The command that compiles a target's sources, as CMake wrote it in
# compile_commands.json, without its output and its input: that of the
# target's first unity batch in the file (of any of its files without one).
#   karvessa_unit_command(COMMANDS TARGET) sets `unit_command` (a list) and
#   `unit_directory`, the folder to run it in.
function(karvessa_unit_command commands target)
  # CMake writes each entry's command on one line.
  file(STRINGS ${commands} lines REGEX "\"command\": .*CMakeFiles/${target}\\.dir/")
  if(NOT lines)
    message(FATAL_ERROR "${commands} has no command of ${target}")
  endif()
  list(GET lines 0 command)
  foreach(candidate ${lines})
    if(candidate MATCHES "/Unity/unity_")
      set(command "${candidate}")
      break()
    endif()
  endforeach()
  string(REGEX REPLACE "^ *\"command\": \"(.*)\",? *$" "\\1" command "${command}")
  string(REPLACE "\\\"" "\"" command "${command}")
  string(REPLACE "\\\\" "\\" command "${command}")
  separate_arguments(command UNIX_COMMAND "${command}")

  set(args)
  set(skip FALSE)
  foreach(arg ${command})
    if(skip)
      set(skip FALSE)
    elseif(arg STREQUAL "-o" OR arg STREQUAL "-c")
      set(skip TRUE)
    else()
      list(APPEND args "${arg}")
    endif()
  endforeach()
  set(unit_command "${args}" PARENT_SCOPE)
  get_filename_component(directory ${commands} DIRECTORY)
  set(unit_directory ${directory} PARENT_SCOPE)
endfunction()
