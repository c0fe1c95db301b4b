// KVLBL started as a program, headless or on a display of the test's own, driven by UI
// scripts as a user would: labels printed for chosen cities, names entered and exported, the
// screens and a printed sheet looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <filesystem>

#include "labels/label_cfg.h"
#include "labels/tests/label_fixtures.h"
#include "platform/testing/program_run.h"
#include "platform/system/version_marker.h"
#include "platform/testing/xvfb_display.h"
#include "runtime/bytes.h"

namespace brisko::labels {
namespace {

namespace fs = std::filesystem;

Currency dollars(int n) { return Currency::fromUnits(n); }

void writeCustomers(const std::string& data) {
  testing::writeFile(data + "KVAR.CUS",
                     testing::customerFile({testing::customer("ANN", "Ann Smith", "Ukiah, CA 95482", dollars(10)),
                                            testing::customer("BOB", "Bob Jones", "Boston, MA 02101", dollars(20)),
                                            testing::customer("CY", "Cy Young", "Ukiah, CA 95482", dollars(5))}));
  testing::writeFile(data + "KVAR.INV", testing::encodeAll(std::vector<ReceivablesInvRec>{testing::transaction("ANN", dollars(3))},
                                                           ReceivablesInvRec::kLength));
}

// Calls `at(x, y)` for each dark pixel of `page`, row by row.
template <class F>
void forEachInk(const QImage& page, F at) {
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) < 128) at(x, y);
    }
  }
}

std::string recordedTexts(const std::string& record) {
  std::string out;
  std::size_t at = 0;
  while ((at = record.find("text ", at)) != std::string::npos) {
    const std::size_t end = record.find('\n', at);
    out += record.substr(at, end - at) + "\n";
    at = end;
  }
  return out;
}

