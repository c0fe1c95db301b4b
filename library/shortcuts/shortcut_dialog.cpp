/*
 * Shows a small modal form that collects a name and the places for its shortcuts. The constructor
 * sets texts and ticks according to the kind and lays the controls out; the button handlers fill
 * or clear choice_ and hide the form. SHORTCUTDIALOG runs the form, gives the focus back to the
 * owner and returns a copy of the choice.
 */
#include "library/shortcuts/shortcut_dialog.h"

#include <QtCore/QRect>

#include "library/dialogs/dialog_layout.h"
#include "library/frame/library_state.h"
#include "library/frame/window_utils.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/forms/twips.h"

namespace {

constexpr int kNameLength = 32;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ShortcutDlg::ShortcutDlg(int kind, const std::string& defaultName)
    : brisko::forms::Form("ShortcutDlg"),
      PromptLbl(this, "PromptLbl"),
      NameTxt(this, "NameTxt"),
      MenuChk(this, "MenuChk"),
      DeskChk(this, "DeskChk"),
      CmdOK(this, "CmdOK"),
      CmdCancel(this, "CmdCancel") {
  // CustomizeWindowHint turns off the default title bar buttons, so just the title and the close
  // box named here remain.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowIcon(libraryState().programIcon);
  const QFont font = brisko::dialogs::dialogFont(DLGFONTSIZE());
  setFont(font);
  // Laid out in dialog units of the dialogs' font, held in twips as every screen is.
  const brisko::dialogs::DialogUnits du(font);
  const double dpi = brisko::forms::dpiX(this);
  // Converts dialog units to pixels and then to twips, the unit Move takes. A twip is 1/1440 inch,
  // so at 96 dpi one pixel is 15 twips.
  auto place = [&](auto& control, int left, int top, int width, int height) {
    const QRect r = du.rect(left, top, width, height);
    control.Move(brisko::forms::pixelsToTwips(r.x(), dpi), brisko::forms::pixelsToTwips(r.y(), dpi),
                 brisko::forms::pixelsToTwips(r.width(), dpi), brisko::forms::pixelsToTwips(r.height(), dpi));
  };
  const QRect whole = du.rect(0, 0, 180, 105);
  Move(0, 0, brisko::forms::pixelsToTwips(whole.width(), dpi), brisko::forms::pixelsToTwips(whole.height(), dpi));

  const bool newClient = kind == 0;
  SetCaption(newClient ? "Add a New Client / Business" : "Create a New Shortcut");
  PromptLbl.SetCaption(newClient ? "Enter the new client's name" : "Enter a name for the new shortcut");
  place(PromptLbl, 10, 8, 160, 10);
  NameTxt.SetMaxLength(kNameLength);
  // The default is cut to the length the box accepts for typing.
  NameTxt.SetText(newClient ? "" : defaultName.substr(0, kNameLength));
  place(NameTxt, 10, 21, 160, 13);
  MenuChk.SetCaption("Create shortcut in Program Menu");
  // A new client starts with the menu ticked and the desktop not; a new shortcut starts the other
  // way round.
  MenuChk.SetValue(newClient ? 1 : 0);
  place(MenuChk, 10, 42, 160, 12);
  DeskChk.SetCaption("Create shortcut on desktop");
  DeskChk.SetValue(newClient ? 0 : 1);
  place(DeskChk, 10, 56, 160, 12);
  CmdOK.SetCaption("&OK");
  CmdOK.SetDefault(true);
  place(CmdOK, 30, 80, 50, 15);
  CmdCancel.SetCaption("&Cancel");
  CmdCancel.SetCancel(true);
  place(CmdCancel, 100, 80, 50, 15);

  CmdOK.Click = [this] { CmdOK_Click(); };
  CmdCancel.Click = [this] { CmdCancel_Click(); };
}

void ShortcutDlg::CmdOK_Click() {
  // 2 and 1 are distinct so that makeLinks can add them and still tell the places apart.
  choice_.desktop = DeskChk.Value() == 1 ? 2 : 0;
  choice_.menu = MenuChk.Value() == 1 ? 1 : 0;
  // A name of only spaces becomes empty, which makeShortcut treats like a cancelled dialog.
  choice_.name = trimmed(NameTxt.Text());
  Hide();
}

void ShortcutDlg::CmdCancel_Click() {
  // Clears everything, so the caller sees an empty name whatever was typed or ticked.
  choice_ = {};
  Hide();
}

void ShortcutDlg::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
  // The close box cancels, as "&Cancel" does.
  cancel = 1;
  CmdCancel_Click();
}

ShortcutChoice SHORTCUTDIALOG(QWidget* owner, int kind, const std::string& defaultName) {
  ShortcutDlg dialog(kind, defaultName);
  WNDLOCATEMSG(&dialog, owner);
  // Set before Show, which blocks until the form is hidden.
  dialog.NameTxt.SetFocus();
  dialog.Show(brisko::forms::Form::vbModal);
  if (owner) {
    BKSWINDOWUPDATE(owner);
    owner->activateWindow();
    owner->setFocus();
  }
  // Returned by value, because the form that holds the choice is destroyed here.
  return dialog.Choice();
}
