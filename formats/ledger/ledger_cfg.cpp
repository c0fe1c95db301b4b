/*
 * Converts the ledger configuration between its 1262-byte record and a struct, and brings shorter
 * records up to that length. Decode and encode list the same offsets in the same order, so a
 * change to one must be made in the other. Upgrading lays the old bytes over a blank record,
 * decodes it, sets fields according to the old length and encodes the result. The defaults also
 * pass through encode and decode, so they look just like a record read from disk.
 */
#include "formats/ledger/ledger_cfg.h"

#include <algorithm>

#include "formats/ledger/raw_fields.h"
#include "runtime/text.h"

namespace brisko {

using ledger_fields::getRaw;
using ledger_fields::getTextInto;
using ledger_fields::putRaw;

// Numbers not set here stay 0, and texts not set here become blanks in the round trip at the end.
LedgerCfgRec LedgerCfgRec::defaults() {
  LedgerCfgRec r;
  r.CompanyNameHead = "Company Name";
  r.ReservedFlag = 1;
  r.CurrentPeriod = 1;
  r.ReportFontSize = 12;
  r.IncomeHeading1 = "Statement of Income and Expense";
  r.IncomeHeading2 = "For Period Ending";
  r.IncomeFooter = "Printed @Date at @Time";
  r.BalanceHeading1 = "Balance Sheet";
  r.BalanceHeading2 = "As Of";
  r.BalanceFooter = "Printed @Date at @Time";
  r.BankAccount = "103 ";
  r.ReportFontName = "Arial";
  // The reserved bytes are raw arrays that start as zeros, so blanks have to be filled in
  // explicitly.
  r.Reserved512.fill(' ');
  r.Reserved516.fill(' ');
  r.DataVersion = kLedgerDataVersion;
  r.AutoBackup = 1;
  r.CopyToReply = 1;
  r.ConnectionIndex = -1;
  // Through the bytes once, so every text holds its full stored width.
  return fromBytes(r.encode());
}

// Fields are packed without alignment gaps, so numbers after the 255-byte printer name sit at odd
// offsets: 520 + 255 = 775 for DataVersion.
void LedgerCfgRec::decode(ConstBytes rec) {
  getTextInto(CompanyNameHead, rec, 0, 32);
  ReservedFlag = getI16(rec, 32);
  CurrentPeriod = getI16(rec, 34);
  ReportFontSize = getI16(rec, 36);
  OmitTrnDescriptions = getI16(rec, 38);
  OmitChartBalances = getI16(rec, 40);
  PrintZeroBalances = getI16(rec, 42);
  getTextInto(IncomeHeading1, rec, 44, 60);
  getTextInto(IncomeHeading2, rec, 104, 60);
  getTextInto(IncomeFooter, rec, 164, 80);
  getTextInto(BalanceHeading1, rec, 244, 60);
  getTextInto(BalanceHeading2, rec, 304, 60);
  getTextInto(BalanceFooter, rec, 364, 80);
  getTextInto(BankAccount, rec, 444, 4);
  TopMarginHalfLines = getI16(rec, 448);
  // Seventeen slots, 0 to 16, take 34 bytes from 450 and end at 484, where ReportFontName starts.
  for (int p = 0; p <= 16; ++p) {
    PeriodBreaks[p] = getI16(rec, kPeriodBreaksOffset + 2 * static_cast<std::size_t>(p));
  }
  getTextInto(ReportFontName, rec, 484, 20);
  ReportBold = getI16(rec, 504);
  ReportItalic = getI16(rec, 506);
  WindowLeft = getI16(rec, 508);
  WindowTop = getI16(rec, 510);
  getRaw(rec, 512, Reserved512);
  getRaw(rec, 516, Reserved516);
  getTextInto(ReportPrinter, rec, 520, 255);
  DataVersion = getI16(rec, 775);
  OmitPercentages = getI16(rec, 777);
  getTextInto(FormsPrinter, rec, 779, 1);
  getTextInto(FormsFontName, rec, 780, 1);
  FormsBold = getI16(rec, 781);
  FormsItalic = getI16(rec, 783);
  FormsFontSize = getI16(rec, 785);
  FormsBin = getI16(rec, 787);
  ReportBin = getI16(rec, 789);
  AutoBackup = getI16(rec, 791);
  getTextInto(SmtpServer, rec, 793, 60);
  getTextInto(ReplyAddress, rec, 853, 40);
  CopyToReply = getI16(rec, 893);
  // Five texts of 40 bytes run from 895 to 1095, where ConnectionIndex starts.
  for (std::size_t i = 0; i < RecentTo.size(); ++i) getTextInto(RecentTo[i], rec, 895 + 40 * i, 40);
  ConnectionIndex = getI16(rec, 1095);
  FixedDecimal = getI16(rec, 1097);
  getTextInto(Pop3Server, rec, 1099, 60);
  getTextInto(Pop3Login, rec, 1159, 40);
  getTextInto(SenderAddress, rec, 1199, 40);
  getTextInto(Pop3Password, rec, 1239, 21);
  ReportDateChoice = getI16(rec, 1260);
}

LedgerCfgRec LedgerCfgRec::fromBytes(ConstBytes rec) {
  LedgerCfgRec out;
  out.decode(rec);
  return out;
}

// The fields adjoin from 0 to 1262, so every byte of the record is written and nothing of the
// buffer's earlier content remains within it. The caller provides at least kLength bytes.
void LedgerCfgRec::encode(Bytes rec) const {
  putText(rec, 0, 32, CompanyNameHead);
  putI16(rec, 32, ReservedFlag);
  putI16(rec, 34, CurrentPeriod);
  putI16(rec, 36, ReportFontSize);
  putI16(rec, 38, OmitTrnDescriptions);
  putI16(rec, 40, OmitChartBalances);
  putI16(rec, 42, PrintZeroBalances);
  putText(rec, 44, 60, IncomeHeading1);
  putText(rec, 104, 60, IncomeHeading2);
  putText(rec, 164, 80, IncomeFooter);
  putText(rec, 244, 60, BalanceHeading1);
  putText(rec, 304, 60, BalanceHeading2);
  putText(rec, 364, 80, BalanceFooter);
  putText(rec, 444, 4, BankAccount);
  putI16(rec, 448, TopMarginHalfLines);
  for (int p = 0; p <= 16; ++p) {
    putI16(rec, kPeriodBreaksOffset + 2 * static_cast<std::size_t>(p), PeriodBreaks[p]);
  }
  putText(rec, 484, 20, ReportFontName);
  putI16(rec, 504, ReportBold);
  putI16(rec, 506, ReportItalic);
  putI16(rec, 508, WindowLeft);
  putI16(rec, 510, WindowTop);
  putRaw(rec, 512, Reserved512);
  putRaw(rec, 516, Reserved516);
  putText(rec, 520, 255, ReportPrinter);
  putI16(rec, 775, DataVersion);
  putI16(rec, 777, OmitPercentages);
  putText(rec, 779, 1, FormsPrinter);
  putText(rec, 780, 1, FormsFontName);
  putI16(rec, 781, FormsBold);
  putI16(rec, 783, FormsItalic);
  putI16(rec, 785, FormsFontSize);
  putI16(rec, 787, FormsBin);
  putI16(rec, 789, ReportBin);
  putI16(rec, 791, AutoBackup);
  putText(rec, 793, 60, SmtpServer);
  putText(rec, 853, 40, ReplyAddress);
  putI16(rec, 893, CopyToReply);
  for (std::size_t i = 0; i < RecentTo.size(); ++i) putText(rec, 895 + 40 * i, 40, RecentTo[i]);
  putI16(rec, 1095, ConnectionIndex);
  putI16(rec, 1097, FixedDecimal);
  putText(rec, 1099, 60, Pop3Server);
  putText(rec, 1159, 40, Pop3Login);
  putText(rec, 1199, 40, SenderAddress);
  putText(rec, 1239, 21, Pop3Password);
  putI16(rec, 1260, ReportDateChoice);
}

std::vector<std::uint8_t> LedgerCfgRec::encode() const {
  std::vector<std::uint8_t> out(kLength);
  encode(Bytes(out));
  return out;
}

// The file's length, not its DataVersion, decides which fields are reset. Each threshold below is
// the offset at which a field or group of fields ends, so a file cut inside a group has the whole
// group reset.
std::vector<std::uint8_t> upgradeLedgerCfg(std::vector<std::uint8_t> raw) {
  const std::size_t n = raw.size();
  if (n == 0) return LedgerCfgRec::defaults().encode();
  if (n >= LedgerCfgRec::kLength) {
    // Only the length is adjusted here; the version stamp and all fields stay as the file has
    // them.
    raw.resize(LedgerCfgRec::kLength);
    return raw;
  }

  // Bytes the file lacks start as blank texts and zero numbers; the steps below then
  // give the fields that came later their values.
  std::vector<std::uint8_t> image = LedgerCfgRec{}.encode();
  // Fits because n is below kLength here, the length of image.
  std::copy(raw.begin(), raw.end(), image.begin());
  LedgerCfgRec r = LedgerCfgRec::fromBytes(image);

  // ReportPrinter ends at 775. The margin and the bold and italic flags lie earlier, so a 600-byte
  // file does hold them, yet they are reset too.
  if (n < 775) {
    r.TopMarginHalfLines = 0;
    r.ReportBold = 0;
    r.ReportItalic = 0;
    r.ReportPrinter = blanks(255);
    r.ReservedFlag = 1;
  }
  // Shorter files got 1 just above, so this matters only for 775 or 776 bytes, where DataVersion
  // is not complete. Any value other than 1 becomes 0.
  if (n < 777 && r.ReservedFlag != 1) r.ReservedFlag = 0;
  if (n < 779) r.OmitPercentages = 0;
  if (n < 787) {
    r.FormsPrinter = blanks(1);
    r.FormsFontName = blanks(1);
    r.FormsBold = 0;
    r.FormsItalic = 0;
    r.FormsFontSize = 0;
  }
  // ReportBin occupies bytes 789 and 790, so a file needs 791 bytes to hold both bins; with 790
  // bytes, both are set to 7.
  if (n <= 790) {
    r.FormsBin = 7;
    r.ReportBin = 7;
  }
  // Pop3Password ends at 1260. A file of 1000 bytes already holds a server name, but it is blanked
  // with the rest of this group.
  if (n < 1260) {
    r.AutoBackup = 1;
    r.SmtpServer = blanks(60);
    r.ReplyAddress = blanks(40);
    r.CopyToReply = 1;
    r.RecentTo[0] = blanks(40);
    r.RecentTo[1] = blanks(40);
    r.ConnectionIndex = -1;
    r.FixedDecimal = 0;
    r.Pop3Server = blanks(60);
    r.Pop3Login = blanks(40);
    r.SenderAddress = blanks(40);
    r.Pop3Password = blanks(21);
  }
  // Also reached with 1260 or 1261 bytes, which keep their mail settings but lack a complete
  // ReportDateChoice.
  r.ReportDateChoice = 0;  // n < 1262 here
  r.DataVersion = kLedgerDataVersion;
  return r.encode();
}

}  // namespace brisko
