/*
 * Builds the printer setup dialog from stored settings and turns the state of its controls back
 * into settings. PRNSETUP packs its arguments into a PrinterSetupValues, runs the dialog modally
 * and copies the result back on acceptance. The constructor lays out one or two groups; makeGroup
 * fills a group's lists and selects the stored entries, and chosen() reads them back through
 * takeGroup. Settings are held as Windows-1252 text and converted where they enter or leave the
 * widgets.
 */
#include "library/setup/printer_setup_dialog.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QIntValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "library/dialogs/dialog_layout.h"
#include "library/frame/help.h"
#include "library/frame/library_state.h"
#include "library/frame/window_utils.h"
#include "library/setup/font_combo.h"
#include "library/setup/printer_setup_choices.h"
#include "platform/dialogs/dialog_metrics.h"
#include "runtime/cp1252.h"

namespace brisko::setup {

namespace {

QString toQt(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
std::string fromQt(const QString& text) { return utf8ToCp1252(text.toStdString()); }

// Cuts spaces but not tabs. A text of nothing but spaces must return early: substr would throw on
// the npos that the search gives.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Dialog units: a quarter of the average character across, an eighth of its height down.
struct DialogUnits {
  int cx, cy;
  QRect rect(int x, int y, int w, int h) const {
    // Multiplying before dividing keeps the integer rounding to the last step: 10 units at cx 7
    // give 70 / 4 = 17 pixels, where 10 * (7 / 4) would give 10.
    return QRect(x * cx / 4, y * cy / 8, w * cx / 4, h * cy / 8);
  }
};

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(const PrinterSetupValues& values, int type,
                                       const std::vector<std::string>& printers, QWidget* owner,
                                       int fontSize)
    : QDialog(owner), stored_(values), type_(type) {
  setObjectName(QStringLiteral("PrinterSetup"));
  setWindowTitle(QStringLiteral("Printer Setup"));
  QFont face = dialogs::dialogFont(fontSize > 0 ? fontSize : DLGFONTSIZE());
  face.setBold(false);  // the box's face, not bold here
  setFont(face);
  if (!libraryState().programIcon.isNull()) setWindowIcon(libraryState().programIcon);
  const QFontMetrics fm(font());
  // Measured after setFont, so the layout follows the face the dialog really uses.
  const DialogUnits du{fm.averageCharWidth(), fm.height()};

  const std::string formsTitle = formsGroupTitle(type);
  const bool hasForms = !formsTitle.empty();
  // Without a forms group everything below it moves up.
  const int up = hasForms ? 0 : 50;
  // Without forms, forms_ keeps its null pointers. A null frame is how the loop below and chosen()
  // tell that the group is absent.
  if (hasForms) {
    forms_ = makeGroup(QStringLiteral("Forms"), toQt(formsTitle), 2, type, values.forms, printers);
  }
  reports_ = makeGroup(QStringLiteral("Reports"), toQt(reportsGroupTitle(type)), 97 - up, type,
                       values.reports, printers);
  for (Group* g : {&forms_, &reports_}) {
    if (!g->frame) continue;
    // makeGroup left the top on the frame as a property in dialog units; it becomes pixels only
    // here.
    g->frame->setGeometry(du.rect(10, g->frame->property("top").toInt(), 200, 90));
    const char* labels[] = {"Printer", "Source", "Font Name", "Font Style", "Font Size"};
    // The order must match `labels`, since one row index serves both. Row 2 puts the "Font Name"
    // caption at 13 + 30 = 43 units and the font list at 41.
    QComboBox* lists[] = {g->printer, g->source, g->font, g->style, g->size};
    // The labels take the room the design's narrower face left between them and the lists.
    for (int row = 0; row < 5; ++row) {
      auto* label = new QLabel(QString::fromLatin1(labels[row]), g->frame);
      // Chopping five characters removes "Frame" from the group's name: "FormsFrame" and "Font
      // Name" give "FormsFontNameLbl".
      label->setObjectName(g->frame->objectName().chopped(5) + QString::fromLatin1(labels[row]).remove(u' ') +
                           QStringLiteral("Lbl"));
      label->setGeometry(du.rect(3, 13 + 15 * row, 46, 10));
      lists[row]->setGeometry(du.rect(51, 11 + 15 * row, 145, 12));
    }
  }

  margin_ = new QLineEdit(QString::number(values.topMargin), this);
  margin_->setObjectName(QStringLiteral("TopMargin"));
  margin_->setMaxLength(1);
  margin_->setValidator(new QIntValidator(0, 9, margin_));
  margin_->setGeometry(du.rect(55, 190 - up, 10, 12));
  auto* marginLabel = new QLabel(QStringLiteral("Half Lines of Additional Top Margin"), this);
  marginLabel->setObjectName(QStringLiteral("MarginLbl"));
  marginLabel->setGeometry(du.rect(70, 192 - up, 140, 10));
  // The field is hidden, not left out, so chosen() can read it for every type, and a stored margin
  // of 0 to 9 comes back unchanged.
  margin_->setVisible(showsTopMargin(type));
  marginLabel->setVisible(showsTopMargin(type));

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("OkBtn"));
  ok->setDefault(true);
  ok->setGeometry(du.rect(62, 210 - up, 50, 16));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("HelpBtn"));
  help->setGeometry(du.rect(112, 210 - up, 50, 16));
  connect(help, &QPushButton::clicked, this, [owner] {
    std::string file = "KVGEN.HLP";
    SHOWHELP(owner, file, 1, 1015);
  });
  // The height does not depend on the type: without a forms group the buttons rise from 210 to 160
  // units, but the dialog stays 250 high.
  const QRect all = du.rect(0, 0, 225, 250);
  setFixedSize(all.size());
  BKSCENTERWINDOW(this, owner);
  BKSSETUPMENU(this, 1, 1, 1);
}

// Creates one group's lists, fills each before selecting in it, and connects the printer list
// last, so the initial selection does not trigger a refill of the fonts. Positions are left to the
// constructor.
PrinterSetupDialog::Group PrinterSetupDialog::makeGroup(const QString& name, const QString& title,
                                                        int top, int type,
                                                        const SetupGroup& stored,
                                                        const std::vector<std::string>& printers) {
  Group g;
  g.frame = new QGroupBox(title, this);
  g.frame->setObjectName(name + QStringLiteral("Frame"));
  g.frame->setProperty("top", top);
  auto list = [&](const char* what) {
    auto* c = new QComboBox(g.frame);
    c->setObjectName(name + QString::fromLatin1(what));
    return c;
  };
  g.printer = list("Printer");
  g.source = list("Source");
  g.font = list("Font");
  g.style = list("Style");
  g.size = list("Size");

  for (const std::string& s : fontSizes(type)) g.size->addItem(toQt(s));
  // A size that is not offered gives -1 and leaves nothing selected; there is no fallback to the
  // first item as for source and printer. takeGroup then reads the size as 0.
  g.size->setCurrentIndex(g.size->findText(QString::number(stored.size)));
  // The bin number travels as item data, because an item's position in the list is not its bin.
  for (const PaperSource& p : paperSources()) g.source->addItem(QString::fromLatin1(p.name), p.bin);
  const int source = g.source->findData(stored.bin);
  g.source->setCurrentIndex(source >= 0 ? source : 0);
  for (const std::string& s : fontStyles()) g.style->addItem(toQt(s));
  // Bold and italic together give 2 + 1 = 3, "Bold Italic". takeGroup undoes this sum, so the
  // order of fontStyles() must not change alone.
  g.style->setCurrentIndex(2 * (stored.bold ? 1 : 0) + (stored.italic ? 1 : 0));

  for (const std::string& p : printers) g.printer->addItem(toQt(p));
  const int printer = g.printer->findText(toQt(stored.printer));
  g.printer->setCurrentIndex(printer >= 0 ? printer : 0);
  // The fonts depend on the printer, so this has to follow the printer's selection, which may have
  // fallen back to the first one.
  FILLFONTCOMBO(g.font, fromQt(g.printer->currentText()), stored.font);

  QComboBox* printerList = g.printer;
  QComboBox* fontList = g.font;
  // Captures the two list pointers by value, as `g` is a local that is gone when the signal fires.
  // The current face is read before the refill replaces the items, and without brackets, the form
  // in which stored fonts are passed too.
  connect(printerList, &QComboBox::currentIndexChanged, this, [printerList, fontList] {
    const std::string keep = withoutBrackets(fromQt(fontList->currentText()));
    FILLFONTCOMBO(fontList, fromQt(printerList->currentText()), keep);
  });
  return g;
}

// Reads a group's controls back into settings, with a defined value where a list has no selection:
// size 0, "Regular" and bin 7.
SetupGroup PrinterSetupDialog::takeGroup(const Group& g) const {
  SetupGroup v;
  v.printer = fromQt(g.printer->currentText());
  v.font = withoutBrackets(fromQt(g.font->currentText()));
  v.size = g.size->currentText().toInt();
  // With no selection the index is -1, which counts as 0. Index 3 gives bold (3 >= 2) and italic
  // (3 % 2 == 1); index 1 gives italic alone.
  const int style = std::max(g.style->currentIndex(), 0);
  v.bold = style >= 2;
  v.italic = style % 2 == 1;
  v.bin = g.source->currentData().isValid() ? g.source->currentData().toInt() : 7;
  return v;
}

PrinterSetupValues PrinterSetupDialog::chosen() const {
  // Starting from the stored values lets the forms settings pass through when the type has no
  // forms group.
  PrinterSetupValues v = stored_;
  v.reports = takeGroup(reports_);
  if (forms_.frame) v.forms = takeGroup(forms_);
  // An emptied field reads as 0. "&OK" is connected straight to accept, so the validator does not
  // hold the dialog open.
  v.topMargin = margin_->text().toInt();
  return v;
}

}  // namespace brisko::setup