TEST(KvlblEndToEnd, LabelsForACityThenTwoNamesEnteredAndExported) {
  testing::ProgramRun kvlbl("KVLBL");
  writeCustomers(kvlbl.data());
  const std::string cus = testing::readFile(kvlbl.dataFile("KVAR.CUS"));
  const std::string record = (kvlbl.root() / "printed.txt").string();
  kvlbl.setEnv("BRISKO_PRINT_RECORD", record);
  const std::string script =
      "click 217 on LabelDlg\n"  // Select Cities: the first, Boston
      "click 106 on LabelDlg\n"
      "input 1\n"                // the first label's position
      "choose 1\n"               // the print dialog: one copy
      "click 103 on LabelDlg\n"
      "type \"Dora Diaz\" into 108 on NamesDlg\n"
      "type \"5 Pine Ct\" into 110 on NamesDlg\n"
      "type Ukiah into 111 on NamesDlg\n"
      "type CA into 112 on NamesDlg\n"
      "type z2 into 115 on NamesDlg\n"
      "click 117 on NamesDlg\n"
      "type \"Al \\\"Ace\\\" Abel\" into 108 on NamesDlg\n"
      "type a1 into 115 on NamesDlg\n"
      "click 117 on NamesDlg\n"
      "click 121 on NamesDlg\n"
      "click 214 on LabelDlg\n"  // Print / Send All
      "click 108 on LabelDlg\n"
      "answer OK\n"
      "quit\n";
  ASSERT_EQ(kvlbl.run(script, "run"), 0) << kvlbl.logText("run");
  const std::string log = kvlbl.logText("run");
  EXPECT_EQ(log.find("script-error"), std::string::npos) << log;
  EXPECT_NE(log.find("input\tKVLBL\t\tSelect the position of the first label."), std::string::npos) << log;
  EXPECT_NE(log.find("msgbox\tKVLBL\t0\tData was exported to:\\n"), std::string::npos) << log;

  // Boston's customer alone, on the sheet's first label; the receivables files untouched.
  const std::string printed = recordedTexts(testing::readFile(record));
  EXPECT_NE(printed.find("\"Bob Jones\""), std::string::npos) << printed;
  EXPECT_NE(printed.find("\"Boston, MA 02101\""), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Ann Smith"), std::string::npos) << printed;
  EXPECT_EQ(testing::readFile(kvlbl.dataFile("KVAR.CUS")), cus);

  // The settings of a new folder.
  const std::string cfg = testing::readFile(kvlbl.dataFile("KVLBL.CFG"));
  ASSERT_EQ(cfg.size(), LabelCfgRec::kLength);
  EXPECT_EQ(cfg.substr(329, 2), std::string("\x0A\x00", 2));
  EXPECT_EQ(cfg.substr(333, 2), "\xD6\x07");
  EXPECT_EQ(cfg.substr(345, 2), std::string("\x07\x00", 2));

  // The names in code order, exported with their placeholders and a doubled quote.
  const std::string dat = testing::readFile(kvlbl.dataFile("KVLBL.DAT"));
  ASSERT_EQ(dat.size(), 2 * LabelNameRec::kLength);
  EXPECT_EQ(dat.substr(172, 10), fixedText("A1", 10));
  EXPECT_EQ(dat.substr(256 + 172, 10), fixedText("Z2", 10));
  const std::string prn = testing::readFile(kvlbl.dataFile("KVLBL.PRN"));
  const std::string zeros(32, '\0');
  EXPECT_EQ(prn, "\"" + fixedText("Al \"\"Ace\"\" Abel", 34) + "\",\"" + fixedText("", 32) + "\",\"" +
                     fixedText("", 32) + "\",\"" + fixedText("?", 16) + "\",\"" + fixedText("?", 16) + "\",\"" +
                     fixedText("00000", 10) + "\",\"" + zeros + "\",\"" + zeros + "\",\"" + fixedText("A1", 10) +
                     "\"\r\n\"" + fixedText("Dora Diaz", 32) + "\",\"" + fixedText("", 32) + "\",\"" +
                     fixedText("5 Pine Ct", 32) + "\",\"" + fixedText("Ukiah", 16) + "\",\"" + fixedText("CA", 16) +
                     "\",\"" + fixedText("00000", 10) + "\",\"" + zeros + "\",\"" + zeros + "\",\"" +
                     fixedText("Z2", 10) + "\"\r\n");
}

// The menu shows the version stamped on the program file; KVLBL's is the one its title shows,
// "Brisko Label Printing: Version 3.8", not the other programs' 7.4.
TEST(KvlblEndToEnd, TheProgramFileCarriesTheVersionOfTheTitle) {
  const QByteArray bin = qgetenv("BRISKO_TEST_BIN_DIR");
  if (bin.isEmpty()) GTEST_SKIP() << "BRISKO_TEST_BIN_DIR names the build's programs";
  const std::optional<system::ProgramVersionNumbers> version =
      system::versionInProgramFile(bin.toStdString() + "/KVLBL");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->major, 3);
  EXPECT_EQ(version->minor, 8);
}

// The lock only marks that KVLBL runs: a second copy starts and works beside the first.
TEST(KvlblEndToEnd, ASecondCopyIsNotRefused) {
  testing::ProgramRun kvlbl("KVLBL");
  writeCustomers(kvlbl.data());
  kvlbl.setEnv("BRISKO_PRINT_RECORD", (kvlbl.root() / "printed.txt").string());
  QProcess first;
  ASSERT_TRUE(kvlbl.start(first, "mark up\n", "first"));
  ASSERT_TRUE(testing::waitFor([&] { return kvlbl.logText("first").find("mark\tup") != std::string::npos; }));
  EXPECT_EQ(kvlbl.run("click 106 on LabelDlg\ninput 1\nchoose 1\nquit\n", "second"), 0) << kvlbl.logText("second");
  EXPECT_EQ(kvlbl.logText("second").find("script-error"), std::string::npos);
  EXPECT_NE(testing::readFile((kvlbl.root() / "printed.txt").string()).find("Bob Jones"), std::string::npos);
  first.kill();
  first.waitForFinished(10000);
}

