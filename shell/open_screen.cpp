/*
 * Builds the screen that fills the work area when no other screen does. The constructor creates
 * the controls with provisional places, Form_Load fills in their captions and the logo, and
 * PaintForm, called last, sizes the form to the main window, centres the boxes and draws the
 * bands. Activation and unloading keep ActiveScreen in step: it holds this screen's code while the
 * screen is active and is cleared when the screen unloads, which deactivation brings about.
 */
#include "shell/open_screen.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include "library/frame/maker_settings.h"
#include "library/frame/net_send.h"
#include "shell/open_frm.h"
#include "shell/program_version.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"
#include "shell/splash_bands.h"

namespace brisko::shell {

namespace {

std::string versionBlock() {
  std::string text = "Version " + versionText(programVersion());
  if (params().kind == ProgramKind::Payroll) text += " - 2005 Tax Calculations";
  // The links to the maker's site and address stand at the foot of this box.
  text += "\n\nBrisko Accounting\nAccounting for small businesses";
  return text;
}

}  // namespace

OpenScreen::OpenScreen(QWidget* workArea)
    : forms::Form("OpenScreen", workArea),
      Image1(this, "Image1"),
      Logo(this, "Logo"),
      OpenLbl(this, "OpenLbl") {
  Image1.SetStretch(true);
  Logo.SetBorderStyle(1);
  for (int i = 0; i < 4; ++i) {
    forms::Label& label = OpenLbl.Load(i);
    label.SetAlignment(forms::Label::vbCenter);
    label.SetWordWrap(true);
    label.SetFontName("MS Serif");
    label.SetFontSize(6.75);
    label.SetFontBold(true);
  }
  for (int i : {0, 1}) {
    OpenLbl(i).SetBorderStyle(1);
    OpenLbl(i).SetBackStyle(1);
    OpenLbl(i).SetBackColor(0x00FFFFFF);
  }
  // Colours are written blue, green, red, so FF in the high byte is blue. The two link labels are
  // transparent because PaintForm lays them over the foot of white box 0.
  for (int i : {2, 3}) {
    OpenLbl(i).SetForeColor(0x00FF0000);  // blue
    OpenLbl(i).SetFontUnderline(true);
    OpenLbl(i).SetBackStyle(0);  // over box 0
  }
  OpenLbl(0).Move(0, 2200, 4200, 1500);
  OpenLbl(1).Move(0, 3900, 4200, 700);
  OpenLbl(2).Move(0, 0, 4200, 240);
  OpenLbl(3).Move(0, 0, 4200, 240);
  Logo.Move(0, 0, 1200, 900);
  OpenLbl.Click = [](int index) {
    std::string address;
    if (index == 2) NETSEND(3, address);  // the maker's home page
    if (index == 3) NETSEND(0, address);  // e-mail to the maker
  };
}

void OpenScreen::Form_Load() {
  SetupChildForm(*this);
  Logo.SetPicture(mainWindow().Img.Picture());
  OpenLbl(0).SetCaption(versionBlock());
  OpenLbl(1).SetCaption("Copyright (C) Brisko Accounting. All rights reserved.");
  const MakerSettings maker = makerSettings();
  OpenLbl(2).SetCaption(makerWebHost(maker));
  OpenLbl(3).SetCaption(maker.supportEmail);
  PaintForm();
}

// Hides the form while its parts move and shows it again at the end. Only the horizontal places
// and the link rows are worked out afresh; the tops of boxes 0 and 1 stay as the constructor set
// them.
void OpenScreen::PaintForm() {
  OpenFrm& frm = mainWindow();
  hide();
  Move(0, 0, frm.ClientWidth(), frm.ClientHeight());
  const int sw = ScaleWidth();
  forms::Label& box0 = OpenLbl(0);
  forms::Label& box1 = OpenLbl(1);
  box0.SetLeft((sw - box0.Width()) / 2);
  box1.SetLeft((sw - box1.Width()) / 2);
  OpenLbl(3).Move(box0.Left(), box0.Top() + box0.Height() - OpenLbl(3).Height(), box0.Width(),
                  OpenLbl(3).Height());
  OpenLbl(2).Move(box0.Left(), OpenLbl(3).Top() - OpenLbl(2).Height(), box0.Width(),
                  OpenLbl(2).Height());
  // The logo stands as far above box 0 as box 1 stands below it. With the constructor's sizes the
  // gap is 3900 - (2200 + 1500) = 200, so the logo's top is 2200 - 900 - 200 = 1100.
  Logo.Move((sw - Logo.Width()) / 2,
            box0.Top() - Logo.Height() - (box1.Top() - (box0.Top() + box0.Height())), Logo.Width(),
            Logo.Height());

  // The bands go into a picture, so they stay when the screen is covered.
  const QSize pixels = size().expandedTo(QSize(1, 1));
  // The size is at least 1 by 1 because a painter cannot draw on an empty pixmap.
  QPixmap picture(pixels);
  QPainter painter(&picture);
  const double u = bandWidth(pixels.width());
  double x = -1;
  // Each band is one pixel wider than the step to the next, so a fractional band width leaves no
  // seam between neighbours.
  for (const BandColor& c : splashBands()) {
    painter.fillRect(QRectF(x, -1, u + 1, pixels.height() + 1), QColor(c.red, c.green, c.blue));
    x += u;
  }
  // Painting must be finished before the picture is handed to Image1.
  painter.end();
  Image1.Move(0, 0, Width(), Height());
  Image1.SetPicture(picture);
  Image1.ZOrder(1);
  show();
}

void OpenScreen::Form_Activate() {
  shellGlobals().ActiveScreen = kBackgroundScreenCode;
  BusyOff();
}

void OpenScreen::Form_Deactivate() { Unload(); }

void OpenScreen::Form_Resize() {
  if (Width() == 0) PaintForm();
}

void OpenScreen::Form_Unload(int& /*cancel*/) { shellGlobals().ActiveScreen.clear(); }

OpenScreen& backgroundScreen() {
  ShellGlobals& g = shellGlobals();
  if (!g.Background) g.Background = new OpenScreen(mainWindow().WorkArea());
  return *g.Background;
}

}  // namespace brisko::shell
