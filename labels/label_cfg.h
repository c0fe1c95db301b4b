// The label program's settings, KVLBL.CFG: one 776-byte record per data folder, upgraded
// from its older lengths of 337, 345 and 774 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/file_error.h"

namespace brisko {

struct LabelCfgRec {
  static constexpr std::size_t kLength = 776;
  static constexpr std::int16_t kDataVersion = 2006;

  std::int16_t SortByZip = 0, UpperCase = 0, SeveralPerName = 0, IncludeZeroBalances = 0,
               IncludeCreditBalances = 0, CustomerCodeLine = 0, PhoneMemoLine = 0,
               EmployeeMemoLine = 0, IncludeFormerEmployees = 0, VendorCodeLine = 0;
  float TopMargin = 0, LeftMargin = 0;  // inches
  std::string FontFace;                 // 40
  std::int16_t FontBold = 0, FontItalic = 0;
  std::string PrinterName;  // 255
  std::int16_t LabelType = 0;  // 0 three across, 1 single column, 2 two across
  std::int16_t FontSize = 0;
  std::int16_t Saved = 0;  // 1 once saved
  std::int16_t DataVersion = 0;
  std::int16_t VendorAcctMemoLine = 0, CommaAfterCity = 0, SelectionMode = 0, PerNameCount = 0,
               Reserved343 = 0, PaperBin = 0;
  std::string SmtpServer;      // 60
  std::string ReplyAddress;    // 40
  std::int16_t CarbonCopy = 0;
  std::string RecipientSlot;   // 40, not used here
  std::int16_t Connection = 0; // dial-up entry; 0 or below none
  std::string Pop3Server;      // 60
  std::string Pop3Login;       // 40
  std::string FromAddress;     // 40
  std::string Pop3Password;    // 21; never written here: the mail settings keep it
  std::string YourName;        // 60
  std::string Subject;         // 60
  std::int16_t VendorPhoneLine = 0, CommonMemo = 0;

  static LabelCfgRec decode(ConstBytes rec);
  // The POP3 password field is always written blank.
  void encode(Bytes rec) const;
};

// Reads KVLBL.CFG of `dataPath` over `rec`, the record in memory (zero at start, the previous
// folder's after a change of folder). A new (empty) file gets its defaults with the mail
// settings cleared; a shorter file is upgraded (the older names file converted with it);
// either is stamped with the data version and written back. A whole 776-byte file is only read.
FileError LoadLabelConfig(const std::string& dataPath, LabelCfgRec& rec);

// Writes `rec` as KVLBL.CFG (atomically), or deletes the file when the folder has no source.
FileError SaveLabelConfig(const std::string& dataPath, const LabelCfgRec& rec, bool haveSource);

}  // namespace brisko
