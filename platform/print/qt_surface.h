// The print surface over a real printer (CUPS) or a PDF file, through QPrinter.
// Device units are the printer's resolution; painting is clipped to the printable area, whose
// top-left corner is the origin.
#pragma once

#include <QtPrintSupport/QPrinter>

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <functional>
#include <memory>
#include <string>

#include "platform/print/print_surface.h"

class QWidget;

namespace brisko::print {

// The pattern of a hatch number as layouts give it (see PrintSurface::fillRect).
Qt::BrushStyle hatchBrushStyle(int hatch);
// The brush of a chart's fill.
QBrush fillBrush(const FillSpec& fill);
QColor colorOf(std::uint32_t bgr);

class QtSurface : public PrintSurface {
 public:
  // A CUPS printer by name (empty: the default printer).
  static std::unique_ptr<QtSurface> forPrinter(const std::string& name, const PageSetup& setup);
  // Prints into `pdfPath`; a later document on the same surface goes to "<path> 2.pdf" and so
  // on, so no copy overwrites another. The paper is the locale's unless the setup asks for the
  // small paper.
  static std::unique_ptr<QtSurface> forPdf(const std::string& pdfPath, const PageSetup& setup);
  // Each document becomes a new file in `folder` (a UTF-8 path), named by the document and the
  // time it began
  // ("KVGL Reports 2026-12-17 14.05.33.pdf", with " (2)" and on when that is taken).
  static std::unique_ptr<QtSurface> forPdfFolder(const std::string& folder, const PageSetup& setup);

  // Draws on `image` (kept by the caller, which must outlive the surface): one page, the
  // whole image printable, at the image's resolution.
  static std::unique_ptr<QtSurface> forImage(QImage& image);

  // For the print dialog, which writes the user's choice straight into it.
  QPrinter& printer() { return printer_; }
  bool printsToPdf() const { return !pdfPath_.empty() || !pdfFolder_.empty(); }
  // Called with a PDF file's path (UTF-8) once its document has ended.
  void setDocumentDone(std::function<void(const std::string& path)> done) { documentDone_ = std::move(done); }

  std::string deviceName() const override;
  int dpiX() const override;
  int dpiY() const override;
  int offsetX() const override;
  int offsetY() const override;
  int printableWidth() const override;
  int printableHeight() const override;

  void setCopies(int copies) override;
  void setLandscape(bool landscape) override;

  bool beginDocument(const std::string& name) override;
  bool beginPage() override;
  bool endPage() override;
  void endDocument() override;
  void abortDocument() override;

  void setFont(const FontSpec& font) override;
  int textWidth(std::string_view text) const override;
  int textHeight(std::string_view text) const override;

  void drawText(int x, int top, std::string_view text, TextAlign align) override;
  void drawLine(int x1, int y1, int x2, int y2, const PenSpec& pen) override;
  void drawBox(int left, int top, int right, int bottom, const PenSpec& pen) override;
  void fillRect(int left, int top, int right, int bottom, int hatch) override;
  void drawFilledBox(int left, int top, int right, int bottom, const PenSpec& pen,
                     const FillSpec& fill) override;
  void drawPieSlice(int cx, int cy, int radius, double startRadians, double endRadians,
                    const PenSpec& pen, const FillSpec& fill) override;
  bool canStretchPictures() const override { return true; }
  void drawPicture(int left, int top, int width, int height, const Picture& picture) override;

 private:
  explicit QtSurface(const PageSetup& setup);
  void applySetup(const PageSetup& setup);
  void toPdf(const PageSetup& setup);
  QPen penFor(const PenSpec& pen) const;
  QString textFor(std::string_view text) const;
  QPaintDevice* device();
  const QPaintDevice* device() const;

  QPrinter printer_{QPrinter::HighResolution};
  QImage* image_ = nullptr;
  QPainter painter_;
  QFont font_;
  bool symbol_ = false;  // the Symbol face: its codes drawn as the characters they mean
  QColor color_{Qt::black};
  std::string pdfPath_;
  std::string pdfFolder_;
  std::function<void(const std::string&)> documentDone_;
  int documents_ = 0;
  bool pageOpen_ = false;
  bool pagesStarted_ = false;
};

}  // namespace brisko::print
