// Payroll's department table sort.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Sorts the department codes (6 characters, compared byte for byte: payroll keeps them in
// upper case) and permutes `positions` exactly as the codes moved, so that payroll, having
// filled it with 1, 2, 3, ..., reads each new row's old row from it. Both spans hold the
// used elements only (a caller that keeps an unused element 0 passes subspan(1)); when
// `positions` is shorter than `departments` it is left as it is. Equal codes keep their order.
void PRSORTDEPT(std::span<std::string> departments, std::span<std::int32_t> positions);
