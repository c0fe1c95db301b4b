#include "shell/register_parts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/forms/key_codes.h"

namespace {

using namespace brisko;

// A screen with keys of its own (the ledger's registers) takes only the keys the shared
// browse keys leave: each of those is used up and runs its command, any other is left as it is.
TEST(RegisterBrowseKeys, RunTheirCommandAndLeaveOtherKeys) {
  struct Case {
    int key;
    const char* ran;
  } cases[] = {
      {forms::VK_INSERT, "insert"}, {forms::VK_DELETE, "remove"}, {forms::VK_ADD, "add"},
      {forms::VK_OEM_PLUS, "add"},  {'D', ""},                    {forms::VK_DOWN, ""},
  };
  for (const auto& c : cases) {
    std::string ran;
    int keyCode = c.key;
    const bool taken = shell::registerBrowseKeyDown(
        keyCode, {[&] { ran = "insert"; }, [&] { ran = "remove"; }, [&] { ran = "add"; }});
    EXPECT_EQ(ran, c.ran) << c.key;
    EXPECT_EQ(taken, !ran.empty()) << c.key;
    EXPECT_EQ(keyCode, taken ? 0 : c.key) << c.key;
  }
}

}  // namespace
