// MICR checks through KVPR as a bookkeeper prints them, on a real X display (Xvfb): the setup
// dialog filled in and saved, then a test check printed with no printer installed, which
// becomes a PDF in the data folder. The PDF is read back with pdftotext and looked at as a
// picture (pdftoppm): the MICR line and the logo must be on the page.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_upgrade.h"
#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using brisko::testing::readFile;
using brisko::testing::writeFile;

using brisko::testing::XvfbDisplay;

// Runs a tool to its end; its standard output.
std::string runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput().toStdString();
}

// Pixels of the page (at `dpi`) inside a box given in inches that `wanted` accepts.
int countPixels(const QImage& page, int dpi, double left, double top, double right,
                double bottom, bool (*wanted)(QRgb)) {
  int n = 0;
  for (int y = static_cast<int>(top * dpi); y < static_cast<int>(bottom * dpi); ++y) {
    for (int x = static_cast<int>(left * dpi); x < static_cast<int>(right * dpi); ++x) {
      if (x < page.width() && y < page.height() && wanted(page.pixel(x, y))) ++n;
    }
  }
  return n;
}

bool isInk(QRgb c) { return qGray(c) < 100; }
bool isLogoBlue(QRgb c) { return qBlue(c) > 150 && qRed(c) < 80 && qGreen(c) < 80; }

TEST(KvprMicrEndToEnd, SetupThenTestCheckOnTheScreenAndOnPaper) {
  for (const char* tool : {"Xvfb", "pdftotext", "pdftoppm"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      GTEST_SKIP() << tool << " is not installed";
    }
  }
  XvfbDisplay x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";

  brisko::testing::ProgramRun kvpr("KVPR");
  const fs::path root = kvpr.root();
  // The payroll company prints its checks on blank stock.
  brisko::PayrollCfgRec cfg;
  brisko::payroll::setNewConfigDefaults(cfg);
  cfg.DataVersion = 2006;
  cfg.EmployerName = "Acme Payroll Co";
  cfg.EmployerAddress = "12 Main St";
  cfg.EmployerCityStateZip = "Fresno, CA 93721";
  cfg.CheckType = 13;
  std::vector<std::uint8_t> rec(brisko::PayrollCfgRec::kLength);
  cfg.encode(rec);
  writeFile(kvpr.dataFile("KVPR.CFG"), std::string(rec.begin(), rec.end()));

  // The logo: blue with a white band.
  QImage logo(90, 90, QImage::Format_RGB32);
  logo.fill(QColor(20, 40, 200));
  for (int y = 40; y < 50; ++y) {
    for (int px = 0; px < 90; ++px) logo.setPixel(px, y, qRgb(255, 255, 255));
  }
  const std::string logoPath = kvpr.dataFile("acme logo.bmp");
  ASSERT_TRUE(logo.save(QString::fromStdString(logoPath), "BMP"));

  // No printer here, and the finished PDF is "opened" by a stand-in for the desktop's viewer.
  const fs::path bin = root / "bin";
  fs::create_directories(bin);
  const std::string opened = (root / "opened.txt").string();
  writeFile((bin / "xdg-open").string(), "#!/bin/sh\necho \"$1\" >> '" + opened + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  kvpr.setEnv("QT_QPA_PLATFORM", "xcb");
  kvpr.setEnv("DISPLAY", x.display());
  kvpr.setEnv("CUPS_SERVER", (root / "no-cups.sock").string());
  kvpr.setEnv("PATH", bin.string() + ":" + qEnvironmentVariable("PATH").toStdString());
  kvpr.setEnv("BRISKO_OPEN_COMMAND", (bin / "xdg-open").string());

  const std::string script =
      "answer Continue\n"
      "menu \"File/MICR Check Printing/Setup\"\n"
      "type \"First Valley Bank\" into BankNameTxt on MicrSetup\n"
      "type \"1 Bank Plaza\" into BankAddressTxt on MicrSetup\n"
      "type \"Fresno, CA 93721\" into BankCityTxt on MicrSetup\n"
      "type \"90-4567/1210\" into PlainAchTxt on MicrSetup\n"
      "type 121000358 into RoutingTxt on MicrSetup\n"
      "type 12-345 into AccountTxt on MicrSetup\n"
      "type \"(559) 555-0100\" into PhoneMemoTxt on MicrSetup\n"
      "click GraphicBtn on MicrSetup\n"
      "choose \"" + logoPath + "\"\n"
      "check MicrSetup\n"
      "click SaveBtn on MicrSetup\n"
      "menu \"File/MICR Check Printing/Print a Test Check\"\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvpr.run(script, "micr", 90000), 0) << kvpr.logText("micr");
  const std::string log = kvpr.logText("micr");
  EXPECT_NE(log.find("file\tMICR Check Printing Graphic"), std::string::npos) << log;
  EXPECT_EQ(log.find("Invalid or missing information"), std::string::npos) << log;
  EXPECT_EQ(log.find("script-error"), std::string::npos) << log;

  const std::string micr = readFile(kvpr.dataFile("KVMICR.DAT"));
  ASSERT_EQ(micr.size(), 566u);
  EXPECT_EQ(micr.substr(148, 9), "121000358");
  EXPECT_EQ(micr.substr(302, logoPath.size()), logoPath);
  EXPECT_EQ(micr[4], 1);  // a check has been printed with these settings

  std::string pdf;
  for (const auto& entry : fs::directory_iterator(root / "data")) {
    if (entry.path().extension() == ".pdf") pdf = entry.path().string();
  }
  ASSERT_FALSE(pdf.empty()) << "no PDF in the data folder";
  // The viewer is started on its own and may still be on its way.
  EXPECT_TRUE(brisko::testing::waitFor(
      [&] { return readFile(opened).find(".pdf") != std::string::npos; }, 20000))
      << readFile(opened);

  const std::string text = runTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  for (const char* expected : {"FIRST VALLEY BANK", "1 BANK PLAZA", "FRESNO, CA 93721",
                               "90-4567/1210", "***************VOID***************",
                               "ACME PAYROLL CO", "The MICR font height is .117"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }

  // The page as a picture, 100 dots an inch: ink along the MICR line (3.17 inches down, from
  // the routing number's transit symbol to the account's on-us symbol) and the logo's blue
  // beside the company block.
  const std::string png = (root / "check").string();
  runTool("pdftoppm", {"-png", "-r", "100", "-singlefile", QString::fromStdString(pdf),
                       QString::fromStdString(png)});
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(countPixels(page, 100, 1.6, 3.15, 5.2, 3.32, isInk), 300);
  EXPECT_EQ(countPixels(page, 100, 0.2, 3.36, 8.3, 3.5, isInk), 0);  // nothing just below it
  EXPECT_GT(countPixels(page, 100, 3.4, 0.45, 3.95, 1.0, isLogoBlue), 1000);

  // BRISKO_E2E_KEEP=<folder> keeps the PDF and its picture to look at.
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    const fs::path to(keep.toStdString());
    fs::create_directories(to);
    fs::copy_file(pdf, to / "micr-test-check.pdf", fs::copy_options::overwrite_existing);
    fs::copy_file(png + ".png", to / "micr-test-check.png", fs::copy_options::overwrite_existing);
  }
}

}  // namespace
