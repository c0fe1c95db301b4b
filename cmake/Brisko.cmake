# Helpers shared by the components' CMakeLists.

# A test binary's files compile in batches of this many, one compiler run a batch: each file of a
# batch no longer parses the headers and instantiates the templates the others already did, which
# is most of what a test file costs. Names at file scope (anonymous namespaces too) must then be
# unique within a binary. 0 turns the batching off, for a quick loop over one test file.
set(BRISKO_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled as one unit (0: each on its own)")

# The libraries' and programs' files compile in batches too, for the same reason: a from-scratch
# build spends most of its time parsing the same Qt and standard headers again per file. The
# same rule holds: names at file scope must be unique within a target. 0 turns it off.
set(BRISKO_UNITY_BATCH 8 CACHE STRING "Library and program files compiled as one unit (0: each on its own)")

# brisko_add_tests(<component> [QT] SOURCES ... LIBS ...)
# One test binary per component, run by CTest under the offscreen Qt platform. QT gives the
# binary a main that makes the one QApplication widget tests need.
function(brisko_add_tests component)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  set(target ${component}_tests)
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} brisko_qt_test_main GTest::gtest)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  # gtest's header, and Qt's for widget tests, are parsed once per binary, not once per file.
  if(ARG_QT)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <QtCore/QString> <QtCore/QObject>
      <QtWidgets/QWidget> <QtWidgets/QApplication>)
  else()
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  endif()
  if(BRISKO_TEST_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRISKO_TEST_UNITY_BATCH})
  else()
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
  add_test(NAME ${component} COMMAND ${target})
  set_tests_properties(${component} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRISKO_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
    TIMEOUT 600)
endfunction()

# Qt headers are large; targets that use Qt share one precompiled header.
function(brisko_use_qt_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QObject> <QtWidgets/QWidget> <QtWidgets/QApplication>)
endfunction()

# The benchmark programs under `dir`, in its sub-folders too, gathered in the target `benchmarks`.
# With BRISKO_BENCHMARKS off (scripts/test) they are left out of the default build; the
# generators the tests share with them still build as the tests need them.
function(brisko_gather_benchmarks dir)
  set(folders ${dir})
  set(programs)
  while(folders)
    list(POP_FRONT folders folder)
    get_property(sub DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${sub})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        list(APPEND programs ${target})
      endif()
    endforeach()
  endwhile()
  add_custom_target(benchmarks)
  if(programs)
    add_dependencies(benchmarks ${programs})
    if(NOT BRISKO_BENCHMARKS)
      set_target_properties(${programs} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endif()
endfunction()
