#include "payroll/entry/year_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"

namespace brisko::payroll {
namespace {

namespace fs = std::filesystem;

constexpr int kFormerEmployeeBit = 10;
constexpr const char* kAsideSuffix = ".yearswitch";

// The renames and writes of one switch, each with its undo.
class FileMoves {
 public:
  FileMoves(std::string folder, RenameFile rename) : folder_(std::move(folder)), rename_(std::move(rename)) {
    if (!rename_) rename_ = [](const std::string& a, const std::string& b) { return std::rename(a.c_str(), b.c_str()); };
  }

  // The file's path as it exists in the folder (any letter case), or with the suite's name.
  std::string path(const std::string& name) const { return findDataFile(folder_, name); }
  bool exists(const std::string& name) const { return fs::exists(path(name)); }

  // Moves `name` aside when it exists; it is deleted when the switch completes.
  bool aside(const std::string& name) {
    if (!exists(name)) return true;
    return move(path(name), path(name) + kAsideSuffix, name, true);
  }
  // Renames `from` to `to` when `from` exists; whatever `to` held is moved aside first.
  bool rename(const std::string& from, const std::string& to) {
    if (!exists(from)) return true;
    if (!aside(to)) return false;
    return move(path(from), folder_ + to, from, false);
  }
  // Writes a new file `name` (moving the old one aside), synced before it takes its place.
  bool write(const std::string& name, const std::vector<std::uint8_t>& content) {
    if (!aside(name)) return false;
    const std::string target = folder_ + name;
    if (FileError e = atomicRewrite(target, content)) return fail(name, e);
    undo_.push_back([target] { ::unlink(target.c_str()); });
    return true;
  }

  // Deletes what was moved aside.
  void commit() {
    for (const std::string& p : asideFiles_) ::unlink(p.c_str());
    syncFolder();
  }
  // Puts every file back where it was.
  void rollBack() {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    syncFolder();
  }

  YearSwitchResult result;

 private:
  bool move(const std::string& from, const std::string& to, const std::string& name, bool isAside) {
    errno = 0;
    if (rename_(from, to) != 0) return fail(name, fileErrorFromErrno(errno ? errno : EIO));
    undo_.push_back([this, from, to] { rename_(to, from); });
    if (isAside) asideFiles_.push_back(to);
    return true;
  }
  bool fail(const std::string& name, const FileError& e) {
    result.error = e;
    result.file = name;
    return false;
  }
  void syncFolder() const {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }

  std::string folder_;
  RenameFile rename_;
  std::vector<std::function<void()>> undo_;
  std::vector<std::string> asideFiles_;
};

YearSwitchResult finish(FileMoves& m, bool ok) {
  if (ok) {
    m.commit();
  } else {
    m.rollBack();
  }
  return m.result;
}

std::vector<std::uint8_t> activeEmployees(const PayrollStore& s) {
  std::vector<std::uint8_t> bytes;
  for (int i = 1; i <= s.EmpCount; ++i) {
    const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(i)];
    if (e.flag(kFormerEmployeeBit)) continue;
    const std::size_t at = bytes.size();
    bytes.resize(at + PayrollEmpRec::kLength);
    e.encode(Bytes(bytes.data() + at, PayrollEmpRec::kLength));
  }
  return bytes;
}

std::uintmax_t sizeOf(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t n = fs::file_size(path, ec);
  return ec ? 0 : n;
}

}  // namespace

YearMenuState yearMenuState(const std::string& dataPath) {
  YearMenuState st;
  st.previousYear = sizeOf(findDataFile(dataPath, "PRKVPR.PRC")) > 0;
  st.parked = fs::exists(findDataFile(dataPath, "NKVPR.EMP"));
  return st;
}

bool asksAreYouSure(const std::string& dataPath, DayNumber lastCheckDate) {
  return fs::exists(findDataFile(dataPath, "PRKVPR.PRC")) && civilDateOf(lastCheckDate).month < 4;
}

YearSwitchResult switchYear(const PayrollStore& s, const std::string& dataPath, const RenameFile& rename) {
  FileMoves m(dataPath, rename);
  // Decided by the parked employee file, as the menu is: a parked year without checks is
  // still a parked year.
  const bool returning = m.exists("NKVPR.EMP");
  bool ok = m.aside("PRKVPR.EMP") && m.aside("PRKVPR.PRC") && m.rename("KVPR.EMP", "PRKVPR.EMP") &&
            m.rename("KVPR.PRC", "PRKVPR.PRC");
  if (returning) {
    ok = ok && m.rename("NKVPR.EMP", "KVPR.EMP") && m.rename("NKVPR.PRC", "KVPR.PRC");
  } else {
    ok = ok && m.write("KVPR.EMP", activeEmployees(s)) && m.aside("NKVPR.PRC");
  }
  ok = ok && m.aside("PRKVPR.TDR") && m.rename("KVPR.TDR", "PRKVPR.TDR") && m.rename("NKVPR.TDR", "KVPR.TDR");
  if (ok && !m.exists("KVPR.PRC")) ok = m.write("KVPR.PRC", {});
  return finish(m, ok);
}

YearSwitchResult goToPreviousYear(const std::string& dataPath, const RenameFile& rename) {
  FileMoves m(dataPath, rename);
  bool ok = true;
  for (const char* ext : {"PRC", "EMP", "TDR"}) {
    const std::string x = ext;
    ok = ok && m.aside("NKVPR." + x) && m.rename("KVPR." + x, "NKVPR." + x) && m.rename("PRKVPR." + x, "KVPR." + x);
  }
  return finish(m, ok);
}

}  // namespace brisko::payroll
