# Build helpers shared by every folder of the project.

add_compile_options(-ffp-contract=off -fno-fast-math)

if(TAVRO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(TAVRO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT TAVRO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "TAVRO_SANITIZE must be empty, 'address' or 'thread'")
endif()

set(TAVRO_WARNINGS -Wall -Wextra -Werror)

# tavro_warnings(target): our own code builds warning-free.
function(tavro_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${TAVRO_WARNINGS})
endfunction()

# tavro_check_float_casts(target): in the address-sanitizer build, also trap float-to-int
# conversions out of the int range (GCC's "undefined" group leaves that check out). For code
# that turns unchecked floats (skin attributes, parameter ranges) into counts and indices.
function(tavro_check_float_casts target)
  if(TAVRO_SANITIZE STREQUAL "address")
    target_compile_options(${target} PRIVATE
      -fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow)
  endif()
endfunction()

# tavro_subsystem(NAME DIRS dir... [DEPS lib...] [LIBS external...])
# An OBJECT library of every .cpp in the listed folders (an INTERFACE library while a
# subsystem has headers only). DEPS are other subsystems; tavro_link() pulls them in
# transitively, since object files do not travel through OBJECT-to-OBJECT links.
function(tavro_subsystem name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Common)
    foreach(dep IN LISTS A_DEPS)
      target_link_libraries(${name} PUBLIC ${dep})
    endforeach()
    if(A_LIBS)
      target_link_libraries(${name} PUBLIC ${A_LIBS})
    endif()
    tavro_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Common)
    foreach(dep IN LISTS A_DEPS)
      target_link_libraries(${name} INTERFACE ${dep})
    endforeach()
    if(A_LIBS)
      target_link_libraries(${name} INTERFACE ${A_LIBS})
    endif()
  endif()
  set_property(GLOBAL PROPERTY TAVRO_DEPS_${name} ${A_DEPS})
endfunction()

# tavro_closure(out lib...): the libraries and every subsystem they depend on.
function(tavro_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(NOT lib IN_LIST result)
      list(APPEND result ${lib})
      get_property(deps GLOBAL PROPERTY TAVRO_DEPS_${lib})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# tavro_link(target lib...): link the subsystems and all they depend on into target.
function(tavro_link target)
  tavro_closure(all ${ARGN})
  target_link_libraries(${target} PRIVATE ${all})
endfunction()

# tavro_add_test(NAME LIBS lib... [LABELS label...] [SOURCES file...] [TIMEOUT s] [RESOURCE_LOCK name])
# One GoogleTest executable from the .cpp files of the calling folder (or SOURCES). Every test
# it registers has a timeout, 60 s unless TIMEOUT says otherwise (give the reason beside it):
# a hang then fails fast under the test's own name instead of eating the CI budget. Tests
# holding the same RESOURCE_LOCK never run at the same time (ctest -j).
function(tavro_add_test name)
  cmake_parse_arguments(A "" "TIMEOUT;RESOURCE_LOCK" "LIBS;LABELS;SOURCES" ${ARGN})
  if(A_SOURCES)
    set(sources ${A_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${sources})
  tavro_link(${name} ${A_LIBS})
  target_link_libraries(${name} PRIVATE TavroTestSupport GTest::gtest GTest::gmock pthread)
  tavro_warnings(${name})
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 60)
  endif()
  set(lock "")
  if(A_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${A_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT} ${lock}
    DISCOVERY_TIMEOUT 60)
endfunction()
