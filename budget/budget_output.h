// Where a budget report goes: one set of calls, three targets. The printer and the viewer's
// picture are drawing surfaces (print::PrintSurface, in device units, converted here from
// twips); the text file is Temp.Txt, whose lines ReportText gathers. Statements go to the
// printer or the text file, charts to the printer or the picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "budget/report_text.h"
#include "platform/print/print_surface.h"
#include "runtime/currency.h"

namespace brisko::budget {

enum class OutputTarget { Printer, Picture, TextFile };

// The classic 16-colour palette as 0x00BBGGRR, the surfaces' colour order.
std::uint32_t paletteBgr(int n);

// The report settings of KVBUDGET.CFG the layer uses.
struct OutputSettings {
  std::string fontName = "Arial";
  double fontSize = 10;
  bool bold = false;
  bool italic = false;
  int topMarginHalfLines = 0;
  std::string footer;
  DayNumber today = 0;
  std::string dateFmt = "MM/DD/YY";
};

inline constexpr int kPictureStartHeight = 20000;
inline constexpr int kPictureGrowth = 5000;

class BudgetOutput {
 public:
  BudgetOutput();

  // The text target keeps its file across the reports of a run.
  void useText();
  // kind: the report's box (0 statement, 1-3 annualized, 4-10 charts). The printer's page is
  // open; the layer measures the font, the rule and the edges.
  void usePrinter(print::PrintSurface& surface, int kind);
  // The picture: its height starts at 20000 twips.
  void usePicture(print::PrintSurface& surface);

  OutputTarget target() const { return target_; }
  bool toPrinter() const { return target_ == OutputTarget::Printer; }
  bool toPicture() const { return target_ == OutputTarget::Picture; }

  OutputSettings settings;
  ReportText text;  // Temp.Txt's lines
  std::int16_t AbortPrint = 0;
  bool ColourOn = true;
  int PrinterOffsetX = 0;
  int PrinterOffsetY = 0;
  int RightEdge = 11600;
  int RuleWidth = 85;
  int HalfLineHeight = 0;
  int HalfDigitWidth = 0;
  // The picture's height in twips; told to `PictureGrown` when it grows.
  int PictureHeight = kPictureStartHeight;
  std::function<void(int height)> PictureGrown;
  // The run's progress label, its pending window events, and its messages (text, size).
  std::function<void(const std::string&)> Progress;
  std::function<void()> PendingEvents;
  std::function<void(const std::string&, int size)> Message;

  void PrintTextAt(int x, const std::string& text);
  void PrintRightAt(int x, const std::string& text);
  void PrintCentred(const std::string& text);
  void EndReportLine();
  void PrintAmountAt(int x, Currency value, bool isPercent);
  void PrintPageNumber(int n);
  void PrintTitleRule(bool atOffset);
  void DrawUnderline(int x, int width, char ch);
  void PrintReportFooter();
  void MoveToPageTop();
  int LinesLeftOnPage();
  void NextPrinterPage();
  void EndPrintJob();
  void GrowViewPicture();
  void DrawBox(int x1, int y1, int x2, int y2, int colour);
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  // a1 and a2 as the charts give them: negative, so the slice is closed.
  void DrawPieSlice(int cx, int cy, int r, double a1, double a2, int colour);
  void SetForeColour(int n);
  void SetFillColour(int n);
  void SetFillStyle(print::FillStyle style);
  void SetDrawWidth(int pixels);
  void SetDrawStyle(int style);  // 0 solid, 1 dashed, 2 dotted
  int TextWidthOf(const std::string& text);
  int X() const { return x_; }
  int Y() const { return y_; }
  void SetX(int x) { x_ = x; }
  void SetY(int y) { y_ = y; }
  // The text at the current position in drawing coordinates, the line not ended.
  void PrintHere(const std::string& text);

  // Progress and events as the reports call them; safe without hooks.
  void progress(const std::string& text) const;
  // Runs pending events; true when the run is to stop.
  bool aborted() const;
  void message(const std::string& text, int size) const;

 private:
  int ux(int twips) const;
  int uy(int twips) const;
  int twipsX(int units) const;
  int twipsY(int units) const;
  int lineHeight();
  int scaleWidth() const;
  int scaleHeight() const;
  void setFont(const std::string& face, double points, bool bold, bool italic);
  void applyForeColour();
  print::PenSpec pen(std::uint32_t colour) const;

  OutputTarget target_ = OutputTarget::TextFile;
  print::PrintSurface* surface_ = nullptr;
  print::FontSpec font_;
  int x_ = 0;
  int y_ = 0;
  std::uint32_t foreColour_ = 0;
  std::uint32_t fillColour_ = 0;
  print::FillStyle fillStyle_ = print::FillStyle::Transparent;
  int drawWidth_ = 1;
  int drawStyle_ = 0;
  bool pageFailed_ = false;
};

}  // namespace brisko::budget
