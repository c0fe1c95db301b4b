// The part every control shares: the Qt widget it owns, its name and index,
// geometry in twips, colours, font, focus, and the events all controls raise.
// A control is a member of its screen; it registers with the Form above it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <cstdint>
#include <string>

#include "platform/forms/event.h"
#include "platform/forms/form.h"

class QKeyEvent;

namespace brisko::forms {

class Control : public QObject {
 public:
  // Takes ownership of `widget` and puts it into `parent` (a Form, a Frame's or a
  // PictureBox's hWnd()). `index` is the element of a control array, -1 for none.
  Control(QWidget* parent, std::string name, int index, QWidget* widget);
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The control that owns a window, nullptr for a window no control owns.
  static Control* fromWidget(const QWidget* window);

  QWidget* hWnd() const { return widget_; }
  // "CmdSave", or "AmountTxt" for every element of that array.
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  Form* ParentForm() const { return form_; }

  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);

  // Twips, relative to the container.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int twips) { Move(twips, Top(), Width(), Height()); }
  void SetTop(int twips) { Move(Left(), twips, Width(), Height()); }
  void SetWidth(int twips) { Move(Left(), Top(), twips, Height()); }
  void SetHeight(int twips) { Move(Left(), Top(), Width(), twips); }
  void Move(int left, int top, int width, int height);

  // Focus order: tab moves through the form's controls by rising TabIndex.
  // Setting one renumbers the others as the form run time did.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  std::string ToolTipText() const;
  void SetToolTipText(const std::string& text);

  // 0x00BBGGRR.
  std::uint32_t BackColor() const { return backColor_; }
  void SetBackColor(std::uint32_t color);
  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t color);

  std::string FontName() const;
  void SetFontName(const std::string& name);
  double FontSize() const;
  void SetFontSize(double points);
  bool FontBold() const;
  void SetFontBold(bool bold);
  bool FontItalic() const;
  void SetFontItalic(bool italic);
  bool FontUnderline() const;
  void SetFontUnderline(bool underline);

  // A control shown over others on purpose while it is on view, as a pick list opens under
  // its lookup box: the screen check lets it cover them.
  bool Overlay() const;
  void SetOverlay(bool overlay);

  void SetFocus();
  void Refresh();
  // 0 brings the control to the front of its container, 1 sends it to the back.
  void ZOrder(int position = 0);

  Event<> Click;
  Event<> DblClick;
  Event<> GotFocus;
  Event<> LostFocus;
  // Writing 0 into keyCode ends the key there: no KeyPress, and the control does
  // not act on it.
  Event<int&, int> KeyDown;
  // Writing 0 swallows the character; another value is typed instead of it.
  Event<int&> KeyPress;
  Event<int&, int> KeyUp;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Labels, frames and pictures raise Click and DblClick from the mouse; the
  // other controls raise them from their widget's signals.
  void setMouseClicks(bool on) { mouseClicks_ = on; }
  // Applies BackColor/ForeColor to the widget's palette.
  virtual void applyColors();
  // The control's own last say on a key code or character its handlers have left (not 0).
  virtual void filterKeyDown(int& /*keyCode*/) {}
  virtual void filterKeyPress(int& /*keyAscii*/) {}
  void ensureOwnColors();

 private:
  friend class Form;
  bool handleKeyPress(QObject* target, QKeyEvent* event);
  void setTabIndexQuietly(int index) { tabIndex_ = index; }

  QPointer<QWidget> widget_;  // a container deleted first takes it along
  QPointer<Form> form_;
  std::string name_;
  int index_;
  int tabIndex_ = 0;
  bool tabStop_ = true;
  std::string tag_;
  std::uint32_t backColor_ = 0x8000000F;
  std::uint32_t foreColor_ = 0x80000012;
  bool ownColors_ = false;
  bool mouseClicks_ = false;
  bool replaying_ = false;
};

}  // namespace brisko::forms
