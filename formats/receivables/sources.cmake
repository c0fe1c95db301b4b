list(APPEND FORMATS_SOURCES
  receivables/receivables_inv_rec.cpp
  receivables/receivables_lin_rec.cpp
  receivables/receivables_cfg_rec.cpp
  receivables/receivables_des_rec.cpp
  receivables/layout_rec.cpp
  receivables/old_customer_rec.cpp
  receivables/period_files.cpp
)
list(APPEND FORMATS_TEST_SOURCES
  receivables/tests/receivables_inv_rec_test.cpp
  receivables/tests/receivables_cfg_rec_test.cpp
  receivables/tests/period_files_test.cpp
)
