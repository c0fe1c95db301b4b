// A label: a caption the user cannot edit. Click, DblClick and MouseDown come from the mouse.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace brisko::forms {

class Label : public Control {
 public:
  enum Alignment { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

  Label(QWidget* parent, std::string name, int index = -1);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  bool WordWrap() const;
  void SetWordWrap(bool wrap);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // 0 none, 1 a single line round the label.
  void SetBorderStyle(int style);
  // 0 transparent, 1 opaque in BackColor.
  void SetBackStyle(int style);
  // When set (the default), "&" marks an access key and is not shown.
  void SetUseMnemonic(bool on);

  // A button pressed over the label: button 1 left, 2 right, 4 middle; shift as KeyDown's;
  // x and y in twips from the label's corner. Raised before the Click of its release.
  Event<int, int, int, int> MouseDown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show();

  std::string caption_;
  int alignment_ = vbLeftJustify;
  bool autoSize_ = false;
  bool useMnemonic_ = true;
};

}  // namespace brisko::forms
