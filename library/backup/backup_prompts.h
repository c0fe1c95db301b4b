// What backup and restore ask of the person at the screen. The exported routines answer
// through the library's dialogs; tests answer from a script.
#pragma once

#include <string>

namespace brisko::backup {

class BackupPrompts {
 public:
  virtual ~BackupPrompts() = default;

  // A plain notice with one button.
  virtual void notice(const std::string& text) = 0;
  // A notice in the tall box, for texts of many lines the plain one would cut off.
  virtual void tallNotice(const std::string& text) { notice(text); }
  // The input box; "" when cancelled.
  virtual std::string askText(const std::string& prompt, const std::string& defaultText,
                              int maxLength) = 0;
  // Yes/No with No as the default button; true for Yes.
  virtual bool confirm(const std::string& text) = 0;
  // A warning with OK and Cancel (Cancel the default); true for OK.
  virtual bool okCancel(const std::string& title, const std::string& text) = 0;
  // The folder browser, mode "B" to back up or "R" to restore; "" when cancelled.
  virtual std::string browseFolder(const std::string& mode) = 0;
  // Which programs to restore: bit n for program n; 0 when cancelled.
  virtual int choosePrograms() = 0;
  // -1 (after telling the user) when program `which` holds its key file in the folder.
  virtual int programIsOpen(const std::string& dataFolder, int which) = 0;

  // A notice that stays up while files are copied, and its end.
  virtual void showProgress(const std::string& text) { (void)text; }
  virtual void closeProgress() {}
  // The busy cursor while a restore runs.
  virtual void busy(bool on) { (void)on; }
  // The short wait between the automatic restore's two confirmations.
  virtual void pause() {}
};

}  // namespace brisko::backup
