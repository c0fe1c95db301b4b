// Every printed form's amounts where its layout puts them: the 941 with Schedule B, the
// 940-EZ and its payment voucher, the W-2 and W-3, California's DE 6 and DE 7, the 1099-MISC
// and the checks of payroll and payables, each printed by its program as a clerk prints it,
// into a print record. Each figure of the table is sought on its page at its line, with its
// left edge, its right edge or its decimal point at its x, as its alignment says.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payables/tests/payables_test_files.h"
#include "payroll/entry/payroll_upgrade.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "platform/print/recording_surface.h"
#include "platform/print/testing/recorded_texts.h"
#include "platform/testing/program_run.h"
#include "runtime/day_date.h"

namespace brisko {
namespace {

namespace fs = std::filesystem;
using print::RecordingSurface;
using print::testing::RecordedText;
using testing::ProgramRun;

// A figure as its form's layout places it. The page is the first one printed that holds the
// text `page`; top and left are twips from the paper's top and left edges.
struct Figure {
  std::string what;
  std::string page;
  double top, left;
  char align;  // 'L' left edge at left, 'R' right edge, 'D' decimal point
};

// The recording surface: 600 units an inch, 100 units of unprintable margin on each side.
int units(double twips) { return static_cast<int>(std::lround(twips / 2.4)) - 100; }

// Where a recorded text stands across as its alignment reads it. The print engine puts a
// decimal-aligned text so that it ends two character widths right of its x, and a closing
// bracket one more.
int anchorOf(const RecordedText& t) {
  const int width = RecordingSurface::textWidthFor(t.face, t.height, t.text);
  if (t.align == "right") return t.x + width;
  if (t.align != "decimal") return t.x;
  int anchor = t.x + width - 2 * RecordingSurface::textWidthFor(t.face, t.height, "0");
  if (!t.text.empty() && t.text.back() == ')') anchor -= RecordingSurface::textWidthFor(t.face, t.height, ")");
  return anchor;
}

const char* alignName(char align) { return align == 'R' ? "right" : align == 'D' ? "decimal" : "left"; }

// The pages of print records, each as its texts.
class PrintedPages {
 public:
  // Each document of the record starts its pages at 1 again.
  void add(const std::string& record) {
    std::vector<std::vector<std::string>> documents;
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("doc ", 0) == 0 || documents.empty()) documents.emplace_back();
      documents.back().push_back(line);
    }
    for (const std::vector<std::string>& document : documents) {
      const std::size_t first = pages_.size();
      for (RecordedText& t : print::testing::recordedTexts(document)) {
        if (t.page < 1) continue;
        const std::size_t at = first + static_cast<std::size_t>(t.page) - 1;
        if (at >= pages_.size()) pages_.resize(at + 1);
        pages_[at].push_back(std::move(t));
      }
    }
  }

  // The first page that holds the text `marker`.
  const std::vector<RecordedText>* page(const std::string& marker) const {
    for (const auto& p : pages_) {
      for (const RecordedText& t : p) {
        if (t.text == marker) return &p;
      }
    }
    return nullptr;
  }

 private:
  std::vector<std::vector<RecordedText>> pages_;
};

// The figure's amount at its place, or what stands on its line instead.
::testing::AssertionResult placed(const PrintedPages& printed, const Figure& f) {
  const std::vector<RecordedText>* page = printed.page(f.page);
  if (!page) return ::testing::AssertionFailure() << "no page holds \"" << f.page << "\"";
  const int y = units(f.top), x = units(f.left);
  std::string seen;
  for (const RecordedText& t : *page) {
    if (std::abs(t.y - y) > 2 || t.text.find_first_of("0123456789") == std::string::npos) continue;
    if (t.align == alignName(f.align) && std::abs(anchorOf(t) - x) <= 2) return ::testing::AssertionSuccess();
    seen += " \"" + t.text + "\" " + t.align + " at " + std::to_string(anchorOf(t)) + ";";
  }
  return ::testing::AssertionFailure() << "no amount " << alignName(f.align) << " at " << x << " on y " << y
                                       << "; on that line:" << seen;
}

// ---- payroll: ACME TOOL CO's 2005, four Californians paid on the 14th or 15th of each of the
// first four months; Carl reaches the unemployment wage base, Dana stays below it.

