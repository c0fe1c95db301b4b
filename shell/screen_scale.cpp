#include "shell/screen_scale.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/twips.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"
#include "shell/window_place.h"

namespace brisko::shell {

namespace {

constexpr char kScaleName[] = "briskoScreenScale";

int times(int pixels, float ratio) { return static_cast<int>(std::lround(pixels * static_cast<double>(ratio))); }

QRect times(const QRect& r, float ratio) {
  return {times(r.x(), ratio), times(r.y(), ratio), times(r.width(), ratio), times(r.height(), ratio)};
}

// A font size times the ratio, down to a whole pixel height as the screen's fonts come: text
// grows a little faster than its size, and a caption that just fits its design box must still
// fit the scaled box.
double scaledPoints(double points, float ratio, double dpi) {
  const double pixels = std::floor(points * static_cast<double>(ratio) * dpi / 72.0 + 1e-6);
  return std::max(1.0, pixels) * 72.0 / dpi;
}

// A screen's design, kept while it is scaled, and what scaling made of each control: a control
// still as scaling left it gets its design back exactly; one the screen has moved since is
// divided back. It also watches the screen for the main window's "width 0" that asks it to
// scale anew.
class ScreenScale : public QObject {
 public:
  explicit ScreenScale(forms::Form& form) : QObject(&form), form_(form) {
    setObjectName(kScaleName);
    form.installEventFilter(this);
  }

  float applied = 1;  // 1: at design
  QSize designSize;   // the screen's own size at design, in pixels

  void scaleUp(float ratio) {
    // Every design is read before any font changes: a control in a frame takes the frame's
    // font until it is given its own.
    kept_.clear();
    for (forms::Control* c : form_.Controls()) {
      QWidget* w = c->hWnd();
      kept_.push_back({w, w->geometry(), w->font().pointSizeF(), times(w->geometry(), ratio), 0});
    }
    for (Kept& k : kept_) {
      QWidget* w = k.widget;
      w->setGeometry(k.scaled);
      if (k.designFont > 0) {
        QFont font = w->font();
        font.setPointSizeF(scaledPoints(k.designFont, ratio, forms::dpiY(w)));
        w->setFont(font);
        k.scaledFont = font.pointSizeF();
      }
    }
    applied = ratio;
  }

  void restore() {
    for (const Kept& k : kept_) {
      QWidget* w = k.widget;
      if (!w) continue;
      const QRect now = w->geometry();
      w->setGeometry(now == k.scaled ? k.design : times(now, 1 / applied));
      if (k.designFont > 0) {
        QFont font = w->font();
        const double size = font.pointSizeF();
        font.setPointSizeF(size == k.scaledFont ? k.designFont : size / applied);
        w->setFont(font);
      }
    }
    kept_.clear();
    applied = 1;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &form_ && event->type() == QEvent::Resize && form_.width() == 0 && !fitting_) {
      fitting_ = true;
      FitScreenToWindow(form_);
      fitting_ = false;
    }
    return false;
  }

 private:
  struct Kept {
    QPointer<QWidget> widget;
    QRect design;
    double designFont;
    QRect scaled;
    double scaledFont;
  };

  forms::Form& form_;
  std::vector<Kept> kept_;
  bool fitting_ = false;
};

ScreenScale& scaleOf(forms::Form& form) {
  if (auto* s = form.findChild<ScreenScale*>(kScaleName, Qt::FindDirectChildrenOnly)) return *s;
  return *new ScreenScale(form);
}

}  // namespace

float GetScaleRatio(int& state) {
  ShellGlobals& g = shellGlobals();
  OpenFrm& frm = mainWindow();
  const bool maximized = frm.WindowState() == 2;
  ScaleBaseRec& s = g.ScaleBase;
  if (s.ratio == 0) {
    s.baseWidth = g.DesignScaleWidth;
    s.baseHeight = g.DesignScaleHeight;
    s.ratio = scaleRatioOf(frm.ClientWidth(), frm.ClientHeight(), s.baseWidth, s.baseHeight);
    if (maximized && g.LastWindowState == 2) {
      g.DesignScaleHeight = static_cast<std::int16_t>(scaledSize(s.baseHeight, s.ratio));
      g.DesignScaleWidth = static_cast<std::int16_t>(scaledSize(s.baseWidth, s.ratio));
    }
  }
  if (state != 2) {
    if (maximized) {
      state = -1;
      g.DesignScaleHeight =
          static_cast<std::int16_t>(std::min(scaledSize(s.baseHeight, s.ratio), frm.ClientHeight()));
      g.DesignScaleWidth = static_cast<std::int16_t>(scaledSize(s.baseWidth, s.ratio));
    } else {
      state = 0;
      g.DesignScaleHeight = s.baseHeight;
      g.DesignScaleWidth = s.baseWidth;
    }
  }
  const float ratio = s.ratio;
  if (ratio == 1.0f) s.ratio = 0;  // worked out anew next time
  return ratio;
}

float ScaleFormControls(forms::Form& form) {
  int state = 0;
  const float ratio = GetScaleRatio(state);
  if (ratio <= 0) return ratio;
  ScreenScale& s = scaleOf(form);
  const float target = state == -1 ? ratio : 1.0f;
  if (s.applied != target) {
    if (s.applied != 1) s.restore();
    if (target != 1) s.scaleUp(target);
  }
  return ratio;
}

void ScaleDialog(forms::Form& form) {
  if (shellGlobals().LastWindowState != 2) return;
  const int height = form.Height();
  const int width = form.Width();
  const float x = ScaleFormControls(form);
  form.Move(form.Left(), form.Top(), static_cast<int>(width * x), static_cast<int>(height * x));
}

void FitScreenToWindow(forms::Form& form) {
  if (!mainWindowExists()) return;
  ScreenScale& s = scaleOf(form);
  // The screen's own size, as its code set it, while it stands at its design.
  if (s.applied == 1 && form.width() > 0) s.designSize = form.size();
  ScaleFormControls(form);
  const ShellGlobals& g = shellGlobals();
  QSize size = s.designSize;
  if (s.applied != 1) {
    const QSize most(forms::twipsToPixels(g.DesignScaleWidth, forms::dpiX(&form)),
                     forms::twipsToPixels(g.DesignScaleHeight, forms::dpiY(&form)));
    size = QSize(times(size.width(), s.applied), times(size.height(), s.applied)).boundedTo(most);
  }
  const QWidget* area = form.parentWidget();
  const int left = area ? std::max(0, (area->width() - size.width()) / 2) : form.x();
  form.setGeometry(left, 0, size.width(), size.height());
}

int ScaledTwips(const forms::Form& form, int twips) {
  const auto* s = form.findChild<const ScreenScale*>(kScaleName, Qt::FindDirectChildrenOnly);
  return s ? times(twips, s->applied) : twips;
}

void UnscaleScreen(forms::Form& form) {
  ScreenScale* s = form.findChild<ScreenScale*>(kScaleName, Qt::FindDirectChildrenOnly);
  if (!s || s->applied == 1) return;
  s->restore();
  form.resize(s->designSize);
}

}  // namespace brisko::shell
