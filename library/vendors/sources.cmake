list(APPEND LIBRARY_SOURCES
  vendors/key_index.cpp
  vendors/vendor_files.cpp
  vendors/vendor_routines.cpp
  vendors/vendor_lists.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  vendors/tests/vendor_files_test.cpp
  vendors/tests/vendor_lists_test.cpp
)
