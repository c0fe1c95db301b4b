list(APPEND LIBRARY_SOURCES
  frame/date_settings.cpp
  frame/help.cpp
  frame/library_entry.cpp
  frame/library_state.cpp
  frame/max_warn.cpp
  frame/net_send.cpp
  frame/open_files.cpp
  frame/program_prefix.cpp
  frame/startup_calls.cpp
  frame/url_text.cpp
  frame/window_utils.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  frame/tests/help_test.cpp
  frame/tests/maker_settings_test.cpp
  frame/tests/net_send_test.cpp
  frame/tests/open_files_test.cpp
  frame/tests/startup_calls_test.cpp
  frame/tests/window_utils_test.cpp
)
list(APPEND LIBRARY_LINK brisko_system)
# The maker's settings are read by kvautodl too, which loads no library: a static piece of
# their own that the library takes in.
add_library(brisko_maker_settings STATIC ${CMAKE_CURRENT_LIST_DIR}/maker_settings.cpp)
target_link_libraries(brisko_maker_settings PUBLIC brisko_system)
list(APPEND LIBRARY_LINK brisko_maker_settings)
