/*
 * Checks the import from file to finished transactions, and the list and parser on their own. The
 * fixture writes a chart, vendors and a QIF file into a temporary folder, runs QIFREAD and
 * compares the records QIFGET returns and the messages shown. Seeded random input then checks that
 * arbitrary bytes can be parsed, encoded and imported.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "formats/ledger/ledger_coa.h"
#include "library/qif/qif_parse.h"
#include "library/qif/qif_routines.h"
#include "library/vendors/tests/temp_data_folder.h"
#include "library/vendors/vendor_routines.h"
#include "platform/dialogs/recording_responder.h"
#include "runtime/record_file.h"

namespace brisko::qif {
namespace {

// Number and description are padded to their stored widths, as in a chart record. A nonzero
// `titleType` makes the account a title, which the matching passes over.
LedgerCoaRec account(const char* number, const char* description, std::int16_t type,
                     std::int16_t titleType = 0) {
  LedgerCoaRec a;
  a.Account = fixedText(number, 4);
  a.Description = fixedText(description, 27);
  a.AccountType = type;
  a.TitleType = titleType;
  return a;
}

// A chart whose first entry accounts of each kind are 400 (income) and 510 (expense); a title
// of type 3 before them does not count.
std::vector<LedgerCoaRec> standardChart() {
  return {account("100 ", "Cash", 1),          account("300 ", "INCOME", 3, 1),
          account("400 ", "Sales", 3),         account("410 ", "Other Income", 7),
          account("510 ", "Wages", 6),         account("520 ", "Office Supplies", 6),
          account("600 ", "Interest Expense", 8), account("610 ", "Rent", 6)};
}

// Drops the padding, so expected values can be written without trailing blanks.
std::string text(const std::string& stored) { return rtrimText(stored); }

class QifImport : public ::testing::Test {
 protected:
  // QIFREAD matches against the open vendor file, so that file has to be open before a test reads.
  void SetUp() override { ASSERT_EQ(APOPENVNDFILE(folder_.path()), -1); }
  void TearDown() override {
    // The transaction list belongs to the process and would otherwise outlive the test.
    QIFCLEANUP();
    APCLOSEFILES();
  }
  // Writes the accounts as consecutive encoded records. A test that does not call this runs
  // without a chart.
  void chart(const std::vector<LedgerCoaRec>& accounts) {
    std::vector<std::uint8_t> bytes;
    for (const LedgerCoaRec& a : accounts) {
      const auto rec = a.encode();
      bytes.insert(bytes.end(), rec.begin(), rec.end());
    }
    folder_.write("KVGL.COA", bytes);
  }
  void vendor(const char* code, const char* name, const char* defaultAccount = "") {
    VendorRec v;
    v.Code = code;
    v.NameLine1 = name;
    v.DefaultAccount = defaultAccount;
    APPUTNEWVND(v);
  }
  // The bytes are written unchanged, so each test decides its own line ends.
  void qif(const std::string& content) {
    folder_.write("KVAP.QIF", std::vector<std::uint8_t>(content.begin(), content.end()));
  }
  // The default "100 " is also the Cash account of the standard chart, so AccountSource, not the
  // number, tells a default from a match.
  std::int32_t read() { return QIFREAD(folder_.path(), "100 "); }
  static QifTrnRec get(std::int32_t i) {
    // Starts from an empty record, which is what comes back for a number outside the list.
    QifTrnRec rec;
    QIFGET(i, rec);
    return rec;
  }
  // What the library said since the last call.
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    // The responder keeps every message, so `said_` marks how many were handed out before.
    for (std::size_t i = said_; i < responder_.shown().size(); ++i) {
      out.push_back(responder_.shown()[i].text.toStdString());
    }
    said_ = responder_.shown().size();
    return out;
  }

  test_support::TempDataFolder folder_;
  dialogs::RecordingResponder responder_;
  std::size_t said_ = 0;
};

TEST_F(QifImport, SplitLinesCarryTheirTransaction) {
  chart(standardChart());
  // One plain transaction, one with two splits and one deposit make four list entries: 1 + 2 + 1.
  qif("!Type:Bank\r\n"
      "D01/05/2006\r\nT-25.00\r\nN1001\r\nPCity Water\r\nLOffice Supplies\r\n^\r\n"
      "D01/06/2006\r\nT-300.00\r\nN12345678\r\nPAcme Rentals\r\nMJanuary\r\n"
      "SWages\r\nEHelp\r\n$-200.00\r\nS520\r\nEPaper\r\n$-100.00\r\n^\r\n"
      "D01/07/2006\r\nT1,000.00\r\nPBig Customer\r\n^\r\n");
  ASSERT_EQ(read(), 4);
  const QifTrnRec first = get(2), second = get(3);
  for (const QifTrnRec& s : {first, second}) {
    EXPECT_EQ(text(s.DateText), "01/06/2006");
    EXPECT_EQ(text(s.Payee), "Acme Rentals");
    EXPECT_EQ(text(s.RefNumber), "45678");
    // Splits carry no total; their share is in LineAmount alone.
    EXPECT_EQ(s.TotalAmount, Currency());
  }
  EXPECT_EQ(text(first.Category), "Wages");
  EXPECT_EQ(text(first.Memo), "Help");
  // The file's -200.00 turns positive because the account was matched.
  EXPECT_EQ(first.LineAmount, Currency::fromCents(20000));
  EXPECT_EQ(text(first.Account), "510");
  EXPECT_EQ(text(second.Category), "520");
  EXPECT_EQ(text(second.Memo), "Paper");
  EXPECT_EQ(second.LineAmount, Currency::fromCents(10000));
  EXPECT_EQ(text(second.Account), "520");
  // The third transaction's reference counts list places.
  EXPECT_EQ(text(get(1).RefNumber), "1001");
  // Three entries are listed when the last "D" arrives, so its reference is number 4 although it
  // is the third transaction.
  EXPECT_EQ(text(get(4).RefNumber), "Q0004");
  EXPECT_TRUE(messages().empty());
}

TEST_F(QifImport, AccountsVendorsAndSigns) {
  chart(standardChart());
  vendor("WATER", "City Water Dept", "600 ");
  vendor("ACME", "Acme Rentals");
  // Each transaction reaches its account or vendor by a different test. In the sixth, U-5 is
  // booked instead of T-20, and vendor WATER also supplies account 600.
  qif("D1/1/6\nT-1,234.56\nLoffice supplies\n^\n"            // 1: description, other case
      "D1/2/6\nT$ -50.00\nPcity water dept\n^\n"             // 2: vendor name, its account
      "D1/3/6\nT-75\nPacme\nL410 Misc\n^\n"                  // 3: account number, vendor code
      "D1/4/6\nT500.00\nPStranger\n^\n"                      // 4: nothing matches, a deposit
      "D1/5/6\nT-20\nPStranger\nMrent\n^\n"                  // 5: the memo names the account
      "D1/6/6\nT-20\nU-5\nPStranger\nMWATER\n^\n");          // 6: the memo is a vendor code
  ASSERT_EQ(read(), 6);
  // A source of -1 means matched and 2 means default. The fourth row has account source -1 because
  // the chart's first income account counts as a match.
  struct Expect {
    const char* account;
    std::int32_t accountSource;
    const char* vendor;
    std::int32_t vendorSource;
    std::int64_t lineCents;
  } expected[] = {{"520", -1, "EXPENSES", 2, 123456}, {"600", -1, "WATER", -1, 5000},
                  {"410", -1, "ACME", -1, 7500},     {"400", -1, "DEPOSITS", 2, -50000},
                  {"610", -1, "EXPENSES", 2, 2000},  {"600", -1, "WATER", -1, 500}};
  for (std::int32_t i = 1; i <= 6; ++i) {
    const QifTrnRec t = get(i);
    const Expect& e = expected[i - 1];
    EXPECT_EQ(text(t.Account), e.account) << i;
    EXPECT_EQ(t.AccountSource, e.accountSource) << i;
    EXPECT_EQ(text(t.VendorCode), e.vendor) << i;
    EXPECT_EQ(t.VendorSource, e.vendorSource) << i;
    EXPECT_EQ(t.LineAmount, Currency::fromCents(e.lineCents)) << i;
  }
  // Only the line amount changes sign; the total stays as read.
  EXPECT_EQ(get(1).TotalAmount, Currency::fromCents(-123456));
}

TEST_F(QifImport, ChartWithoutIncomeOrExpenseTakesTheDefaultAndKeepsTheSign) {
  // Cash is neither income nor expense, and the type 3 account is a title, so the chart offers no
  // fallback.
  chart({account("100 ", "Cash", 1), account("700 ", "Sales", 3, 1)});
  qif("D1/1/6\nT-12.50\n^\nD1/2/6\nT40\n^\n");
  ASSERT_EQ(read(), 2);
  for (std::int32_t i : {1, 2}) {
    EXPECT_EQ(text(get(i).Account), "100");
    EXPECT_EQ(get(i).AccountSource, 2);
  }
  // On the default account -12.50 stays negative, unlike a matched payment.
  EXPECT_EQ(get(1).LineAmount, Currency::fromCents(-1250));
  EXPECT_EQ(get(2).LineAmount, Currency::fromCents(4000));
  EXPECT_EQ(text(get(2).VendorCode), "DEPOSITS");
}

TEST_F(QifImport, ReferencesRunByListPlace) {
  std::string many;
  // One more than 10000, to see the four digits wrap to "Q0000" and start again at "Q0001".
  for (int i = 0; i < 10001; ++i) many += "D1/1/6\nT-1\n^\n";
  qif(many);
  ASSERT_EQ(read(), 10001);
  EXPECT_EQ(text(get(1).RefNumber), "Q0001");
  EXPECT_EQ(text(get(9999).RefNumber), "Q9999");
  EXPECT_EQ(text(get(10000).RefNumber), "Q0000");
  EXPECT_EQ(text(get(10001).RefNumber), "Q0001");
}

TEST_F(QifImport, EverySplitLineIsImported) {
  std::string t = "D1/1/6\nT-60\n";
  // Sixty splits of -1 add up to the total of -60; every one must come in, with no fixed limit on
  // splits.
  for (int i = 0; i < 60; ++i) t += "SLine " + std::to_string(i) + "\n$-1\n";
  qif(t + "^\nD1/2/6\nT-2\n^\n");
  ASSERT_EQ(read(), 61);
  EXPECT_EQ(text(get(60).Category), "Line 59");
  EXPECT_EQ(text(get(61).RefNumber), "Q0061");
}

TEST_F(QifImport, WhatCannotBeImportedIsSaid) {
  // The case without a file must come first, since each later case leaves its KVAP.QIF in the
  // folder for the next.
  struct Case {
    const char* content;  // nullptr: no file
    std::int32_t count;
    std::vector<std::string> said;
  } cases[] = {
      {nullptr, 0, {"No file to import"}},
      {"", 0, {"Nothing to read"}},
      {"!Type:Bank\n^\n\n", 0, {"Nothing to read"}},
      {"D1/1/6\nT-10\nSA\n%50\nSB\n%50\n^\n", 2, {"Percentage splits are not supported."}},
      // A last transaction that lacks its "^" still comes in.
      {"D1/1/6\nT-10\n^\nD1/2/6\nT-20", 2, {}},
  };
  for (const Case& c : cases) {
    if (c.content) qif(c.content);
    EXPECT_EQ(read(), c.count) << (c.content ? c.content : "(none)");
    EXPECT_EQ(messages(), c.said) << (c.content ? c.content : "(none)");
  }
}

TEST_F(QifImport, FileHeldByAnotherOpen) {
  qif("D1/1/6\nT-10\n^\n");
  // `held` has to live until read() returns, so that the import's own open of the file fails.
  RecordFile held = RecordFile::open(folder_.file("KVAP.QIF"), 1, RecordFile::Mode::ReadOnly);
  ASSERT_TRUE(held.isOpen());
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"KVAP.QIF is already opened"});
}

TEST(QifTrnList, RoomGrowsByAHundredAndNothingMoves) {
  QifTrnList list;
  EXPECT_EQ(list.capacity(), 100u);
  list.add(QifTrnRec{});
  const QifTrnRec* first = &list.at(1);
  // Adds 99 to the one already there and fills the first block exactly; the next add opens a
  // second block.
  for (int i = 1; i < 100; ++i) list.add(QifTrnRec{});
  EXPECT_EQ(list.capacity(), 100u);
  list.add(QifTrnRec{});
  EXPECT_EQ(list.capacity(), 200u);
  EXPECT_EQ(list.size(), 101u);
  // The outer vector may reallocate when a block is added, but it moves the inner vectors and
  // their elements keep their addresses.
  EXPECT_EQ(&list.at(1), first);
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.capacity(), 100u);
}

TEST(QifParse, FieldsAreCutToTheirWidthsAndLineEndsAccepted) {
  // The date is cut without trimming, so its leading blank counts among the ten characters. Payee,
  // memo and category are trimmed first and cut afterwards.
  const QifParse p = parseQif(
      "D 1/15/2006 and more\r\nP   " + std::string(40, 'p') + "  \r\nM  memo that is too long\n"
      "L" + std::string(30, 'c') + "\rX\nN  987  \nT (1e400)\n^");
  ASSERT_EQ(p.transactions.size(), 1u);
  const QifTrnRec& t = p.transactions.at(1);
  EXPECT_EQ(t.DateText, " 1/15/2006");
  EXPECT_EQ(t.Payee, std::string(32, 'p'));
  EXPECT_EQ(t.Memo, "memo that is t");
  EXPECT_EQ(t.Category, std::string(27, 'c'));  // a CR inside a line is part of it
  EXPECT_EQ(t.RefNumber, "987");
  EXPECT_EQ(t.TotalAmount, Currency());  // "(" is no number
}

// KVAP.QIF comes from other programs: any bytes and line lengths read without a fault.
TEST(QifParse, AnyBytesAreRead) {
  // A fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(17);
  // Includes line ends and a blank, so empty lines and unknown tags turn up among the known ones.
  const std::string tags = "DTUNPMLSE$%^!X\r\n ";
  for (int round = 0; round < 300; ++round) {
    std::string input;
    const int lines = static_cast<int>(random() % 200);
    for (int l = 0; l < lines; ++l) {
      input += tags[random() % tags.size()];
      // About one line in ten may run to thousands of characters, far beyond any field's width.
      const int length = random() % 10 == 0 ? static_cast<int>(random() % 5000)
                                            : static_cast<int>(random() % 40);
      for (int c = 0; c < length; ++c) {
        // A third of the characters come from number-like text to exercise the amount reading.
        // Index 20 is the literal's closing zero byte, so that occurs as well.
        input += random() % 3 == 0 ? "-1234567890.,$eEdD+ "[random() % 21]
                                   : static_cast<char>(random() % 256);
      }
      input += random() % 4 == 0 ? "\r\n" : "\n";
    }
    const QifParse p = parseQif(input);
    for (std::size_t i = 1; i <= p.transactions.size(); ++i) {
      const QifTrnRec& t = p.transactions.at(i);
      // The buffer is exactly one record long, so encoding has to stay within kLength whatever the
      // texts hold.
      std::uint8_t rec[QifTrnRec::kLength];
      t.encode(Bytes(rec));
      EXPECT_LE(t.RefNumber.size(), 5u);
      EXPECT_LE(t.DateText.size(), 10u);
    }
  }
  const QifParse huge = parseQif("D" + std::string(3'000'000, 'x') + "\nT" +
                                 std::string(100'000, '9') + "\n^");
  ASSERT_EQ(huge.transactions.size(), 1u);
  // An amount too large for 64 bits is held at the highest value.
  EXPECT_EQ(huge.transactions.at(1).TotalAmount.raw(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(QifImport, AnyFileIsImportedOrRefused) {
  chart(standardChart());
  std::mt19937 random(4);
  for (int round = 0; round < 40; ++round) {
    std::string input;
    for (int i = 0; i < 2000; ++i) input += static_cast<char>(random() % 256);
    // The leading line feed ends the random bytes, so "D" is read as a tag and each round has at
    // least one transaction. Its amounts lie at or beyond the 64-bit limits.
    input += "\nD\nT-9223372036854775808\nU-99999999999999999999\n^\n";
    qif(input);
    const std::int32_t count = read();
    for (std::int32_t i = 1; i <= count; ++i) {
      const QifTrnRec t = get(i);
      // Whatever the input, settling leaves neither account nor vendor blank.
      EXPECT_FALSE(text(t.Account).empty());
      EXPECT_FALSE(text(t.VendorCode).empty());
    }
  }
}

}  // namespace
}  // namespace brisko::qif