constexpr std::int32_t kAnn = 111223333, kBen = 222334444, kCarl = 333445555, kDana = 444556666;

void writePayroll(const ProgramRun& kvpr) {
  PayrollCfgRec cfg;
  payroll::setNewConfigDefaults(cfg);
  cfg.DataVersion = 2005;
  cfg.EmployerName = "ACME TOOL CO";
  cfg.EmployerAddress = "100 MAIN ST";
  cfg.EmployerCityStateZip = "SACRAMENTO, CA 95814";
  cfg.FederalId = "12-3456789";
  cfg.StateId = "12345678";
  cfg.DedSlotType = {};
  cfg.DedSlotType[0] = 2;  // State WH
  cfg.DedSlotHeading[0] = "State WH";
  cfg.EmployerTaxName = {"FUI", "SUI", "", ""};
  cfg.EmployerTaxLimit = {7000, 7000, 0, 0};
  cfg.EmployerTaxRate = {0.8f, 3.4f, 0, 0};
  cfg.ReportFontName = "Arial";
  cfg.ReportFontSize = 10;
  cfg.FormsFontName = "Arial";
  cfg.FormsFontSize = 10;
  cfg.FormsPrinter = cfg.ReportPrinter = "DEFAULT PRINTER";
  cfg.CheckType = 4;
  std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
  cfg.encode(raw);
  testing::writeFile(kvpr.dataFile("KVPR.CFG"), std::string(raw.begin(), raw.end()));

  std::vector<PayrollEmpRec> emps = {payroll::test::employee(kAnn, "Ann", "Able"),
                                     payroll::test::employee(kBen, "Ben", "Baker"),
                                     payroll::test::employee(kCarl, "Carl", "Cole"),
                                     payroll::test::employee(kDana, "Dana", "Dunn")};
  for (PayrollEmpRec& e : emps) e.StateTable = "CA";
  testing::writeFile(kvpr.dataFile("KVPR.EMP"), payroll::test::fileOf(emps));
  std::vector<PayrollPrcRec> checks;
  for (auto [month, day] : {std::pair{1, 14}, {2, 15}, {3, 15}, {4, 15}}) {
    for (auto [key, gross] : {std::pair{kAnn, 200000}, {kBen, 300000}, {kCarl, 175000}, {kDana, 112500}}) {
      PayrollPrcRec c = payroll::test::paycheck(key, dayNumberOf(2005, month, day), gross);
      c.CheckNumber = "";
      const std::int64_t fwh = gross / 10, ss = gross * 62 / 1000, medicare = gross * 145 / 10000, state = gross / 40;
      c.Amounts[kFederalWh] = Currency::fromCents(fwh);
      c.Amounts[kSocSec] = Currency::fromCents(ss);
      c.Amounts[kMedicare] = Currency::fromCents(medicare);
      c.Amounts[kDedSlot0] = Currency::fromCents(state);
      c.Amounts[kNetPay] = Currency::fromCents(gross - fwh - ss - medicare - state);
      checks.push_back(c);
    }
  }
  testing::writeFile(kvpr.dataFile("KVPR.PRC"), payroll::test::fileOf(checks));
}

// Runs KVPR to its end on the script and answers what it printed.
std::string printedBy(ProgramRun& program, const std::string& script, const std::string& name) {
  const std::string record = (program.root() / (name + ".rec")).string();
  program.setEnv("BRISKO_PRINT_RECORD", record);
  EXPECT_EQ(program.run(script, name, 120000), 0) << program.logText(name);
  EXPECT_EQ(program.logText(name).find("script-error"), std::string::npos) << program.logText(name);
  return testing::readFile(record);
}

// The start's notice on the tables' year, and the notices of the forms, are answered.
constexpr const char* kKvprStart = "otherwise answer Continue\n";

