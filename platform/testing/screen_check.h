// The screen check as a test's one line: EXPECT_TRUE(testing::ScreenFits(screen)) fails with
// every text the screen cuts (see screen_fit.h). Link brisko_screen_fit.
#pragma once

#include <gtest/gtest.h>

#include "platform/testing/screen_fit.h"

namespace brisko::testing {

inline ::testing::AssertionResult ScreenFits(const QWidget& window) {
  const QStringList problems = screenFitProblems(window);
  if (problems.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems.join(QStringLiteral("\n")).toStdString();
}

}  // namespace brisko::testing
