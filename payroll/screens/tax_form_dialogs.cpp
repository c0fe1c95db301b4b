/*
 * Builds the two federal form dialogs and moves their data between the boxes and one tax form
 * record held by reference. The base class sets up the window, places labels with their boxes and
 * drives the cycle: the first activation calls fill() and unloading calls store(). Each derived
 * class lays out its own controls and implements that pair, so a box index used in the constructor
 * must mean the same field in both. Nothing reaches the record before the unload, and the Show
 * functions run a dialog from start to end.
 */
#include "payroll/screens/tax_form_dialogs.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

#include "library/entry/entry_keys.h"
#include "library/frame/window_utils.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/open_frm.h"
#include "shell/screens.h"

namespace brisko::payroll {
namespace {

constexpr const char* kFont = "MS Sans Serif";
constexpr double kFontSize = 9.75;

// The inner trim keeps leading blanks from using up the width, and the outer one takes off blanks
// left at the ends by the fixed-width step.
std::string fieldText(const std::string& stored, std::size_t width) { return trimText(fixedText(trimText(stored), width)); }

}  // namespace

TaxFormDialog::TaxFormDialog(std::string name, const std::string& caption, TaxFormInfoRec& info)
    : forms::Form(std::move(name)),
      F(this, "F"),
      L(this, "L"),
      T(this, "T"),
      Refund(this, "Refund"),
      Apply(this, "Apply"),
      C(this, "C"),
      info_(info) {
  // CustomizeWindowHint drops the default window decorations, so only the title and the close
  // button named here remain.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The dialogs are local variables in ShowR941 and ShowR940; if Qt deleted them on close, they
  // would be destroyed a second time when the function returns.
  setAttribute(Qt::WA_DeleteOnClose, false);
  SetCaption(caption);
  // A little wider than designed: the option captions need it in the desktop's fonts.
  Move(2520, 1260, 7905, 6135);
  QPalette p = palette();
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
  p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipText));
  setPalette(p);
  setAutoFillBackground(true);
  for (forms::OptionButton* o : {&Refund, &Apply}) {
    o->SetFontName(kFont);
    o->SetFontSize(kFontSize);
  }
  Refund.SetCaption("Send a refund");
  // Only a starting state: fill() sets whichever of the two options the record asks for.
  Refund.SetValue(true);
  Apply.SetCaption("Apply to next return");
  C.SetDefault(true);
  C.SetFontName(kFont);
  C.SetFontSize(kFontSize);
  C.SetFontBold(true);
  // The button only unloads; the values are saved by Form_Unload, which is why it needs no store()
  // call of its own.
  C.Click = [this] { Unload(); };
}

// Loads one label and one box under the given indexes. The label sits 60 below the box's top to
// line up with its text: top 180 puts the label at 240. The box's left edge is fixed at 2280, so a
// box in a second column has to be moved after this call.
void TaxFormDialog::field(int frame, int label, int box, const char* caption, int labelLeft, int top, int labelWidth,
                          int boxWidth, int boxHeight) {
  // Positions count from the chosen parent, so the same top value can recur in different frames.
  QWidget* in = frame > 0 ? F(frame).hWnd() : this;
  forms::Label& l = L.LoadIn(in, label);
  l.SetCaption(caption);
  l.SetBackStyle(0);
  l.SetFontName(kFont);
  l.SetFontSize(kFontSize);
  l.Move(labelLeft, top + 60, labelWidth, 255);
  forms::TextBox& t = T.LoadIn(in, box);
  t.SetFontName(kFont);
  t.SetFontSize(kFontSize);
  t.Move(2280, top, boxWidth, boxHeight);
  t.GotFocus = [&t] { BKSHIGHLIGHT(t.hWnd()); };
}

// Unlike field(), this takes separate tops for label and box and loads both straight into the
// form. The box is at a fixed left of 3840, the same place where the first overpayment option is
// moved.
void TaxFormDialog::topField(int label, int box, const char* caption, int labelTop, int labelWidth, int boxTop,
                             int boxHeight) {
  forms::Label& l = L.Load(label);
  l.SetCaption(caption);
  l.SetBackStyle(0);
  l.SetFontName(kFont);
  l.SetFontSize(kFontSize);
  l.Move(240, labelTop, labelWidth, 255);
  // A label without a box serves the overpayment line, whose answer is given by the two option
  // buttons.
  if (box < 0) return;
  forms::TextBox& t = T.Load(box);
  t.SetFontName(kFont);
  t.SetFontSize(kFontSize);
  t.SetFontBold(true);
  t.Move(3840, boxTop, 3495, boxHeight);
  t.GotFocus = [&t] { BKSHIGHLIGHT(t.hWnd()); };
}

