list(APPEND LIBRARY_SOURCES
  checks/amount_words.cpp
  checks/check_layout.cpp
  checks/micr_check.cpp
  checks/micr_file.cpp
  checks/micr_numbers.cpp
  checks/micr_setup_dialog.cpp
  checks/micr_setup_entries.cpp
  checks/micr_setup_rec.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  checks/tests/checks_test.cpp
  checks/tests/micr_test.cpp
)
