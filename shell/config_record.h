// A program's configuration record (<prefix>.CFG) held as its raw bytes, with the fields the
// shell owns read and written at each program's own offsets. Bytes the shell does not own
// survive a save untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/file_error.h"
#include "shell/program_params.h"

namespace brisko::shell {

enum class CfgText {
  ReportPrinter, FormsPrinter, ReportFontName, FormsFontName,
  SmtpServer, ReplyAddress, RecentTo, Pop3Server, Pop3Login, SenderAddress, Pop3Password,
};
enum class CfgInt {
  ReportFontSize, FormsFontSize, ReportBold, ReportItalic, FormsBold, FormsItalic,
  TopMarginHalfLines, ReportBin, FormsBin, WindowLeft, WindowTop, AutoBackup, FixedDecimal,
  ReportDateChoice, CheckType, CopyToReply, ConnectionIndex,
};

// Where a field lies in one program's record: offset and width; offset -1 = the program has none.
struct FieldPlace {
  int offset = -1;
  int width = 0;
};
FieldPlace fieldPlace(ProgramKind kind, CfgText field);
FieldPlace fieldPlace(ProgramKind kind, CfgInt field);

class ConfigRecord {
 public:
  ConfigRecord(ProgramKind kind, std::vector<std::uint8_t> raw);
  ProgramKind kind() const { return kind_; }
  std::vector<std::uint8_t>& raw() { return raw_; }
  const std::vector<std::uint8_t>& raw() const { return raw_; }

  bool has(CfgText f) const { return fieldPlace(kind_, f).offset >= 0; }
  bool has(CfgInt f) const { return fieldPlace(kind_, f).offset >= 0; }
  // The field's stored bytes (blank padded); "" for a field the program lacks.
  std::string text(CfgText f) const;
  void setText(CfgText f, const std::string& value);
  // RecentTo slot 0..4.
  std::string recentTo(int slot) const;
  void setRecentTo(int slot, const std::string& value);
  std::int16_t integer(CfgInt f) const;  // 0 for a field the program lacks
  void setInteger(CfgInt f, std::int16_t value);
  // Company name line 1 (32 characters; receivables 40).
  std::string companyName() const;

 private:
  ProgramKind kind_;
  std::vector<std::uint8_t> raw_;
};

// Writes the record as record 1 of `dataPath` + prefix + ".CFG" and pushes it to the disk.
FileError saveConfig(const std::string& dataPath, const ConfigRecord& record);

}  // namespace brisko::shell
