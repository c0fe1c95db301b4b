/*
 * Shows the stored record in a fixed-size dialog and writes back what the controls hold. MICRSETUP
 * reads, cleans and rewrites the record, then runs the dialog modally; the Save button goes
 * through saveClicked to MICRSETUPPROC, which checks and writes. Once the dialog has closed,
 * MICRSETUP writes the controls' content again, whether or not it was saved before. The link
 * between the two is saved_, the record as last written, which the closing content is compared
 * with to decide the printed flag.
 */
#include "library/checks/micr_setup_dialog.h"

#include <algorithm>
#include <iterator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "library/checks/micr_file.h"
#include "library/checks/micr_routines.h"
#include "library/dialogs/dialog_layout.h"
#include "library/dialogs/message_box.h"
#include "library/dialogs/open_file_dialog.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/library_state.h"
#include "library/frame/window_utils.h"
#include "library/paths/path_text.h"
#include "library/setup/font_combo.h"
#include "platform/dialogs/dialog_metrics.h"
#include "runtime/cp1252.h"

namespace brisko::micr {

namespace {

// The record's texts are Windows-1252 and Qt works in Unicode, so they pass through this pair on
// the way to and from the controls.
QString toQt(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
std::string fromQt(const QString& text) { return utf8ToCp1252(text.toStdString()); }

// The position in this list is the value stored in numberLocation, so reordering it would change
// the meaning of existing files.
const char* const kLocations[] = {"Normal", "Leading 'On-Us'", "Trailing 'On-Us'"};

}  // namespace

MicrSetupDialog::MicrSetupDialog(const MicrSetupRec& stored, const std::string& dataFolder,
                                 const std::string& printerName, QWidget* owner, int fontSize)
    : QDialog(owner), dataFolder_(dataFolder), saved_(stored) {
  setObjectName(QStringLiteral("MicrSetup"));
  setWindowTitle(QStringLiteral("Setup MICR Check Printing"));
  QFont face = dialogs::dialogFont(fontSize > 0 ? fontSize : DLGFONTSIZE());
  face.setBold(false);
  setFont(face);
  if (!libraryState().programIcon.isNull()) setWindowIcon(libraryState().programIcon);
  // Dialog units are measured from font(), so the face must be set before this point; the
  // rectangles below are all converted through `du`.
  const dialogs::DialogUnits units(font());
  auto du = [&units](int x, int y, int w, int h) { return units.rect(x, y, w, h); };
  const MicrSetupEntries e = micrEntriesOf(stored);

  auto frame = [&](const char* name, const char* title, int x, int y, int w, int h) {
    auto* f = new QGroupBox(QString::fromLatin1(title), this);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(du(x, y, w, h));
    return f;
  };
  // A caption and its text box on one row of a frame.
  auto row = [&](QGroupBox* f, const char* name, const QString& caption, int y, int labelWidth,
                 int boxWidth, const std::string& text, int maxLength) {
    // The label's object name comes from the box's: "BankNameTxt" gives "BankNameLbl". Positions
    // are relative to the frame, and the box starts 2 units after the label ends: with a label
    // width of 76, at 8 + 76 = 84.
    auto* label = new QLabel(caption, f);
    label->setObjectName(QString::fromLatin1(name).replace(QStringLiteral("Txt"), QStringLiteral("Lbl")));
    label->setGeometry(du(6, y + 2, labelWidth, 10));
    auto* box = new QLineEdit(toQt(text), f);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setGeometry(du(8 + labelWidth, y, boxWidth, 12));
    label->setBuddy(box);
    return box;
  };

  QGroupBox* bank = frame("BankFrame", "Your Bank's Information", 6, 4, 288, 86);
  bankName_ = row(bank, "BankNameTxt", QStringLiteral("Name"), 12, 76, 196, e.bankName, 40);
  bankAddress_ = row(bank, "BankAddressTxt", QStringLiteral("Address"), 26, 76, 196, e.bankAddress, 40);
  // The doubled && shows as one &; a single one would mark a shortcut letter, because the label
  // has a buddy.
  bankCity_ = row(bank, "BankCityTxt", QStringLiteral("City, State, && Zip"), 40, 76, 196, e.bankCity, 40);
  plainAch_ = row(bank, "PlainAchTxt", QStringLiteral("Plain Text ACH"), 54, 76, 96, e.plainTextAch, 20);
  // Limited to nine characters although the record holds 12, since ABACHECK accepts no other
  // length.
  routing_ = row(bank, "RoutingTxt", QStringLiteral("Routing Number"), 68, 76, 52, e.routingNumber, 9);

  QGroupBox* company = frame("CompanyFrame", "Your Company Information", 6, 94, 288, 44);
  account_ = row(company, "AccountTxt", QStringLiteral("Account Number"), 12, 76, 84, e.accountNumber, 17);
  phoneMemo_ = row(company, "PhoneMemoTxt", QStringLiteral("Phone / Memo"), 26, 76, 196, e.phoneMemo, 40);

  QGroupBox* signature = frame("SignatureFrame", "Signature", 6, 142, 140, 44);
  sigLines_ = row(signature, "SigLinesTxt", QStringLiteral("Number of Lines"), 12, 72, 14, e.signatureLines, 1);
  sigHeading_ = row(signature, "SigHeadingTxt", QStringLiteral("Heading"), 26, 40, 86, e.signatureHeading, 30);

  QGroupBox* adjust = frame("AdjustFrame", "MICR Adjustments", 152, 142, 142, 86);
  horizontal_ = row(adjust, "HorizontalTxt", QStringLiteral("Horizontal  (1/32\")"), 12, 96, 24,
                    e.horizontalAdjust, 3);
  vertical_ = row(adjust, "VerticalTxt", QStringLiteral("Vertical  (1/32\")"), 26, 96, 24,
                  e.verticalAdjust, 3);
  height_ = row(adjust, "HeightTxt", QStringLiteral("Font Height  (1/10 pt)"), 40, 96, 24,
                e.heightAdjust, 3);
  auto* locationLabel = new QLabel(QStringLiteral("Check Number Location"), adjust);
  locationLabel->setObjectName(QStringLiteral("LocationLbl"));
  locationLabel->setGeometry(du(6, 56, 128, 10));
  location_ = new QComboBox(adjust);
  location_->setObjectName(QStringLiteral("LocationLst"));
  for (const char* l : kLocations) location_->addItem(QString::fromLatin1(l));
  // The items must be in the list before this. micrEntriesOf has already brought the value into 0
  // to 2, so it is a valid position.
  location_->setCurrentIndex(e.numberLocation);
  location_->setGeometry(du(6, 67, 96, 13));
  locationLabel->setBuddy(location_);

  QGroupBox* look = frame("FontFrame", "Font && Graphic", 6, 190, 140, 58);
  auto* fontLabel = new QLabel(QStringLiteral("Check Body Font"), look);
  fontLabel->setObjectName(QStringLiteral("FontLbl"));
  fontLabel->setGeometry(du(6, 11, 128, 10));
  font_ = new QComboBox(look);
  font_->setObjectName(QStringLiteral("FontLst"));
  font_->setGeometry(du(6, 21, 128, 13));
  fontLabel->setBuddy(font_);
  setup::FILLFONTCOMBO(font_, printerName, e.bodyFont);
  auto* graphic = new QPushButton(QStringLiteral("Graphic File"), look);
  graphic->setObjectName(QStringLiteral("GraphicBtn"));
  graphic->setGeometry(du(6, 38, 50, 14));
  connect(graphic, &QPushButton::clicked, this, [this] { chooseGraphic(); });
  graphicLbl_ = new QLabel(look);
  graphicLbl_->setObjectName(QStringLiteral("GraphicLbl"));
  graphicLbl_->setGeometry(du(60, 40, 76, 10));
  // The full path is kept here because the label may show a shortened one; entries() returns this
  // member, not the label's text.
  graphicFile_ = e.graphicFile;
  showGraphic();

  save_ = new QPushButton(QStringLiteral("&Save"), this);
  save_->setObjectName(QStringLiteral("SaveBtn"));
  save_->setDefault(true);
  save_->setGeometry(du(96, 256, 50, 16));
  connect(save_, &QPushButton::clicked, this, [this] { saveClicked(); });
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("HelpBtn"));
  help->setGeometry(du(154, 256, 50, 16));
  connect(help, &QPushButton::clicked, this, [this] {
    std::string file = "KVGEN.HLP";
    SHOWHELP(this, file, 1, 1050);
  });

