#include "shell/open_frm.h"

#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>

#include "library/frame/startup_calls.h"
#include "platform/forms/twips.h"
#include "shell/program_start.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

namespace {

constexpr int kStatusBarHeight = 330;

// The frame's work area in the desktop's workspace grey. Painted, not set in the palette,
// so the screens inside keep the ordinary colours.
class Workspace : public QWidget {
 public:
  explicit Workspace(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(128, 128, 128)); }
};

}  // namespace

OpenFrm::OpenFrm()
    : forms::Form("OpenFrm"),
      MainPic(this, "MainPic"),
      LbMsg(MainPic.hWnd(), "LbMsg"),
      PLst(MainPic.hWnd(), "PLst", -1, forms::ComboBox::vbComboDropdownList),
      CkImg(MainPic.hWnd(), "CkImg"),
      Img(MainPic.hWnd(), "Img"),
      menuBar_(new QMenuBar(this)),
      workArea_(new Workspace(this)) {
  menuBar_->setObjectName("MenuBar");
  workArea_->setObjectName("WorkArea");

  forms::Label& status = LbMsg.Load(0);
  status.Move(60, 45, 3000, 240);
  forms::Label& reading = LbMsg.Load(3);
  reading.SetCaption("READING DATA ...");
  reading.SetBorderStyle(1);
  reading.SetAlignment(forms::Label::vbCenter);
  reading.Move(0, 30, 1600, 265);
  reading.SetVisible(false);
  PLst.Move(4000, 15, 3000, 300);
  PLst.SetVisible(false);
  CkImg.SetVisible(false);
  Img.SetVisible(false);
  Move(0, 0, 9600, 7200);
}

OpenFrm::~OpenFrm() = default;

forms::MenuItem& OpenFrm::AddMenu(const std::string& name, const std::string& caption,
                                  forms::MenuItem* parent, int index) {
  QWidget* container = parent ? static_cast<QWidget*>(parent->SubMenu()) : menuBar_;
  menus_.push_back(std::make_unique<forms::MenuItem>(container, name, index, caption));
  return *menus_.back();
}

forms::MenuItem* OpenFrm::FindMenu(const std::string& name, int index) const {
  for (const auto& item : menus_) {
    if (item->Name() == name && item->Index() == index) return item.get();
  }
  return nullptr;
}

// From the frame's own size: a hidden window gets its resize events only when shown.
int OpenFrm::ClientWidth() const { return forms::pixelsToTwips(width(), forms::dpiX(this)); }
int OpenFrm::ClientHeight() const {
  const int statusHeight = forms::twipsToPixels(kStatusBarHeight, forms::dpiY(this));
  return forms::pixelsToTwips(std::max(0, height() - menuBar_->sizeHint().height() - statusHeight),
                              forms::dpiY(this));
}

int OpenFrm::WindowState() const {
  const Qt::WindowStates state = windowState();
  if (state & Qt::WindowMinimized) return 1;
  if (state & Qt::WindowMaximized) return 2;
  return 0;
}

void OpenFrm::layoutFrame() {
  const int w = width();
  const int menuHeight = menuBar_->sizeHint().height();
  const int statusHeight = forms::twipsToPixels(kStatusBarHeight, forms::dpiY(this));
  menuBar_->setGeometry(0, 0, w, menuHeight);
  MainPic.hWnd()->setGeometry(0, height() - statusHeight, w, statusHeight);
  workArea_->setGeometry(0, menuHeight, w, std::max(0, height() - menuHeight - statusHeight));
}

void OpenFrm::resizeEvent(QResizeEvent* event) {
  layoutFrame();
  forms::Form::resizeEvent(event);
}

void OpenFrm::Form_Resize() {
  ShellGlobals& g = shellGlobals();
  if (g.IsBusy || !isVisible()) return;
  const int state = WindowState();
  // A maximised window that changes size scales anew as well: the window manager may make
  // it maximised some time after it was asked to (at start-up with the window kept
  // maximised), or the screen may change.
  const bool newMaximisedSize = state == 2 && g.LastWindowState == 2;
  if (newMaximisedSize) {
    ScaleBaseRec& s = g.ScaleBase;
    if (s.ratio != 0) {
      g.DesignScaleWidth = s.baseWidth;
      g.DesignScaleHeight = s.baseHeight;
      s.ratio = 0;
    }
  }
  if ((state != 1 && state != g.LastWindowState) || newMaximisedSize) {
    // Each screen redraws itself at the new scale when its width is 0.
    if (forms::Form* child = ActiveChild()) child->SetWidth(0);
    g.LastWindowState = static_cast<std::int16_t>(state);
  }
  LayoutStatusBar();
}

void OpenFrm::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
  // Closing is never refused.
  leaveMainWindow();
}

void OpenFrm::Form_Unload(int& /*cancel*/) { endAfterMainWindow(); }

}  // namespace brisko::shell
