// The shell's per-process state: the globals every shell procedure and program screen
// reads, the program's constants and hooks, and its configuration record. One set per
// process, reached through shellGlobals().
#pragma once

#include <cstdint>
#include <string>

#include "shell/config_record.h"
#include "shell/program_hooks.h"
#include "shell/program_params.h"

namespace brisko::shell {

class OpenFrm;
class BlankFrm;
class OpenScreen;
class InputFrm;

// The scale of screens in a maximised main window; ratio 0 = not worked out yet.
struct ScaleBaseRec {
  float ratio = 0;
  std::int16_t baseWidth = 0;
  std::int16_t baseHeight = 0;
};

struct ShellGlobals {
  std::string DataPath;  // ends with "/"
  std::int16_t ProgramId = 0;
  std::string DateFmt = "MM/DD/YY";
  std::string DateSep = "/";
  std::string LongDateFmt = "MMMM DD, YYYY";
  std::string AmountFmt = "#,##0.00;(#,##0.00)";
  std::int16_t TwipsPerCol = 130;
  std::string NumericKeys;
  std::string PasswordFile;
  std::string HelpFile;
  std::string ActiveScreen;
  std::int16_t IsBusy = 0;
  std::string ClientName;
  std::int16_t LastWindowState = 0;  // 0 normal, 1 minimised, 2 maximised
  std::int16_t DesignScaleWidth = 0;
  std::int16_t DesignScaleHeight = 0;
  ScaleBaseRec ScaleBase;
  // The input dialog's date edit: which of the three date groups the caret is in.
  std::int16_t DatePart = 0;
  // List type-ahead: what has been typed so far, and when (whole seconds since midnight).
  std::string TypeAheadText;
  std::int32_t TypeAheadTime = 0;

  // The program's command line, its arguments joined by blanks.
  std::string CommandLine;

  // Set once by the program's main entry.
  const ProgramParams* Params = nullptr;
  ProgramHooks* Hooks = nullptr;
  ConfigRecord Config{ProgramKind::Ledger, {}};

  // The shell's screens; created on first use, owned by the shell.
  OpenFrm* MainForm = nullptr;
  BlankFrm* Blank = nullptr;
  OpenScreen* Background = nullptr;
  InputFrm* Input = nullptr;
};

ShellGlobals& shellGlobals();

// The program's constants; the main entry must have set them.
const ProgramParams& params();

}  // namespace brisko::shell
