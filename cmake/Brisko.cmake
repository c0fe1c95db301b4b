# Helpers shared by the components' CMakeLists.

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