std::int32_t PRNSETUP(QWidget* owner, std::string& reportsPrinter, std::string& formsPrinter,
                      std::int16_t& reportsSize, std::int16_t& formsSize,
                      std::string& reportsFont, std::string& formsFont,
                      std::int16_t& reportsBold, std::int16_t& reportsItalic,
                      std::int16_t& formsBold, std::int16_t& formsItalic,
                      std::int16_t& topMargin, std::int32_t type, std::int16_t& reportsBin,
                      std::int16_t& formsBin) {
  using brisko::setup::trimmed;
  brisko::setup::PrinterSetupValues stored;
  stored.reports = {reportsPrinter, reportsFont, reportsSize, reportsBold != 0,
                    reportsItalic != 0, reportsBin};
  stored.forms = {formsPrinter, formsFont, formsSize, formsBold != 0, formsItalic != 0, formsBin};
  stored.topMargin = topMargin;
  // The owner is what the dialog is centred on and what gets the focus back at the end, so a null
  // one is replaced by the active window.
  if (!owner) owner = QApplication::activeWindow();
  brisko::setup::PrinterSetupDialog dialog(stored, type, brisko::setup::printerChoices(), owner);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) {
    // exec() only hides the dialog; the controls live as long as the local object and can still be
    // read here.
    const brisko::setup::PrinterSetupValues v = dialog.chosen();
    reportsPrinter = trimmed(v.reports.printer);
    formsPrinter = trimmed(v.forms.printer);
    reportsSize = static_cast<std::int16_t>(v.reports.size);
    formsSize = static_cast<std::int16_t>(v.forms.size);
    reportsFont = trimmed(v.reports.font);
    formsFont = trimmed(v.forms.font).substr(0, 20);
    // Any nonzero flag counts as set on the way in, but a set flag goes out as -1. A caller that
    // passed 1 gets -1 back after OK, even with the style untouched.
    reportsBold = v.reports.bold ? -1 : 0;
    reportsItalic = v.reports.italic ? -1 : 0;
    formsBold = v.forms.bold ? -1 : 0;
    formsItalic = v.forms.italic ? -1 : 0;
    topMargin = static_cast<std::int16_t>(v.topMargin);
    reportsBin = static_cast<std::int16_t>(v.reports.bin);
    formsBin = static_cast<std::int16_t>(v.forms.bin);
  }
  if (owner) {
    BKSWINDOWUPDATE(owner);
    owner->setFocus();
  }
  return ok ? 1 : 0;
}
