list(APPEND LIBRARY_SOURCES
  shortcuts/client_folder.cpp
  shortcuts/make_shortcut.cpp
  shortcuts/shortcut_dialog.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  shortcuts/tests/shortcuts_test.cpp
)
