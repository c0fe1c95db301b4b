// sent.txt in the data folder: the messages the server accepted over the last connection, one
// quoted "name","address" line each after the header line, lines ended by CR LF.
#pragma once

#include <cstdio>
#include <string>

namespace brisko::mail {

class SentLog {
 public:
  SentLog() = default;
  ~SentLog() { close(); }
  SentLog(const SentLog&) = delete;
  SentLog& operator=(const SentLog&) = delete;

  // Empties the file (any letter case of its name; a new one is "sent.txt") and writes the
  // header line. False when it cannot be written; later lines are then dropped.
  bool create(const std::string& dataFolder);
  // One line, written through to the disk at once.
  void append(const std::string& name, const std::string& address);
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace brisko::mail
