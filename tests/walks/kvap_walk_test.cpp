// KVAP walked with the keyboard and the mouse: account numbers typed in full into every account
// box (each sharing its first digits with a lower account on file), invoices entered, marked
// with "*" after Esc and with the right button, amounts typed with a decimal point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/tests/payables_test_files.h"
#include "tests/walks/walk.h"

namespace brisko::walks {
namespace {

namespace payables_files = payables::test;

std::vector<VendorRec> readVendors(const std::string& path) {
  const std::string raw = testing::readFile(path);
  std::vector<VendorRec> out;
  for (std::size_t off = 0; off + VendorRec::kLength <= raw.size(); off += VendorRec::kLength) {
    out.push_back(
        VendorRec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()) + off, VendorRec::kLength)));
  }
  return out;
}

std::string trimmedText(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class KvapWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!walk_.unavailable().empty()) GTEST_SKIP() << walk_.unavailable();
    const std::string& data = walk_.data();
    // Every account after the first of its hundred shares its first digits with the one before.
    testing::writeFile(data + "KVGL.COA",
                       payables_files::bytesOf(std::vector{payables_files::account("1010", "Cash in Bank", 500000),
                                                 payables_files::account("2010", "Accounts Payable"),
                                                 payables_files::account("5010", "Supplies"), payables_files::account("5030", "Freight"),
                                                 payables_files::account("6010", "Rent"), payables_files::account("6030", "Utilities")}));
    VendorRec acme = payables_files::vendor("ACME", "Acme Supply");
    acme.DefaultAccount = "5010";
    VendorRec bolt = payables_files::vendor("BOLT", "Bolt Hardware");
    bolt.DefaultAccount = "6010";
    testing::writeFile(data + "KVAP.VND", payables_files::bytesOf(std::vector{acme, bolt}));
    PayablesCfgRec cfg = payables_files::cfgWith(1, {0});
    cfg.NextCheckNumber = "1001";
    cfg.CashAccount = "1010";
    cfg.PayablesAccount = "2010";
    cfg.PayrollAccount = "6010";
    payables_files::writeCfg(data, cfg);
    ASSERT_TRUE(walk_.start()) << walk_.lastProblem() << "\n" << walk_.dialogLog();
  }

  // Opens a screen from the main window's menu and waits for it.
  void open(const std::string& menu, const std::string& screen) {
    ASSERT_TRUE(walk_.menu(menu)) << walk_.lastProblem();
    ASSERT_TRUE(walk_.waitUntil([&] { return walk_.showing(screen); })) << menu << ": " << walk_.lastProblem();
    EXPECT_EQ(walk_.covered(screen), std::vector<std::string>{});
  }

  // Clicks into an account box and types the number key by key; the box must show it whole.
  void typeAccount(const std::string& screen, const std::string& box, const std::string& number) {
    ASSERT_TRUE(walk_.click(screen, box)) << walk_.lastProblem();
    // The window manager gives the window the keyboard as the click lands; the focus follows.
    ASSERT_TRUE(walk_.waitUntil([&] { return walk_.focusOn(screen, box); })) << walk_.focus();
    ASSERT_TRUE(walk_.type(number)) << walk_.lastProblem();
    EXPECT_EQ(walk_.control(screen, box)->text, number) << box << " on " << screen;
  }

  std::string label(const std::string& screen, const std::string& name) {
    const auto c = walk_.control(screen, name);
    return c ? c->text : "(not on view)";
  }

  // The grid label on `screen` that shows `text`, e.g. an invoice number's.
  std::optional<Shown> rowShowing(const std::string& screen, const std::string& text) {
    for (int i = 0; i < 150; ++i) {
      const auto c = walk_.control(screen, "Row(" + std::to_string(i) + ")");
      if (c && trimmedText(c->text) == text) return c;
    }
    return std::nullopt;
  }

  Walk walk_{"KVAP"};
};

TEST_F(KvapWalk, VendorAccountBoxesKeepTheWholeNumberTyped) {
  open("Vendors", "VndFrm");
  // The screen opens on the last vendor, BOLT (6010 on file). Each number typed begins like a
  // lower account of the chart that the list would offer first.
  const auto stored = [&] { return trimmedText(readVendors(walk_.data() + "KVAP.VND").at(1).DefaultAccount); };
  for (const char* number : {"6030", "5030"}) {
    typeAccount("VndFrm", "DefAcctTxt", number);
    ASSERT_TRUE(walk_.click("VndFrm", "CmdSave")) << walk_.lastProblem();
    ASSERT_TRUE(walk_.waitUntil([&] { return stored() == number; })) << "stored " << stored() << "\n" << walk_.dialogLog();
  }
  EXPECT_TRUE(walk_.screenshot("vendors"));
}

TEST_F(KvapWalk, ConfiguresPayrollAccountKeepsTheNumberTypedEveryTime) {
  for (int attempt = 1; attempt <= 10; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    if (!walk_.showing("CfgFrm")) open("Configure", "CfgFrm");
    // Another number first, so that every attempt changes the stored one.
    const std::string number = attempt % 2 ? "6030" : "5030";
    typeAccount("CfgFrm", "Acct(9)", number);
    ASSERT_TRUE(walk_.click("CfgFrm", "CmdSave")) << walk_.lastProblem();
    ASSERT_TRUE(walk_.waitUntil([&] { return payables_files::readCfg(walk_.data()).PayrollAccount == number; }))
        << "stored " << payables_files::readCfg(walk_.data()).PayrollAccount << "\n" << walk_.dialogLog();
  }
}

