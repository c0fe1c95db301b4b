// The quick check's sort codes and the check-number counter every payment moves on.
#include <gtest/gtest.h>

#include "payables/check_numbers.h"
#include "payables/quick_check.h"
#include "platform/testing/temp_folder.h"

namespace brisko::payables {
namespace {

TEST(QuickCheckCodes, ThePayeesLastWordComesFirst) {
  struct Case {
    const char* line1;
    const char* line2;
    const char* code;
  };
  const Case cases[] = {
      {"John Smith", "", "SMITHJOHN"},
      {"Mary Ann Jones", "", "JONESMARY "},  // the tenth character is the blank after Mary
      {"Acme", "", "ACME"},
      {"  ", "Bolt Fasteners", "FASTENERSB"},  // line 2 when line 1 is blank
      {"Al Consolidated", "", "CONSOLIDAT"},  // a long last word stands alone
      {"John Smith   ", "", "SMITHJOHN"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DeriveVendorCode(c.line1, c.line2), c.code) << c.line1 << "|" << c.line2;
}

TEST(QuickCheckCodes, ATemporaryPayeeGetsATildeInFront) {
  EXPECT_EQ(temporaryVendorCode("SMITHJOHN"), "~SMITHJOHN");
  EXPECT_EQ(temporaryVendorCode("SMITH"), "~SMITH");
  EXPECT_EQ(temporaryVendorCode("CONSOLIDAT"), "~CONSOLIDA");
}

TEST(QuickCheckCodes, TheRecordIsACheckOfItsOwnDate) {
  const PayablesInvRec r = quickCheckRecord({"SMITHJOHN", "00123", "Refund", "520", Currency::fromCents(2500), 38800});
  EXPECT_EQ(r.VendorCode, "SMITHJOHN ");
  EXPECT_EQ(r.CheckNumber, "00123");
  EXPECT_EQ(r.InvoiceDate, 38800);
  EXPECT_EQ(r.DueDate, 38800);
  EXPECT_EQ(r.CheckDate, 38800);
  EXPECT_EQ(r.InvoiceNumber, "Refund        ");
  EXPECT_EQ(r.Account, "520 ");
  EXPECT_EQ(r.Amount, Currency::fromCents(2500));
  EXPECT_EQ(r.Marked, 0);
  EXPECT_TRUE(r.isPaid());
}

TEST(CheckNumbers, TheCounterFollowsTheNumberUsed) {
  testing::TempFolder dir;  // no MICR settings
  struct Case {
    const char* next;  // NextCheckNumber before
    const char* used;
    const char* after;
    bool wrapped;
  };
  const Case cases[] = {
      {"01041", "01041", "01042", false},
      {"00123", "00777", "00778", false},  // the number used counts, not the one offered
      {"01041", "A1   ", "01041", false},  // no number: the counter stays
      {"01041", "     ", "01041", false},
      {"99999", "99999", "00001", true},   // five digits are all the field holds
      {"1001 ", "1001", "1002 ", false},
      {"00099", "00099", "00100", false},
  };
  for (const Case& c : cases) {
    PayablesCfgRec cfg = PayablesCfgRec::newFile();
    cfg.NextCheckNumber = c.next;
    const CheckNumberAdvance a = advanceCheckNumber(cfg, dir.path(), c.used);
    EXPECT_EQ(cfg.NextCheckNumber, c.after) << c.used;
    EXPECT_EQ(a.wrapped, c.wrapped) << c.used;
  }
}

TEST(CheckNumbers, AnEmptyCounterOffersTheFirstCheck) {
  testing::TempFolder dir;
  PayablesCfgRec cfg = PayablesCfgRec::newFile();
  for (const char* next : {"     ", "00000"}) {
    cfg.NextCheckNumber = next;
    EXPECT_EQ(proposedCheckNumber(cfg, dir.path()), "00001");
  }
  cfg.NextCheckNumber = "01041";
  EXPECT_EQ(proposedCheckNumber(cfg, dir.path()), "01041");
}

}  // namespace
}  // namespace brisko::payables
