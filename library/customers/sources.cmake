list(APPEND LIBRARY_SOURCES
  customers/customer_files.cpp
  customers/customer_lists.cpp
  customers/customer_rec.cpp
  customers/customer_routines.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  customers/tests/customer_files_test.cpp
)