void TaxFormDialog::Form_Load() { BKSSETUPMENU(this, -1, -1, -1); }

void TaxFormDialog::Form_Activate() {
  // Filled once a showing: the window is activated again whenever the user comes back to it
  // from another window, and must keep what was typed meanwhile.
  if (!filled_) fill();
  filled_ = true;
  if (shell::mainWindowExists()) BKSCENTERWINDOW(this, &shell::mainWindow());
}

// store() is virtual and reads the boxes, so it has to run here, while the derived dialog and its
// controls still exist, and not from the base destructor.
void TaxFormDialog::Form_Unload(int& /*cancel*/) { store(); }

// Self needs its parent when it is constructed, so frame 3 is loaded in the initializer list,
// after the base class has set up F. The body therefore uses F(3) where the other frames use
// F.Load; loading it again would be a second load of the same index.
R941::R941(TaxFormInfoRec& info)
    : TaxFormDialog("r941", " Federal Form 941 Information", info), Self(F.Load(3).hWnd(), "Self") {
  topField(0, 0, "Line 1: Number of employees", 180, 2895, 120, 345);
  topField(1, 1, "Line 11: Total deposits for the quarter", 540, 3615, 480, 360);
  topField(2, -1, "Line 13: If an overpayment is made", 900, 3375, 0, 0);
  Refund.Move(3840, 930, 1590, 255);
  Apply.Move(5490, 930, 2175, 255);
  F.Load(1).SetCaption("Part 4 - Third-Party Designee");
  F(1).Move(240, 1320, 7095, 1215);
  field(1, 3, 2, "Designee's Name", 600, 180, 1620, 4695, 285);
  field(1, 4, 3, "Designee's Phone", 600, 480, 1620, 4695, 285);
  field(1, 5, 4, "Designee's PIN", 600, 780, 1620, 4695, 285);
  F.Load(2).SetCaption("Part 5 - Signature");
  F(2).Move(240, 2640, 7095, 855);
  field(2, 8, 5, "Name and Title", 600, 180, 1620, 4695, 285);
  field(2, 7, 6, "Phone Number", 600, 480, 1620, 4695, 285);
  C.SetCaption("Continue Printing Form 941");
  C.Move(240, 3600, 7095, 375);
  F(3).SetCaption("Part 6 - For Paid Preparers");
  F(3).Move(240, 4080, 7095, 1935);
  field(3, 10, 7, "Firm's Name", 600, 180, 1620, 4695, 285);
  field(3, 9, 8, "Street Address", 600, 480, 1620, 4695, 285);
  field(3, 6, 9, "City and State", 600, 780, 1620, 4695, 285);
  field(3, 11, 10, "ZIP", 600, 1080, 1620, 1575, 285);
  field(3, 13, 11, "EIN", 4080, 1080, 615, 2175, 285);
  // Moves the EIN box from the common 2280 to the right-hand column, past its label, which ends at
  // 4080 + 615 = 4695. The SSN/PTIN box gets the same treatment below.
  T(11).Move(4800, 1080, 2175, 285);
  L(13).SetAlignment(1);
  field(3, 12, 12, "Phone", 600, 1380, 1620, 1455, 285);
  field(3, 14, 13, "SSN/PTIN", 3765, 1380, 930, 2175, 285);
  T(13).Move(4800, 1380, 2175, 285);
  L(14).SetAlignment(1);
  Self.SetCaption("Self-employed");
  Self.SetFontName(kFont);
  Self.SetFontSize(kFontSize);
  Self.Move(2280, 1680, 1935, 240);
}

void R941::fill() {
  const TaxFormInfoRec& t = info_;
  T(0).SetText(std::to_string(t.NumEmployees941));
  T(1).SetText(formatNumber(t.Deposits941, "0.00"));
  (t.ApplyOverpayment941 != 0 ? Apply : Refund).SetValue(true);
  // The order is that of boxes 2 to 13, since entry i goes to T(i + 2): the designee's name at 0
  // fills T(2) and the SSN/PTIN at 11 fills T(13). store() lists the same fields in the same
  // order, and a change to one list needs the same change to the other.
  const std::string* texts[] = {&t.DesigneeName941,   &t.DesigneePhone941,    &t.DesigneePin941,
                                &t.SignerNameTitle941, &t.SignerPhone941,      &t.PreparerFirm941,
                                &t.PreparerStreet941,  &t.PreparerCityState941, &t.PreparerZip941,
                                &t.PreparerEin941,     &t.PreparerPhone941,    &t.PreparerSsnPtin941};
  for (int i = 0; i < 12; ++i) T(i + 2).SetText(trimText(*texts[i]));
  Self.SetValue(t.PreparerSelfEmployed941 != 0 ? 1 : 0);
}

