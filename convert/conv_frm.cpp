/*
 * Builds the conversion window and runs the chosen product conversions from it, serving them at
 * the same time as their ConversionUi. Form_Load picks the two starting folders, and ListProducts
 * offers the products whose key file stands in the source folder. CmdS_Click maps selected entries
 * back to products and calls convert on them, and the conversions report and ask through the
 * window's own status, ask and tell methods. The form's Tag carries one fact from CmdS_Click to
 * CmdQ_Click: that a conversion succeeded.
 */
#include "convert/conv_frm.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <climits>

#include "convert/old_file.h"
#include "library/dialogs/browse_paths.h"
#include "library/paths/path_text.h"
#include "platform/dialogs/input_box_dialog.h"
#include "platform/dialogs/system_message_box.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/forms/twips.h"
#include "platform/system/special_folders.h"
#include "runtime/cp1252.h"

namespace brisko::convert {

namespace {

constexpr std::uint32_t kHighlight = 0x8000000D;
constexpr std::uint32_t kHighlightText = 0x8000000E;
constexpr int kPathWidth = 30;

QString toQt(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

// Boxes show the normal pointer over the hourglass of a running conversion.
class NormalPointer {
 public:
  // Qt keeps override cursors on a stack, so the arrow lies over the hourglass and the destructor
  // uncovers the hourglass again. Copying is ruled out because each push needs exactly one pop.
  NormalPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~NormalPointer() { QApplication::restoreOverrideCursor(); }
  NormalPointer(const NormalPointer&) = delete;
  NormalPointer& operator=(const NormalPointer&) = delete;
};

std::string currentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Whether the folder can be listed at all.
bool canList(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  ::closedir(dir);
  return true;
}

// Whether the folder holds a plain file, as a directory search for files would find one.
bool holdsAFile(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    // The entry name is joined on directly, so the folder must end in "/". stat follows links, so
    // a link to a plain file counts, while ".", ".." and subfolders do not.
    if (::stat((folder + entry->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// The folder as the picker starts in it: without its trailing "/", but for the root.
std::string pickerStart(const std::string& folder) {
  std::string start = folder;
  if (start.size() > 1 && start.back() == '/') start.pop_back();
  return canList(start) ? start : std::string();
}

}  // namespace

ConvFrm::ConvFrm(std::vector<std::unique_ptr<ProductConversion>> products)
    : forms::Form("ConvFrm"),
      Fr1(this, "Fr1"),
      PathLbl(this, "PathLbl"),
      CPath(this, "CPath"),
      L(this, "L"),
      List1(this, "List1"),
      MsgLbl(this, "MsgLbl"),
      CmdS(this, "CmdS"),
      CmdQ(this, "CmdQ"),
      products_(std::move(products)) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSizeF(8.25);
  font.setBold(true);
  setFont(font);
  SetCaption(kAppTitle);

  const char* frameCaptions[] = {"Convert From:", "Convert To:"};
  const char* hints[] = {"Set this to the folder containing your existing Brisko for DOS data files.",
                         "Set this to the folder where you would like the Brisko for Windows data files to be located."};
  for (int i = 0; i < 2; ++i) {
    forms::Frame& frame = Fr1.Load(i);
    frame.SetCaption(frameCaptions[i]);
    frame.Move(i == 0 ? 240 : 4920, 120, 3735, 1695);
    // Path, button and hint are loaded into their frame's window, so their positions count from
    // the frame's corner and both rounds can use the same numbers.
    forms::Label& path = PathLbl.LoadIn(frame.hWnd(), i);
    path.Move(240, 390, 3255, 285);
    path.SetBorderStyle(1);
    // A folder name may hold an "&", which must show as it is and not underline the next letter.
    path.SetUseMnemonic(false);
    forms::CommandButton& change = CPath.LoadIn(frame.hWnd(), i);
    change.SetCaption("Change Folder");
    change.Move(240, 720, 3255, 375);
    forms::Label& hint = L.LoadIn(frame.hWnd(), i);
    hint.SetCaption(hints[i]);
    hint.SetWordWrap(true);
    hint.Move(240, 1200, 3255, 375);
  }
  List1.Move(240, 2040, 3735, 840);
  List1.SetMultiSelect(forms::ListBox::vbMultiSelectSimple);
  List1.SetToolTipText("Select the programs to convert");
  MsgLbl.Move(4920, 2040, 3750, 375);
  MsgLbl.SetBorderStyle(1);
  MsgLbl.SetAlignment(forms::Label::vbCenter);
  MsgLbl.SetUseMnemonic(false);
  MsgLbl.SetBackColor(kHighlight);
  MsgLbl.SetForeColor(kHighlightText);
  CmdS.SetCaption("&Start");
  CmdS.Move(4920, 2520, 1695, 375);
  CmdQ.SetCaption("&Quit");
  CmdQ.Move(6960, 2520, 1695, 375);
  Move(0, 0, 8910, 3090);
  setFixedSize(size());

  CPath.Click = [this](int index) { CPath_Click(index); };
  List1.Click = [this] { List1_Click(); };
  CmdS.Click = [this] { CmdS_Click(); };
  CmdQ.Click = [this] { CmdQ_Click(); };
}

void ConvFrm::Form_Load() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const int screenWidth = forms::pixelsToTwips(area.width(), forms::dpiX(this));
    const int screenHeight = forms::pixelsToTwips(area.height(), forms::dpiY(this));
    // The place is reckoned for a form of 9000 by 6000 twips, while the form keeps its own size.
    // On a 1920 by 1080 screen at 96 dots per inch, 28800 by 16200 twips, that gives left 9900 and
    // top 5100.
    Move((screenWidth - 9000) / 2, (screenHeight - 6000) / 2, Width(), Height());
  }
  folders_.program = VALIDPATH(system::programFolder());
  SetCaption(kAppTitle);
  // Taken before a folder is picked, since it serves twice: as the first target folder and as the
  // folder Form_Unload returns to.
  savedFolder_ = currentFolder();

  const std::string home = VALIDPATH(system::homeFolder());
  folders_.source = home;
  // The first of these subfolders that holds a plain file wins, so ACCT/ goes before BRISKO/; with
  // neither, the home folder itself stays the source.
  for (const char* older : {"ACCT/", "BRISKO/"}) {
    if (holdsAFile(home + older)) {
      folders_.source = home + older;
      break;
    }
  }
  folders_.target = VALIDPATH(savedFolder_);
  PathLbl(0).SetCaption(TRIMPATH(folders_.source, kPathWidth));
  PathLbl(1).SetCaption(TRIMPATH(folders_.target, kPathWidth));
  ListProducts();
}

void ConvFrm::Form_Unload(int& /*cancel*/) {
  if (!savedFolder_.empty() && ::chdir(savedFolder_.c_str()) != 0) {
    // The folder may be gone; the program ends either way.
  }
  QCoreApplication::exit(0);
}

// Fills the list anew, so earlier selections are lost. Start stays off until something is
// selected; a single product found is selected right away, and Start is then ready without a
// click.
void ConvFrm::ListProducts() {
  List1.Clear();
  for (const auto& product : products_) {
    if (hasOldFile(folders_.source, product->keyFile())) List1.AddItem(listText(*product));
  }
  CmdS.SetEnabled(false);
  if (List1.ListCount() == 1) {
    MsgLbl.SetCaption("Click start to begin conversion");
    CmdS.SetEnabled(true);
    List1.SetSelected(0, true);
  } else if (List1.ListCount() > 1) {
    MsgLbl.SetCaption("<- Select one or more from list");
  } else {
    MsgLbl.SetCaption("No convertable files found");
  }
}

// Index 0 changes the source folder, 1 the target. A cancelled pick leaves the folder as it was,
// but for index 0 the list is still rebuilt, which drops the selections and shows files that have
// come or gone since.
void ConvFrm::CPath_Click(int index) {
  std::string& folder = index == 0 ? folders_.source : folders_.target;
  std::string mode = "CONV";
  std::string chosen = BROWSEPATHS(this, pickerStart(folder), mode);
  // A folder that cannot be listed counts as no choice.
  if (!chosen.empty() && !canList(chosen)) chosen.clear();
  if (!chosen.empty()) {
    folder = VALIDPATH(chosen);
    PathLbl(index).SetCaption(TRIMPATH(folder, kPathWidth));
  }
  if (index == 0) ListProducts();
}

void ConvFrm::List1_Click() {
  if (List1.SelCount() > 0) {
    CmdS.SetEnabled(true);
    MsgLbl.SetCaption("Click Start to begin conversion");
  } else {
    CmdS.SetEnabled(false);
    MsgLbl.SetCaption("<- Select one or more from list");
  }
}

ProductConversion* ConvFrm::productOf(const std::string& entry) const {
  // The product code is read out of the entry text itself, so it must stay in its columns: "RA-ZO"
  // has to fill offsets 8 to 12. An entry shorter than 13 characters gives an empty code.
  const std::string code = entry.size() >= 13 ? entry.substr(8, 5) : std::string();
  for (const auto& product : products_) {
    if (product->code() == code) return product.get();
  }
  return nullptr;
}

// The whole conversion runs inside the click handler. Controls go off first, so that no folder or
// selection can change under a running product, and the hourglass goes on as the cursor that
// NormalPointer covers while a box is open.
void ConvFrm::CmdS_Click() {
  setControlsEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    // Script steps for the window wait until the conversions are done.
    dialogs::UiScriptHold hold;
    // The list stands in the conversion order, so selected entries run in that order.
    for (int i = 0; i < List1.ListCount(); ++i) {
      if (!List1.Selected(i)) continue;
      // A product that returns false, for instance because the user declined it, does not end the
      // loop; the next selected one still runs. One success is enough to set the tag that makes
      // CmdQ_Click show its reminder.
      if (ProductConversion* product = productOf(List1.List(i)); product && product->convert(folders_, *this)) {
        SetTag("1");
      }
    }
  }
  MsgLbl.SetCaption("All Done!");
  setControlsEnabled(true);
  QApplication::restoreOverrideCursor();
  CmdQ.SetFocus();
}

void ConvFrm::CmdQ_Click() {
  if (!Tag().empty()) {
    NormalPointer pointer;
    dialogs::showSystemMessageBox({.title = kAppTitle,
                                   .text = "Check the Configuration of each program for proper entries",
                                   .buttons = dialogs::SystemButtons::Ok,
                                   .icon = dialogs::SystemIcon::Information,
                                   .owner = this});
  }
  Unload();
}

bool ConvFrm::ConfirmReplace(const std::string& title) {
  const std::string text = "There already is Brisko for Windows data in: " + folders_.target + "\n\n" +
                           "Delete existing BRISKO FOR WINDOWS data from " + folders_.target + "?\n\n" +
                           "If you choose 'No', the conversion is aborted.";
  NormalPointer pointer;
  // Button 2 of Yes/No is No, so a hasty Enter keeps the existing files. Any result other than Yes
  // counts as No too.
  return dialogs::showSystemMessageBox({.title = toQt(title),
                                        .text = toQt(text),
                                        .buttons = dialogs::SystemButtons::YesNo,
                                        .icon = dialogs::SystemIcon::Exclamation,
                                        .defaultButton = 2,
                                        .owner = this}) == dialogs::kSystemYes;
}

void ConvFrm::setControlsEnabled(bool enabled) {
  Fr1.forEach([enabled](int, forms::Frame& frame) { frame.SetEnabled(enabled); });
  List1.SetEnabled(enabled);
  CmdS.SetEnabled(enabled);
  CmdQ.SetEnabled(enabled);
}

void ConvFrm::showStatus(const std::string& text, bool redraw) {
  MsgLbl.SetCaption(text);
  // CmdS_Click holds up the event loop while a product converts, so without this Refresh a new
  // caption could stay unseen. With redraw false, frequent progress texts skip that cost.
  if (redraw) MsgLbl.Refresh();
}

bool ConvFrm::askYesNo(const std::string& title, const std::string& text) {
  NormalPointer pointer;
  return dialogs::showSystemMessageBox({.title = toQt(title),
                                        .text = toQt(text),
                                        .buttons = dialogs::SystemButtons::YesNo,
                                        .owner = this}) == dialogs::kSystemYes;
}

bool ConvFrm::askOkCancel(const std::string& text) {
  NormalPointer pointer;
  return dialogs::showSystemMessageBox({.title = kAppTitle,
                                        .text = toQt(text),
                                        .buttons = dialogs::SystemButtons::OkCancel,
                                        .defaultButton = 2,
                                        .owner = this}) == dialogs::kSystemOk;
}

void ConvFrm::tell(const std::string& text) {
  NormalPointer pointer;
  dialogs::showSystemMessageBox({.title = kAppTitle, .text = toQt(text), .owner = this});
}

void ConvFrm::tellError(const std::string& text) {
  NormalPointer pointer;
  dialogs::showSystemMessageBox(
      {.title = kAppTitle, .text = toQt(text), .icon = dialogs::SystemIcon::Error, .owner = this});
}

void ConvFrm::beep() { QApplication::beep(); }

std::optional<std::string> ConvFrm::askText(const std::string& title, const std::string& prompt,
                                            const std::string& proposed) {
  NormalPointer pointer;
  const dialogs::DialogResult answer = dialogs::showInputBox(
      {.title = toQt(title), .prompt = toQt(prompt), .defaultText = toQt(proposed), .owner = this});
  // Any code but 1 counts as no answer, so an empty text that was confirmed stays distinct from a
  // cancelled box.
  if (answer.code != 1) return std::nullopt;
  return utf8ToCp1252(answer.text.toStdString());
}

}  // namespace brisko::convert
