/*
 * Checks how typed keys search a list box and how rows are selected. The search text builds up in
 * the shell globals from key to key, so the order of the keys matters and a test has to begin with
 * that text empty. A key used for the search is set to 0; control keys keep their value.
 */
#include "shell/list_helpers.h"

#include <gtest/gtest.h>

#include "platform/dialogs/recording_responder.h"
#include "platform/forms/form.h"
#include "shell/shell_globals.h"

namespace {

using namespace brisko::shell;

TEST(ListTypeAhead, TypedTextGrowsWithinThreeSecondsAndStartsAgainAfter) {
  // `last` and `now` are times in seconds. From 100 to 103 is still within the limit and "A" grows
  // to "AB"; at 104 the search starts again with "B".
  struct Case {
    const char* sofar;
    int last, now;
    char key;
    const char* search;
  } cases[] = {
      {"A", 100, 102, 'B', "AB"},  // within three seconds: "AB"
      {"A", 100, 103, 'B', "AB"},
      {"A", 100, 104, 'B', "B"},   // after four seconds "B" alone
      {"", 0, 50000, 'C', "C"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(typeAheadSearchText(c.sofar, c.last, c.now, c.key), c.search) << c.sofar << c.key;
}

// Four accounts in a fixed order, so the expected rows can be read off: "200 Loans" is row 2.
class ListScreen : public brisko::forms::Form {
 public:
  ListScreen() : Form("ListScreen") {
    for (const char* item : {"100 Cash", "110 Bank", "200 Loans", "500 Rent"}) CoaLst.AddItem(item);
  }
  brisko::forms::ListBox CoaLst{this, "CoaLst"};
};

TEST(ListTypeAhead, KeysSearchTheListAndAreSwallowed) {
  ListScreen screen;
  // The text outlives a test, because it belongs to the shell globals and not to the screen.
  shellGlobals().TypeAheadText.clear();
  int key = '2';
  ListTypeAhead(screen.CoaLst, key, false);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(screen.CoaLst.ListIndex(), 2);
  key = '0';
  ListTypeAhead(screen.CoaLst, key, false);  // "20" still finds the loans
  EXPECT_EQ(screen.CoaLst.ListIndex(), 2);
  EXPECT_EQ(shellGlobals().TypeAheadText, "20");

  brisko::dialogs::RecordingResponder responder;
  // The answer must be waiting before the key that finds nothing, since the message comes up
  // inside ListTypeAhead.
  responder.then(brisko::dialogs::DialogAnswer::enter());
  key = '9';  // "209" is nowhere: said so, and the next key starts afresh
  ListTypeAhead(screen.CoaLst, key, false);
  EXPECT_EQ(shellGlobals().TypeAheadText, "");
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(), "No items beginning with:\n209");

  // Enter, Ctrl+A, Backspace and Esc pass untouched and start no search.
  for (int control : {13, 1, 8, 27}) {
    key = control;
    ListTypeAhead(screen.CoaLst, key, false);
    EXPECT_EQ(key, control);
  }
  EXPECT_EQ(responder.shown().size(), 1u) << "no \"No items beginning with\" for a control key";
}

TEST(SelectRows, OneRowAloneOrAllRows) {
  ListScreen screen;
  // Several rows can be selected at once only in a multi-select list, which the all-rows check
  // needs.
  screen.CoaLst.SetMultiSelect(2);
  SelectAllRows(screen.CoaLst);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(screen.CoaLst.Selected(i)) << i;
  // All four rows are still selected here, so this call has to clear the other three as well as
  // select row 1.
  SelectListRow(screen.CoaLst, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.CoaLst.Selected(i), i == 1) << i;
}

}  // namespace
