find_package(OpenSSL REQUIRED)
list(APPEND LIBRARY_SOURCES
  password/password_action.cpp
  password/password_dialog.cpp
  password/password_file.cpp
  password/password_slot.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  password/tests/password_test.cpp
)
list(APPEND LIBRARY_LINK OpenSSL::Crypto)
