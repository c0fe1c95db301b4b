# Payroll's record layouts: configuration, employees and paychecks.
list(APPEND FORMATS_SOURCES
  payroll/payroll_cfg_rec.cpp
  payroll/payroll_emp_rec.cpp
  payroll/payroll_prc_rec.cpp
  payroll/custom_report_rec.cpp
)
list(APPEND FORMATS_TEST_SOURCES
  payroll/tests/payroll_records_test.cpp
)
