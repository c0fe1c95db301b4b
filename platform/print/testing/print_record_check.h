// A check for every test that prints: it reads what a recording surface wrote (its lines, or a
// BRISKO_PRINT_RECORD file) and finds texts that meet another text of their page or run past
// the printable area, measured with the recording surface's metrics.
//
//   EXPECT_TRUE(brisko::print::testing::PrintedTextsFit(recordedLines));
//   EXPECT_TRUE(brisko::print::testing::PrintedTextsFitInFile(recordPath));
//
// Two texts meet when their boxes share height on the page and less than a quarter of a
// character lies between them across. Leading and trailing blanks are no ink and do not count.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisko::print::testing {

// One line per fault, naming the page, both texts and where they stand; empty when every text
// keeps clear.
std::vector<std::string> printRecordFaults(const std::vector<std::string>& recordLines);

::testing::AssertionResult PrintedTextsFit(const std::vector<std::string>& recordLines);
::testing::AssertionResult PrintedTextsFitInFile(const std::string& recordPath);

}  // namespace brisko::print::testing
