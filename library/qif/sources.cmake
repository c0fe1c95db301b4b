list(APPEND LIBRARY_SOURCES
  qif/qif_matching.cpp
  qif/qif_parse.cpp
  qif/qif_routines.cpp
  qif/qif_trn_rec.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  qif/tests/qif_test.cpp
)
