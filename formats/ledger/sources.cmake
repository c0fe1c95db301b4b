# Ledger files: KVGL.TRN, KVGL.COA, KVGL.CFG and their period table.
list(APPEND FORMATS_SOURCES
  ledger/account_index_text.cpp
  ledger/ledger_account.cpp
  ledger/ledger_cfg.cpp
  ledger/ledger_coa.cpp
  ledger/ledger_files.cpp
  ledger/ledger_trn.cpp
  ledger/period_breaks.cpp
  ledger/recurring_entry.cpp
)
list(APPEND FORMATS_TEST_SOURCES
  ledger/tests/account_index_text_test.cpp
  ledger/tests/ledger_cfg_test.cpp
  ledger/tests/ledger_records_test.cpp
  ledger/tests/period_breaks_test.cpp
)
