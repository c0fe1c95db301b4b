list(APPEND LIBRARY_SOURCES
  setup/font_combo.cpp
  setup/printer_setup_choices.cpp
  setup/printer_setup_dialog.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  setup/tests/printer_setup_test.cpp
)
list(APPEND LIBRARY_LINK brisko_print)
