/*
 * Drives the list routines through controls on a small form: an account box whose change handler
 * calls LISTCHANGE, and the pick list it searches. Setting the box's text stands for typing, and
 * the checks read back the list row, the box text and its selection. A strict form refuses a code
 * that no item begins with, a loose one falls back to the first item. The later tests call the
 * key, search and item routines directly on the control handles.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <string>

#include "library/lists/list_items.h"
#include "library/lists/list_routines.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/forms/form.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"

namespace {

using brisko::forms::Form;
using brisko::forms::ListBox;
using brisko::forms::TextBox;

// An account box and its pick list, wired as the entry screens wire them.
class LookupFrm : public Form {
 public:
  // The handler keeps its own copy of strict and reaches the controls through this, so the form
  // must stay where it was built.
  explicit LookupFrm(int strict) : Form("TrnFrm") {
    for (const char* item : {"103 Cash", "110 Receivables", "120 Inventory", "130 Prepaid"}) {
      CoaLst.AddItem(item);
    }
    AcctTxt.Change = [this, strict] {
      // Lets a test tell that a key left the box's text alone.
      ++changes;
      LISTCHANGE(CoaLst.hWnd(), AcctTxt.hWnd(), strict);
    };
  }
  ListBox CoaLst{this, "CoaLst"};
  TextBox AcctTxt{this, "AcctTxt"};
  int changes = 0;
};

class ListRoutines : public ::testing::Test {
 protected:
};

TEST_F(ListRoutines, StrictTypeAheadRefusesUnknownCodes) {
  LookupFrm frm(1);
  frm.AcctTxt.SetText("1");
  EXPECT_EQ(frm.CoaLst.ListIndex(), 0);
  frm.AcctTxt.SetText("13");
  EXPECT_EQ(frm.AcctTxt.Text(), "13") << "130 begins with 13";
  EXPECT_EQ(frm.CoaLst.ListIndex(), 3);
  // Back to "1" first, so that "14" is one keystroke past a text the list accepts.
  frm.AcctTxt.SetText("1");
  frm.AcctTxt.SetText("14");
  EXPECT_EQ(frm.AcctTxt.Text(), "1") << "no code begins with 14: the 4 is taken back";
  EXPECT_EQ(frm.CoaLst.ListIndex(), 0);
  EXPECT_EQ(frm.AcctTxt.SelStart(), 1);
}

// A screen's pick list puts a clicked entry into its box. Typing an account key by key, each
// prefix of a lower account on the list, must not be taken for such a pick.
TEST_F(ListRoutines, TheListFollowsTypingWithoutPickingForTheBox) {
  for (int strict : {0, 1}) {
    LookupFrm frm(strict);
    int picks = 0;
    // If following the list raised Click, typing "1" would select row 0 and this handler would
    // turn the box into "103".
    frm.CoaLst.Click = [&] {
      ++picks;
      frm.AcctTxt.SetText(frm.CoaLst.Text().substr(0, 3));
    };
    frm.AcctTxt.SetText("1");
    EXPECT_EQ(frm.AcctTxt.Text(), "1") << "strict " << strict;
    frm.AcctTxt.SetText("13");
    EXPECT_EQ(frm.AcctTxt.Text(), "13") << "strict " << strict;
    EXPECT_EQ(frm.CoaLst.ListIndex(), 3) << "strict " << strict;
    EXPECT_EQ(picks, 0) << "strict " << strict;
  }
}

TEST_F(ListRoutines, LooseTypeAheadFallsBackToTheFirstItem) {
  LookupFrm frm(0);
  // Row 2 is chosen first so that the fall back to row 0 for "9" shows.
  frm.CoaLst.SetListIndex(2);
  frm.AcctTxt.SetText("9");
  EXPECT_EQ(frm.AcctTxt.Text(), "9");
  EXPECT_EQ(frm.CoaLst.ListIndex(), 0);

  frm.CoaLst.Clear();
  frm.AcctTxt.SetText("8");
  EXPECT_EQ(frm.CoaLst.ListIndex(), -1) << "an empty list stays as it is";
}

TEST_F(ListRoutines, DirectionKeysWalkTheListThroughTheBox) {
  LookupFrm frm(1);
  frm.CoaLst.SetListIndex(1);
  // Six rows down from row 1 is cut to the last row, 3, "130 Prepaid"; its first four characters
  // without the blank give "130".
  int key = 34;  // Page Down
  TEXTDIRKEY(frm.AcctTxt.hWnd(), frm.CoaLst.hWnd(), key, 4);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(frm.AcctTxt.Text(), "130") << "the code without its description or blanks";
  EXPECT_EQ(frm.CoaLst.ListIndex(), 3) << "the box's change handler followed";
  EXPECT_EQ(frm.AcctTxt.SelLength(), 3);

  frm.CoaLst.SetListIndex(0);
  // "10" still begins "103 Cash", so row 0 stays the current one for the Up key.
  frm.AcctTxt.SetText("10");
  frm.AcctTxt.SetSelStart(2);
  // Taken after SetText, which counts as a change itself.
  const int changes = frm.changes;
  key = 38;  // Up from the first item: nowhere to go
  TEXTDIRKEY(frm.AcctTxt.hWnd(), frm.CoaLst.hWnd(), key, 4);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(frm.changes, changes);
  EXPECT_EQ(frm.AcctTxt.SelLength(), 2) << "the text is selected all the same";
}

TEST_F(ListRoutines, SearchSaysWhenNothingBeginsWithTheText) {
  brisko::dialogs::RecordingResponder responder;
  // Queued ahead, because the second search below puts up a message that needs an answer.
  responder.then(brisko::dialogs::DialogAnswer::enter());
  LookupFrm frm(0);
  frm.CoaLst.SetMultiSelect(ListBox::vbMultiSelectExtended);
  frm.CoaLst.SetSelected(0, true);
  std::string text = "12";
  EXPECT_EQ(LISTSEARCH(frm.CoaLst.hWnd(), text, 0), 2);
  EXPECT_FALSE(frm.CoaLst.Selected(0)) << "the search leaves only its item selected";
  EXPECT_TRUE(frm.CoaLst.Selected(2));

  text = "2";
  EXPECT_EQ(LISTSEARCH(frm.CoaLst.hWnd(), text, 0), -1);
  // One message after two searches: the search that found "120 Inventory" showed none.
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "No items beginning with:\n2");
}

TEST_F(ListRoutines, FindAndItemRoutines) {
  LookupFrm frm(0);
  std::string text = "110 receivables";
  EXPECT_EQ(FINDLBEXACT(frm.CoaLst.hWnd(), text), 1);
  text = "110";
  EXPECT_EQ(FINDLBEXACT(frm.CoaLst.hWnd(), text), -1);
  EXPECT_EQ(FINDLBFIRST(frm.CoaLst.hWnd(), text), 1);

  // The fifth item lands at index 4; of its 300 characters LBGETTEXT hands back 255.
  const int added = LBADDSTRING(frm.CoaLst.hWnd(), std::string(300, 'x'));
  EXPECT_EQ(added, 4);
  EXPECT_EQ(LBGETCOUNT(frm.CoaLst.hWnd()), 5);
  EXPECT_EQ(LBGETTEXT(frm.CoaLst.hWnd(), added).size(), 255u);
  LBSETITEMDATA(frm.CoaLst.hWnd(), added, 42);
  EXPECT_EQ(frm.CoaLst.ItemData(added), 42) << "the library and the control share item data";
  frm.CoaLst.SetListIndex(2);
  // -1 stands for selected here and 0 for not selected.
  EXPECT_EQ(LBGETSEL(frm.CoaLst.hWnd(), 2), -1);
  EXPECT_EQ(LBGETSEL(frm.CoaLst.hWnd(), 1), 0);
  LBRESETCONTENT(frm.CoaLst.hWnd());
  EXPECT_EQ(frm.CoaLst.ListCount(), 0);
}

}  // namespace
