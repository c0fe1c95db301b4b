/*
 * Maps named settings to byte positions in the fixed-length configuration record of five programs,
 * each with its own layout. fieldPlace looks up offset and width by program and field; the
 * ConfigRecord getters and setters go through it and work directly on the raw bytes, so bytes no
 * field covers survive a load and save. Changes stay in memory until saveConfig writes the record.
 */
#include "shell/config_record.h"

#include <cerrno>

#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::shell {

namespace {

// Offsets per program, in ProgramKind order: payroll, ledger, payables, receivables, budget.
struct Row {
  int width;
  // An offset of -1 marks a setting the program's record does not have.
  int offsets[5];
};

// The enumerator's value is the row index, so the rows must stay in CfgText order. ReportPrinter
// for payables, the third program, gives offset 598 and width 255.
const Row& textRow(CfgText f) {
  static const Row rows[] = {
      {255, {578, 520, 598, 455, 142}},      // ReportPrinter
      {255, {323, 779, 343, 200, 415}},      // FormsPrinter (ledger: 1-character placeholder)
      {20, {875, 484, 853, 166, 34}},        // ReportFontName
      {20, {303, 780, 317, 2320, 672}},      // FormsFontName (ledger: 1-character placeholder)
      {60, {1085, 793, 895, 2644, 702}},     // SmtpServer
      {40, {1145, 853, 955, 2704, 762}},     // ReplyAddress
      {200, {1189, 895, 997, 2746, 804}},    // RecentTo, 5 x 40
      {60, {1431, 1099, 1201, 2950, 1008}},  // Pop3Server
      {40, {1491, 1159, 1261, 3010, 1068}},  // Pop3Login
      {40, {1531, 1199, 1301, 3050, 1108}},  // SenderAddress
      {21, {1571, 1239, 1341, 3090, 1148}},  // Pop3Password
  };
  return rows[static_cast<int>(f)];
}

// Indexed by CfgInt in the same way: a new enumerator needs its row at the same position, or later
// settings read their neighbours' bytes.
const Row& intRow(CfgInt f) {
  static const Row rows[] = {
      {2, {895, 36, 877, 186, 32}},          // ReportFontSize
      {2, {873, 785, 150, 2340, 670}},       // FormsFontSize
      {2, {897, 504, 873, 188, 54}},         // ReportBold
      {2, {899, 506, 875, 190, 56}},         // ReportItalic
      {2, {289, 781, 337, 2342, 692}},       // FormsBold
      {2, {301, 783, 148, 2344, 694}},       // FormsItalic
      {2, {268, 448, 284, 40, 58}},          // TopMarginHalfLines
      {2, {293, 789, 891, 2640, 698}},       // ReportBin
      {2, {291, 787, 889, 2638, 696}},       // FormsBin
      {2, {297, 508, 339, 2288, 407}},       // WindowLeft
      {2, {299, 510, 341, 2290, 409}},       // WindowTop
      {2, {1081, 791, 893, 164, 700}},       // AutoBackup
      {2, {1083, 1097, 1199, 2948, -1}},     // FixedDecimal
      {2, {-1, 1260, 1362, 3111, -1}},       // ReportDateChoice
      {2, {285, -1, 290, -1, -1}},           // CheckType
      {2, {1187, 893, 995, 2744, 802}},      // CopyToReply
      {2, {1389, 1095, 1197, 2946, 1004}},   // ConnectionIndex
  };
  return rows[static_cast<int>(f)];
}

}  // namespace

FieldPlace fieldPlace(ProgramKind kind, CfgText field) {
  const Row& r = textRow(field);
  // The ledger's two fields sit at 779 and 780, with FormsBold at 781. At the table's widths of
  // 255 and 20, writing either would run over the settings that follow.
  int width = r.width;
  if (kind == ProgramKind::Ledger && (field == CfgText::FormsPrinter || field == CfgText::FormsFontName))
    width = 1;
  return {r.offsets[static_cast<int>(kind)], width};
}

FieldPlace fieldPlace(ProgramKind kind, CfgInt field) {
  const Row& r = intRow(field);
  return {r.offsets[static_cast<int>(kind)], r.width};
}

ConfigRecord::ConfigRecord(ProgramKind kind, std::vector<std::uint8_t> raw)
    : kind_(kind), raw_(std::move(raw)) {
  // Zero-fills a short record and cuts a long one, so the buffer matches the record length
  // saveConfig opens the file with.
  raw_.resize(programParams(kind).configLength, 0);
}

std::string ConfigRecord::text(CfgText f) const {
  FieldPlace p = fieldPlace(kind_, f);
  if (p.offset < 0) return "";
  return getText(raw_, p.offset, p.width);
}

void ConfigRecord::setText(CfgText f, const std::string& value) {
  FieldPlace p = fieldPlace(kind_, f);
  if (p.offset >= 0) putText(raw_, p.offset, p.width, value);
}

// Slots 0 to 4 lie end to end, 40 bytes each: payroll's slot 2 starts at 1189 + 80 = 1269. Other
// slots read as empty and are ignored on writing, which keeps them off the fields next to the
// list.
std::string ConfigRecord::recentTo(int slot) const {
  FieldPlace p = fieldPlace(kind_, CfgText::RecentTo);
  if (slot < 0 || slot > 4) return "";
  return getText(raw_, p.offset + 40 * slot, 40);
}

void ConfigRecord::setRecentTo(int slot, const std::string& value) {
  FieldPlace p = fieldPlace(kind_, CfgText::RecentTo);
  if (slot >= 0 && slot <= 4) putText(raw_, p.offset + 40 * slot, 40, value);
}

// A setting the program lacks reads as 0, the same as a stored 0; setInteger drops a value for it
// without notice.
std::int16_t ConfigRecord::integer(CfgInt f) const {
  FieldPlace p = fieldPlace(kind_, f);
  return p.offset < 0 ? 0 : getI16(raw_, p.offset);
}

void ConfigRecord::setInteger(CfgInt f, std::int16_t value) {
  FieldPlace p = fieldPlace(kind_, f);
  if (p.offset >= 0) putI16(raw_, p.offset, value);
}

// The name starts the record, and its width differs by program: the budget's ReportFontSize
// already begins at 32, while in receivables the next listed field begins at 40.
std::string ConfigRecord::companyName() const {
  return getText(raw_, 0, kind_ == ProgramKind::Receivables ? 40 : 32);
}

// The file is treated as a single record, number 1, as long as the whole configuration. The flush
// is checked as well, so a failure that only shows when buffered data goes out still reaches the
// caller.
FileError saveConfig(const std::string& dataPath, const ConfigRecord& record) {
  const ProgramParams& params = programParams(record.kind());
  const std::string path = findDataFile(dataPath, std::string(params.prefix) + ".CFG");
  FileError err;
  auto file = RecordFile::open(path, params.configLength, RecordFile::Mode::ReadWrite, &err);
  if (!file.isOpen()) return err;
  if (!file.write(1, record.raw(), &err)) return err;
  if (!file.flush()) return fileErrorFromErrno(errno);
  return {};
}

}  // namespace brisko::shell
