# Renders the manual with rst2pdf:
#
#   cmake -DRST2PDF=<rst2pdf> -DSOURCE=<manual.rst> -DSTYLE=<manual.yaml> -DOUTPUT=<manual.pdf>
#         -P BuildManual.cmake
#
# rst2pdf exits 0 on some failures (a missing image, a bad include), so its output (standard
# output and error together) is read as well: "[ERROR]" from rst2pdf, or an error or severe
# report of the reStructuredText reader, fails the step like a non-zero exit. The PDF is
# written beside OUTPUT first and moved into place only on success, so a failed run never
# leaves a file the build would take as up to date.

include(${CMAKE_CURRENT_LIST_DIR}/RequireArguments.cmake)
require_arguments(BuildManual.cmake RST2PDF SOURCE STYLE OUTPUT)

set(partial "${OUTPUT}.part")
file(REMOVE "${partial}")
execute_process(
  COMMAND "${RST2PDF}" --stylesheets=${STYLE} --output=${partial} ${SOURCE}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "rst2pdf failed (${result}) on ${SOURCE}:\n${out}")
endif()
if(out MATCHES "\\[ERROR\\]|\\((ERROR|SEVERE)/[0-9]\\)")
  file(REMOVE "${partial}")
  message(FATAL_ERROR "rst2pdf reported errors on ${SOURCE}:\n${out}")
endif()
if(NOT EXISTS "${partial}")
  message(FATAL_ERROR "rst2pdf wrote no PDF for ${SOURCE}:\n${out}")
endif()
if(NOT out STREQUAL "")
  message("${out}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
