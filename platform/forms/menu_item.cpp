#include "platform/forms/menu_item.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include "platform/forms/qt_text.h"

namespace brisko::forms {

MenuItem::MenuItem(QWidget* container, std::string name, int index, const std::string& caption)
    : container_(container), action_(new QAction(container)), name_(std::move(name)), index_(index) {
  action_->setObjectName(
      QString::fromStdString(index < 0 ? name_ : name_ + "(" + std::to_string(index) + ")"));
  SetCaption(caption);
  container_->addAction(action_);
  QObject::connect(action_, &QAction::triggered, this, [this] { Click(); });
}

MenuItem::~MenuItem() {
  // An item that opens a menu has the menu's own action.
  if (menu_) {
    delete menu_.data();
  } else {
    delete action_.data();
  }
}

std::string MenuItem::Caption() const { return action_->isSeparator() ? "-" : fromQt(action_->text()); }

void MenuItem::SetCaption(const std::string& caption) {
  // A separator keeps no text: some styles draw a separator's text beside the line.
  const bool separator = caption == "-";
  action_->setSeparator(separator);
  action_->setText(separator ? QString() : toQt(caption));
  if (menu_) menu_->setTitle(toQt(caption));
}

bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::Checked() const { return action_->isChecked(); }

void MenuItem::SetChecked(bool checked) {
  action_->setCheckable(true);
  action_->setChecked(checked);
}

void MenuItem::SetShortcut(const std::string& keys) {
  action_->setShortcut(QKeySequence(toQt(keys)));
}

QMenu* MenuItem::SubMenu() {
  if (menu_) return menu_;
  // An item that opens a menu is that menu's own action; it takes this item's place.
  menu_ = new QMenu(action_->text());
  QAction* opener = menu_->menuAction();
  opener->setObjectName(action_->objectName());
  opener->setEnabled(action_->isEnabled());
  opener->setVisible(action_->isVisible());
  container_->insertAction(action_, opener);
  container_->removeAction(action_);
  delete action_.data();
  action_ = opener;
  QObject::connect(menu_, &QMenu::aboutToShow, this, [this] { Click(); });
  return menu_;
}

}  // namespace brisko::forms