TEST_F(KvapWalk, InvoicesTypedThenMarkedByKeyAfterEscAndByTheRightButton) {
  open("Invoices", "InvFrm");
  // An empty register starts a new invoice with the vendor box focused.
  ASSERT_TRUE(walk_.waitUntil([&] { return walk_.focusOn("InvFrm", "Text(1)"); })) << walk_.focus();
  ASSERT_TRUE(walk_.type("ACME\r\r\rA-1033\r")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.focusOn("InvFrm", "Text(5)")) << walk_.focus();
  ASSERT_TRUE(walk_.type("5030")) << walk_.lastProblem();
  EXPECT_EQ(label("InvFrm", "Text(5)"), "5030");
  ASSERT_TRUE(walk_.type("\r100.50\r")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.type("BOLT\r\r\rB-7\r6030\r75.25\r")) << walk_.lastProblem();

  std::vector<PayablesInvRec> inv = payables_files::readInv(walk_.data() + "KVAP.INV");
  ASSERT_EQ(inv.size(), 2u);
  EXPECT_EQ(inv[0].InvoiceNumber.substr(0, 6), "A-1033");
  EXPECT_EQ(inv[0].Account, "5030");
  EXPECT_EQ(inv[0].Amount, Currency::fromCents(10050));
  EXPECT_EQ(inv[1].Account, "6030");
  EXPECT_EQ(inv[1].Amount, Currency::fromCents(7525));

  // Esc leaves the new row for the scroll bar: the register's keys work at once.
  ASSERT_TRUE(walk_.key("Escape")) << walk_.lastProblem();
  EXPECT_TRUE(walk_.focusOn("InvFrm", "VScroll1")) << walk_.focus();
  ASSERT_TRUE(walk_.key("Home") && walk_.key("Down") && walk_.type("*")) << walk_.lastProblem();
  EXPECT_EQ(label("InvFrm", "MkdLbl"), "75.25");
  inv = payables_files::readInv(walk_.data() + "KVAP.INV");
  EXPECT_EQ(inv[0].Marked, 0);
  EXPECT_EQ(inv[1].Marked, -1);

  // The right button on any label of a row marks its invoice, and again unmarks it. Each click
  // is on another column, as two on one spot would be a double click.
  const std::optional<Shown> numberLabel = rowShowing("InvFrm", "A-1033");
  ASSERT_TRUE(numberLabel) << "A-1033 not on view";
  const int row = std::stoi(numberLabel->path.substr(numberLabel->path.rfind("Row(") + 4)) / 10;
  const struct {
    int column;
    int marked;
    const char* total;
  } rightClicks[] = {{4, -1, "175.75"}, {6, 0, "75.25"}, {7, -1, "175.75"}, {1, 0, "75.25"}};
  for (const auto& c : rightClicks) {
    const std::string name = "Row(" + std::to_string(row * 10 + c.column) + ")";
    const std::optional<Shown> cell = walk_.control("InvFrm", name);
    ASSERT_TRUE(cell) << name;
    ASSERT_TRUE(walk_.clickAt("InvFrm", name, std::min(cell->width / 2, 4), cell->height / 2, 3)) << walk_.lastProblem();
    EXPECT_EQ(label("InvFrm", "MkdLbl"), c.total) << "column " << c.column;
    EXPECT_EQ(payables_files::readInv(walk_.data() + "KVAP.INV")[0].Marked, c.marked) << "column " << c.column;
  }

  // Esc from a field being changed gives the scroll bar the keys too.
  ASSERT_TRUE(walk_.click("InvFrm", "Row(" + std::to_string(row * 10 + 4) + ")")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.waitUntil([&] { return walk_.focusOn("InvFrm", "Text(4)"); })) << walk_.focus();
  ASSERT_TRUE(walk_.key("Escape")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.waitUntil([&] { return walk_.focusOn("InvFrm", "VScroll1"); })) << walk_.focus();
  ASSERT_TRUE(walk_.key("Home") && walk_.type("*")) << walk_.lastProblem();
  EXPECT_EQ(label("InvFrm", "MkdLbl"), "175.75");
  EXPECT_EQ(payables_files::readInv(walk_.data() + "KVAP.INV")[0].Marked, -1);

  // While a new invoice is being typed, the right button on a record's label leaves it and marks.
  ASSERT_TRUE(walk_.key("Insert")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.waitUntil([&] { return walk_.focusOn("InvFrm", "Text(1)"); })) << walk_.focus();
  const std::optional<Shown> again = rowShowing("InvFrm", "A-1033");
  ASSERT_TRUE(again) << "A-1033 not on view";
  ASSERT_TRUE(walk_.clickAt("InvFrm", again->path.substr(again->path.rfind('/') + 1), 4, again->height / 2, 3))
      << walk_.lastProblem();
  EXPECT_EQ(label("InvFrm", "MkdLbl"), "75.25");
  EXPECT_EQ(payables_files::readInv(walk_.data() + "KVAP.INV")[0].Marked, 0);
  EXPECT_TRUE(walk_.screenshot("invoices"));
}

}  // namespace
}  // namespace brisko::walks
