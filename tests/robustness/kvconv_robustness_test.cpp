// KVCONV through the damaged-input harness: its inputs are the older DOS books, which it only
// reads. The walk leads it to the damaged folder, converts all four products into the run's
// own folder and quits.
#include <gtest/gtest.h>

#include "convert/tests/old_books.h"
#include "tests/robustness/harness.h"

namespace brisko::robustness {
namespace {

using namespace convert::testing;

// Two bytes from `offset`: over a 6-byte real its exponent and lowest mantissa byte, else two
// byte fields at once.
CountField bytesAt(const char* name, std::size_t offset) { return {name, offset, 2, 0x7FFF}; }

// The sample books with a paycheck of an earlier period and both settings files. The title line
// keeps its level, so that the valid books ask no question: a run that refuses one is run again
// going on, and only damage should cost that.
void writeOldBooks(const std::string& data) {
  writeSampleBooks(data);
  testing::writeFile(data + "RA-ZO.COA",
                     oldChart(4, "Lakeside Books",
                              {{.account = "1000", .description = "Cash", .balance = 1150},
                               {.account = "3000", .type = '2', .description = "Equity", .balance = -1000},
                               {.account = "3900", .type = '3', .description = " INCOME", .balance = 0.001},
                               {.account = "4000", .type = '3', .description = "Sales", .balance = -300},
                               {.account = "5000", .type = '6', .description = "Rent", .balance = 150}}));
  testing::writeFile(data + "PR1.PRC", oldPaychecks({paycheckOf("Ann Baker", "990")}));
  testing::writeFile(data + "RU-ZE.CFG", OldRecordBytes(102).byte(10, 1).byte(74, 1).byte(75, 'E').byte(101, 1).bytes());
  testing::writeFile(data + "RA-ZO.CFG", OldRecordBytes(600).text(97, "Income Statement", 60).text(591, "1000", 4).bytes());
  writeSamplePayablesAndReceivables(data);
}

ProgramProfile kvconvProfile() {
  ProgramProfile p;
  p.program = "KVCONV";
  const std::vector<CountField> paycheck = {bytesAt("DayMonth", 5), bytesAt("YearMark", 7), bytesAt("Gross", 72),
                                            bytesAt("Net", 114)};
  const std::vector<CountField> entry = {bytesAt("MarkMonth", 29), bytesAt("DayYear", 31), bytesAt("Amount", 38)};
  p.files = {
      {"RU-ZE.EMP", 351, 5002,
       {bytesAt("RateOrAllowance", 99), bytesAt("Exempt", 106), bytesAt("YtdGross", 150), bytesAt("RateMarker", 168),
        bytesAt("Allowance", 319)}},
      {"RU-ZE.PRC", 120, 32760, paycheck},
      {"PR1.PRC", 120, 32760, {bytesAt("YearMark", 7)}},
      {"RU-ZE.CFG", 102, 1, {bytesAt("CheckType", 10), bytesAt("Income", 74), bytesAt("Hours", 100)}},
      {"RA-ZO.COA", 54, 2000, {bytesAt("Version", 0), bytesAt("TypeLevel", 6), bytesAt("Percent", 8), bytesAt("Balance", 48)}},
      {"RA-ZO.TRN", 44, 32760, entry},
      {"GL1.TRN", 44, 32760, {bytesAt("Amount", 38)}},
      {"RA-ZO.CFG", 600, 1, {bytesAt("Options", 587), bytesAt("Bank", 595)}},
      {"RA-ZI.VND", 165, 5000,
       {bytesAt("FederalId", 141), bytesAt("FormKind", 143), bytesAt("Amount", 151), bytesAt("Version", 157)}},
      {"RA-ZI.INV", 59, 32760, {bytesAt("InvoiceDate", 12), bytesAt("CheckYear", 19), bytesAt("Amount", 41)}},
      {"VO-DO.DES", 40, 5000, {bytesAt("Price", 33), bytesAt("TaxCode", 38)}},
      // The customer chain, read whole: the records' and fields' length bytes and an amount.
      {"VO-DO.CUS", 130, 1, {bytesAt("ChainLength", 0), bytesAt("FieldLength", 7), bytesAt("Balance", 60)}},
      {"VO-DO.INV", 46, 32760, {bytesAt("KindMonth", 11), bytesAt("DayYear", 14), bytesAt("Amount", 33)}},
      {"VO-DO.CFG", 320, 1, {bytesAt("Periods", 12)}},
  };
  p.writeValidFolder = writeOldBooks;
  // Into the run's own folder, KVCONV's current folder; the other questions, the auto-bill
  // code among them, take the harness's standing answers.
  p.walk = "click CPath(0) on ConvFrm\nchoose \"{data}\"\n"
           "click List1 item \"Convert RU-ZE Files\" on ConvFrm\n"
           "click List1 item \"Convert RA-ZO Files\" on ConvFrm\n"
           "click List1 item \"Convert RA-ZI Files\" on ConvFrm\n"
           "click List1 item \"Convert VO-DO Files\" on ConvFrm\n"
           "click CmdS on ConvFrm\ninput 2006\ninput 2006";
  p.exit = "click CmdQ on ConvFrm";
  p.readsOnly = true;
  return p;
}

TEST(Robustness, KvconvNeverCrashesHangsOrChangesTheOlderBooks) {
  const HarnessReport report = runHarness(kvconvProfile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
