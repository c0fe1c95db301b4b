/*
 * Runs the modal logo picker: it lists a folder's subfolders and picture files, previews the
 * chosen picture with its size, and stores the choice in the configuration. ShowLogoScreen builds,
 * loads and shows the dialog; Form_Load starts from the configured folder and file, and the click
 * handlers take over from there. File names are joined straight onto folder_, so it has to end in
 * a separator. The check box, the selected file and the preview have to agree, and suppress_
 * silences the handlers where code updates one on behalf of another.
 */
#include "receivables/img_frm.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <algorithm>
#include <filesystem>

#include "library/frame/window_utils.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "receivables/cfg_frm.h"
#include "receivables/logo_choice.h"
#include "receivables/logo_picture.h"
#include "receivables/receivables_program.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

constexpr int kImgWidth = 7140;
constexpr int kImgHeight = 5820;
// The preview's centre when it holds no picture: 0.81 and 0.3 of the dialog.
constexpr int kPreviewWidth = kImgWidth * 81 / 100;
// The multiplication comes before the integer division: 5820 * 30 / 100 is 1746 and the width 7140
// * 81 / 100 is 5783, while 30 / 100 worked out first would be 0.
constexpr int kPreviewHeight = kImgHeight * 30 / 100;
constexpr int kPreviewTop = 370;
constexpr const char* kHint =
    "The maximum printable size is 4 inches wide by 1.25 inches high. Logos can be created and edited with any "
    "'paint' program.\n\nA 1 inch by 1 inch logo will increase print time less than 10%. A 4 inch by 1.25 inch logo "
    "increases print time about 80%. Your results may vary, depending on your computer and printer's capabilities "
    "and the logo's detail.";
constexpr const char* kNoPicture = "No Picture Selected";
constexpr const char* kParent = "..";

}  // namespace

ImgFrm::ImgFrm(ReceivablesProgram& program, bool statement)
    : forms::Form("ImgFrm"),
      L(this, "L"),
      DirLbl(this, "DirLbl"),
      Dir1(this, "Dir1"),
      PicFile(this, "PicFile"),
      Pic(this, "Pic"),
      PicCk(this, "PicCk"),
      Cmd(this, "Cmd"),
      program_(program),
      statement_(statement) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetCaption(std::string("Select a logo (picture) to print on Plain Paper") + (statement ? " Statements" : " Invoices"));
  Move(0, 0, kImgWidth, kImgHeight);
  // Label 2 has to be loaded before clearPreview runs below, because that method writes its
  // caption.
  forms::Label& size = L.Load(2);
  size.SetAlignment(forms::Label::vbCenter);
  size.Move(120, 60, kImgWidth - 360, 255);
  Pic.SetBackColor(0xFFFFFF);
  Pic.SetBorderStyle(1);
  clearPreview();
  PicCk.SetCaption("Do not print a logo");
  PicCk.Move(240, 2280, 2415, 285);
  forms::Label& folderCaption = L.Load(3);
  folderCaption.SetCaption("View pictures in this folder");
  folderCaption.Move(240, 2580, 2415, 240);
  DirLbl.SetUseMnemonic(false);
  DirLbl.Move(240, 2820, 4575, 240);
  Dir1.Move(240, 3060, 2415, 1200);
  forms::Label& files = L.Load(1);
  files.SetCaption("Picture Files");
  files.Move(2880, 2580, 1935, 240);
  PicFile.Move(2880, 3060, 1935, 1200);
  static const char* const kButtons[] = {"&Edit Picture", "&Cancel", "&Save"};
  for (int i = 0; i < 3; ++i) {
    forms::CommandButton& b = Cmd.Load(i);
    b.SetCaption(kButtons[i]);
    b.Move(5040, 2820 + i * 500, 1815, 420);
  }
  Cmd(0).SetToolTipText("Opens the currently selected picture file");
  forms::Label& hint = L.Load(0);
  hint.SetWordWrap(true);
  hint.SetCaption(kHint);
  hint.SetBorderStyle(1);
  hint.SetFontSize(7.5);
  hint.Move(240, 4380, kImgWidth - 480, 1380);
  // A folder opens on a double click: a single click, or the focus arriving, only marks it.
  Dir1.DblClick = [this] { Dir1_Click(); };
  // The screen opens on "Do not print a logo": a list taking the focus would choose its first entry.
  PicCk.SetTabIndex(0);
  PicFile.Click = [this] { PicFile_Click(); };
  PicCk.Click = [this] { PicCk_Click(); };
  Cmd.Click = [this](int index) { Cmd_Click(index); };
}

ImgFrm::~ImgFrm() = default;

// Clearing hasPicture_ is what makes Cmd_Click store an empty file name. The empty frame sits at
// (7140 - 5783) / 2 = 678 and is 1746 * 2 / 3 = 1164 high. The check box and the file selection
// are left to the caller.
void ImgFrm::clearPreview() {
  Pic.Cls();
  hasPicture_ = false;
  L(2).SetCaption(kNoPicture);
  Pic.Move((kImgWidth - kPreviewWidth) / 2, kPreviewTop, kPreviewWidth, kPreviewHeight * 2 / 3);
}

// Refilling the lists must not run their click handlers, so suppress_ is held throughout. The
// preview still shows the old folder's picture afterwards; Dir1_Click clears it itself.
void ImgFrm::openFolder(const std::string& folder) {
  folder_ = VALIDPATH(folder);
  DirLbl.SetCaption(shell::ShortenPath(folder_, 44));
  suppress_ = true;
  Dir1.Clear();
  // With the trailing separator, the parent_path of /a/ is /a, which differs from the root, so the
  // parent entry is listed. For / both sides are / and it is left out.
  if (std::filesystem::path(folder_).parent_path() != std::filesystem::path(folder_).root_path()) Dir1.AddItem(kParent);
  for (const std::string& name : subfolders(folder_)) Dir1.AddItem(name);
  PicFile.Clear();
  for (const std::string& name : logoFiles(folder_)) PicFile.AddItem(name);
  suppress_ = false;
}

