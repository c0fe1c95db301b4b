/*
 * Owns the main window and swaps work screens inside it. The window is built on first use, and its
 * size before any maximising becomes the base that screen scaling measures against. ShowScreen
 * carries each change of screen: busy on, old screen hidden, data files reopened, new screen
 * placed in the work area, shown and scaled, busy off. The functions share MainForm and IsBusy in
 * shellGlobals(); calling mainWindow() creates a missing window, so code that must not do so asks
 * mainWindowExists() first.
 */
#include "shell/screens.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <filesystem>

#include "library/frame/window_utils.h"
#include "library/paths/data_path_history.h"
#include "library/paths/path_text.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/system/special_folders.h"
#include "platform/forms/control.h"
#include "platform/forms/twips.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"
#include "shell/blank_frm.h"
#include "shell/data_folders.h"
#include "shell/entry_helpers.h"
#include "shell/machine_folder.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screen_scale.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"
#include "shell/window_place.h"

namespace brisko::shell {

namespace {

// Uses the area left free by panels and task bars; without a screen it assumes 1024 x 768 pixels.
QSize screenTwips(const QWidget* w) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect r = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  return {forms::pixelsToTwips(r.width(), forms::dpiX(w)), forms::pixelsToTwips(r.height(), forms::dpiY(w))};
}

// WindowLeft and WindowTop of the configuration in the current folder; 0, 0 without one.
// Read without opening the file exclusively: another program may hold it. Anything but a
// plain file there is damage the loader reports; the window just takes the centre.
std::pair<int, int> savedWindowPlace() {
  const ShellGlobals& g = shellGlobals();
  std::vector<std::uint8_t> raw;
  readRegularFile(findDataFile(g.DataPath, std::string(params().prefix) + ".CFG"), raw);
  ConfigRecord copy(params().kind, std::move(raw));
  return {copy.integer(CfgInt::WindowLeft), copy.integer(CfgInt::WindowTop)};
}

void recordDesignSize(OpenFrm& frm) {
  ShellGlobals& g = shellGlobals();
  g.DesignScaleWidth = static_cast<std::int16_t>(frm.ClientWidth());
  g.DesignScaleHeight = static_cast<std::int16_t>(frm.ClientHeight());
  // A client area under 6120 twips makes the window grow by twice the shortfall: at 6000 it
  // becomes 240 taller. The height is then read again, as the value stored above is out of date.
  if (frm.ClientHeight() < 6120) {
    frm.SetHeight(frm.Height() + 12240 - 2 * frm.ClientHeight());
    g.DesignScaleHeight = static_cast<std::int16_t>(frm.ClientHeight());
  }
}

// The program's logo: <prefix>.png beside the programs, else its prefix drawn as a badge.
QPixmap programLogo() {
  QPixmap logo;
  if (logo.load(QString::fromStdString(VALIDPATH(system::programFolder()) + params().prefix + ".png"))) return logo;
  logo = QPixmap(80, 60);
  // A new QPixmap has undefined content, so it is filled before the text is drawn.
  logo.fill(Qt::white);
  QPainter painter(&logo);
  painter.setPen(QColor(0, 0, 128));
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSize(12);
  painter.setFont(font);
  painter.drawText(logo.rect(), Qt::AlignCenter, QString::fromLatin1(params().prefix));
  return logo;
}

void setUpMainWindow(OpenFrm& frm) {
  ShellGlobals& g = shellGlobals();
  frm.Img.SetPicture(programLogo());
  BKSSETUPMENU(&frm, 0, 0, -1);
  if (g.Hooks) g.Hooks->LoadMainMenus(frm);
  WNDMENUBOLD(&frm, 7, 7);

  const auto [left, top] = savedWindowPlace();
  const QSize screen = screenTwips(&frm);
  const int menuHeight = forms::pixelsToTwips(MENUHEIGHT(), forms::dpiY(&frm));
  const WindowPlace place = placeMainWindow(left, top, screen.width(), screen.height(), menuHeight);
  frm.Move(place.left, std::max(place.top, 0), kFrameWidth, kFrameHeight);
  // Has to come before showMaximized: GetScaleRatio takes these values as the unscaled base, and a
  // maximised size here would leave nothing to scale up to.
  recordDesignSize(frm);
  if (place.maximized) {
    frm.showMaximized();
  }
  LayoutStartProgItems(VALIDPATH(system::programFolder()));
  WireDataFolderEvents(frm);
  g.LastWindowState = static_cast<std::int16_t>(frm.WindowState());
}

void setMenusEnabled(bool enabled) {
  if (!mainWindowExists()) return;
  OpenFrm& frm = mainWindow();
  for (const char* name : {"File", "Help", "CheckUpdate"}) {
    if (forms::MenuItem* item = frm.FindMenu(name)) item->SetEnabled(enabled);
  }
  frm.MainPic.SetEnabled(enabled);
}

}  // namespace

