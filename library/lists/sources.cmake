list(APPEND LIBRARY_SOURCES
  lists/list_items.cpp
  lists/list_routines.cpp
  lists/list_search.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  lists/tests/list_routines_test.cpp
  lists/tests/list_search_test.cpp
)
list(APPEND LIBRARY_LINK brisko_forms)
