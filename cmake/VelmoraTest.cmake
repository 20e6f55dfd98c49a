# velmora_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <s>] [LABELS <labels...>])
# One QtTest executable per unit, run headless with a timeout so that a
# stray modal dialog can never hang the suite.
#
# Labels sort the suite (ctest -L <label>):
#   unit     quick, deterministic, no program run on a screen: the default,
#            and what `cmake --build build --target check` runs
#   slow     whole-file checks that take minutes under the sanitizers: any
#            test given five minutes or more (its TIMEOUT) is slow, not unit
#   desktop  the real program on a virtual screen (tests/app scripts)
#   package  the installed tree and the Debian package (tests/dist)
function(velmora_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  if(NOT ARG_LABELS)
    if(ARG_TIMEOUT GREATER_EQUAL 300)
      set(ARG_LABELS slow)
    else()
      set(ARG_LABELS unit)
    endif()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if("unit" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY VELMORA_UNIT_TESTS ${name})
  endif()
endfunction()

# The fast default: builds the unit tests (and only what they need) and runs
# them. Called once, after every test is added.
function(velmora_add_check_target)
  get_property(tests GLOBAL PROPERTY VELMORA_UNIT_TESTS)
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  add_custom_target(check
    COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${CMAKE_BINARY_DIR} -L unit --output-on-failure -j ${cores}
    USES_TERMINAL
    COMMENT "Running the unit tests (ctest -L unit)")
  add_dependencies(check ${tests})
endfunction()
