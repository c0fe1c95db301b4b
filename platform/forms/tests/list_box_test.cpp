/*
 * Checks what list and combo boxes hold, which item counts as chosen, and when Click is raised.
 * Items go in through AddItem, NewIndex tells where the last one landed so that ItemData can be
 * attached, and the rows are read back by index. Choices are then made by code and, for a
 * multiple-selection list, by simulated mouse and keys. Each box is local to its test and a child
 * of the fixture's form, so it is destroyed before the form.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <functional>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/list_box.h"

namespace brisko::forms {
namespace {

class Lists : public ::testing::Test {
 protected:
  Form frm{"CoaFrm"};
};

std::vector<std::string> itemsOf(const ListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

TEST_F(Lists, ListIndexFollowsChoicesNotFilling) {
  ListBox CoaLst(&frm, "CoaLst");
  int clicks = 0;
  CoaLst.Click = [&] { ++clicks; };
  for (const char* item : {"103\tCash", "110\tReceivables", "120\tInventory"}) CoaLst.AddItem(item);
  EXPECT_EQ(CoaLst.ListIndex(), -1) << "filling chooses nothing";
  EXPECT_EQ(clicks, 0);

  CoaLst.SetListIndex(1);
  EXPECT_EQ(clicks, 1) << "choosing by code raises Click";
  EXPECT_EQ(CoaLst.Text(), "110\tReceivables");
  EXPECT_EQ(CoaLst.SelCount(), 1);
  CoaLst.SetListIndex(2);
  EXPECT_EQ(static_cast<QListWidget*>(CoaLst.hWnd())->selectedItems().size(), 1) << "one item shows chosen";
  // Back to the middle item, so that the removal below takes the chosen one.
  CoaLst.SetListIndex(1);

  CoaLst.RemoveItem(1);
  EXPECT_EQ(CoaLst.ListIndex(), -1) << "the next item does not take the removed one's place";
  // The rows are now Cash and Inventory, and Inventory is chosen at 1. Removing row 0 moves it to
  // 0, and ListIndex has to follow.
  CoaLst.SetListIndex(1);
  CoaLst.RemoveItem(0);
  EXPECT_EQ(CoaLst.ListIndex(), 0) << "the chosen item keeps its choice when items before it go";
  EXPECT_EQ(CoaLst.Text(), "120\tInventory");

  clicks = 0;
  CoaLst.Clear();
  EXPECT_EQ(CoaLst.ListIndex(), -1);
  EXPECT_EQ(CoaLst.ListCount(), 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_THROW(CoaLst.SetListIndex(0), std::out_of_range);
}

TEST_F(Lists, ItemDataTravelsWithItsItem) {
  ListBox DescLst(&frm, "DescLst");
  DescLst.SetSorted(true);
  const struct {
    const char* text;
    int chartIndex;
  } accounts[] = {{"RENT", 7}, {"cash", 1}, {"Payroll", 4}, {"Bank fees", 9}};
  for (const auto& account : accounts) {
    DescLst.AddItem(account.text);
    // Sorting places each item as it is added, so the row must be asked for every time: RENT lands
    // at 0, cash at 0 before it, Payroll at 1 between them and Bank fees at 0. Using the loop
    // count would attach numbers to the wrong items.
    DescLst.SetItemData(DescLst.NewIndex(), account.chartIndex);
  }
  EXPECT_EQ(itemsOf(DescLst), (std::vector<std::string>{"Bank fees", "cash", "Payroll", "RENT"}));
  const std::vector<int> expected{9, 1, 4, 7};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(DescLst.ItemData(i), expected[i]) << i;

  DescLst.RemoveItem(1);
  // With cash gone, Payroll moves up to row 1 and brings its 4 along. Three rows remain, so 3 is
  // the first index past the end.
  EXPECT_EQ(DescLst.ItemData(1), 4);
  EXPECT_THROW(DescLst.ItemData(3), std::out_of_range);
  EXPECT_EQ(DescLst.List(3), "") << "List past the end reads empty, as it always did";

  // Items equal but for case go after the ones already there, in the order they came.
  ListBox NameLst(&frm, "NameLst");
  NameLst.SetSorted(true);
  const char* names[] = {"b", "A", "a", "B", "a", "0"};
  for (int i = 0; i < 6; ++i) {
    NameLst.AddItem(names[i]);
    NameLst.SetItemData(NameLst.NewIndex(), i);
  }
  EXPECT_EQ(itemsOf(NameLst), (std::vector<std::string>{"0", "A", "a", "a", "b", "B"}));
  // The numbers are the order of adding, which tells equal items apart: the two "a" rows must hold
  // 2 and then 4, and "b", added first, stays ahead of "B".
  const std::vector<int> order{5, 1, 2, 4, 0, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(NameLst.ItemData(i), order[static_cast<std::size_t>(i)]) << i;

  DescLst.AddItem("Zeta", 0);  // an explicit place wins over sorting
  EXPECT_EQ(DescLst.List(0), "Zeta");
  // A new item starts with 0 and does not pick up the 9 of Bank fees, whose row it took.
  EXPECT_EQ(DescLst.ItemData(0), 0);
}

TEST_F(Lists, MultiSelectKeepsSelectionApartFromListIndex) {
  ListBox VndLst(&frm, "VndLst");
  VndLst.SetMultiSelect(ListBox::vbMultiSelectExtended);
  for (const char* item : {"A", "B", "C", "D"}) VndLst.AddItem(item);
  VndLst.SetSelected(0, true);
  VndLst.SetSelected(2, true);
  EXPECT_EQ(VndLst.SelCount(), 2);
  EXPECT_TRUE(VndLst.Selected(2));
  EXPECT_FALSE(VndLst.Selected(1));
  VndLst.SetSelected(0, false);
  EXPECT_EQ(VndLst.SelCount(), 1);
}

std::vector<int> selectedRows(const ListBox& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.Selected(i)) rows.push_back(i);
  }
  return rows;
}

// What a user does to a multiple-selection list, and the selection each Click sees: one Click
// for each action, after the whole of it.
TEST_F(Lists, MultiSelectTakesClicksShiftAndCtrlClicksAndArrowKeys) {
  ListBox PeriodLst(&frm, "PeriodLst");
  PeriodLst.SetMultiSelect(ListBox::vbMultiSelectExtended);
  for (const char* item : {"1", "2", "3", "4", "5", "6"}) PeriodLst.AddItem(item);
  // The clicks below are aimed at real item rectangles, so the list needs a size that shows all
  // six rows and the form has to be on screen.
  PeriodLst.Move(0, 0, 1500, 3000);
  frm.Move(0, 0, 3000, 4000);
  frm.show();
  std::vector<std::vector<int>> seen;
  // Stores the whole selection as it stands at each Click. Comparing seen with a single entry then
  // proves both that one Click came and that the selection was complete by then.
  PeriodLst.Click = [&] { seen.push_back(selectedRows(PeriodLst)); };
  auto* list = static_cast<QListWidget*>(PeriodLst.hWnd());
  auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
  };
  // The steps build on one another and cannot be reordered: shift-click 3 extends from the row
  // that click 1 chose, and down starts from the row of click 4. The names count items from 1 and
  // the rows from 0, so "click 4" selects row 3.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<int> selected;
  } steps[] = {
      {"click 1", [&] { click(0, {}); }, {0}},
      {"shift-click 3", [&] { click(2, Qt::ShiftModifier); }, {0, 1, 2}},
      {"ctrl-click 5", [&] { click(4, Qt::ControlModifier); }, {0, 1, 2, 4}},
      {"ctrl-click 2", [&] { click(1, Qt::ControlModifier); }, {0, 2, 4}},
      {"click 4", [&] { click(3, {}); }, {3}},
      {"down", [&] { QTest::keyClick(list, Qt::Key_Down); }, {4}},
      {"shift-down", [&] { QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier); }, {4, 5}},
      {"home", [&] { QTest::keyClick(list, Qt::Key_Home); }, {0}},
  };
  for (const Step& step : steps) {
    seen.clear();
    step.act();
    EXPECT_EQ(selectedRows(PeriodLst), step.selected) << step.what;
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{step.selected})) << step.what << ": one Click, after it all";
  }

  // Code selects without a Click, so a handler that trims the selection is not run item by item.
  seen.clear();
  for (int i = 0; i < PeriodLst.ListCount(); ++i) PeriodLst.SetSelected(i, true);
  // In this list SetListIndex leaves the other rows selected and raises no Click, unlike in a
  // single-selection list. All six rows are selected at this point, so taking out row 0 leaves 1
  // to 5.
  PeriodLst.SetListIndex(5);
  PeriodLst.SetSelected(0, false);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(selectedRows(PeriodLst), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(Lists, ComboBoxesChooseNothingUntilAsked) {
  ComboBox PLst(&frm, "PLst", -1, ComboBox::vbComboDropdownList);
  int clicks = 0;
  PLst.Click = [&] { ++clicks; };
  PLst.AddItem("/HOME/DATA/");
  PLst.AddItem("/HOME/OLD/");
  EXPECT_EQ(PLst.ListIndex(), -1);
  EXPECT_EQ(PLst.Text(), "");
  // Setting the text of a dropdown list chooses the matching item, whatever its case, and counts
  // as a choice: row 1 is found and one Click follows.
  PLst.SetText("/home/old/");
  EXPECT_EQ(PLst.ListIndex(), 1);
  EXPECT_EQ(clicks, 1);

  ComboBox CodeCbo(&frm, "CodeCbo");
  int changes = 0;
  CodeCbo.Change = [&] { ++changes; };
  // This is the one Change counted at the end; neither the added item nor the choice adds another.
  CodeCbo.SetText("AB");
  CodeCbo.AddItem("ABC");
  EXPECT_EQ(CodeCbo.Text(), "AB") << "adding items keeps what was typed";
  CodeCbo.SetListIndex(0);
  EXPECT_EQ(CodeCbo.Text(), "ABC");
  EXPECT_EQ(changes, 1) << "choosing an item is a Click, not a Change";
}

}  // namespace
}  // namespace brisko::forms
