list(APPEND LIBRARY_SOURCES
  backup/text_util.cpp
  backup/file_access.cpp
  backup/backup_set.cpp
  backup/data_file_list.cpp
  backup/backup_note.cpp
  backup/set_writer.cpp
  backup/set_restore.cpp
  backup/old_set_restore.cpp
  backup/auto_backup.cpp
  backup/restore_select_dialog.cpp
  backup/backup_routines.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  backup/tests/backup_set_test.cpp
  backup/tests/data_file_list_test.cpp
  backup/tests/backup_note_test.cpp
  backup/tests/set_writer_test.cpp
  backup/tests/set_restore_test.cpp
  backup/tests/old_set_restore_test.cpp
  backup/tests/auto_backup_test.cpp
  backup/tests/backup_routines_test.cpp
)
list(APPEND LIBRARY_LINK ZLIB::ZLIB brisko_dialogs brisko_system)