void R941::store() {
  TaxFormInfoRec& t = info_;
  t.NumEmployees941 = readFormCount(T(0).Text());
  t.Deposits941 = readFormAmount(T(1).Text());
  // The overpayment choice is kept as -1 or 0, while the self-employed flag below is kept as 1 or
  // 0; fill() accepts any nonzero value for either.
  t.ApplyOverpayment941 = Apply.Value() ? -1 : 0;
  struct Box {
    std::string* field;
    std::size_t width;
  };
  const Box boxes[] = {{&t.DesigneeName941, 52},      {&t.DesigneePhone941, 20},    {&t.DesigneePin941, 8},
                       {&t.SignerNameTitle941, 52},   {&t.SignerPhone941, 20},      {&t.PreparerFirm941, 52},
                       {&t.PreparerStreet941, 52},    {&t.PreparerCityState941, 52}, {&t.PreparerZip941, 12},
                       {&t.PreparerEin941, 20},       {&t.PreparerPhone941, 20},    {&t.PreparerSsnPtin941, 20}};
  for (int i = 0; i < 12; ++i) *boxes[i].field = fieldText(T(i + 2).Text(), boxes[i].width);
  // Must follow the loop, which has already stored box 4 as plain text; this replaces it with the
  // result of formPin.
  t.DesigneePin941 = formPin(T(4).Text());
  t.PreparerSelfEmployed941 = Self.Value() != 0 ? 1 : 0;
}

R940::R940(TaxFormInfoRec& info) : TaxFormDialog("r940", " Federal Form 940-EZ Information", info) {
  topField(0, 0, "Line B(2): State Reporting Number", 780, 3135, 720, 345);
  topField(1, 1, "Line 7: Total FUTA deposit for the year", 1140, 3615, 1080, 360);
  topField(2, -1, "Line 9: If an overpayment is made", 1500, 3375, 0, 0);
  Refund.Move(3840, 1530, 1590, 255);
  Apply.Move(5490, 1530, 2175, 255);
  F.Load(1).SetCaption("Third-Party Designee");
  F(1).Move(240, 1920, 7095, 1455);
  field(1, 3, 2, "Designee's Name", 240, 300, 1935, 4695, 360);
  field(1, 4, 3, "Designee's Phone", 240, 660, 1935, 4695, 360);
  field(1, 5, 4, "Designee's PIN", 240, 1020, 1935, 4695, 360);
  F.Load(2).SetCaption("Signature");
  F(2).Move(240, 3480, 7095, 735);
  field(2, 8, 5, "Title", 240, 300, 1095, 4695, 360);
  C.SetCaption("Continue Printing Form 940-EZ");
  C.Move(240, 4440, 7095, 735);
}

// Box 0 holds text here, not a count as in R941, so it is trimmed and later stored with a width of
// 20.
void R940::fill() {
  const TaxFormInfoRec& t = info_;
  T(0).SetText(trimText(t.StateReportingNo940));
  T(1).SetText(formatNumber(t.FutaDeposits940, "0.00"));
  (t.ApplyOverpayment940 != 0 ? Apply : Refund).SetValue(true);
  T(2).SetText(trimText(t.DesigneeName940));
  T(3).SetText(trimText(t.DesigneePhone940));
  T(4).SetText(trimText(t.DesigneePin940));
  T(5).SetText(trimText(t.SignerTitle940));
}

void R940::store() {
  TaxFormInfoRec& t = info_;
  t.StateReportingNo940 = fieldText(T(0).Text(), 20);
  t.FutaDeposits940 = readFormAmount(T(1).Text());
  t.ApplyOverpayment940 = Apply.Value() ? -1 : 0;
  t.DesigneeName940 = fieldText(T(2).Text(), 52);
  t.DesigneePhone940 = fieldText(T(3).Text(), 20);
  t.DesigneePin940 = formPin(T(4).Text());
  t.SignerTitle940 = fieldText(T(5).Text(), 52);
}

// The modal Show has to last until the dialog closes, because the dialog is destroyed on return
// and the caller then reads the record.
void ShowR941(TaxFormInfoRec& info) {
  R941 dialog(info);
  dialog.Show(forms::Form::vbModal);
}

void ShowR940(TaxFormInfoRec& info) {
  R940 dialog(info);
  dialog.Show(forms::Form::vbModal);
}

}  // namespace brisko::payroll
