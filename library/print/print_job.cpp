/*
 * Carries a print job from choosing the printer to closing the document, working on the one shared
 * PrintState. PRNSELECT stores the opened device there, and the later steps use it until it is
 * released. Starting or ending a page or document without a device counts as a failed step, while
 * font and measuring calls just return. Each page selects its font again, because ending a page
 * clears the selection.
 */
#include "library/print/print_job.h"

#include <QtWidgets/QMessageBox>

#include "library/dialogs/message_box.h"
#include "library/frame/window_utils.h"
#include "library/print/print_state.h"
#include "platform/dialogs/present_dialog.h"
#include "platform/print/printer_catalog.h"
#include "runtime/cp1252.h"

namespace brisko::prn {

namespace {

// Blanks off both ends.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // Empty or all-blank text has no first character, and substr from npos would throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

QString toQt(const std::string& cp1252) {
  // QString::fromStdString reads UTF-8, so accented cp1252 letters would be garbled without the
  // conversion.
  return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// The printer's page may still be longer than the small forms want: ask once per process.
bool paperLengthAccepted(QWidget* owner) {
  dialogs::DialogRequest request;
  request.kind = dialogs::DialogKind::MessageBox;
  request.title = QStringLiteral("Brisko");
  request.text = QStringLiteral("The printer's current paper length is too long.\n\nContinue printing?");
  request.buttons = {{QStringLiteral("&Yes"), 1}, {QStringLiteral("&No"), 0}};
  request.defaultResult = 1;
  request.closeResult = 0;
  // The lambda turns the box's answer into the codes the request gives its buttons, 1 for Yes and
  // 0 for anything else, so one test on r.code is enough.
  const dialogs::DialogResult r = dialogs::presentDialog(request, [&] {
    const auto answer = QMessageBox::warning(owner, request.title, request.text,
                                             QMessageBox::Yes | QMessageBox::No);
    return dialogs::DialogResult{answer == QMessageBox::Yes ? 1 : 0, {}};
  });
  return r.code == 1;
}

int weightFor(std::int32_t weight) {
  // Has to come before the range test, which would turn -1 into normal weight and let 1 through as
  // it is. Weights from 2 to 900 pass unchanged.
  if (weight == 1 || weight == -1) return 700;
  if (weight <= 0 || weight > 900) return 400;
  return weight;
}

}  // namespace

std::string PRNDEVICENAME(const std::string& name) {
  const std::string t = trimmed(name);
  if (!t.empty() && t != "DEFAULT PRINTER") return t;
  return print::defaultPrinterName();
}

void PRNERRORBOX(const std::string& step) {
  MBPLAINMSG("Error " + step + ". Reboot the computer and try again.");
}

// Clears only the flag; the font's data stays in the state and the device is not touched.
void PRNRESTOREFONT() { printState().fontSelected = false; }

void PRNSELECTFONT(std::string& face, std::int32_t size, std::int32_t color, std::int32_t weight,
                   std::int32_t italic, std::int32_t underline, std::int32_t strikeOut,
                   std::int32_t) {
  PrintState& s = printState();
  if (!s.device) return;
  std::string name = trimmed(face);
  // Cuts only the local copy of the face name; the caller's string keeps its full length.
  if (name.size() > 32) name.resize(32);
  if (s.fontSelected) PRNRESTOREFONT();
  if (size < 4) size = 8;
  print::FontSpec f;
  f.face = name;
  // Turns points into device units at 72 points an inch: size 12 at 600 dpi gives 100.
  f.height = size * s.device->dpiY() / 72;
  f.weight = weightFor(weight);
  f.italic = italic != 0;
  f.underline = underline != 0;
  f.strikeOut = strikeOut != 0;
  // Keeps the low 24 bits, so a color of -1 becomes 0xffffff.
  f.color = static_cast<std::uint32_t>(color) & 0xffffff;
  s.device->setFont(f);
  s.font = f;
  s.fontSelected = true;
}

void setDeviceCopies(std::int32_t copies) {
  PrintState& s = printState();
  // PRNSELECT replaces the settings as a whole, so a count set before it is lost; call this
  // afterwards.
  s.settings.copies = copies;
  if (s.device) s.device->setCopies(copies);
}

void endJob() {
  PrintState& s = printState();
  PRNRESTOREFONT();
  if (s.device) s.device->endDocument();
}

}  // namespace brisko::prn

using brisko::prn::PrintState;
using brisko::prn::printState;

std::int32_t PRNSELECT(QWidget* owner, std::string& printerName, std::int32_t& copies,
                       std::int32_t orientation, std::int16_t smallPaper, std::string& jobTitle,
                       std::int16_t bin) {
  PrintState& s = printState();
  // Lets go of the earlier printer first, so a failed open or a cancelled dialog does not leave it
  // in use.
  brisko::prn::releaseDevice();
  if (copies <= 0 || copies >= 100) copies = 1;

  brisko::print::PageSetup setup;
  setup.copies = copies;
  setup.paperSource = bin == 0 ? 7 : bin;
  setup.landscape = orientation == 2;
  setup.smallPaper = smallPaper != 0;

  const std::string name = brisko::prn::trimmed(printerName);

  if (name != "DEFAULT PRINTER") {
    BKSWINDOWUPDATE(owner);
    // The device stays local until the dialog is accepted; returning earlier drops it and leaves
    // the shared state without it.
    auto device = s.backend.openNamed(name, setup);
    if (!device) {
      brisko::prn::PRNERRORBOX("opening the printer");
      return 0;
    }
    const QString title =
        jobTitle.empty() ? QStringLiteral("Click 'OK' to begin printing")
                         : brisko::prn::toQt(jobTitle) +
                               QStringLiteral(": Click 'OK' to begin printing");
    brisko::dialogs::DialogRequest request;
    request.kind = brisko::dialogs::DialogKind::Print;
    request.title = title;
    request.text = brisko::prn::toQt(name);
    const brisko::dialogs::DialogResult r = brisko::dialogs::presentDialog(request, [&] {
      // The dialog's number is both answer and copy count: above 0 means accepted. The code keeps
      // only 1 or 0, so the count travels as text.
      const int chosen = s.backend.runDialog(*device, owner, title, copies);
      return brisko::dialogs::DialogResult{chosen > 0 ? 1 : 0, QString::number(chosen)};
    });
    if (r.code != 1) return 0;
    bool ok = false;
    const int chosen = r.text.toInt(&ok);
    // Text that is not a positive number leaves the caller's count as it was.
    if (ok && chosen > 0) copies = chosen;
    setup.copies = copies;
    s.device = std::move(device);
    // The title is the caller's string and serves one dialog: unless it is set again, the next one
    // shows the general wording. The default printer's path leaves it alone.
    jobTitle.clear();
    BKSWINDOWUPDATE(owner);
  } else {
    auto device = s.backend.openDefault(setup);
    if (!device) {
      brisko::prn::PRNERRORBOX("opening the default printer");
      return 0;
    }
    s.device = std::move(device);
  }
  // The device was opened with the count from before the dialog, so the final one must be set
  // here.
  s.device->setCopies(setup.copies);
  s.deviceName = s.device->deviceName();
  s.settings = setup;

  if (setup.smallPaper && !s.paperLengthAnswered) {
    const double tpy = brisko::prn::twipsPerUnit(s.device->dpiY());
    // 10080 twips are 7 inches. At 600 dpi a unit is 2.4 twips, so 4200 units just fit and 6000
    // units, 14400 twips, bring up the question.
    if (s.device->printableHeight() * tpy > 10080) {
      if (!brisko::prn::paperLengthAccepted(owner)) {
        brisko::prn::releaseDevice();
        return 0;
      }
      // Only a Yes is remembered; after a No the printer is released and the next small form asks
      // again.
      s.paperLengthAnswered = true;
    }
  }
  return 1;
}

std::int32_t PRNSTARTDOC(std::string& docName) {
  PrintState& s = printState();
  if (!s.device || !s.device->beginDocument(docName)) {
    // Releases before the message, so the printer is not held while the box waits for the user.
    brisko::prn::releaseDevice();
    brisko::prn::PRNERRORBOX("starting print job");
    return 0;
  }
  return 1;
}

std::int32_t PRNSTARTPAGE(std::string& face, std::int32_t size, std::int32_t color,
                          std::int32_t weight, std::int32_t italic, std::int32_t underline,
                          std::int32_t strikeOut, std::int32_t quality) {
  PrintState& s = printState();
  if (!s.device || !s.device->beginPage()) {
    brisko::prn::releaseDevice();
    brisko::prn::PRNERRORBOX("starting page");
    return 0;
  }
  // Must precede PRNPREPARE, which measures the line height with the font chosen here.
  brisko::prn::PRNSELECTFONT(face, size, color, weight, italic, underline, strikeOut, quality);
  s.y = 0;
  return 1;
}

void PRNPREPARE() {
  PrintState& s = printState();
  if (!s.device) return;
  // The layout functions convert twips with these scales and offsets, so they must be taken again
  // after another printer is selected.
  s.tpx = brisko::prn::twipsPerUnit(s.device->dpiX());
  s.tpy = brisko::prn::twipsPerUnit(s.device->dpiY());
  s.offsetX = s.device->offsetX();
  s.offsetY = s.device->offsetY();
  PRNRESETLINEHEIGHT();
  s.y = 0;
}

void PRNRESETLINEHEIGHT() {
  PrintState& s = printState();
  if (!s.device) return;
  s.lineHeight = s.device->textHeight("0");
  s.charWidth = s.device->textWidth("0");
}

void PRNCHANGEFONT(std::string& face, std::int32_t size, std::int32_t color, std::int32_t weight,
                   std::int32_t italic, std::int32_t underline, std::int32_t strikeOut,
                   std::int32_t quality) {
  brisko::prn::PRNSELECTFONT(face, size, color, weight, italic, underline, strikeOut, quality);
}

void PRNSETORIENTATION(std::int32_t orientation) {
  PrintState& s = printState();
  s.settings.landscape = orientation == 2;
  if (s.device) s.device->setLandscape(s.settings.landscape);
}

std::int32_t PRNENDPAGE() {
  PrintState& s = printState();
  brisko::prn::PRNRESTOREFONT();
  if (!s.device || !s.device->endPage()) {
    // The document is still closed when a page fails to end. No message appears here, so the
    // caller learns of it only from the 0.
    if (s.device) s.device->endDocument();
    brisko::prn::releaseDevice();
    return 0;
  }
  return 1;
}

void PRNENDDOC() {
  brisko::prn::endJob();
  brisko::prn::releaseDevice();
}
