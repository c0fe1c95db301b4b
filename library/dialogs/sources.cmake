list(APPEND LIBRARY_SOURCES
  dialogs/browse_paths.cpp
  dialogs/dialog_layout.cpp
  dialogs/input_box.cpp
  dialogs/message_box.cpp
  dialogs/open_file_dialog.cpp
  dialogs/select_color.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  dialogs/tests/dialogs_test.cpp
)
list(APPEND LIBRARY_LINK brisko_dialogs brisko_forms)
