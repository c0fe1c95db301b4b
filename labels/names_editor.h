// The names editor, "Enter or Change Data": the entered names of KVLBL.DAT one at a time with
// a scroll bar through them, Save, Add or Browse, Find, Delete and Exit. Escape steps to the
// previous box and the keypad's + to the next.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "labels/label_name_rec.h"
#include "platform/dialogs/ui_script_runner.h"
#include "runtime/file_error.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace brisko::labels {

class NamesEditor : public QDialog {
 public:
  // Works on `names` (KVLBL.DAT's records in code order) and shows the last.
  NamesEditor(QWidget* owner, std::vector<LabelNameRec>& names);
  ~NamesEditor() override;

  // A record (1..n) or, outside that, the form for a new name.
  void ShowNameRecord(int position);
  int position() const;
  QLineEdit* box(int id) const;  // 108 to 115

  void NameSaveClick();
  void NameAddBrowseClick();
  void NameFindClick();
  void NameDeleteClick();
  void NameExitClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  int count() const { return static_cast<int>(names_.size()); }
  void setRange(int last);

  std::vector<LabelNameRec>& names_;
  QLabel* positionText_ = nullptr;
  std::array<QLineEdit*, 8> boxes_{};
  QScrollBar* scroll_ = nullptr;
  QPushButton* addBrowse_ = nullptr;
  // Taken as the editor closes, inside its own modal loop, and kept with the editor: a UI
  // script's next step, which its timer could start in that same pass of the loop, waits
  // until the names are saved.
  std::optional<dialogs::UiScriptHold> closingHold_;
};

// EnterNamesClick's editor: KVLBL.DAT loaded (created when missing), edited, and written back
// whole however the editor closes. A write that failed is returned. A UI script is held from the
// editor's closing until the file is written; the caller holds it on from there.
FileError ShowNamesEditor(QWidget* owner, const std::string& dataPath);

}  // namespace brisko::labels
