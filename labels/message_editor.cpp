/*
 * Lets the user edit the e-mail text kept in EMAIL.TXT. The constructor loads the file into the
 * text box; Import and Clear change only the box, and Save writes it back. Only a successful write
 * sets confirmed_, which ShowMessageEditor returns once the modal loop has ended, so a mail run
 * goes on only with text that is on disk.
 */
#include "labels/message_editor.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "labels/lbl_input_box.h"
#include "labels/lbl_widgets.h"
#include "labels/message_text.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/forms/qt_text.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"

namespace brisko::labels {

namespace {

std::string messageFile(const std::string& dataPath) { return findDataFile(dataPath, "EMAIL.TXT"); }

}  // namespace

MessageEditor::MessageEditor(QWidget* owner, std::string dataPath, Mode mode)
    : QDialog(owner), dataPath_(std::move(dataPath)) {
  setUpOverOwner(*this, owner, "MessageDlg", "Brisko Label Printing: Edit, Change, or Set E-Mail Message");
  // Measured after setUpOverOwner, because the dialog units follow the font set there.
  const dialogs::DialogUnits du(font());
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("100"));
  text_->setGeometry(du.rect(30, 20, 360, 160));
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  const auto button = [this, &du](int id, const QString& caption, int x, void (MessageEditor::*handler)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::number(id));
    b->setGeometry(du.rect(x, 185, 90, 24));
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // take the Enter key from Save.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  const bool send = mode == Mode::Send;
  QPushButton* save = button(101, send ? QStringLiteral("OK") : QStringLiteral("Save"), 30, &MessageEditor::MessageSaveClick);
  save->setDefault(true);
  import_ = button(102, QStringLiteral("Import"), 120, &MessageEditor::MessageImportClick);
  button(103, QStringLiteral("Clear"), 210, &MessageEditor::MessageClearClick);
  button(104, send ? QStringLiteral("Cancel") : QStringLiteral("Exit"), 300, &MessageEditor::MessageExitClick);
  LoadMessageText(messageFile(dataPath_));
  if (send) save->setFocus();
  else text_->setFocus();
}

void MessageEditor::LoadMessageText(const std::string& path) {
  const BusyWindow busy(this);
  text_->hide();
  { std::ofstream touch(path, std::ios::app); }
  std::ifstream in(path, std::ios::binary);
  std::string collected, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (collected.empty()) collected = line;
    else collected += "\n" + line;
  }
  text_->setPlainText(forms::toQt(collected));
  text_->show();
}

void MessageEditor::MessageSaveClick() {
  std::string typed = forms::fromQt(text_->toPlainText()), crlf;
  for (char c : typed) {
    if (c == '\n') crlf += "\r\n";
    else crlf += c;
  }
  // Breaks long lines and ends each with CR LF, the last one too: "a" and "b" on two lines are
  // stored as "a" CR LF "b" CR LF.
  const std::string content = messageFileText(crlf);
  const FileError e = atomicRewrite(messageFile(dataPath_),
                                    ConstBytes(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
  // After a failed write the dialog stays open with the text still in the box, so the user can try
  // again or leave.
  if (e) {
    lblMessage(this, "EMAIL.TXT could not be written. Error: " + std::to_string(e.number()),
               dialogs::SystemIcon::Error);
    return;
  }
  confirmed_ = true;
  accept();
}

void MessageEditor::MessageImportClick() {
  const std::string answer = ShowInputBox(this, "Enter the full path and filename.", messageFile(dataPath_));
  if (!answer.empty()) {
    std::error_code ec;
    // Checked before loading because LoadMessageText would create a missing file under the
    // mistyped name. The error code form reports a bad path as false instead of throwing.
    if (!std::filesystem::is_regular_file(answer, ec)) {
      lblMessage(this, "Not a valid path and file name", dialogs::SystemIcon::Information);
    } else {
      LoadMessageText(answer);
    }
  }
  import_->setFocus();
}

void MessageEditor::MessageClearClick() { text_->clear(); }

// Leaves confirmed_ false, which a mail run takes as a cancel.
void MessageEditor::MessageExitClick() { reject(); }

bool ShowMessageEditor(QWidget* owner, const std::string& dataPath, MessageEditor::Mode mode) {
  MessageEditor editor(owner, dataPath, mode);
  editor.exec();
  return editor.confirmed();
}

}  // namespace brisko::labels
