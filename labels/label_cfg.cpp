/*
 * Loads, upgrades and saves the label settings through one table of offsets shared by reading and
 * writing. Loading lays a short or missing file over the record in memory, resets fields according
 * to the file's length and writes the full record back. Both ways of writing go through encode,
 * which blanks the password.
 */
#include "labels/label_cfg.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <vector>

#include "formats/payroll/field_map.h"
#include "labels/name_sources.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"

namespace brisko {

namespace {

// Every field with its offset, so decode and encode read from one table.
template <typename Rec, typename Io>
void fields(Rec& r, Io& io) {
  io.i16(0, r.SortByZip);
  io.i16(2, r.UpperCase);
  io.i16(4, r.SeveralPerName);
  io.i16(6, r.IncludeZeroBalances);
  io.i16(8, r.IncludeCreditBalances);
  io.i16(10, r.CustomerCodeLine);
  io.i16(12, r.PhoneMemoLine);
  io.i16(14, r.EmployeeMemoLine);
  io.i16(16, r.IncludeFormerEmployees);
  io.i16(18, r.VendorCodeLine);
  io.f32(20, r.TopMargin);
  io.f32(24, r.LeftMargin);
  io.text(28, 40, r.FontFace);
  io.i16(68, r.FontBold);
  io.i16(70, r.FontItalic);
  io.text(72, 255, r.PrinterName);
  // The 255-byte printer name ends at 327, so the numbers after it lie at odd offsets. The fields
  // are packed without padding up to 774 + 2 = 776, the record length.
  io.i16(327, r.LabelType);
  io.i16(329, r.FontSize);
  io.i16(331, r.Saved);
  io.i16(333, r.DataVersion);
  io.i16(335, r.VendorAcctMemoLine);
  io.i16(337, r.CommaAfterCity);
  io.i16(339, r.SelectionMode);
  io.i16(341, r.PerNameCount);
  io.i16(343, r.Reserved343);
  io.i16(345, r.PaperBin);
  io.text(347, 60, r.SmtpServer);
  io.text(407, 40, r.ReplyAddress);
  io.i16(447, r.CarbonCopy);
  io.text(449, 40, r.RecipientSlot);
  io.i16(489, r.Connection);
  io.text(491, 60, r.Pop3Server);
  io.text(551, 40, r.Pop3Login);
  io.text(591, 40, r.FromAddress);
  io.text(631, 21, r.Pop3Password);
  io.text(652, 60, r.YourName);
  io.text(712, 60, r.Subject);
  io.i16(772, r.VendorPhoneLine);
  io.i16(774, r.CommonMemo);
}

void clearMailSettings(LabelCfgRec& r) {
  for (std::string* t : {&r.SmtpServer, &r.ReplyAddress, &r.RecipientSlot, &r.Pop3Server, &r.Pop3Login,
                         &r.FromAddress, &r.Pop3Password, &r.YourName, &r.Subject}) {
    t->clear();
  }
  r.CarbonCopy = 0;
  r.Connection = -1;
}

FileError write(const std::string& path, const LabelCfgRec& r) {
  std::vector<std::uint8_t> bytes(LabelCfgRec::kLength);
  r.encode(bytes);
  return atomicRewrite(path, bytes);
}

}  // namespace

LabelCfgRec LabelCfgRec::decode(ConstBytes rec) {
  LabelCfgRec r;
  payroll_fields::FieldReader reader(rec);
  fields(r, reader);
  return r;
}

void LabelCfgRec::encode(Bytes rec) const {
  // The password is cleared in a copy, so the caller's record keeps its own; the shared field
  // table also needs a record it may modify.
  LabelCfgRec copy = *this;
  copy.Pop3Password.clear();
  payroll_fields::FieldWriter writer(rec);
  fields(copy, writer);
}

FileError LoadLabelConfig(const std::string& dataPath, LabelCfgRec& rec) {
  const std::string path = findDataFile(dataPath, "KVLBL.CFG");
  std::vector<std::uint8_t> file;
  // A file that does not exist leaves `file` empty and is handled as a new one, while a read error
  // returns before `rec` is touched.
  if (::access(path.c_str(), F_OK) == 0) {
    if (FileError e = readRegularFile(path, file)) return e;
  }
  if (file.size() >= LabelCfgRec::kLength) {
    rec = LabelCfgRec::decode(file);
    return {};
  }
  // The file's bytes over the record in memory; what it lacks keeps the memory's value.
  std::vector<std::uint8_t> bytes(LabelCfgRec::kLength);
  rec.encode(bytes);
  // The bytes fit because a file of kLength or more has already returned.
  std::copy(file.begin(), file.end(), bytes.begin());
  // encode has just blanked this field in the buffer, so the password in memory is carried around
  // the decode. clearMailSettings below may still empty it.
  const std::string password = rec.Pop3Password;
  rec = LabelCfgRec::decode(bytes);
  rec.Pop3Password = password;
  const std::size_t n = file.size();
  if (n == 0) {
    // A new folder's settings take the options and margins of the last one, not its mail
    // server, login and sender.
    rec.FontFace.clear();
    rec.PrinterName.clear();
    rec.PaperBin = 7;
    rec.FontSize = 10;
    clearMailSettings(rec);
  } else {
    // The limits are end offsets of fields: VendorAcctMemoLine ends at 337 and Reserved343 at 345.
    // A 337-byte file therefore skips this reset and takes the next two.
    if (n < 337) rec.VendorAcctMemoLine = 0;
    if (n < 345) {
      rec.CommaAfterCity = 0;
      rec.SelectionMode = 0;
      rec.PerNameCount = 1;
    }
    if (n < 774) {
      clearMailSettings(rec);
      rec.PaperBin = 7;
      // A failed conversion returns before the write, so the settings file keeps its old length
      // and the next load tries the conversion again.
      if (FileError e = ConvertOldNamesFile(dataPath)) return e;
    }
    rec.VendorPhoneLine = 0;
    rec.CommonMemo = 0;
  }
  rec.DataVersion = LabelCfgRec::kDataVersion;
  return write(path, rec);
}

FileError SaveLabelConfig(const std::string& dataPath, const LabelCfgRec& rec, bool haveSource) {
  const std::string path = findDataFile(dataPath, "KVLBL.CFG");
  if (!haveSource) {
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fileErrorFromErrno(errno);
    return {};
  }
  // Only the written copy is marked as saved; the caller's record stays as it was.
  LabelCfgRec saved = rec;
  saved.Saved = 1;
  return write(path, saved);
}

}  // namespace brisko
