/*
 * Draws print jobs through one QPainter onto a printer, a PDF or a QImage. The factory functions
 * pick the target, and measuring and drawing both use it. beginDocument sets names, the first
 * beginPage opens the painter, later ones add pages, and endDocument or abortDocument closes it.
 * Drawing calls do nothing while the painter is inactive. setFont keeps the font, colour and
 * Symbol flag in members, so text can be measured before a page is open.
 */
#include "platform/print/qt_surface.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinterInfo>

#include <cmath>

#include "platform/print/font_faces.h"
#include "platform/print/micr_font.h"
#include "platform/print/micr_painter.h"
#include "platform/print/paper_size.h"
#include "runtime/cp1252.h"

namespace brisko::print {

namespace {

// QString::fromStdString reads UTF-8, so Windows-1252 text is converted first; accented letters
// would be garbled otherwise.
QString toQt(std::string_view cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

// Paper sources as the setup dialog numbers them.
QPrinter::PaperSource paperSourceFor(int bin) {
  switch (bin) {
    case 1: return QPrinter::Upper;
    case 2: return QPrinter::Lower;
    case 3: return QPrinter::Middle;
    case 4: return QPrinter::Manual;
    case 9: return QPrinter::SmallFormat;
    case 10: return QPrinter::LargeFormat;
    case 11: return QPrinter::LargeCapacity;
    case 14: return QPrinter::Cassette;
    // Takes 7, the automatic bin, and every number not listed above.
    default: return QPrinter::Auto;
  }
}

// A document name as part of a file name: no folder separators or control characters.
QString fileNamePart(const std::string& docName) {
  QString name = toQt(docName).trimmed();
  for (QChar& c : name) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  }
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  // A name of blanks or dots alone has nothing left by now and gets the default. "../a" becomes
  // "_a", so it cannot lead out of the folder or make a hidden file.
  return name.isEmpty() ? QStringLiteral("Brisko Printout") : name;
}

// A file of its own for a document begun now: its name and the time, numbered when taken.
QString newPdfPath(const QString& folder, const std::string& docName) {
  const QDir dir(folder);
  const QString stem = fileNamePart(docName) + QLatin1Char(' ') +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
  QString path = dir.filePath(stem + QStringLiteral(".pdf"));
  // Documents of one name begun within the same second share a stem, so the later one becomes "...
  // (2).pdf" instead of overwriting the first.
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = dir.filePath(stem + QStringLiteral(" (%1).pdf").arg(n));
  }
  return path;
}

// The MICR face has no font file: its characters are drawn from outlines.
bool isMicr(const QFont& font) { return isMicrFace(font.family().toStdString()); }

}  // namespace

