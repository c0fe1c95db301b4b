list(APPEND LIBRARY_SOURCES
  checks/amount_words.cpp
  checks/check_layout.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  checks/tests/checks_test.cpp
)