bool mainWindowExists() { return shellGlobals().MainForm != nullptr; }

OpenFrm& mainWindow() {
  ShellGlobals& g = shellGlobals();
  if (!g.MainForm) {
    // MainForm is set before the setup runs, because LayoutStartProgItems calls mainWindow()
    // again; with the pointer still null that call would build a second window, and so on without
    // end.
    g.MainForm = new OpenFrm;
    // Closing then leaves the object alive, so MainForm does not dangle.
    g.MainForm->setAttribute(Qt::WA_DeleteOnClose, false);
    setUpMainWindow(*g.MainForm);
  }
  return *g.MainForm;
}

// Qt stacks override cursors, so only the change from idle to busy pushes one. Calls are not
// counted: after two BusyOn calls a single BusyOff ends the busy state.
void BusyOn() {
  ShellGlobals& g = shellGlobals();
  if (!g.IsBusy) QApplication::setOverrideCursor(Qt::WaitCursor);
  g.IsBusy = -1;
  setMenusEnabled(false);
}

void BusyOff() {
  // Clicks queued during the work are delivered while the menus are still disabled. The flag is
  // read only afterwards, since a handler run here may itself have ended the busy state, and the
  // cursor must not be popped twice.
  QApplication::processEvents();
  ShellGlobals& g = shellGlobals();
  const bool wasBusy = g.IsBusy != 0;
  g.IsBusy = 0;
  setMenusEnabled(true);
  if (wasBusy) QApplication::restoreOverrideCursor();
}

void ShowScreen(forms::Form& form) {
  const dialogs::UiScriptHold holdScriptUntilShown;
  ShellGlobals& g = shellGlobals();
  OpenFrm& frm = mainWindow();
  BusyOn();
  if (forms::Form* active = frm.ActiveChild(); active && active != &form) active->Hide();
  BlankFrm& blank = blankScreen();
  blank.Show();
  blank.setFocus();
  QApplication::processEvents();
  frm.MainPic.SetVisible(true);
  frm.MainPic.Refresh();
  blank.Hide();
  if (g.Hooks) g.Hooks->ReopenDataFiles();
  // Qt hides a widget when its parent changes, so this has to precede Show.
  if (form.parentWidget() != frm.WorkArea()) form.setParent(frm.WorkArea());
  frm.SetActiveChild(&form);
  // Work screens load on their design and are then scaled to the window; the background and
  // blank screens size themselves.
  const bool scaled = &form != g.Background && &form != &blank;
  if (scaled) UnscaleScreen(form);
  form.Show();
  // Comes after Show because FitScreenToWindow takes the size of a screen at scale 1 as its design
  // size, and loading may still set that size.
  if (scaled) FitScreenToWindow(form);
  form.repaint();
  // A screen's activation ends the busy state; one that does not must not leave it on.
  if (g.IsBusy) BusyOff();
}

void ShowBlankScreen() {
  ShowScreen(blankScreen());
  // ShowScreen has already left the busy state, so this call runs pending events and enables the
  // menus again without popping a cursor.
  BusyOff();
}

void FocusActiveScreen() {
  if (!mainWindowExists()) return;
  if (forms::Form* active = mainWindow().ActiveChild()) active->setFocus();
}

