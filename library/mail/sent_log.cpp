/*
 * Writes sent.txt through a handle held from create to close; while file_ is null, append and
 * close do nothing.
 */
#include "library/mail/sent_log.h"

#include "runtime/data_file_name.h"

namespace brisko::mail {

namespace {

void writeLine(std::FILE* f, const std::string& name, const std::string& address) {
  const std::string line = "\"" + name + "\",\"" + address + "\"\r\n";
  std::fwrite(line.data(), 1, line.size(), f);
  std::fflush(f);
}

}  // namespace

bool SentLog::create(const std::string& dataFolder) {
  // Releases a file still open from an earlier create before its handle is overwritten.
  close();
  file_ = std::fopen(findDataFile(dataFolder, "sent.txt").c_str(), "wb");
  if (!file_) return false;
  writeLine(file_, "Name", "E-Mail");
  return true;
}

void SentLog::append(const std::string& name, const std::string& address) {
  if (file_) writeLine(file_, name, address);
}

void SentLog::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace brisko::mail