// Every screen passes the screen check: no text cut, nothing outside its window.
TEST(KvlblEndToEnd, EveryScreenShowsAllItsTexts) {
  testing::ProgramRun kvlbl("KVLBL");
  writeCustomers(kvlbl.data());
  const std::string script =
      "check LabelDlg\n"
      "click 110 on LabelDlg\n"
      "check LabelDlg\n"
      "click 107 on LabelDlg\n"
      "check MessageDlg\n"
      "click 104 on MessageDlg\n"
      "click 103 on LabelDlg\n"
      "check NamesDlg\n"
      "click 121 on NamesDlg\n"
      "check LabelDlg\n"
      "quit\n";
  ASSERT_EQ(kvlbl.run(script, "screens"), 0) << kvlbl.logText("screens");
  // On a wide screen the dialog font is larger, and the window with it.
  const std::string wide = (kvlbl.root() / "screens.json").string();
  testing::writeFile(wide, R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  kvlbl.setEnv("QT_QPA_PLATFORM", "offscreen:configfile=" + wide);
  ASSERT_EQ(kvlbl.run(script, "wide"), 0) << kvlbl.logText("wide");
}

class KvlblOnADisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "import", "pdftoppm"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    }
    ASSERT_FALSE(x_.display().empty()) << "Xvfb did not start";
    writeCustomers(run_.data());
    // No printer here; the finished PDF is "opened" by a stand-in for the desktop's viewer.
    const fs::path bin = run_.root() / "bin";
    fs::create_directories(bin);
    opened_ = (run_.root() / "opened.txt").string();
    testing::writeFile((bin / "open").string(), "#!/bin/sh\necho \"$1\" >> '" + opened_ + "'\n");
    fs::permissions(bin / "open", fs::perms::owner_all);
    run_.setEnv("QT_QPA_PLATFORM", "xcb");
    run_.setEnv("DISPLAY", x_.display());
    run_.setEnv("CUPS_SERVER", (run_.root() / "no-cups.sock").string());
    run_.setEnv("BRISKO_OPEN_COMMAND", (bin / "open").string());
  }

  // Runs `script` up to its mark, takes the screen as `name`.png and ends the program.
  void shoot(const std::string& script, const std::string& name) {
    QProcess p;
    ASSERT_TRUE(run_.start(p, script + "mark shown\n", name));
    ASSERT_TRUE(testing::waitFor([&] { return run_.logText(name).find("mark\tshown\n") != std::string::npos; }))
        << run_.logText(name);
    EXPECT_TRUE(testing::takeScreenshot(x_.display(), (run_.root() / (name + ".png")).string()));
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished(10000);
  }

  QImage printedPage(LabelCfgRec cfg, const std::string& answers, const std::string& name);

  testing::XvfbDisplay x_;
  testing::ProgramRun run_{"KVLBL"};
  std::string opened_;
};

TEST_F(KvlblOnADisplay, TheWindowAndItsEditors) {
  shoot("click 217 on LabelDlg\nclick 221 on LabelDlg\n", "kvlbl_main");
  shoot("click 103 on LabelDlg\ntype \"Dora Diaz\" into 108 on NamesDlg\n", "kvlbl_names");
  shoot("click 110 on LabelDlg\nclick 107 on LabelDlg\ntype \"Our office moves on Monday.\" into 100 on MessageDlg\n",
        "kvlbl_message");
}

// Prints the folder's customers with the settings `cfg` given (printer "DEFAULT PRINTER") and
// `answers` to the run's questions; the first page as a picture at 100 dots an inch.
QImage KvlblOnADisplay::printedPage(LabelCfgRec cfg, const std::string& answers, const std::string& name) {
  cfg.PrinterName = "DEFAULT PRINTER";
  EXPECT_FALSE(SaveLabelConfig(run_.data(), cfg, true));
  EXPECT_EQ(run_.run("click 106 on LabelDlg\n" + answers + "quit\n", name), 0) << run_.logText(name);
  std::string pdf;
  for (const auto& entry : fs::directory_iterator(run_.data())) {
    if (entry.path().extension() == ".pdf") pdf = entry.path().string();
  }
  if (pdf.empty()) {
    ADD_FAILURE() << "no PDF in the data folder";
    return {};
  }
  const std::string png = (run_.root() / name).string();
  QProcess tool;
  tool.start("pdftoppm", {"-png", "-r", "100", "-singlefile", QString::fromStdString(pdf), QString::fromStdString(png)});
  EXPECT_TRUE(tool.waitForFinished(60000));
  fs::remove(pdf);
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    fs::create_directories(keep.toStdString());
    fs::copy_file(png + ".png", fs::path(keep.toStdString()) / (name + ".png"), fs::copy_options::overwrite_existing);
  }
  return QImage(QString::fromStdString(png + ".png"));
}

