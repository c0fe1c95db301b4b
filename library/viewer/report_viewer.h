// The report viewer: the report's lines in a list, with commands to copy all or the selected
// lines to the clipboard, print them, open the calculator and open help. The keys F1, F10,
// Ctrl+C and Ctrl+S belong to the viewer's window only.
#pragma once

#include <QtWidgets/QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QListWidget;

namespace brisko::viewer {

class ReportViewer : public QDialog {
 public:
  ReportViewer(std::vector<std::string> lines, const std::string& printerName,
               std::int32_t programId, QWidget* owner);

  QListWidget* list() const { return list_; }
  // The menu commands: copy all (101), copy selected (102), print all (103), print selected
  // (104), calculator (106), help (107).
  QAction* command(int number) const;

  void copyLines(bool selectedOnly);
  void printLines(bool selectedOnly);

 private:
  std::vector<std::string> chosenLines(bool selectedOnly) const;

  std::vector<std::string> lines_;
  std::string printer_;
  std::int32_t programId_;
  QListWidget* list_ = nullptr;
  std::vector<std::pair<int, QAction*>> commands_;
};

}  // namespace brisko::viewer

// Shows dataFolder + "TEMP.TXT" (lineCount is what the caller wrote) and returns when the
// viewer is closed. More than 32,700 lines: a notice, and the viewer shows the first 32,700.
void VIEWREPORT(QWidget* owner, std::string& dataFolder, std::int32_t lineCount,
                std::string& printerName, std::string& unused, std::int32_t programId);
