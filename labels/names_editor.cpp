/*
 * Runs a modal dialog over the caller's array of names, with the scroll bar's value as the current
 * position. Positions count from 1, and the one past the last record stands for a new name;
 * ShowNameRecord turns a position into filled or empty boxes. Typed text reaches the array only
 * through NameSaveClick, so moving to another record without saving drops it. The array is written
 * to KVLBL.DAT by ShowNamesEditor after the dialog has closed.
 */
#include "labels/names_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "labels/lbl_input_box.h"
#include "labels/lbl_widgets.h"
#include "labels/name_sources.h"
#include "labels/names_book.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/forms/qt_text.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::labels {

namespace {

// Positions and widths are in dialog units. The limit caps typing and has to match the width
// saveNameRecord stores, or text would be cut on saving.
struct BoxSpec {
  const char* caption;
  int x, y, w, limit;
};
// The captions 100-107 beside the boxes 108-115.
constexpr BoxSpec kBoxes[] = {{"Name 1", 145, 20, 180, 32}, {"Name 2", 145, 35, 180, 32},
                              {"Street", 145, 50, 180, 32}, {"City", 145, 65, 100, 16},
                              {"State", 145, 80, 100, 16},  {"Zip", 145, 95, 70, 10},
                              {"E-Mail Address", 145, 110, 180, 40}, {"Sorting Code", 145, 135, 70, 10}};
constexpr int kCaptionY[] = {22, 37, 52, 67, 82, 97, 112, 137};

std::string fieldOf(const LabelNameRec& r, int i) {
  // The order has to match kBoxes and the list in NameSaveClick, since an index picks the same
  // field in all three.
  const std::string* fields[] = {&r.Name1, &r.Name2, &r.Street, &r.City, &r.State, &r.Zip, &r.Email, &r.SortingCode};
  return rtrimText(fixedText(*fields[i], kBoxes[i].limit));
}

}  // namespace

NamesEditor::NamesEditor(QWidget* owner, std::vector<LabelNameRec>& names) : QDialog(owner), names_(names) {
  setUpOverOwner(*this, owner, "NamesDlg", "Brisko Label Printing: Enter or Change Data");
  const dialogs::DialogUnits du(font());

  positionText_ = new QLabel(this);
  positionText_->setObjectName(QStringLiteral("122"));
  positionText_->setGeometry(du.rect(145, 10, 180, 10));
  for (int i = 0; i < 8; ++i) {
    auto* caption = new QLabel(QString::fromLatin1(kBoxes[i].caption), this);
    caption->setObjectName(QString::number(100 + i));
    caption->setGeometry(du.rect(80, kCaptionY[i], 65, 10));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(108 + i));
    edit->setGeometry(du.rect(kBoxes[i].x, kBoxes[i].y, kBoxes[i].w, 12));
    edit->setMaxLength(kBoxes[i].limit);
    edit->installEventFilter(this);
    boxes_[static_cast<std::size_t>(i)] = edit;
  }
  // The Sorting Code takes upper case only.
  QLineEdit* code = boxes_[7];
  connect(code, &QLineEdit::textEdited, this, [code](const QString& t) {
    // setText moves the cursor to the end, so its place is noted and put back for typing in the
    // middle of the code. It does not emit textEdited, so this handler does not call itself.
    const int at = code->cursorPosition();
    code->setText(t.toUpper());
    code->setCursorPosition(at);
  });
  scroll_ = new QScrollBar(Qt::Horizontal, this);
  scroll_->setObjectName(QStringLiteral("116"));
  scroll_->setGeometry(du.rect(60, 160, 300, 10));
  scroll_->setPageStep(10);
  scroll_->installEventFilter(this);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int p) {
    ShowNameRecord(p);
    // Showing the new-name form moves the focus to Name 1; this brings it back so that the user
    // can go on scrolling.
    scroll_->setFocus();
  });
  const auto button = [this, &du](int id, const char* caption, int x, void (NamesEditor::*handler)()) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::number(id));
    b->setGeometry(du.rect(x, 185, 60, 16));
    // Without auto-default a focused button does not take over as the default, so Enter keeps
    // meaning Save.
    b->setAutoDefault(false);
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  button(117, "Save", 60, &NamesEditor::NameSaveClick)->setDefault(true);
  addBrowse_ = button(118, "Add", 120, &NamesEditor::NameAddBrowseClick);
  button(119, "Find", 180, &NamesEditor::NameFindClick);
  button(120, "Delete", 240, &NamesEditor::NameDeleteClick);
  button(121, "Exit", 300, &NamesEditor::NameExitClick);

  // The extra position is for a new name: three names give a range of 1 to 4, and the editor opens
  // on 3. With no names the call below passes 0, which shows the empty form.
  setRange(count() + 1);
  ShowNameRecord(count());
  scroll_->setFocus();
}

NamesEditor::~NamesEditor() = default;

// Id 108 is index 0; an id outside 108 to 115 makes at() throw.
QLineEdit* NamesEditor::box(int id) const { return boxes_.at(static_cast<std::size_t>(id - 108)); }

int NamesEditor::position() const { return scroll_->value(); }

void NamesEditor::setRange(int last) {
  // A narrower range can change the bar's value, which would show a record in the middle of a
  // delete if the signal got through.
  const QSignalBlocker quiet(scroll_);
  scroll_->setRange(1, last);
}

