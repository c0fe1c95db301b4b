list(APPEND LIBRARY_SOURCES
  posting/posting_batch.cpp
  posting/payables_posting.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  posting/tests/posting_batch_test.cpp
  posting/tests/payables_posting_test.cpp
)
