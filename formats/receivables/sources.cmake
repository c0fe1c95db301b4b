list(APPEND FORMATS_SOURCES
  receivables/receivables_inv_rec.cpp
)
list(APPEND FORMATS_TEST_SOURCES
  receivables/tests/receivables_inv_rec_test.cpp
)
