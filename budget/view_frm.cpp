/*
 * Shows a finished report on screen, either as a chart image or as pages of a text file. For a
 * chart, the caller draws on the surface from NewChart and sets the picture's height before the
 * form loads; loading closes the surface, and scrolling then moves the whole picture. For text,
 * the file's path, line count and line offsets must be set before loading; lines are read from
 * disk as they are needed and painted into a page image that scrolling redraws. Layout is in
 * twips, the images in pixels.
 */
#include "budget/view_frm.h"

#include <QtGui/QClipboard>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <algorithm>
#include <cstdlib>

#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/twips.h"
#include "platform/print/qt_surface.h"
#include "runtime/regular_file.h"
#include "shell/entry_helpers.h"
#include "shell/open_frm.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::budget {

namespace {

constexpr int kTwipsPerPixel = 15;  // the picture's own resolution, 96 dpi
// In twips: the chart image is 800 pixels wide and, at full capacity, 4000 high.
constexpr int kChartWidth = 12000;
// The most a chart grows to: four bar blocks of twenty bars stay well inside.
constexpr int kChartCapacity = 60000;
constexpr int kScrollBarWidth = 255;

// Measuring and drawing both use this font; if they differed, the line height would no longer fit
// the text.
QFont viewFont(double points) {
  QFont font(QStringLiteral("Courier New"));
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

int px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

ViewFrm::ViewFrm()
    : forms::Form("ViewFrm", nullptr),
      ViewPic(this, "ViewPic"),
      VScroll(this, "VScroll"),
      HScroll(this, "HScroll") {
  SetKeyPreview(true);
  ViewPic.SetBorderStyle(0);
  ViewPic.hWnd()->setAutoFillBackground(true);
  ViewPic.hWnd()->setStyleSheet(QStringLiteral("background: white; color: black"));
  HScroll.SetSmallChange(500);
  HScroll.SetLargeChange(500);
  menuBar_ = new QMenuBar(this);
  Copy = std::make_unique<forms::MenuItem>(menuBar_, "Copy", -1, "Copy to Clipboard");
  Copy->Click = [this] { CopyToClipboard(); };
  // Both events lead to the same handler so that the text follows a drag. A repeat at the same
  // position does nothing there.
  VScroll.Change = [this] { VScroll_Change(); };
  VScroll.Scroll = [this] { VScroll_Change(); };
  HScroll.Change = [this] { ViewPic.SetLeft(-HScroll.Value()); };
  HScroll.Scroll = [this] { ViewPic.SetLeft(-HScroll.Value()); };
}

ViewFrm::~ViewFrm() = default;

int ViewFrm::menuHeight() const { return menuBar_->sizeHint().height() * kTwipsPerPixel; }

// The old surface goes before the image it was made for is replaced. The returned reference holds
// until the next call or until the form loads.
print::PrintSurface& ViewFrm::NewChart() {
  chartSurface_.reset();
  chart_ = QImage(px(kChartWidth), px(kChartCapacity), QImage::Format_RGB32);
  chart_.setDotsPerMeterX(3780);  // 96 dpi: 15 twips a pixel
  chart_.setDotsPerMeterY(3780);
  chart_.fill(Qt::white);
  chartSurface_ = print::QtSurface::forImage(chart_);
  chartSurface_->beginDocument("KVBUDGET");
  chartSurface_->beginPage();
  return *chartSurface_;
}

// This height also decides how much of the chart is shown and copied: 9000 twips keep the top 600
// pixel rows.
void ViewFrm::SetPictureHeight(int twips) {
  const int height = std::min(twips, kChartCapacity);
  ViewPic.SetHeight(height);
}

void ViewFrm::Form_Load() {
  shell::ShellGlobals& g = shell::shellGlobals();
  SetCaption(std::string(shell::params().title) + " (Viewing " + shell::ShortenPath(g.DataPath + "TEMP.TXT", 40) + ")");
  setWindowIcon(shell::mainWindow().windowIcon());
  // In a maximised main window the text grows with the screens.
  int state = 0;
  textPoints_ = g.LastWindowState == 2 ? 10 * shell::GetScaleRatio(state) * 0.9 : 8.25;
  const QFontMetrics metrics(viewFont(textPoints_));
  // A whole number of pixels times 15, so the division that later gives the pixels per line is
  // exact.
  ViewLineHeight = metrics.height() * kTwipsPerPixel;
  const int screenWidth = forms::pixelsToTwips(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().width() : 1024, 96);
  Move(0, 0, screenWidth, std::max(3000, shell::mainWindow().Height() - 120));
  LinesDrawn = 0;
  ViewTopLine = 0;
  if (ChartReport) {
    // The page and document must be ended before the image is copied into the picture.
    if (chartSurface_) {
      chartSurface_->endPage();
      chartSurface_->endDocument();
      chartSurface_.reset();
    }
    SizeForm();
    ViewPic.SetPicture(QPixmap::fromImage(chart_.copy(0, 0, chart_.width(), std::max(1, px(ViewPic.Height())))));
    return;
  }
  ViewPixelsPerLine = ViewLineHeight / kTwipsPerPixel;
  SizeForm();
  // The offsets count bytes, so the file is opened in binary, where line ends are not translated.
  // It must be open before the first page is drawn, or each line would come out empty.
  viewFile_.open(TextPath, std::ios::binary);
  ShowViewPage();
}

void ViewFrm::SizeForm() {
  // Setting the bars' limits can raise a change event; while this flag is on, VScroll_Change
  // ignores it and does not draw on a half-made layout.
  sizing_ = true;
  menuBar_->setGeometry(0, 0, std::max(1, width()), menuBar_->sizeHint().height());
  const int top = menuHeight();
  const int inner = std::max(0, ScaleHeight() - top);
  if (ChartReport) {
    ViewPic.Move(0, top, std::max(0, Width() - 360), ViewPic.Height());
    VScroll.Move(std::max(0, Width() - 360), top, kScrollBarWidth, inner);
    HScroll.SetVisible(false);
    sizing_ = false;
    return;
  }
  HScroll.SetVisible(true);
  const int barHeight = kScrollBarWidth;
  const int picHeight = std::max(ViewLineHeight, inner - barHeight);
  // The extra 8000 twips match the horizontal bar's maximum, so its far end brings the picture's
  // right edge to the form's.
  ViewPic.Move(-HScroll.Value(), top, Width() + 8000, picHeight);
  ViewLinesPerPage = std::max(1, picHeight / std::max(1, ViewLineHeight));
  VScroll.Move(Width() - 360, top, kScrollBarWidth, picHeight);
  HScroll.Move(std::max(0, Width() - 8000 - 360), top + picHeight, 8000, barHeight);
  VScroll.SetMin(0);
  // The last top line that still fills the page: 100 lines at 25 a page give 75, and a report
  // shorter than a page gives 0.
  VScroll.SetMax(std::max(0, ReportLineCount - ViewLinesPerPage));
  // Paging keeps two lines of the previous page in view.
  VScroll.SetLargeChange(std::max(1, ViewLinesPerPage - 2));
  HScroll.SetMax(8000);
  // The new image has no defined content until ShowViewPage fills it.
  page_ = QImage(px(ViewPic.Width()), px(picHeight), QImage::Format_RGB32);
  sizing_ = false;
}

void ViewFrm::Form_Resize() {
  if (Loaded() && isVisible() && ViewLineHeight > 0) {
    SizeForm();
    if (!ChartReport) ShowViewPage();
  }
}

void ViewFrm::Form_Activate() {
  if (!ChartReport) return;
  // A chart scrolls in steps of a text line. With a height of 12000 and lines of 240 twips, the
  // maximum is 5190 / 240 = 21.
  VScroll.SetMax(std::max(0, (ViewPic.Height() - 6810) / std::max(1, ViewLineHeight)));
  VScroll.SetLargeChange(std::max(1, 6810 / std::max(1, ViewLineHeight)));
  VScroll.SetFocus();
}

void ViewFrm::Form_Unload(int& /*cancel*/) {
  if (viewFile_.is_open()) viewFile_.close();
}

std::string ViewFrm::lineAt(int index) {
  if (index < 0 || index >= ReportLineCount || static_cast<std::size_t>(index) >= LineOffsets.size() ||
      !viewFile_.is_open()) {
    return {};
  }
  // A read that failed at the end of the file leaves the stream in an error state, in which seekg
  // would not move.
  viewFile_.clear();
  // Offsets are 1-based, stream positions 0-based.
  viewFile_.seekg(LineOffsets[static_cast<std::size_t>(index)] - 1);
  std::string line;
  std::getline(viewFile_, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void ViewFrm::drawLine(int index, int row) {
  QPainter p(&page_);
  p.setFont(viewFont(textPoints_));
  p.setPen(Qt::black);
  const QFontMetrics metrics(viewFont(textPoints_));
  // Qt places text by its baseline, hence the ascent. The row is not erased here, so callers must
  // have whitened it.
  p.drawText(QPoint(0, row * ViewPixelsPerLine + metrics.ascent()), forms::toQt(lineAt(index)));
  ++LinesDrawn;
}

void ViewFrm::showPage() { ViewPic.SetPicture(QPixmap::fromImage(page_)); }

void ViewFrm::ShowViewPage() {
  if (page_.isNull()) return;
  page_.fill(Qt::white);
  for (int i = 0; i < ViewLinesPerPage && ViewTopLine + i < ReportLineCount; ++i) drawLine(ViewTopLine + i, i);
  showPage();
}

void ViewFrm::VScroll_Change() {
  if (sizing_) return;
  if (ChartReport) {
    ViewPic.SetTop(menuHeight() - VScroll.Value() * ViewLineHeight);
    return;
  }
  const int d = ViewTopLine - VScroll.Value();
  ViewTopLine = VScroll.Value();
  if (d == 0) return;
  if (std::abs(d) >= 2) {
    ShowViewPage();
    return;
  }
  // One line: the picture moves by a line and only the line that comes into view is drawn.
  const int shift = d * ViewPixelsPerLine;
  const QImage before = page_.copy();
  page_.fill(Qt::white);
  {
    // This painter must end before drawLine opens its own, as an image takes one painter at a
    // time.
    QPainter p(&page_);
    p.drawImage(QPoint(0, shift), before);
  }
  if (d == 1) {
    if (ViewTopLine >= 0) drawLine(ViewTopLine, 0);
  } else if (ViewTopLine + ViewLinesPerPage - 1 < ReportLineCount) {
    drawLine(ViewTopLine + ViewLinesPerPage - 1, ViewLinesPerPage - 1);
  }
  showPage();
}

// A handled key is set to 0; other keys pass on unchanged.
void ViewFrm::Form_KeyDown(int& keyCode, int /*shift*/) {
  using namespace forms;
  const int value = VScroll.Value(), large = VScroll.LargeChange(), max = VScroll.Max();
  switch (keyCode) {
    case VK_PRIOR:
      VScroll.SetValue(value > large ? value - large : VScroll.Min());
      break;
    case VK_NEXT:
      VScroll.SetValue(value + large < max ? value + large : max);
      break;
    case VK_END:
      VScroll.SetValue(max);
      break;
    case VK_HOME:
      VScroll.SetValue(0);
      break;
    case VK_LEFT:
      HScroll.SetValue(HScroll.Min());
      break;
    case VK_RIGHT:
      HScroll.SetValue(HScroll.Max());
      break;
    case VK_UP:
      if (value > 0) VScroll.SetValue(value - 1);
      break;
    case VK_DOWN:
      if (value < max) VScroll.SetValue(value + 1);
      break;
    case VK_F10:
      shell::PopupCalculator(*this);
      break;
    case VK_ESCAPE:
      keyCode = 0;
      Unload();
      return;
    default:
      return;
  }
  keyCode = 0;
}

void ViewFrm::CopyToClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  if (ChartReport) {
    clipboard->setImage(chart_.copy(0, 0, chart_.width(), std::max(1, px(ViewPic.Height()))));
    return;
  }
  std::vector<std::uint8_t> raw;
  // A true result ends the copy, leaving the clipboard emptied.
  if (readRegularFile(TextPath, raw)) return;
  std::string text;
  std::string line;
  for (std::uint8_t c : raw) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Line ends become a single line feed, and an empty line becomes one blank.
      text += (line.empty() ? std::string(" ") : line) + "\n";
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) text += line + "\n";
  clipboard->setText(forms::toQt(text));
}

}  // namespace brisko::budget