void NamesEditor::ShowNameRecord(int p) {
  {
    // Blocked so that moving the bar from code does not call back into this method through
    // valueChanged.
    const QSignalBlocker quiet(scroll_);
    scroll_->setValue(p);
  }
  if (p < 1 || p > count()) {
    positionText_->setText(QStringLiteral("Adding New Name"));
    // NameAddBrowseClick decides by this caption, so the text is state as well as a label.
    addBrowse_->setText(QStringLiteral("Browse"));
    for (QLineEdit* b : boxes_) b->clear();
    boxes_[0]->setFocus();
    return;
  }
  positionText_->setText(QStringLiteral("%1 of %2").arg(p).arg(count()));
  const LabelNameRec& r = names_[static_cast<std::size_t>(p - 1)];
  for (int i = 0; i < 8; ++i) boxes_[static_cast<std::size_t>(i)]->setText(forms::toQt(fieldOf(r, i)));
}

void NamesEditor::NameSaveClick() {
  const int p = position();
  // Taken before the save, because a new name raises count(); comparing p with it tells an added
  // name from a changed one.
  const int before = count();
  NameBoxes b;
  std::string* fields[] = {&b.name1, &b.name2, &b.street, &b.city, &b.state, &b.zip, &b.email, &b.sortingCode};
  for (int i = 0; i < 8; ++i) *fields[i] = forms::fromQt(boxes_[static_cast<std::size_t>(i)]->text());
  const CodeCheck check = saveNameRecord(names_, static_cast<std::size_t>(p), b);
  // A refused code clears only the Sorting Code box, so the other typing is kept for another try.
  if (check != CodeCheck::Ok) {
    QApplication::beep();
    lblMessage(this, codeCheckMessage(check),
               check == CodeCheck::Blank ? dialogs::SystemIcon::Information : dialogs::SystemIcon::Exclamation);
    boxes_[7]->clear();
    boxes_[7]->setFocus();
    return;
  }
  // After an added name the empty form comes up for the next. With 3 names before, there are now
  // 4, the range becomes 1 to 5, and position 5 is the form.
  if (p > before) {
    setRange(before + 2);
    ShowNameRecord(before + 2);
  }
}

void NamesEditor::NameAddBrowseClick() {
  if (addBrowse_->text() == QStringLiteral("Add")) {
    ShowNameRecord(count() + 1);
  } else {
    ShowNameRecord(count());
    // Set after the call, because ShowNameRecord leaves the caption alone when it shows a record.
    addBrowse_->setText(QStringLiteral("Add"));
  }
}

void NamesEditor::NameFindClick() {
  const std::string text = upperText(ShowInputBox(this, "Enter the text to search for", ""));
  if (!text.empty()) {
    bool stopped = false;
    for (std::size_t i : findNames(names_, text)) {
      ShowNameRecord(static_cast<int>(i) + 1);
      // Any answer but Yes ends the search with the found record still shown. The closing message
      // comes when the hits run out or there were none.
      if (lblMessage(this, "Continue Searching", dialogs::SystemIcon::Question, dialogs::SystemButtons::YesNo, 2) !=
          dialogs::kSystemYes) {
        stopped = true;
        scroll_->setFocus();
        break;
      }
    }
    if (!stopped) lblMessage(this, "End of search", dialogs::SystemIcon::Information);
  }
  findChild<QPushButton*>(QStringLiteral("119"))->setFocus();
}

void NamesEditor::NameDeleteClick() {
  const int p = position();
  // The range test comes first, so the new-name form neither asks nor deletes.
  if (p >= 1 && p <= count() &&
      lblMessage(this, "Delete this record?", dialogs::SystemIcon::Question, dialogs::SystemButtons::YesNo, 2) ==
          dialogs::kSystemYes) {
    names_.erase(names_.begin() + (p - 1));
    setRange(count() + 1);
    // Deleting 2 of 5 shows the record that moved up to 2; deleting 5 of 5 shows 4. With none
    // left, position 1 is the empty form.
    ShowNameRecord(count() == 0 ? 1 : std::min(p, count()));
  }
  findChild<QPushButton*>(QStringLiteral("120"))->setFocus();
}

void NamesEditor::NameExitClick() { accept(); }

void NamesEditor::done(int result) {
  // accept and reject both go through done, so the hold is in place before the base class lets
  // exec return.
  closingHold_.emplace();
  QDialog::done(result);
}

bool NamesEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool keypadPlus = key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier);
    // Catching Escape here keeps QDialog from closing on it, and returning true keeps the keypad's
    // + out of the box. The main keyboard's + lacks the keypad modifier and is typed as usual.
    if (key->key() == Qt::Key_Escape || keypadPlus) {
      focusNextPrevChild(keypadPlus);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

FileError ShowNamesEditor(QWidget* owner, const std::string& dataPath) {
  NamesRead read = LoadNamesFile(dataPath);
  // A file that could not be read is never written over.
  if (read.error) return read.error;
  // Declared before the editor, which holds a reference to this vector for its whole life.
  std::vector<LabelNameRec> names = std::move(read.names);
  // The editor lives on, hidden, to hold the script until the names are written.
  NamesEditor editor(owner, names);
  editor.exec();
  if (owner == nullptr) return SaveNamesFile(dataPath, names);
  const BusyWindow busy(owner);
  return SaveNamesFile(dataPath, names);
}

}  // namespace brisko::labels
