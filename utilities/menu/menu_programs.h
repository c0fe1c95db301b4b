// The six programs the menu shows, in the order of the window's rows, and the program files
// it starts and reads the versions of.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/system/version_marker.h"

namespace brisko::menu {

struct MenuProgram {
  int n;              // the row, and the id of the icon button
  const char* code;   // the program file is "KV" + code
  const char* title;  // title label 10 + n
  int companyLabel;   // 20 + n, or 0 for none
  const char* icon;   // the icon button's picture
};

inline constexpr std::array<MenuProgram, 6> kMenuPrograms = {{
    {1, "GL", "General Ledger", 21, "XGL"},
    {2, "BUDGET", "Budgeting", 22, "XBUD"},
    {3, "AP", "Accounts Payable", 23, "XAP"},
    {4, "PR", "Payroll", 24, "XPR"},
    {5, "AR", "Accounts Receivable & Invoicing", 25, "XAR"},
    {6, "LBL", "Label Printing & E-Mail", 0, "XLBL"},
}};

// Program n (1..6); nullptr for any other n.
const MenuProgram* menuProgram(int n);

// "KV" + code: the program file's name and the stem of its shortcuts.
std::string programStem(const MenuProgram& program);

// The program file in the program folder (ending in "/"), as a plain file in any letter case;
// nullopt when there is none.
std::optional<std::string> ProgramFileExists(const std::string& programFolder, const MenuProgram& program);

// The title label's text: the title alone, or with a line feed and "Version 7.4" when the
// program file's version is known.
std::string titleWithVersion(const std::string& title, const std::optional<system::ProgramVersionNumbers>& version);

}  // namespace brisko::menu
