# require_arguments(<script> <variable>...): fails a script run with "cmake -P" unless every
# variable was given with -D.
function(require_arguments script)
  foreach(variable IN LISTS ARGN)
    if(NOT DEFINED ${variable})
      message(FATAL_ERROR "${script}: ${variable} is not set")
    endif()
  endforeach()
endfunction()