// A three-across sheet on paper: every name's lines inside its label, none across the edge
// of a label.
TEST_F(KvlblOnADisplay, AThreeAcrossSheetKeepsEachNameInsideItsLabel) {
  // Eleven customers from the sheet's fourth label on.
  std::vector<CustomerRec> customers;
  for (int i = 0; i < 11; ++i) {
    const std::string n = std::to_string(10 + i);
    customers.push_back(testing::customer("C" + n, "Customer Number " + n, "Springfield, IL 627" + n, dollars(1)));
  }
  testing::writeFile(run_.dataFile("KVAR.CUS"), testing::customerFile(customers));
  LabelCfgRec cfg;
  ASSERT_FALSE(LoadLabelConfig(run_.data(), cfg));
  cfg.LeftMargin = 0.25f;
  cfg.TopMargin = 0.5f;
  const QImage page = printedPage(cfg, "input 4\n", "kvlbl_sheet");
  ASSERT_FALSE(page.isNull());
  // Label text starts 2.8 inches apart from 0.55 inch across (margin 0.25 + 0.3) and an inch
  // apart from 1.1 inch down (margin 0.5 + 0.6); each label's ink keeps within 0.05 inch before
  // that start and 2.5 inches across and 0.9 inch down after it.
  int ink = 0, outside = 0, firstRow = 0;
  forEachInk(page, [&](int x, int y) {
    ++ink;
    const double across = (x / 100.0 - 0.5) / 2.8, down = y / 100.0 - 1.05;
    const bool inColumn = across >= 0 && across < 3 && (across - static_cast<int>(across)) * 2.8 < 2.55;
    const bool inRow = down >= 0 && down < 10 && (down - static_cast<int>(down)) < 0.95;
    if (!inColumn || !inRow) {
      ++outside;
      ADD_FAILURE() << "ink at " << x / 100.0 << ", " << y / 100.0 << " inch";
    }
    if (y >= 105 && y < 200) ++firstRow;
  });
  EXPECT_GT(ink, 1000);
  EXPECT_EQ(outside, 0);
  // The first label is the fourth: row 2, column 1, so row 1 is empty.
  EXPECT_EQ(firstRow, 0);
}

// Continuous labels: each customer's lines at the left margin, one label an inch below the last,
// none running into the next.
TEST_F(KvlblOnADisplay, ASingleColumnRunKeepsEachNameInsideItsLabel) {
  LabelCfgRec cfg;
  ASSERT_FALSE(LoadLabelConfig(run_.data(), cfg));
  cfg.LabelType = 1;
  cfg.LeftMargin = 0.5f;
  const QImage page = printedPage(cfg, "", "kvlbl_single");
  ASSERT_FALSE(page.isNull());
  // The rows holding ink, gathered into the labels' blocks of lines.
  std::vector<std::pair<int, int>> blocks;  // first and last row
  int left = page.width();
  forEachInk(page, [&](int x, int y) {
    left = std::min(left, x);
    if (!blocks.empty() && y - blocks.back().second < 20) blocks.back().second = y;
    else blocks.push_back({y, y});
  });
  ASSERT_EQ(blocks.size(), 3u);  // the three customers
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_LT(blocks[i].second - blocks[i].first, 90) << i;  // within a label of an inch
    if (i > 0) {
      EXPECT_NEAR(blocks[i].first - blocks[i - 1].first, 100, 3) << i;
    }
  }
  // The margin counts from the printable area, which starts a quarter inch in on the PDF's page:
  // continuous labels print without the printer's offset.
  EXPECT_NEAR(left, 75, 3);
}

}  // namespace
}  // namespace brisko::labels
