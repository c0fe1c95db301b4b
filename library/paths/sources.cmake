list(APPEND LIBRARY_SOURCES
  paths/path_text.cpp
  paths/file_tests.cpp
  paths/data_path_history.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  paths/tests/path_text_test.cpp
  paths/tests/data_path_history_test.cpp
  paths/tests/file_tests_test.cpp
)
