// A screen: a window whose controls are its named members and whose events are
// virtual handlers with the design's names. Screens are child windows of the main
// window or windows of their own. The object name is the screen's name.
#pragma once

#include <QtWidgets/QWidget>
#include <string>
#include <string_view>
#include <vector>

class QEventLoop;

namespace brisko::forms {

class Control;

class Form : public QWidget {
 public:
  enum ShowMode { vbModeless = 0, vbModal = 1 };
  enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1 };

  explicit Form(std::string name, QWidget* parent = nullptr);
  ~Form() override;

  // The screen a window belongs to, nullptr when none.
  static Form* of(const QWidget* window);

  const std::string& Name() const { return name_; }
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Twips; a child screen is placed in its parent, a window on the screen.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int twips) { Move(twips, Top(), Width(), Height()); }
  void SetTop(int twips) { Move(Left(), twips, Width(), Height()); }
  void SetWidth(int twips) { Move(Left(), Top(), twips, Height()); }
  void SetHeight(int twips) { Move(Left(), Top(), Width(), twips); }
  void Move(int left, int top, int width, int height);
  // The inside of the screen, in twips.
  int ScaleWidth() const;
  int ScaleHeight() const;

  // When set the screen sees every key before the control with the focus does,
  // and may change or swallow it.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }

  bool Loaded() const { return loaded_; }
  // Runs Form_Load unless the screen is loaded.
  void Load();
  // Loads when needed, shows the screen and raises Form_Activate. vbModal returns
  // when the screen is hidden or unloaded.
  void Show(int mode = vbModeless);
  // Raises Form_Deactivate when the screen was active.
  void Hide();
  // Form_QueryUnload then Form_Unload; a handler setting cancel keeps the screen.
  // Returns false when cancelled. The controls stay; Form_Load runs again on the
  // next Show.
  bool Unload(int mode = vbFormCode);

  // The control with the focus, nullptr when none of this screen's has it.
  Control* ActiveControl() const;
  // In focus order.
  const std::vector<Control*>& Controls() const { return controls_; }
  // By name and, for an element of a control array, index.
  Control* FindControl(std::string_view name, int index = -1) const;

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}
  virtual void Form_Unload(int& /*cancel*/) {}
  virtual void Form_KeyDown(int& /*keyCode*/, int /*shift*/) {}
  virtual void Form_KeyPress(int& /*keyAscii*/) {}
  virtual void Form_KeyUp(int& /*keyCode*/, int /*shift*/) {}
  // Over the bare screen; button 1 left, 2 right, 4 middle; x and y in twips.
  virtual void Form_MouseMove(int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class Control;
  void addControl(Control* control);
  void removeControl(Control* control);
  void moveInTabOrder(Control* control, int index);
  void applyTabOrder();
  void previewKeyDown(int& keyCode, int shift);
  void previewKeyPress(int& keyAscii);
  void previewKeyUp(int& keyCode, int shift);
  // Enter presses the focused button or else the Default one, Esc the Cancel one.
  bool pressButtonFor(int keyAscii, Control* focused);
  void activate();
  void deactivate();

  std::string name_;
  std::string tag_;
  std::vector<Control*> controls_;
  bool keyPreview_ = false;
  bool loaded_ = false;
  bool active_ = false;
  QEventLoop* modalLoop_ = nullptr;
};

}  // namespace brisko::forms