void printPayrollForms(PrintedPages& printed) {
  ProgramRun kvpr("KVPR");
  writePayroll(kvpr);
  const fs::path config = kvpr.root() / "config";
  fs::create_directories(config);
  kvpr.setEnv("XDG_CONFIG_HOME", config.string());
  const fs::path bin = kvpr.root() / "bin";
  fs::create_directories(bin);
  testing::writeFile((bin / "open").string(), "#!/bin/sh\nexit 0\n");
  fs::permissions(bin / "open", fs::perms::owner_all);
  kvpr.setEnv("BRISKO_OPEN_COMMAND", (bin / "open").string());

  // The first quarter's 941 (a monthly depositor), its Schedule B and the DE 6.
  printed.add(printedBy(kvpr,
                        std::string(kKvprStart) +
                            "menu Reports\n"
                            "click PeriodOpt(2) on ReportFrm\n"
                            "click PeriodList item 03/15/2005 on ReportFrm\n"
                            "click Ck1(3) on ReportFrm\n"
                            "click Ck1(11) on ReportFrm\n"
                            "click Ck1(13) on ReportFrm\n"
                            "click CmdPrint on ReportFrm\n"
                            "type 4,000.00 into T(1) on r941\n"
                            "click C on r941\n"
                            "answer No\n"
                            "menu \"File/Save and Exit\"\n",
                        "quarter"));
  // The year's 940-EZ, nothing deposited, and DE 7 after payments of 1,000.00.
  printed.add(printedBy(kvpr,
                        std::string(kKvprStart) +
                            "menu Reports\n"
                            "click PeriodOpt(3) on ReportFrm\n"
                            "click Ck1(12) on ReportFrm\n"
                            "click Ck1(14) on ReportFrm\n"
                            "click CmdPrint on ReportFrm\n"
                            "type 0 into T(1) on r940\n"
                            "click C on r940\n"
                            "input 1000\n"
                            "menu \"File/Save and Exit\"\n",
                        "year"));
  // Copy A of everyone, two up on plain paper, then the W-3.
  printed.add(printedBy(kvpr,
                        std::string(kKvprStart) +
                            "menu W-2\ncheck W2Frm\nclick Op(0) on W2Frm\nclick PlainPaper on W2Frm\nanswer Continue\n"
                            "click PrintCmd on W2Frm\ninput 0\n"
                            "click Op(5) on W2Frm\nclick PrintCmd on W2Frm\n"
                            "input CA\ninput \"Pat Lee\"\ninput 9165551234\ninput pat@acme.test\ninput 9165550000\n"
                            "menu \"File/Save and Exit\"\n",
                        "w2"));
  // January's paychecks, numbered from 1001.
  printed.add(printedBy(kvpr,
                        std::string(kKvprStart) +
                            "menu Reports\n"
                            "click PeriodOpt(1) on ReportFrm\n"
                            "click PeriodList item 01/14/2005 on ReportFrm\n"
                            "click Ck1(0) on ReportFrm\n"
                            "click CmdPrint on ReportFrm\n"
                            "input 1001\n"
                            "menu \"File/Save and Exit\"\n",
                        "checks"));
}

// ---- payables: Acme Books pays a landlord and a consultant, both 1099 vendors, in 2006, and
// owes Bolt Hardware an invoice marked for payment.

void printPayablesForms(PrintedPages& printed) {
  ProgramRun kvap("KVAP");
  testing::writeFile(kvap.dataFile("KVGL.COA"), payables::test::bytesOf(std::vector{
                                                    payables::test::account("103", "Cash in Bank", 500000),
                                                    payables::test::account("520", "Rent")}));
  VendorRec rent = payables::test::vendor("RENT", "Lakeside Rentals");
  rent.Form1099Type = 1;
  VendorRec misc = payables::test::vendor("MISC", "Pat Consulting");
  misc.Form1099Type = 2;
  testing::writeFile(kvap.dataFile("KVAP.VND"), payables::test::bytesOf(std::vector{
                                                    rent, misc, payables::test::vendor("BOLT", "Bolt Hardware")}));
  testing::writeFile(kvap.dataFile("KVAP.INV"),
                     payables::test::bytesOf(std::vector{payables::test::record("RENT", 120000, true),
                                                         payables::test::record("MISC", 80000, true),
                                                         payables::test::record("BOLT", 20400, false, true)}));
  PayablesCfgRec cfg = payables::test::cfgWith(1, {3});
  cfg.CompanyName1 = "Acme Books";
  cfg.FederalIdNumber = "12-3456789";
  cfg.NextCheckNumber = "2201";
  cfg.CheckType = 4;
  cfg.FormsPrinter = cfg.ReportPrinter = "DEFAULT PRINTER";
  cfg.FormsFontName = cfg.ReportFontName = "Arial";
  cfg.FormsFontSize = cfg.ReportFontSize = 10;
  payables::test::writeCfg(kvap.data(), cfg);

  printed.add(printedBy(kvap,
                        "otherwise answer enter\n"
                        "menu Reports\n"
                        "check ReportFrm\n"
                        "click Check1(4) on ReportFrm\n"
                        "click TY(1) on ReportFrm\n"
                        "click CmdAll on ReportFrm\n"
                        "click CmdPrint on ReportFrm\n"
                        "menu \"File/Save and Exit\"\n",
                        "1099"));
  printed.add(printedBy(kvap,
                        "otherwise answer enter\n"
                        "menu Invoices\n"
                        "check InvFrm\n"
                        "click CmdPrint on InvFrm\n"
                        "input 2201\n"
                        "check InvFrm\n"
                        "menu \"File/Save and Exit\"\n",
                        "checks"));
}

