list(APPEND LIBRARY_SOURCES
  entry/date_keys.cpp
  entry/entry_keys.cpp
  entry/next_number.cpp
  entry/num_input.cpp
  entry/person_name.cpp
  entry/zip_code.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  entry/tests/date_keys_test.cpp
  entry/tests/entry_keys_test.cpp
  entry/tests/num_input_test.cpp
  entry/tests/text_parsing_test.cpp
)
list(APPEND LIBRARY_LINK brisko_forms)