void SetupChildForm(forms::Form& form) {
  if (mainWindowExists()) form.setWindowIcon(mainWindow().windowIcon());
  BKSSETUPMENU(&form, -1, -1, 0);
}

// Only outer spaces are cut: title "Ledger" and name "  North " give first = 2, last = 6 and the
// caption "Ledger [North]".
std::string mainCaptionFor(const std::string& title, const std::string& name) {
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return title;
  const auto last = name.find_last_not_of(' ');
  return title + " [" + name.substr(first, last - first + 1) + "]";
}

void SetMainCaption(const std::string& name) {
  mainWindow().SetCaption(mainCaptionFor(params().title, name));
}

void ShowReadingLabel(bool visible) {
  OpenFrm& frm = mainWindow();
  forms::Label& label = frm.LbMsg(3);
  label.SetLeft((frm.Width() - label.Width()) / 2);
  label.SetVisible(visible);
  label.Refresh();
  BKSWINDOWUPDATE(frm.MainPic.hWnd());
}

void SetStatusText(const std::string& text) { mainWindow().LbMsg(0).SetCaption(text); }

void LayoutStatusBar() {
  ShellGlobals& g = shellGlobals();
  OpenFrm& frm = mainWindow();
  // Width of the window's side borders in twips. A quarter of it, but at least 60, is the margin
  // at both ends: 240 gives 60, 400 gives 100.
  const int b = std::max(0, forms::pixelsToTwips(frm.frameGeometry().width(), forms::dpiX(&frm)) -
                                frm.ClientWidth());
  forms::Label& reading = frm.LbMsg(3);
  reading.SetLeft((frm.Width() - reading.Width()) / 2);
  forms::Label& status = frm.LbMsg(0);
  status.Move(std::max(b / 4, 60), status.Top(), std::max(0, reading.Left() - 120), status.Height());
  if (!g.DataPath.empty()) {
    const int right = reading.Left() + reading.Width();
    if (frm.ClientWidth() > 0) {
      // The folder list fills what is left beside the reading label. With a client width of 9000,
      // right = 5400 and b = 240 it starts at 5490 and is 9000 - 5400 - 90 - 60 = 3450 wide.
      frm.PLst.Move(right + 90, frm.PLst.Top(), std::max(0, frm.ClientWidth() - right - 90 - std::max(b / 4, 60)),
                    frm.PLst.Height());
    }
    // Shown as given: letter case tells folders apart here.
    auto display = [](const std::string& path) { return ShortenPath(path, 34); };
    frm.PLst.Clear();
    frm.PLst.AddItem(display(g.DataPath));
    frm.PLst.SetListIndex(0);
    const std::string folder = machineFolder();
    UPDATEDPATH(folder, g.DataPath);
    // Row 0 already holds the current folder, so the history follows from row 1, with 25 entries
    // at the most.
    for (int i = 1; i <= 25; ++i) {
      std::string e = GETDPATH(folder, i);
      while (!e.empty() && e.back() == ' ') e.pop_back();
      // An entry that was all blanks is empty by now and sorts before "!", so the first blank one
      // ends the list; entries after a gap are not shown.
      if (e <= "!") break;
      frm.PLst.AddItem(display(e));
    }
    frm.PLst.SetVisible(true);
  }
  frm.MainPic.Refresh();
}

void LayoutStartProgItems(const std::string& programFolder) {
  OpenFrm& frm = mainWindow();
  forms::MenuItem* separator = frm.FindMenu("SB3");
  // Hidden first and turned on again by an item that is shown, so no separator stands alone.
  if (separator) separator->SetVisible(false);
  for (int i = 0; i < 6; ++i) {
    forms::MenuItem* item = frm.FindMenu("StartProg", i);
    if (!item) continue;
    std::error_code ec;
    // The name is appended as it is, so programFolder has to end in a path separator. With ec
    // passed, a folder that can't be read counts as not installed and throws nothing.
    const bool shown = std::string(runItemPrefix(i)) != params().prefix &&
                       std::filesystem::is_regular_file(programFolder + runItemPrefix(i), ec);
    item->SetVisible(shown);
    if (shown && separator) separator->SetVisible(true);
  }
}

}  // namespace brisko::shell