Qt::BrushStyle hatchBrushStyle(int hatch) {
  switch (hatch) {
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    // Numbers above 5 are drawn like 2; fillRect handles 0 and below itself.
    default: return Qt::FDiagPattern;
  }
}

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor colorOf(std::uint32_t bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

QBrush fillBrush(const FillSpec& fill) {
  switch (fill.style) {
    case FillStyle::Solid: return QBrush(colorOf(fill.color));
    case FillStyle::Transparent: return QBrush(Qt::NoBrush);
    case FillStyle::Horizontal: return QBrush(colorOf(fill.color), Qt::HorPattern);
    case FillStyle::Vertical: return QBrush(colorOf(fill.color), Qt::VerPattern);
    // Qt's BDiagPattern rises to the right and its FDiagPattern falls.
    case FillStyle::UpwardDiagonal: return QBrush(colorOf(fill.color), Qt::BDiagPattern);
    case FillStyle::DownwardDiagonal: return QBrush(colorOf(fill.color), Qt::FDiagPattern);
    case FillStyle::Cross: return QBrush(colorOf(fill.color), Qt::CrossPattern);
    case FillStyle::DiagonalCross: return QBrush(colorOf(fill.color), Qt::DiagCrossPattern);
  }
  return QBrush(Qt::NoBrush);
}

QtSurface::QtSurface(const PageSetup& setup) { applySetup(setup); }

std::unique_ptr<QtSurface> QtSurface::forImage(QImage& image) {
  std::unique_ptr<QtSurface> s(new QtSurface(PageSetup{}));
  // Only the pointer is kept, so the image must outlive the surface.
  s->image_ = &image;
  return s;
}

QPaintDevice* QtSurface::device() { return image_ ? static_cast<QPaintDevice*>(image_) : &printer_; }
const QPaintDevice* QtSurface::device() const {
  return image_ ? static_cast<const QPaintDevice*>(image_) : &printer_;
}

std::unique_ptr<QtSurface> QtSurface::forPrinter(const std::string& name,
                                                 const PageSetup& setup) {
  std::unique_ptr<QtSurface> s(new QtSurface(setup));
  const QPrinterInfo info = name.empty() ? QPrinterInfo::defaultPrinter()
                                         : QPrinterInfo::printerInfo(toQt(name));
  // Without a default printer, or with a name the system does not know, the caller gets null and
  // must check for it.
  if (info.isNull()) return nullptr;
  s->printer_.setPrinterName(info.printerName());
  if (!s->printer_.isValid()) return nullptr;
  s->applySetup(setup);  // a new printer resets the page layout
  return s;
}

std::unique_ptr<QtSurface> QtSurface::forPdf(const std::string& pdfPath, const PageSetup& setup) {
  std::unique_ptr<QtSurface> s(new QtSurface(setup));
  s->pdfPath_ = pdfPath;
  s->toPdf(setup);
  s->printer_.setOutputFileName(toQt(pdfPath));
  return s;
}

std::unique_ptr<QtSurface> QtSurface::forPdfFolder(const std::string& folder, const PageSetup& setup) {
  std::unique_ptr<QtSurface> s(new QtSurface(setup));
  // An empty pdfFolder_ means elsewhere that this is no folder surface, so an empty argument has
  // to become the current folder.
  s->pdfFolder_ = folder.empty() ? std::string(".") : folder;
  s->toPdf(setup);
  return s;
}

void QtSurface::toPdf(const PageSetup& setup) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setPageSize(QPageSize(localePaper() == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
  // Margins of a typical office printer, so layouts land where they would on paper.
  printer_.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  // Applied last, so that small paper or landscape wins over the locale's page set above.
  applySetup(setup);
}

void QtSurface::applySetup(const PageSetup& setup) {
  printer_.setCopyCount(setup.copies);
  printer_.setCollateCopies(true);
  printer_.setPaperSource(paperSourceFor(setup.paperSource));
  if (setup.landscape) printer_.setPageOrientation(QPageLayout::Landscape);
  if (setup.smallPaper) {
    printer_.setPageSize(
        QPageSize(QSizeF(8.0, 7.0), QPageSize::Inch, QStringLiteral("8 x 7 in"),
                  QPageSize::ExactMatch));
  }
}

std::string QtSurface::deviceName() const {
  // A PDF surface has no printer to name and reports its file or folder instead.
  if (!pdfPath_.empty()) return pdfPath_;
  if (!pdfFolder_.empty()) return pdfFolder_;
  return utf8ToCp1252(printer_.printerName().toStdString());
}

int QtSurface::dpiX() const { return image_ ? image_->logicalDpiX() : printer_.resolution(); }
int QtSurface::dpiY() const { return image_ ? image_->logicalDpiY() : printer_.resolution(); }

int QtSurface::offsetX() const {
  if (image_) return 0;
  // Taken at the printer's resolution, so the offset is in the units dpiX counts: at 600 dpi a
  // quarter-inch margin is 150.
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).left();
}
int QtSurface::offsetY() const {
  if (image_) return 0;
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).top();
}
int QtSurface::printableWidth() const {
  if (image_) return image_->width();
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}
int QtSurface::printableHeight() const {
  if (image_) return image_->height();
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

void QtSurface::setCopies(int copies) { printer_.setCopyCount(copies); }

void QtSurface::setLandscape(bool landscape) {
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtSurface::beginDocument(const std::string& name) {
  ++documents_;
  // The document and file names must be set before the painter opens on the printer, which is why
  // this happens here and not in beginPage.
  printer_.setDocName(toQt(name));
  if (!pdfFolder_.empty()) {
    printer_.setOutputFileName(newPdfPath(QString::fromStdString(pdfFolder_), name));
  } else if (!pdfPath_.empty() && documents_ > 1) {
    // Reusing the path would overwrite the document before: with documents_ at 2, "report.pdf" is
    // written as "report 2.pdf".
    QString path = toQt(pdfPath_);
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path.chop(4);
    printer_.setOutputFileName(path + QStringLiteral(" %1.pdf").arg(documents_));
  }
  // Makes the next beginPage open the painter. A document that never gets a page prints nothing,
  // and endDocument and abortDocument then return at once.
  pagesStarted_ = false;
  return true;
}

bool QtSurface::beginPage() {
  if (image_ && pagesStarted_) return true;  // an image is one page
  if (!pagesStarted_) {
    // Opening the painter already starts the first page; calling newPage() for it as well would
    // put out a blank sheet.
    if (!painter_.begin(device())) return false;
    if (image_) painter_.setRenderHint(QPainter::Antialiasing);
    pagesStarted_ = true;
  } else if (!printer_.newPage()) {
    return false;
  }
  // begin() resets the painter to its defaults, so a font and colour chosen before the page are
  // set again.
  painter_.setFont(font_);
  painter_.setPen(color_);
  painter_.setBackgroundMode(Qt::TransparentMode);
  pageOpen_ = true;
  return true;
}

bool QtSurface::endPage() {
  // Nothing is sent to the device here; the page is finished by the next newPage() or when the
  // painter ends.
  pageOpen_ = false;
  return true;
}

void QtSurface::endDocument() {
  if (!pagesStarted_) return;
  // Ending the painter completes the file, so it must come before documentDone_ is told the path.
  painter_.end();
  pagesStarted_ = false;
  if (documentDone_ && printsToPdf()) {
    documentDone_(QFileInfo(printer_.outputFileName()).absoluteFilePath().toStdString());
  }
}

void QtSurface::abortDocument() {
  if (!pagesStarted_) return;
  // Must come before painter_.end(), which would otherwise finish the job normally. An image has
  // no print job to abort.
  if (!image_) printer_.abort();
  painter_.end();
  pagesStarted_ = false;
  pageOpen_ = false;
  // A PDF half written is no printout: it goes.
  if (printsToPdf() && !printer_.outputFileName().isEmpty()) QFile::remove(printer_.outputFileName());
}

void QtSurface::setFont(const FontSpec& font) {
  // Tested on the face asked for, because drawingFace replaces Symbol with a family that no longer
  // tells it apart. The MICR face passes through drawingFace unchanged, which lets isMicr
  // recognise it from font_ later.
  symbol_ = isSymbolFace(font.face);
  font_ = QFont(QString::fromStdString(cp1252ToUtf8(drawingFace(font.face))));
  // Qt refuses a pixel size of 0 or less, and FontSpec starts with a height of 0.
  font_.setPixelSize(font.height > 0 ? font.height : 1);
  font_.setWeight(static_cast<QFont::Weight>(font.weight));
  font_.setItalic(font.italic);
  font_.setUnderline(font.underline);
  font_.setStrikeOut(font.strikeOut);
  color_ = QColor(font.color & 0xff, (font.color >> 8) & 0xff, (font.color >> 16) & 0xff);
  // Before the first page there is no painter to change; beginPage then applies both members.
  if (painter_.isActive()) {
    painter_.setFont(font_);
    painter_.setPen(color_);
  }
}

int QtSurface::textWidth(std::string_view text) const {
  if (isMicr(font_)) return micrTextWidth(text, font_.pixelSize());
  // Measured against the device drawn on, so widths hold at its resolution, and on the converted
  // text, so Symbol arrows count with their drawn width.
  return QFontMetrics(font_, const_cast<QPaintDevice*>(device())).horizontalAdvance(textFor(text));
}

int QtSurface::textHeight(std::string_view) const {
  if (isMicr(font_)) return micrCharHeight(font_.pixelSize());
  // The height of the font's line, the same for every text.
  return QFontMetrics(font_, const_cast<QPaintDevice*>(device())).height();
}

void QtSurface::drawText(int x, int top, std::string_view text, TextAlign) {
  if (!painter_.isActive()) return;
  if (isMicr(font_)) {
    paintMicrText(painter_, x, top, text, font_.pixelSize(), color_);
    return;
  }
  // Qt places text by its baseline; the job means the top of the cell.
  const int ascent = QFontMetrics(font_, device()).ascent();
  painter_.drawText(QPoint(x, top + ascent), textFor(text));
}

QString QtSurface::textFor(std::string_view text) const {
  return symbol_ ? QString::fromStdString(symbolToUtf8(text)) : toQt(text);
}

QPen QtSurface::penFor(const PenSpec& pen) const {
  QPen p(colorOf(pen.color));
  p.setWidth(pen.width);
  // Dotted wins when both flags are set.
  p.setStyle(pen.dotted ? Qt::DotLine : pen.dashed ? Qt::DashLine : Qt::SolidLine);
  // Flat caps end a line at its end points; Qt's default square cap would add half the pen's width
  // at each end.
  p.setCapStyle(Qt::FlatCap);
  return p;
}

void QtSurface::drawLine(int x1, int y1, int x2, int y2, const PenSpec& pen) {
  if (!painter_.isActive()) return;
  // The pen also colours the text, so it is saved and restored around each shape; otherwise the
  // next drawText would use the line's colour.
  painter_.save();
  painter_.setPen(penFor(pen));
  painter_.drawLine(x1, y1, x2, y2);
  painter_.restore();
}

void QtSurface::drawBox(int left, int top, int right, int bottom, const PenSpec& pen) {
  if (!painter_.isActive()) return;
  painter_.save();
  painter_.setPen(penFor(pen));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)));
  painter_.restore();
}