// ---- the table, from the forms' layouts

// Federal forms: x from the form's origin (720 twips from the paper's edge, the 940-EZ 504),
// line L at 240 L twips from the paper's top.
Figure federal(const std::string& what, const std::string& page, int origin, double line, int x, char align) {
  return {what + " (line " + std::to_string(line) + ", x " + std::to_string(x) + ")", page, 240 * line,
          static_cast<double>(origin + x), align};
}
// W-2 and W-3 fields: line n of a form whose top lies `form` twips down, 140 twips below the
// sheet's top margin.
Figure w2(const std::string& what, const std::string& page, double form, double line, int x) {
  return {what, page, 240 * (line - 1) + 140 + form, static_cast<double>(x), 'D'};
}
// California's forms and the 1099-MISC: line n at 240 (n - 1) twips.
Figure stateForm(const std::string& what, const std::string& page, double line, int x, char align) {
  return {what, page, 240 * (line - 1), static_cast<double>(x), align};
}

std::vector<Figure> figures() {
  constexpr int k941 = 720, k940 = 504;
  const std::string p1 = "9901", p2 = "9902", schedB = "Schedule B (Form 941) Rev. 1-2005";
  const std::string ez = "Form 940-EZ Payment Voucher";
  std::vector<Figure> f = {
      federal("941 line 1", p1, k941, 19.2, 10098, 'R'),
      federal("941 line 2", p1, k941, 20.9, 10332, 'D'),
      federal("941 line 3", p1, k941, 22.7, 10332, 'D'),
      federal("941 line 5a column 1", p1, k941, 27.7, 4896, 'D'),
      federal("941 line 5a column 2", p1, k941, 27.7, 7776, 'D'),
      federal("941 line 5c column 1", p1, k941, 31.2, 4896, 'D'),
      federal("941 line 5c column 2", p1, k941, 31.2, 7776, 'D'),
      federal("941 line 5d", p1, k941, 32.8, 10332, 'D'),
      federal("941 line 6", p1, k941, 34.6, 10332, 'D'),
      federal("941 line 8", p1, k941, 51.2, 10332, 'D'),
      federal("941 line 10", p1, k941, 54.6, 10332, 'D'),
      federal("941 line 11", p1, k941, 56.3, 10332, 'D'),
      federal("941 line 12", p1, k941, 58, 10332, 'D'),
      federal("941 line 15 month 1", p2, k941, 17.2, 6228, 'D'),
      federal("941 line 15 month 2", p2, k941, 19.2, 6228, 'D'),
      federal("941 line 15 month 3", p2, k941, 21.2, 6228, 'D'),
      federal("941 line 15 total", p2, k941, 23.2, 6228, 'D'),
      // Schedule B: day d of month block b in row (d - 1) % 8 and column (d - 1) / 8.
      federal("941-B January 14", schedB, k941, 21.8 + 1.475 * 5, 1692 + 2088, 'D'),
      federal("941-B February 15", schedB, k941, 21.8 + 13 + 1.475 * 6, 1692 + 2088, 'D'),
      federal("941-B March 15", schedB, k941, 21.8 + 26 + 1.475 * 6, 1692 + 2088, 'D'),
      federal("941-B month 1 total", schedB, k941, 23.8, 10476, 'D'),
      federal("941-B month 2 total", schedB, k941, 23.8 + 13.1, 10476, 'D'),
      federal("941-B month 3 total", schedB, k941, 23.8 + 26.2, 10476, 'D'),
      federal("941-B quarter total", schedB, k941, 61.4, 10476, 'D'),
      federal("940-EZ line A", ez, k940, 15.95, 10584, 'D'),
      federal("940-EZ line 1", ez, k940, 21.75, 10584, 'D'),
      federal("940-EZ line 3", ez, k940, 26.75, 7920, 'D'),
      federal("940-EZ line 4", ez, k940, 27.75, 10584, 'D'),
      federal("940-EZ line 5", ez, k940, 28.75, 10584, 'D'),
      federal("940-EZ line 6", ez, k940, 29.75, 10584, 'D'),
      federal("940-EZ line 8", ez, k940, 31.75, 10584, 'D'),
      federal("940-EZ voucher box 2", ez, k940, 54.35, 8604, 'L'),
  };
  // Copy A: Ann on the upper form, Ben on the lower one 7900 twips down.
  for (double form : {0.0, 7900.0}) {
    const std::string who = form == 0 ? "W-2 upper " : "W-2 lower ";
    for (auto [line, x, box] : {std::tuple{6.0, 8712, "box 1"}, {6.0, 11160, "box 2"}, {8.0, 8712, "box 3"},
                                {8.0, 11160, "box 4"}, {10.0, 8712, "box 5"}, {10.0, 11160, "box 6"},
                                {25.0, 5256, "box 16"}, {25.0, 6840, "box 17"}}) {
      f.push_back(w2(who + box, "111-22-3333", form, line, x));
    }
  }
  for (auto [line, x, box] : {std::tuple{6.0, 7992, "box 1"}, {6.0, 11160, "box 2"}, {8.0, 7992, "box 3"},
                              {8.0, 11160, "box 4"}, {10.0, 7992, "box 5"}, {10.0, 11160, "box 6"},
                              {24.0, 7992, "box 16"}, {24.0, 11160, "box 17"}}) {
    f.push_back(w2(std::string("W-3 ") + box, "W-3 Data", 0, line, x));
  }
  for (auto [line, x, what] : {std::tuple{27.0, 1872, "DE 6 first employee's wages"}, {27.0, 5328, "DE 6 PIT wages"},
                               {27.0, 8928, "DE 6 PIT withheld"}, {54.0, 1872, "DE 6 page total wages"},
                               {57.0, 1728, "DE 6 grand total wages"}, {57.0, 8496, "DE 6 grand total withheld"}}) {
    f.push_back(stateForm(what, "EDD 98182", line, x, 'L'));
  }
  for (auto [line, x, what] : {std::tuple{29.0, 8640, "DE 7 C wages"}, {33.0, 4176, "DE 7 D UI wages"},
                               {33.0, 8640, "DE 7 D UI"}, {37.0, 4176, "DE 7 E ETT wages"},
                               {37.0, 8640, "DE 7 E ETT"}, {50.0, 8640, "DE 7 G PIT"}, {53.0, 8640, "DE 7 H"},
                               {55.0, 8640, "DE 7 I payments"}, {57.0, 8640, "DE 7 J"}}) {
    f.push_back(stateForm(what, "EDD 02053", line, x, 'L'));
  }
  // The 1099-MISC, in vendor code order: Misc (on the recipient's second line) on the upper
  // form, Rent (on the payer's first line) on the lower one, 32.9167 lines down.
  f.push_back(stateForm("1099-MISC misc", "PAT CONSULTING", 18.5, 7056, 'D'));
  f.push_back(stateForm("1099-MISC rent", "PAT CONSULTING", 5 + 32.91669845581055, 7056, 'D'));
  // Check form 4: the amount ends at 11036 on the date line, 7260 twips down.
  f.push_back({"payables check form 4 amount", "Bolt Hardware", 7260, 11036, 'R'});
  f.push_back({"paycheck form 4 net pay", "CURRENT", 7260, 11036, 'R'});
  return f;
}

TEST(FormsAlignment, EveryFormsAmountsStandWhereItsLayoutPutsThem) {
  PrintedPages printed;
  printPayrollForms(printed);
  printPayablesForms(printed);
  for (const Figure& f : figures()) EXPECT_TRUE(placed(printed, f)) << f.what;
}

}  // namespace
}  // namespace brisko
