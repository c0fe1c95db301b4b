// The message editor over the main window: EMAIL.TXT of the data folder in a text box, with
// Save, Import, Clear and Exit; opened by a mail run it asks for the text with OK and Cancel.
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace brisko::labels {

class MessageEditor : public QDialog {
 public:
  enum class Mode { Edit, Send };
  // Builds the editor at `owner`'s size and loads EMAIL.TXT (created empty when missing).
  MessageEditor(QWidget* owner, std::string dataPath, Mode mode);

  // Save or OK was pressed: EMAIL.TXT holds the text.
  bool confirmed() const { return confirmed_; }
  QPlainTextEdit* text() const { return text_; }

  void LoadMessageText(const std::string& path);
  void MessageSaveClick();
  void MessageImportClick();
  void MessageClearClick();
  void MessageExitClick();

 private:
  std::string dataPath_;
  bool confirmed_ = false;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* import_ = nullptr;
};

// Runs the editor modally; true when the text was confirmed.
bool ShowMessageEditor(QWidget* owner, const std::string& dataPath, MessageEditor::Mode mode);

}  // namespace brisko::labels