  setFixedSize(du(0, 0, 300, 280).size());
  BKSCENTERWINDOW(this, owner);
  BKSSETUPMENU(this, 1, 1, 1);
}

// Maps a failed check to the box that gets the focus. BankAddress stands for address and city
// together, and the address box is the one returned. None has no box and gives null, so a caller
// must rule it out before using the result.
QLineEdit* MicrSetupDialog::field(MicrField f) const {
  switch (f) {
    case MicrField::BankName: return bankName_;
    case MicrField::BankAddress: return bankAddress_;
    case MicrField::PlainTextAch: return plainAch_;
    case MicrField::RoutingNumber: return routing_;
    case MicrField::AccountNumber: return account_;
    case MicrField::None: break;
  }
  return nullptr;
}

// Numbers are taken as typed; takeMicrEntries converts and limits them. This also works after the
// dialog has closed, as long as the object exists, and MICRSETUP depends on that.
MicrSetupEntries MicrSetupDialog::entries() const {
  MicrSetupEntries e;
  e.bankName = fromQt(bankName_->text());
  e.bankAddress = fromQt(bankAddress_->text());
  e.bankCity = fromQt(bankCity_->text());
  e.plainTextAch = fromQt(plainAch_->text());
  e.routingNumber = fromQt(routing_->text());
  e.accountNumber = fromQt(account_->text());
  e.phoneMemo = fromQt(phoneMemo_->text());
  e.signatureLines = fromQt(sigLines_->text());
  e.signatureHeading = fromQt(sigHeading_->text());
  e.horizontalAdjust = fromQt(horizontal_->text());
  e.verticalAdjust = fromQt(vertical_->text());
  e.heightAdjust = fromQt(height_->text());
  e.numberLocation = location_->currentIndex();
  e.bodyFont = fromQt(font_->currentText());
  e.graphicFile = graphicFile_;
  return e;
}

void MicrSetupDialog::showGraphic() {
  graphicLbl_->setText(graphicFile_.empty() ? QStringLiteral("No Graphic")
                                            : toQt(TRIMPATH(graphicFile_, 20)));
}

void MicrSetupDialog::chooseGraphic() {
  // A path under 4 characters, such as a bare drive root, does not count as a chosen file, so the
  // data folder is passed along; with a longer path the folder argument is empty.
  const std::string folder = graphicFile_.size() < 4 ? dataFolder_ : std::string();
  graphicFile_ = OPENFILEDIALOG(this, "MICR Check Printing Graphic", graphicFile_, folder,
                                "Windows Bitmap (.bmp)|*.bmp", "bmp", 0);
  showGraphic();
}

void MicrSetupDialog::saveClicked() {
  // Works on a copy, so saved_ moves on only after a successful write. MICRSETUPPROC writes even
  // when a field fails, so saved_ can change while the dialog stays open for a correction. The
  // flag passed is 0, which makes the settings count as not yet printed even if nothing was
  // altered.
  MicrSetupRec rec = saved_;
  bool written = false;
  const MicrField failed = MICRSETUPPROC(dataFolder_, entries(), 0, true, rec, &written);
  if (written) saved_ = rec;
  if (failed != MicrField::None) {
    QLineEdit* box = field(failed);
    box->setFocus();
    BKSHIGHLIGHT(box);
    return;
  }
  // When the fields pass but the write fails, the dialog stays open with the entries intact, so
  // they can be saved again.
  if (written) accept();
}

MicrField MICRSETUPPROC(const std::string& dataFolder, const MicrSetupEntries& entries,
                        std::int32_t printedFlag, bool message, MicrSetupRec& rec,
                        bool* written) {
  // `rec` takes the entries even if the write below then fails, so a caller that still needs the
  // old record must pass a copy, as saveClicked does.
  const MicrField failed = takeMicrEntries(entries, printedFlag, rec);
  const FileError err = writeMicrRecord(dataFolder, rec);
  if (err) showMicrFileError("writing", dataFolder, err);
  if (written) *written = !err;
  if (failed != MicrField::None && message) MBPLAINMSG("Invalid or missing information");
  return failed;
}

}  // namespace brisko::micr

