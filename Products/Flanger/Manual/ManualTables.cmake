# The manual's two generated tables, from what the freshly built plug-in tells a host:
#
#   cmake -DAUHOST=<auhost> -DBUNDLE=<X.component> -DHOME=<folder> -DOUTPUT_DIR=<folder>
#         -P ManualTables.cmake
#
# writes OUTPUT_DIR/parameters.rst (from "auhost params") and OUTPUT_DIR/presets.rst (from
# "auhost presets") as reStructuredText list-tables. HOME is the folder whose Library the
# plug-in uses for its preferences while it is asked. The ranges and host units are copied
# as auhost prints them; the units the window shows come from the table below, and a
# parameter without a row there, or a preset list other than the one the manual describes,
# fails the step, so that the manual never silently drifts from the plug-in.

include(${CMAKE_CURRENT_LIST_DIR}/RequireArguments.cmake)
require_arguments(ManualTables.cmake AUHOST BUNDLE HOME OUTPUT_DIR)

# How the window shows each parameter: its unit, or the names of its values.
set(shown_Bypass "Off / On")
set(shown_Gain "dB")
set(shown_Dry "%")
set(shown_Feedfwd "%")
set(shown_Feedback "%")
set(shown_Delay "ms")
set(shown_Depth "%")
set(shown_Rate "Hz")
set(shown_Shape "Sine / Triangle")
set(shown_Phase "%")

# The preset the manual describes in words: it draws new values each time it is chosen.
set(random_preset "Random")
set(expected_presets 10)

# Runs "auhost <command> <bundle>" and returns its standard output in out_var; fails the
# step with auhost's own message when it does not succeed.
function(run_auhost command out_var)
  file(MAKE_DIRECTORY "${HOME}")
  execute_process(
    COMMAND "${AUHOST}" ${command} "${BUNDLE}" --home "${HOME}"
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE result
    TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "auhost ${command} ${BUNDLE} failed (${result}):\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# A number as a reader wants it: at most two decimals, no trailing zeros ("0.400000006" ->
# "0.4", "0.899999976" -> "0.9", "-15" -> "-15").
function(round_number text out_var)
  if(NOT text MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?$")
    set(${out_var} "${text}" PARENT_SCOPE)
    return()
  endif()
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  set(digits "${CMAKE_MATCH_4}000")
  string(SUBSTRING "${digits}" 0 2 kept)
  string(SUBSTRING "${digits}" 2 1 next)
  # Leading zeros would read as octal nowhere, but "08" must stay a decimal 8.
  string(REGEX REPLACE "^0+([0-9])" "\\1" kept "${kept}")
  math(EXPR hundredths "${whole} * 100 + ${kept}")
  if(next GREATER_EQUAL 5)
    math(EXPR hundredths "${hundredths} + 1")
  endif()
  math(EXPR whole "${hundredths} / 100")
  math(EXPR fraction "${hundredths} % 100")
  if(fraction EQUAL 0)
    set(result "${whole}")
  else()
    if(fraction LESS 10)
      set(fraction "0${fraction}")
    endif()
    string(REGEX REPLACE "0$" "" fraction "${fraction}")
    set(result "${whole}.${fraction}")
  endif()
  if(sign AND NOT result STREQUAL "0")
    set(result "-${result}")
  endif()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

# ---- the parameters

run_auhost(params params_text)
string(REPLACE "\n" ";" lines "${params_text}")
set(table [=[
.. list-table::
   :header-rows: 1
   :widths: 6 18 24 18 14 20
   :class: parameters

   * - Id
     - Parameter
     - Range (as the host sees it)
     - Shown as
     - Default
     - Host unit
]=])
set(count 0)
foreach(line IN LISTS lines)
  # "  1  "Gain"  generic  -20 .. 20  0  readable writable"
  if(NOT line MATCHES "^ *([0-9]+) +\"([^\"]+)\" +([a-zA-Z]+) +([-0-9.e+]+ \\.\\. [-0-9.e+]+) +([-0-9.e+]+)")
    continue()
  endif()
  set(id "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  set(unit "${CMAKE_MATCH_3}")
  set(range "${CMAKE_MATCH_4}")
  round_number("${CMAKE_MATCH_5}" default)
  if(NOT DEFINED shown_${name})
    message(FATAL_ERROR "The manual does not describe the parameter \"${name}\" (id ${id}): "
                        "add how the window shows it to ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  string(APPEND table "   * - ${id}\n     - ${name}\n     - ``${range}``\n     - ${shown_${name}}\n"
                      "     - ${default}\n     - ${unit}\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "auhost params ${BUNDLE} listed no parameters:\n${params_text}")
endif()
file(WRITE "${OUTPUT_DIR}/parameters.rst" "${table}")

# ---- the presets

run_auhost(presets presets_text)
string(REPLACE "\n" ";" lines "${presets_text}")
set(columns Gain Dry Feedfwd Feedback Delay Depth Rate Shape Phase)
set(table [=[
.. list-table::
   :header-rows: 1
   :widths: 20 6 6 12 13 8 8 6 11 8
   :class: presets

   * - Preset
     - Gain
     - Dry
     - Feedfwd
     - Feedback
     - Delay
     - Depth
     - Rate
     - Shape
     - Phase
]=])
set(count 0)
set(has_random FALSE)
foreach(line IN LISTS lines)
  # "  0 "Chorus": Bypass=0 Gain=-3 Dry=100 ..."
  if(NOT line MATCHES "^ *([0-9]+) \"([^\"]*)\": (.*)$")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  set(name "${CMAKE_MATCH_2}")
  set(values "${CMAKE_MATCH_3}")
  if(name STREQUAL random_preset)
    set(has_random TRUE)
    continue()
  endif()
  string(APPEND table "   * - ${name}\n")
  foreach(column IN LISTS columns)
    if(NOT values MATCHES "(^| )${column}=([^ ]+)")
      message(FATAL_ERROR "auhost presets: \"${name}\" sets no value for ${column}: ${line}")
    endif()
    round_number("${CMAKE_MATCH_2}" value)
    if(column STREQUAL "Shape")
      if(value STREQUAL "0")
        set(value "Sine")
      elseif(value STREQUAL "1")
        set(value "Triangle")
      endif()
    endif()
    string(APPEND table "     - ${value}\n")
  endforeach()
endforeach()
if(NOT count EQUAL expected_presets OR NOT has_random)
  message(FATAL_ERROR "The manual describes ${expected_presets} built-in presets, one of them \"${random_preset}\"; "
                      "auhost presets ${BUNDLE} listed:\n${presets_text}")
endif()
file(WRITE "${OUTPUT_DIR}/presets.rst" "${table}")
