// A menu item of a menu bar or of another item's menu. A caption of "-" makes a
// separator. Click follows choosing the item, or opening its menu when it has one.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <string>

#include "platform/forms/event.h"

class QWidget;

namespace brisko::forms {

class MenuItem : public QObject {
 public:
  // `container` is a QMenuBar or the SubMenu() of another item.
  MenuItem(QWidget* container, std::string name, int index = -1, const std::string& caption = {});
  ~MenuItem() override;

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  bool Checked() const;
  void SetChecked(bool checked);
  // "Ctrl+R", "F10"; empty for none.
  void SetShortcut(const std::string& keys);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // The menu that this item opens, made on first use; pass it as the container of
  // the items under this one.
  QMenu* SubMenu();
  QAction* action() const { return action_; }

  Event<> Click;

 private:
  QWidget* container_;
  // Guarded: a menu bar deleted first takes its actions along.
  QPointer<QAction> action_;
  QPointer<QMenu> menu_;
  std::string name_;
  int index_;
  std::string tag_;
};

}  // namespace brisko::forms
