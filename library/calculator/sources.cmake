list(APPEND LIBRARY_SOURCES
  calculator/calculator.cpp
  calculator/calculator_dialog.cpp
  calculator/tape_print.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  calculator/tests/calculator_test.cpp
)
list(APPEND LIBRARY_LINK brisko_forms)