void QtSurface::drawFilledBox(int left, int top, int right, int bottom, const PenSpec& pen,
                              const FillSpec& fill) {
  if (!painter_.isActive()) return;
  painter_.save();
  painter_.setPen(penFor(pen));
  painter_.setBrush(fillBrush(fill));
  // The corners may come in either order; normalized() swaps them where needed.
  painter_.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)).normalized());
  painter_.restore();
}

void QtSurface::drawPieSlice(int cx, int cy, int radius, double startRadians, double endRadians,
                             const PenSpec& pen, const FillSpec& fill) {
  if (!painter_.isActive()) return;
  // Qt counts sixteenths of a degree, counter-clockwise from three o'clock, as we do. A slice
  // that ends where it began (to within a sixteenth) goes all the way round.
  const int start = static_cast<int>(std::lround(startRadians * 180 / M_PI * 16));
  // A slice across three o'clock ends at a smaller angle than it starts. From 270 to 0 degrees
  // this is 0 - 4320, and one full turn of 5760 makes it 1440, a quarter circle.
  int span = static_cast<int>(std::lround(endRadians * 180 / M_PI * 16)) - start;
  while (span <= 0) span += 360 * 16;
  painter_.save();
  painter_.setPen(penFor(pen));
  painter_.setBrush(fillBrush(fill));
  painter_.drawPie(QRect(cx - radius, cy - radius, 2 * radius, 2 * radius), start, span);
  painter_.restore();
}

void QtSurface::fillRect(int left, int top, int right, int bottom, int hatch) {
  if (!painter_.isActive()) return;
  // Right and bottom are exclusive here, while a QRect made from two points includes both. From 0
  // to 10 covers ten units, so adjoining fills do not overlap.
  const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
  if (hatch <= 0) {
    painter_.fillRect(r, QColor(192, 192, 192));
  } else {
    painter_.fillRect(r, QBrush(Qt::black, hatchBrushStyle(hatch)));
  }
}

void QtSurface::drawPicture(int left, int top, int width, int height, const Picture& picture) {
  if (!painter_.isActive() || picture.empty()) return;
  // The QImage wraps the picture's memory without copying it, which is enough for the draw call
  // below. Rows are width x 4 bytes without padding, and the vector must hold width x height
  // pixels, as empty() looks only at the sizes.
  QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
               picture.height, picture.width * 4, QImage::Format_ARGB32);
  // The picture is stretched to the target rectangle, whatever its own proportions.
  painter_.drawImage(QRect(left, top, width, height), image);
}

}  // namespace brisko::print
