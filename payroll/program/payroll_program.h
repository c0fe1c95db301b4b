// KVPR's side of the shell: the hooks over payroll's data store, its main-window menus and
// the notices of its start. The configuration lives in two forms: the shell's record (which
// the shell edits for window place, printers and mail) and the store's PayrollCfgRec; each
// hook hands it across before and after the store's own work, and the screens read and write
// it through cfg() and setCfg().
#pragma once

#include <memory>
#include <string>

#include "payroll/entry/payroll_load.h"
#include "payroll/entry/payroll_store.h"
#include "payroll/program/deduction_captions.h"
#include "shell/program_hooks.h"

namespace brisko::payroll {

class EmpFrm;
class CfgFrm;
class PrcFrm;
class DDFrm;
class CustomFrm;
class ReportFrm;
class TaxFrm;
class W2Frm;

class PayrollProgram : public shell::ProgramHooks {
 public:
  PayrollProgram();
  ~PayrollProgram() override;

  FileError SaveAllData(bool withBackup) override;
  void CloseDataFiles() override;
  void OpenDataFiles() override;
  void ReopenDataFiles() override;
  // Payroll always loads in full.
  void LoadAllData(bool full) override;
  void LoadProgramForms() override;
  void LoadMainMenus(shell::OpenFrm& frm) override;
  void UnloadProgramForms() override;
  void AddNewClient() override;
  std::string AskInput(const shell::InputRequest& request) override;
  // The input dialog for a path or file name: the answer keeps its letter case, as the
  // folder's names do.
  std::string AskPath(const std::string& prompt, const std::string& defaultText, int maxLength);

  // The configuration as it stands (the shell's edits included), and a changed one handed
  // back to the shell.
  const PayrollCfgRec& cfg();
  void setCfg(const PayrollCfgRec& c);
  // Writes the configuration and works out the deduction captions again.
  FileError SaveConfig();

  // The employee screen for "Emp", the configuration screen for "Cfg", the paycheck screen
  // for "PRC", tax deposits for "Tax", direct deposit for "DD", the reports for "Rep", the
  // background for anything else;
  // the custom report designer for "Custom".
  void ShowScreenByKey(const std::string& key);
  EmpFrm& empFrm();
  CfgFrm& cfgFrm();
  PrcFrm& prcFrm();
  DDFrm& ddFrm();
  CustomFrm& customFrm();
  ReportFrm& reportFrm();
  TaxFrm& taxFrm();
  W2Frm& w2Frm();
  // "&W-2": the other work screens unloaded first, as the W-2 screen reads another year's set.
  void W2_Click();

  // "After-the-Fact Mode": switched, saved and ticked.
  void ToggleAfterTheFactMode();
  // A Run item: saves and starts the other program; a failed save is said and payroll goes on.
  void StartProg_Click(int index);

  // The library's name parser, for names stored without a usable split.
  NameParser nameParser() const;

  PayrollStore store;
  FixedDedCaptions captions;
  bool NewHireNoticeShown = false;  // once a run
  bool PlainPaperAdviceShown = false;  // once a run
  std::string StubMemo;             // printed on every check stub of the run

 private:
  void takeShellConfig();
  void giveShellConfig();
  PayrollLoadHooks loadHooks() const;
  void checkTaxTableYear();
  void showYearReminder();

  std::unique_ptr<EmpFrm> empFrm_;
  std::unique_ptr<CfgFrm> cfgFrm_;
  std::unique_ptr<PrcFrm> prcFrm_;
  std::unique_ptr<DDFrm> ddFrm_;
  std::unique_ptr<CustomFrm> customFrm_;
  std::unique_ptr<ReportFrm> reportFrm_;
  std::unique_ptr<TaxFrm> taxFrm_;
  std::unique_ptr<W2Frm> w2Frm_;
  // Only configuration read from the folder is ever written back to it.
  bool loaded_ = false;
  bool started_ = false;
};

// The text of a failed save, for the messages that report it.
std::string saveFailedText(const FileError& err);

}  // namespace brisko::payroll
