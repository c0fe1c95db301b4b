# Helpers shared by the components' CMakeLists.

# brisko_add_tests(<component> SOURCES ... LIBS ...)
# One test binary per component, run by CTest under the offscreen Qt platform.
function(brisko_add_tests component)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(target ${component}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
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
