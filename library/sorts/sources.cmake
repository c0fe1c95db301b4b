list(APPEND LIBRARY_SOURCES
  sorts/sort_key.cpp
  sorts/record_sorts.cpp
  sorts/department_sort.cpp
  sorts/employee_sort.cpp
  sorts/display_sorts.cpp
)
list(APPEND LIBRARY_TEST_SOURCES
  sorts/tests/record_sorts_test.cpp
  sorts/tests/display_sorts_test.cpp
  sorts/tests/employee_sort_test.cpp
)
