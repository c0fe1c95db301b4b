list(APPEND LIBRARY_SOURCES
  mail/dial_up_connect.cpp
  mail/mail_attachments.cpp
  mail/mail_connection.cpp
  mail/mail_send.cpp
  mail/mail_session.cpp
  mail/mail_settings.cpp
  mail/mail_settings_dialog.cpp
  mail/mail_text.cpp
  mail/password_store.cpp
  mail/sent_log.cpp
)
# glib's headers name struct members "signals", which Qt's precompiled header defines away; for the
# same reason the file compiles on its own, out of the unity batches.
set_source_files_properties(mail/password_store.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON
  SKIP_UNITY_BUILD_INCLUSION ON)
list(APPEND LIBRARY_TEST_SOURCES
  mail/tests/dial_up_connect_test.cpp
  mail/tests/mail_attachments_test.cpp
  mail/tests/mail_send_test.cpp
  mail/tests/mail_settings_test.cpp
  mail/tests/mail_text_test.cpp
  mail/tests/password_store_test.cpp
  mail/tests/scripted_mail_server.cpp
  mail/tests/test_certificates.cpp
)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
list(APPEND LIBRARY_LINK Qt6::Network PkgConfig::LIBSECRET brisko_net)
