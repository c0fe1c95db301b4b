#include "library/sorts/record_sorts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/sorts/department_sort.h"

namespace brisko {
namespace {

// Transactions tagged by their Reference ("t1", "t2", ...) so orders read as tag lists.
LedgerTrnRec trn(std::string tag, std::string description, DayNumber date, std::string account,
                 std::int64_t raw) {
  LedgerTrnRec t;
  t.Reference = std::move(tag);
  t.Description = std::move(description);
  t.TrnDate = date;
  t.Account = std::move(account);
  t.Amount = Currency::fromRaw(raw);
  return t;
}

template <typename T, typename TagOf>
std::vector<std::string> tags(const std::vector<T>& v, TagOf tagOf) {
  std::vector<std::string> out;
  for (const T& e : v) out.push_back(rtrimText(tagOf(e)));
  return out;
}

std::vector<std::string> trnTags(const std::vector<LedgerTrnRec>& v) {
  return tags(v, [](const LedgerTrnRec& t) { return t.Reference; });
}

TEST(RecordSorts, LedgerByAccountIsStableAndKeepsTheSpareLast) {
  std::vector<LedgerTrnRec> v = {trn("1", "", 0, "510", 0), trn("2", "", 0, "400", 0),
                                 trn("3", "", 0, "510", 0), trn("4", "", 0, "400", 0),
                                 trn("spare", "", 0, "000", 0)};
  GLSORTTRN(v, "3");
  EXPECT_EQ(trnTags(v), (std::vector<std::string>{"2", "4", "1", "3", "spare"}));
}

TEST(RecordSorts, LedgerKeys) {
  const std::int64_t tenMillion = 100000000000;  // in ten-thousandths
  struct Case {
    std::string key;
    std::vector<LedgerTrnRec> input;
    std::vector<std::string> expected;
  } cases[] = {
      // letters a to z fold, so descriptions differing in case stay together in entry order
      {"0",
       {trn("1", "apple", 0, "", 0), trn("2", "Banana", 0, "", 0), trn("3", "APPLE", 0, "", 0),
        trn("s", "", 0, "", 0)},
       {"1", "3", "2", "s"}},
      // only a to z fold: an accented letter keeps its code page place after Z
      {"0",
       {trn("1", "\xE9t\xE9", 0, "", 0), trn("2", "zoo", 0, "", 0), trn("3", "Eve", 0, "", 0),
        trn("s", "", 0, "", 0)},
       {"3", "2", "1", "s"}},
      {"2",
       {trn("1", "", 38500, "", 0), trn("2", "", 2, "", 0), trn("3", "", 38500, "", 0),
        trn("s", "", 0, "", 0)},
       {"2", "1", "3", "s"}},
      {"4",
       {trn("1", "", 0, "", 125000), trn("2", "", 0, "", 0), trn("3", "", 0, "", -50000),
        trn("4", "", 0, "", 0), trn("s", "", 0, "", 0)},
       {"3", "2", "4", "1", "s"}},
      // amounts above ten million one ten-thousandth apart still order exactly
      {"4",
       {trn("1", "", 0, "", tenMillion + 2), trn("2", "", 0, "", tenMillion + 1),
        trn("3", "", 0, "", tenMillion + 2), trn("4", "", 0, "", tenMillion),
        trn("s", "", 0, "", 0)},
       {"4", "2", "1", "3", "s"}},
      // a key no table lists leaves the order alone
      {"7",
       {trn("2", "b", 0, "", 0), trn("1", "a", 0, "", 0), trn("s", "", 0, "", 0)},
       {"2", "1", "s"}},
  };
  for (auto& c : cases) {
    GLSORTTRN(c.input, c.key);
    EXPECT_EQ(trnTags(c.input), c.expected) << "key " << c.key;
  }
}

// An element far down the array must not lose to a larger amount near its top, as it would
// if the position took part in the comparison.
TEST(RecordSorts, AmountOrderDoesNotDependOnPosition) {
  const std::int64_t big = 123456789012345;  // 12,345,678,901.2345
  std::vector<LedgerTrnRec> v(20002, trn("other", "", 0, "", big + 5));
  v[0] = trn("first", "", 0, "", big + 1);
  v[20000] = trn("least", "", 0, "", big);
  v[20001] = trn("spare", "", 0, "", 0);
  GLSORTTRN(v, "4");
  EXPECT_EQ(rtrimText(v[0].Reference), "least");
  EXPECT_EQ(rtrimText(v[1].Reference), "first");
  EXPECT_EQ(rtrimText(v[20001].Reference), "spare");
}

TEST(RecordSorts, LedgerTooShortForDataIsLeftAlone) {
  std::vector<LedgerTrnRec> none;
  GLSORTTRN(none, "0");
  std::vector<LedgerTrnRec> spareOnly = {trn("s", "", 0, "", 0)};
  GLSORTTRN(spareOnly, "0");
  EXPECT_EQ(trnTags(spareOnly), std::vector<std::string>{"s"});
}

PayablesInvRec inv(std::string tag, DayNumber checkDate, std::string checkNumber,
                   std::int64_t raw) {
  PayablesInvRec r;
  r.InvoiceNumber = std::move(tag);
  r.CheckDate = checkDate;
  r.CheckNumber = std::move(checkNumber);
  r.Amount = Currency::fromRaw(raw);
  return r;
}

TEST(RecordSorts, PayablesKeys) {
  struct Case {
    std::string key;
    std::vector<std::string> expected;
  } cases[] = {
      {"4", {"open-a", "open-b", "paid-b", "paid-a", "spare"}},  // unpaid (0) first
      {"2", {"open-a", "open-b", "paid-b", "paid-a", "spare"}},  // blank check numbers first
      {"7", {"paid-a", "open-b", "paid-b", "open-a", "spare"}},
  };
  for (const auto& c : cases) {
    std::vector<PayablesInvRec> v = {inv("paid-a", 38600, "1002", -100), inv("open-a", 0, "", 900),
                                     inv("paid-b", 38500, "1001", 500), inv("open-b", 0, "", 0),
                                     inv("spare", 1, "0", -99999)};
    APSORTINV(v, c.key);
    EXPECT_EQ(tags(v, [](const PayablesInvRec& r) { return r.InvoiceNumber; }), c.expected)
        << "key " << c.key;
  }
}

ReceivablesInvRec charge(std::string tag, std::string salesCode) {
  ReceivablesInvRec r;
  r.Reference = std::move(tag);
  r.SalesCode = std::move(salesCode);
  return r;
}

TEST(RecordSorts, ReceivablesByLedgerAccountFromStart) {
  const std::vector<SalesCodeAccount> table = {{"PRT", "410"}, {"SVC", "400"}, {"prt", "999"}};
  std::vector<ReceivablesInvRec> v = {charge("1", "SVC"), charge("2", "PRT"),    charge("3", "OLD"),
                                      charge("4", "prt"), charge("5", "XXX"),    charge("6", "SVC"),
                                      charge("7", "PRT"), charge("spare", "AAA")};
  ARSORTINV(v, "9", table, 3);
  // elements 1 and 2 stay; from 3 on: account 400, then 410 (first pair matches "prt" too),
  // then the codes no longer in the table, in their previous order
  EXPECT_EQ(tags(v, [](const ReceivablesInvRec& r) { return r.Reference; }),
            (std::vector<std::string>{"1", "2", "6", "4", "7", "3", "5", "spare"}));
}

TEST(RecordSorts, ReceivablesStartZeroMeansFirstElement) {
  std::vector<ReceivablesInvRec> v = {charge("1", "B"), charge("2", "a"), charge("spare", "")};
  ARSORTINV(v, "3", {}, 0);
  EXPECT_EQ(tags(v, [](const ReceivablesInvRec& r) { return r.Reference; }),
            (std::vector<std::string>{"2", "1", "spare"}));
}

TEST(DepartmentSort, PositionsFollowTheDepartments) {
  std::vector<std::string> departments = {"SALES", "ADMIN", "PLANT"};
  std::vector<std::int32_t> positions = {1, 2, 3};
  PRSORTDEPT(departments, positions);
  EXPECT_EQ(departments, (std::vector<std::string>{"ADMIN", "PLANT", "SALES"}));
  EXPECT_EQ(positions, (std::vector<std::int32_t>{2, 3, 1}));
}

TEST(DepartmentSort, ComparesBytesExactly) {
  // no folding: lower case sorts after every upper-case code
  std::vector<std::string> departments = {"admin", "PLANT", "ADMIN"};
  std::vector<std::int32_t> tooShort = {1};
  PRSORTDEPT(departments, tooShort);
  EXPECT_EQ(departments, (std::vector<std::string>{"ADMIN", "PLANT", "admin"}));
  EXPECT_EQ(tooShort, std::vector<std::int32_t>{1});
}

}  // namespace
}  // namespace brisko
