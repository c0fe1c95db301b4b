#include "library/paths/path_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidPath, AppendsOneSlashAfterTrimmingBlanks) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"/books/acme  ", "/books/acme/"},
      {"/books/acme/", "/books/acme/"},
      {"", "/"},
      {"  /books", "  /books/"},                 // leading blanks stay
      {"C:\\books\\acme", "C:/books/acme/"},  // a typed backslash separates folders too
      {"/books/acme\\", "/books/acme/"},
  };
  for (const auto& c : cases) EXPECT_EQ(VALIDPATH(c.in), c.out) << c.in;
}

TEST(TrimPath, ShortensFolderNamesFromTheLeft) {
  struct Case {
    const char* in;
    int maxLen;
    const char* out;
  } cases[] = {
      {"/abcd/efgh/ijkl/", 34, "/abcd/efgh/ijkl/"},     // short enough: unchanged
      {"C:/abcd/efgh/ijkl/", 16, "C:/.../.../ijkl/"},   // two names replaced, 16 long
      {"/home/bookkeeper/clients/acme/", 20, "/.../.../.../acme/"},
      // still too long after five passes: first three characters and the last folder
      {"/a1/a2/a3/a4/a5/a6/a7/a8/customer/", 10, "/a1..../customer/"},
      {"nofolders", 3, "nofolders"},
  };
  for (const auto& c : cases) EXPECT_EQ(TRIMPATH(c.in, c.maxLen), c.out) << c.in;
}

}  // namespace