void ImgFrm::Form_Load() {
  const ReceivablesCfgRec c = program_.cfg();
  const std::string path = rtrimText(statement_ ? c.StatementLogoPath : c.InvoiceLogoPath);
  const std::string file = rtrimText(statement_ ? c.StatementLogoFile : c.InvoiceLogoFile);
  openFolder(trimText(path).empty() ? shell::shellGlobals().DataPath : path);
  // Something to look at: the sample picture where there is none (not where it cannot be written).
  if (PicFile.ListCount() == 0 && folderTakesFiles(folder_) && writeSampleLogo(folder_ + kSampleLogoName)) {
    // The lists were filled before the sample was written, so the folder is read again to show it.
    openFolder(folder_);
  }
  int at = -1;
  // An empty stored name is ruled out because it would match the start of whichever file comes
  // first. The match is on the beginning of the name, so a stored LOGO finds LOGO.BMP, and the
  // first match wins.
  if (!trimText(path).empty() && !file.empty()) {
    for (int i = 0; i < PicFile.ListCount() && at < 0; ++i) {
      if (PicFile.List(i).rfind(file, 0) == 0) at = i;
    }
  }
  if (at >= 0) {
    PicFile.SetListIndex(at);  // its click shows the picture
  } else {
    PicCk.SetValue(forms::CheckBox::vbChecked);
    clearPreview();
  }
}

void ImgFrm::Dir1_Click() {
  if (suppress_ || Dir1.ListIndex() < 0) return;
  const std::string name = Dir1.Text();
  const std::filesystem::path here(folder_);
  // The first parent_path only drops the trailing separator and the second goes up: /a/b/ becomes
  // /a/b and then /a.
  openFolder(name == kParent ? here.parent_path().parent_path().string() : folder_ + name);
  suppress_ = true;
  PicCk.SetValue(forms::CheckBox::vbChecked);
  suppress_ = false;
  clearPreview();
}

void ImgFrm::PicFile_Click() {
  if (suppress_ || PicFile.ListIndex() < 0) return;
  const std::optional<LogoPicture> logo = loadLogo(folder_ + PicFile.Text());
  if (!logo) return;
  const std::int32_t w = logo->widthTwips;
  const std::int32_t h = logo->heightTwips;
  // At 1440 twips to the inch a 4 by 1.25 inch logo is 5760 by 1800, so it still fits at full
  // size. Larger pictures are cut to this frame, and the scaling below keeps their proportions
  // within it.
  const int shownWidth = std::min(w, 5860);
  const int shownHeight = std::min(h, 1860);
  Pic.Move((kImgWidth - shownWidth) / 2, kPreviewTop, shownWidth, shownHeight);
  const QImage image(QString::fromStdString(folder_ + PicFile.Text()));
  // The picture is scaled to the control's size, so the Move above has to come first.
  Pic.SetPicture(QPixmap::fromImage(image).scaled(Pic.hWnd()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  hasPicture_ = true;
  L(2).SetCaption(logoSizeText(w, h));
  if (logoTooLarge(w, h)) {
    shell::ShowMsg("The current picture is larger than allowed. The logo will be scaled down when printed.", 3, 2);
    returnToConfig_ = true;
  }
  suppress_ = true;
  PicCk.SetValue(forms::CheckBox::vbUnchecked);
  suppress_ = false;
}

void ImgFrm::PicCk_Click() {
  if (suppress_ || PicCk.Value() != forms::CheckBox::vbChecked) return;
  clearPreview();
  suppress_ = true;
  PicFile.SetListIndex(-1);
  suppress_ = false;
}

void ImgFrm::Cmd_Click(int index) {
  if (index == 0) {
    if (PicFile.ListIndex() < 0) {
      shell::ShowMsg("No logo selected. Select a logo first or create a new logo using any paint program.", 3, 2);
      returnToConfig_ = true;
      return;
    }
    SHOWFILE(folder_, PicFile.Text());
    return;
  }
  // A file name is passed on only when a preview was shown and its entry is still selected;
  // otherwise the empty name means no logo.
  const std::optional<LogoChoice> choice =
      storedLogoChoice(folder_, hasPicture_ && PicFile.ListIndex() >= 0 ? PicFile.Text() : "");
  if (!choice) {
    shell::ShowMsg("Selected folder must be 70 characters or less", 3, 2);
    returnToConfig_ = true;
    return;
  }
  if (index == 2) {
    // The change is made in a copy, which setCfg has to hand back before saveConfig writes it.
    ReceivablesCfgRec c = program_.cfg();
    setLogo(c, statement_, *choice);
    program_.setCfg(c);
    program_.saveConfig();
  }
  Unload();
}

void ImgFrm::Form_Unload(int& /*cancel*/) { Hide(); }

void ShowLogoScreen(ReceivablesProgram& program, bool statement) {
  ImgFrm dialog(program, statement);
  dialog.Load();
  BKSCENTERWINDOW(&dialog, &shell::mainWindow());
  dialog.Show(forms::Form::vbModal);
  // Nothing resets returnToConfig_ while the dialog lives, so one message at any point is enough
  // to bring the configuration screen back.
  if (dialog.returnToConfig() && program.cfgFrm()) shell::ShowScreen(*program.cfgFrm());
}

}  // namespace brisko::receivables
