// Payroll's employee array sort, by the configuration's sort code.
#pragma once

#include <cstdint>
#include <span>

#include "formats/payroll/payroll_emp_rec.h"

// Sorts the first `count` employees by `order`, the sum of the ticked sort boxes: 1 employee
// key (the Social Security number; it overrides first name), 2 department, 4 pay periods,
// 8 first name; 0 alone is last name. Pay periods lead, then the department, then the name
// or key. Names compare with a to z taken as A to Z. An order outside 0 to 15 leaves the
// array as it is; employees with equal keys keep their order.
void PRSORTEMP(std::span<brisko::PayrollEmpRec> employees, std::int32_t order, std::int32_t count);
