list(APPEND LIBRARY_SOURCES
  viewer/report_printing.cpp
  viewer/report_text.cpp
  viewer/report_viewer.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  viewer/tests/report_viewer_test.cpp
)
