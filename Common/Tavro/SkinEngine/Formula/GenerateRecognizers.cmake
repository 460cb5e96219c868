# cmake -DTOOL=<antlr3> -DGRAMMAR=<Formula.g> -DOUT=<folder> -P GenerateRecognizers.cmake
# Runs the ANTLR 3 tool over the grammar, with the grammar's folder as library folder so that
# its token vocabulary is found. The tool prints a flood of harmless template warnings
# (warning(24)) with the StringTemplate version that Debian ships; they are dropped, every
# other line is shown, and a failing run fails the build.
file(MAKE_DIRECTORY ${OUT})
get_filename_component(grammar_dir ${GRAMMAR} DIRECTORY)
execute_process(
  COMMAND ${TOOL} -lib ${grammar_dir} -fo ${OUT} ${GRAMMAR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
string(REGEX REPLACE "warning\\(24\\):[^\n]*\n?" "" shown "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "antlr3 failed on ${GRAMMAR} (${result}):\n${output}")
endif()
if(NOT shown STREQUAL "")
  message("${shown}")
endif()
