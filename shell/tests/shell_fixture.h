// The shell's globals set up as a small program whose
// hooks only count their calls, for the tests of the shell's screens.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QtWidgets/QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/shell_globals.h"

namespace brisko::shell::fixture {

struct CountingHooks : ProgramHooks {
  FileError SaveAllData(bool) override {
    ++saves;
    return saveResult;
  }
  void ReopenDataFiles() override { ++reopens; }
  void LoadAllData(bool) override { ++loads; }
  void UnloadProgramForms() override {}
  std::string AskInput(const InputRequest&) override { return ""; }
  int saves = 0, reopens = 0, loads = 0;
  FileError saveResult;
};

// Each test gets a fresh temporary program folder and data folder.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("shell_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "programs");
    std::filesystem::create_directories(root_ / "data");
    ::setenv("BRISKO_PROGRAM_DIR", (root_ / "programs").c_str(), 1);
    ShellGlobals& g = shellGlobals();
    g.Params = &programParams(kind());
    g.Hooks = &hooks_;
    g.Config = ConfigRecord(kind(), {});
    g.DataPath = (root_ / "data").string() + "/";
    g.ProgramId = g.Params->programId;
    g.DateFmt = "MM/DD/YY";
    g.DateSep = "/";
  }
  void TearDown() override {
    ShellGlobals& g = shellGlobals();
    g.Hooks = nullptr;
    std::filesystem::remove_all(root_);
  }
  virtual ProgramKind kind() const { return ProgramKind::Ledger; }

  std::filesystem::path root_;
  CountingHooks hooks_;
};

}  // namespace brisko::shell::fixture