namespace {

// Only what was typed since the last save makes the settings new: the check routine then
// warns until a check has been printed with them.
std::int32_t flagAfterClosing(const brisko::MicrSetupRec& saved, brisko::MicrSetupRec now) {
  std::uint8_t a[brisko::MicrSetupRec::kLength];
  std::uint8_t b[brisko::MicrSetupRec::kLength];
  // The flags are made equal so that they cannot cause a difference themselves. Comparing encoded
  // bytes ignores what never reaches the file, such as trailing blanks. With a stored flag of 1,
  // unchanged entries give 1 and a changed account number gives 0.
  now.printedFlag = saved.printedFlag;
  saved.encode(brisko::Bytes(a));
  now.encode(brisko::Bytes(b));
  return std::equal(std::begin(a), std::end(a), std::begin(b)) ? saved.printedFlag : 0;
}

}  // namespace

void MICRSETUP(QWidget* owner, const std::string& dataFolder, const std::string&, std::int32_t,
               const std::string&, const std::string&, const std::string&, const std::string&,
               std::int32_t, const std::string& printerName) {
  using namespace brisko;
  using namespace brisko::micr;
  MicrSetupRec rec;
  std::uint64_t length = 0;
  if (const FileError err = readMicrRecord(dataFolder, true, rec, &length)) {
    showMicrFileError("opening", dataFolder, err);
    return;
  }
  // A file just created has length 0, and a cut-off one less than 566. Either gets the defaults as
  // a whole, so a file of 300 bytes also loses the fields it did hold.
  if (length < MicrSetupRec::kLength) rec = MicrSetupRec::defaults();
  // Cleaned and written before the dialog copies the record, so saved_ starts out equal to what is
  // in the file.
  cleanMicrRecord(rec);
  if (const FileError err = writeMicrRecord(dataFolder, rec)) {
    showMicrFileError("writing", dataFolder, err);
    return;
  }
  // Without an owner the active window takes that part, and it gets the focus back at the end.
  if (!owner) owner = QApplication::activeWindow();
  MicrSetupDialog dialog(rec, dataFolder, printerName, owner);
  dialog.exec();

  // Starts from the last written record, so what the controls do not show, such as the next check
  // number, is carried over.
  MicrSetupRec closing = dialog.saved();
  const MicrSetupEntries entries = dialog.entries();
  // This pass only builds the record that flagAfterClosing compares. Its result can be dropped,
  // because the entries are taken again in the next call.
  takeMicrEntries(entries, 0, closing);
  // Stores the controls' content even when the dialog was closed without saving. With `message`
  // false an invalid field goes unreported, but a failed write still shows its message.
  MICRSETUPPROC(dataFolder, entries, flagAfterClosing(dialog.saved(), closing), false, closing);
  if (owner) owner->setFocus();
}
