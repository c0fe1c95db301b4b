// KVBUDGET's own report viewer, a top-level window: a text report the report screen wrote to
// Temp.Txt, shown a page at a time and scrolled by lines (only the line that comes into view
// is drawn) and pages; or a chart the report screen drew on the viewer's picture. "Copy to
// Clipboard" copies the text (an empty line as one blank) or the picture.
#pragma once

#include <QtGui/QImage>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"

class QMenuBar;

namespace brisko::print {
class PrintSurface;
}

namespace brisko::forms {
class MenuItem;
}

namespace brisko::budget {

class ViewFrm : public forms::Form {
 public:
  ViewFrm();
  ~ViewFrm() override;

  forms::PictureBox ViewPic;
  forms::VScrollBar VScroll;
  forms::HScrollBar HScroll;
  std::unique_ptr<forms::MenuItem> Copy;

  // Set by the report screen before the viewer loads.
  bool ChartReport = false;
  std::string TextPath;
  std::vector<std::int32_t> LineOffsets;
  int ReportLineCount = 0;

  // Chart mode: a new white picture and the surface the report screen draws on over it.
  print::PrintSurface& NewChart();
  // The picture's height in twips, as the chart grows.
  void SetPictureHeight(int twips);
  const QImage& ChartImage() const { return chart_; }

  void SizeForm();
  void ShowViewPage();
  void CopyToClipboard();

  int ViewLineHeight = 0;
  int ViewPixelsPerLine = 0;
  int ViewLinesPerPage = 0;
  int ViewTopLine = 0;
  // Lines drawn on the picture since the viewer loaded, for checks of the one-line scroll.
  int LinesDrawn = 0;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;

 private:
  int menuHeight() const;
  std::string lineAt(int index);
  void drawLine(int index, int row);
  void showPage();
  void VScroll_Change();

  QMenuBar* menuBar_ = nullptr;
  double textPoints_ = 8.25;
  QImage chart_;
  QImage page_;
  std::unique_ptr<print::PrintSurface> chartSurface_;
  std::ifstream viewFile_;
  bool sizing_ = false;
};

}  // namespace brisko::budget
