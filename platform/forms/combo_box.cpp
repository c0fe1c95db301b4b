/*
 * Drives a QComboBox either as an edit with a list or as a list alone; the style decides how the
 * text is read and set. Items, text and selection live in the widget and are reached through the
 * shared list and edit helpers, while only the style and the last added row are kept here.
 * Choosing a row raises Click, and typing or setting a new text raises Change.
 */
#include "platform/forms/combo_box.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <functional>

#include "platform/forms/edit_access.h"
#include "platform/forms/list_access.h"
#include "platform/forms/qt_text.h"

namespace brisko::forms {
namespace {

// Raises DropDown as the list opens.
class DropDownCombo : public QComboBox {
 public:
  std::function<void()> onDropDown;
  void showPopup() override {
    // The handler runs before the popup is built, so items it adds still show in this opening.
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
  }
};

}  // namespace

ComboBox::ComboBox(QWidget* parent, std::string name, int index, int style)
    : Control(parent, std::move(name), index, new DropDownCombo), style_(-1) {
  auto* combo = static_cast<DropDownCombo*>(hWnd());
  // Without this, Enter in the edit would add the typed text to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->onDropDown = [this] { DropDown(); };
  QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this](int row) {
    // Row -1 means that no item is chosen any more, as when the list is emptied, and raises no
    // Click.
    if (row >= 0) Click();
  });
  // style_ starts at -1, which matches no style, so this first call gets past the equality check
  // and sets the widget up.
  SetStyle(style);
}

void ComboBox::SetStyle(int style) {
  if (style == style_) return;
  style_ = style;
  auto* combo = static_cast<QComboBox*>(hWnd());
  combo->setEditable(style != vbComboDropdownList);
  if (QLineEdit* edit = combo->lineEdit()) {
    // Qt's own completer would otherwise fill in the rest of a typed text from the list.
    combo->setCompleter(nullptr);
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] { Change(); });
  }
}

std::string ComboBox::Text() const {
  auto* combo = static_cast<QComboBox*>(hWnd());
  if (combo->isEditable()) return editText(combo);
  return fromQt(combo->currentText());
}

void ComboBox::SetText(std::string_view text) {
  auto* combo = static_cast<QComboBox*>(hWnd());
  if (combo->isEditable()) {
    const std::string old = Text();
    setEditText(combo, text);
    // textEdited reports typing only, so a text set from code raises Change here, and only if it
    // differs.
    if (old != text) Change();
    return;
  }
  // findText gives -1 when nothing matches, and that index clears the choice.
  combo->setCurrentIndex(combo->findText(toQt(text), Qt::MatchFixedString));
}

int ComboBox::SelStart() const { return editSelection(hWnd()).start; }
// This passes length 0 and so drops the selection: set SelStart first, then SelLength.
void ComboBox::SetSelStart(int start) { setEditSelection(hWnd(), start, 0); }
int ComboBox::SelLength() const { return editSelection(hWnd()).length; }
void ComboBox::SetSelLength(int length) { setEditSelection(hWnd(), SelStart(), length); }

int ComboBox::ListCount() const { return listCount(hWnd()); }
std::string ComboBox::List(int index) const { return listItem(hWnd(), index); }
int ComboBox::ListIndex() const { return listIndex(hWnd()); }
void ComboBox::SetListIndex(int index) { setListIndex(hWnd(), index); }
std::int32_t ComboBox::ItemData(int index) const { return itemData(hWnd(), index); }
void ComboBox::SetItemData(int index, std::int32_t value) { setItemData(hWnd(), index, value); }

void ComboBox::AddItem(std::string_view text, int index) {
  newIndex_ = addListItem(hWnd(), text, index);
}

void ComboBox::RemoveItem(int index) { removeListItem(hWnd(), index); }
void ComboBox::Clear() {
  clearList(hWnd());
  newIndex_ = -1;
}
bool ComboBox::Sorted() const { return isSortedList(hWnd()); }
void ComboBox::SetSorted(bool sorted) { setSortedList(hWnd(), sorted); }

}  // namespace brisko::forms
