// Runs a built program of the suite as a process, headless, on a fresh data folder: its own
// program folder (recent-folder list, settings) and runtime folder, a UI script per run and
// the dialog log of that run. Programs are looked up in BRISKO_TEST_BIN_DIR (the build's bin
// folder, set by CTest), else in the current folder.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QThread>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/testing/temp_folder.h"

namespace brisko::testing {

class ProgramRun {
 public:
  // `program` is the executable's name, e.g. "KVGL"; it works on `dataFolder` (ending in "/")
  // when one is given, else on a fresh folder of its own.
  explicit ProgramRun(std::string program, std::string dataFolder = {}) : program_(std::move(program)) {
    namespace fs = std::filesystem;
    for (const char* d : {"data", "programs", "runtime"}) fs::create_directories(root() / d);
    fs::permissions(root() / "runtime", fs::perms::owner_all);
    data_ = dataFolder.empty() ? (root() / "data").string() + "/" : std::move(dataFolder);
  }

  std::filesystem::path root() const { return std::filesystem::path(temp_.path()); }
  // The data folder with a trailing "/", and a file in it.
  const std::string& data() const { return data_; }
  std::string dataFile(const std::string& name) const { return data_ + name; }
  std::string programFile(const std::string& name) const { return (root() / "programs" / name).string(); }

  // The dialog log of the run called `name`, its path and its text.
  std::string log(const std::string& name) const { return (root() / (name + ".log")).string(); }
  std::string logText(const std::string& name) const { return readFile(log(name)); }

  // An environment variable for every later start.
  void setEnv(const std::string& name, const std::string& value) { extraEnv_[name] = value; }

  // Starts the program on the data folder; an empty `script` runs it without one.
  bool start(QProcess& p, const std::string& script, const std::string& name,
             const std::string& locale = "en_US.UTF-8") const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRISKO_PROGRAM_DIR", QString::fromStdString((root() / "programs").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root() / "runtime").string()));
    env.insert("BRISKO_DIALOG_LOG", QString::fromStdString(log(name)));
    env.insert("LC_ALL", QString::fromStdString(locale));
    env.remove("BRISKO_PRINT_RECORD");
    if (!script.empty()) {
      const std::string file = (root() / (name + ".script")).string();
      writeFile(file, script);
      env.insert("BRISKO_UI_SCRIPT", QString::fromStdString(file));
    } else {
      env.remove("BRISKO_UI_SCRIPT");
    }
    for (const auto& [k, v] : extraEnv_) env.insert(QString::fromStdString(k), QString::fromStdString(v));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programPath(), {QString::fromStdString(data_)});
    return p.waitForStarted(30000);
  }

  // Runs the script to the program's end; -1 when it does not start or does not end in time
  // (the process is then killed). The limits only stop a hung run: the suite also runs pinned
  // to one busy core.
  int run(const std::string& script, const std::string& name, int ms = 120000) const {
    QProcess p;
    if (!start(p, script, name)) return -1;
    if (!p.waitForFinished(ms)) {
      p.kill();
      p.waitForFinished(5000);
      return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  QString programPath() const {
    const QByteArray dir = qgetenv("BRISKO_TEST_BIN_DIR");
    return (dir.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(dir)) + "/" +
           QString::fromStdString(program_);
  }

 private:
  std::string program_;
  TempFolder temp_;
  std::string data_;
  std::map<std::string, std::string> extraEnv_;
};

// Polls `ready` until it holds or `ms` have passed; for files and locks a running program
// makes, so that a loaded machine only makes the test slower.
inline bool waitFor(const std::function<bool()>& ready, int ms = 60000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    QThread::msleep(20);
  }
  return ready();
}

}  // namespace brisko::testing
