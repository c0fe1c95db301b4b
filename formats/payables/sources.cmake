list(APPEND FORMATS_SOURCES
  payables/vendor_rec.cpp
  payables/vendor_memo_rec.cpp
  payables/payables_inv_rec.cpp
  payables/payables_posting_cfg.cpp
  payables/payables_cfg_rec.cpp
)
list(APPEND FORMATS_TEST_SOURCES
  payables/tests/payables_records_test.cpp
  payables/tests/payables_cfg_rec_test.cpp
)
