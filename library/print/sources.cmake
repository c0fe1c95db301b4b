list(APPEND LIBRARY_SOURCES
  print/print_job.cpp
  print/print_layout.cpp
  print/print_measures.cpp
  print/print_state.cpp
  print/printer_backend.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  print/tests/print_engine_test.cpp
)
list(APPEND LIBRARY_LINK brisko_print brisko_system Qt6::PrintSupport)
