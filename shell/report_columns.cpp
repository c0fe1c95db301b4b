#include "shell/report_columns.h"

#include <algorithm>

#include "library/print/print_measures.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

std::string widestAmountText(Currency largest) {
  const Currency size = largest < Currency{} ? -largest : largest;
  return formatNumber(-size, shellGlobals().AmountFmt);
}

ReportColumns::ReportColumns() : onPaper_(reportOutput().ToPrinter != 0) {
  if (!onPaper_) return;
  // A blank of the font between two columns, where the line has room for it, else half a digit.
  std::string blank = " ";
  narrowGap_ = std::max(width("0") / 2, 1);
  gap_ = std::max(PRNTWPTEXTWIDTH(blank), narrowGap_);
  // Report positions are measured from the paper's edge, but payroll's from the printable area.
  rightLimit_ = (shellGlobals().ProgramId > 0 ? PRNGETTWPXOFFSET() : 0) + PRNPAGEWIDTH();
  printableEnd_ = rightLimit_;
}

std::int32_t ReportColumns::width(const std::string& text) const {
  std::string t = rtrimText(text);
  return PRNTWPTEXTWIDTH(t);
}

int ReportColumns::Texts(std::int32_t x, std::vector<Piece> pieces, int minimumChars) {
  Column c;
  c.design = c.x = x;
  if (onPaper_) {
    c.left = pieces.empty() ? 0 : pieces.front().offset;
    for (const Piece& p : pieces) {
      c.left = std::min(c.left, p.offset);
      c.right = std::max(c.right, p.offset + width(p.widest));
    }
    if (minimumChars >= 0) {
      std::int32_t data = 0;
      for (const Piece& p : pieces) data = std::max(data, p.offset);
      c.minimum = data + width(std::string(static_cast<std::size_t>(minimumChars), '0'));
    }
  }
  c.pieces = std::move(pieces);
  columns_.push_back(std::move(c));
  return static_cast<int>(columns_.size()) - 1;
}

int ReportColumns::Amounts(std::int32_t x, std::vector<std::string> texts) {
  Column c;
  c.design = c.x = x;
  if (onPaper_) {
    // Decimal alignment ends a text two digits right of x, a closing parenthesis beyond that.
    const std::int32_t digitsEnd = 2 * width("0");
    c.left = digitsEnd;
    c.right = digitsEnd;
    for (const std::string& t : texts) {
      const std::string s = rtrimText(t);
      const std::int32_t end = digitsEnd + (!s.empty() && s.back() == ')' ? width(")") : 0);
      c.right = std::max(c.right, end);
      c.left = std::min(c.left, end - width(s));
    }
    c.amounts = true;
    c.designedRight = digitsEnd + width(")");
  }
  columns_.push_back(std::move(c));
  return static_cast<int>(columns_.size()) - 1;
}

bool ReportColumns::placeOnce() {
  const auto n = static_cast<int>(columns_.size());
  for (Column& c : columns_) c.x = c.design;
  // Right past whatever runs into a column ...
  for (int i = 0; i < n; ++i) {
    Column& c = columns_[static_cast<std::size_t>(i)];
    const std::int32_t lo = i == 0 ? leftMargin_ - c.left
                                   : columns_[static_cast<std::size_t>(i - 1)].x +
                                         columns_[static_cast<std::size_t>(i - 1)].right + gap_ - c.left;
    c.x = std::max(c.x, lo);
  }
  // ... and back left where the next column or the paper's edge needs the room.
  for (int i = n - 1; i >= 0; --i) {
    Column& c = columns_[static_cast<std::size_t>(i)];
    const std::int32_t hi = i == n - 1 ? rightLimit_ - c.right
                                       : columns_[static_cast<std::size_t>(i + 1)].x +
                                             columns_[static_cast<std::size_t>(i + 1)].left - gap_ - c.right;
    c.x = std::min(c.x, hi);
  }
  return columns_.front().x + columns_.front().left >= leftMargin_;
}

void ReportColumns::Place() {
  if (!onPaper_ || columns_.empty()) return;
  leftMargin_ = std::min<std::int32_t>(720, columns_.front().design + columns_.front().left);
  // Figures keep within the line the design gives them; only a line too short for them all
  // runs on to the edge of the printable area.
  const std::int32_t printableEnd = rightLimit_;
  std::int32_t designedEnd = 0;
  for (const Column& c : columns_) {
    if (c.amounts) designedEnd = std::max(designedEnd, c.design + c.designedRight);
  }
  // Texts designed to stand right of the figures (a listing's status column) end the line.
  for (auto c = columns_.rbegin(); c != columns_.rend() && !c->amounts; ++c) {
    if (designedEnd > 0) designedEnd = std::max(designedEnd, c->design + c->right);
  }
  const std::int32_t wideGap = gap_;
  for (const std::int32_t limit : {designedEnd, printableEnd}) {
    if (limit <= 0 || limit > printableEnd) continue;
    rightLimit_ = limit;
    for (const std::int32_t gap : {wideGap, narrowGap_}) {
      gap_ = gap;
      if (placeWithin()) return;
    }
  }
}

bool ReportColumns::placeWithin() {
  // A column that may be cut claims the room its design gives it.
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    Column& c = columns_[i];
    if (c.minimum < 0) continue;
    const std::int32_t designed = i + 1 < columns_.size()
                                      ? columns_[i + 1].design + columns_[i + 1].left - gap_ - c.design
                                      : rightLimit_ - c.design;
    c.right = std::max(designed, c.minimum);
  }
  // When the line is too short, the whole row stands tight: every twip a column that may be
  // cut gives up moves the first column right by as much.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (placeOnce()) return true;
    std::int32_t deficit = leftMargin_ - (columns_.front().x + columns_.front().left);
    for (Column& c : columns_) {
      if (c.minimum < 0 || deficit <= 0) continue;
      const std::int32_t take = std::min(deficit, c.right - c.minimum);
      if (take <= 0) continue;
      c.right -= take;
      deficit -= take;
    }
  }
  return placeOnce();
}

std::int32_t ReportColumns::X(int column) const { return columns_[static_cast<std::size_t>(column)].x; }

std::int32_t ReportColumns::Left(int column) const {
  const Column& c = columns_[static_cast<std::size_t>(column)];
  return c.x + c.left;
}

std::int32_t ReportColumns::Right(int column) const {
  const Column& c = columns_[static_cast<std::size_t>(column)];
  return c.x + c.right;
}

std::int32_t ReportColumns::roomAfter(int column) const {
  const std::size_t next = static_cast<std::size_t>(column) + 1;
  return next < columns_.size() ? Left(static_cast<int>(next)) - gap_ : rightLimit_;
}

namespace {

// The text without its trailing blanks, cut from the end until it is no wider than `room`.
template <typename Width>
std::string cutTo(const std::string& text, std::int32_t room, Width width) {
  std::string t = rtrimText(text);
  while (!t.empty() && width(t) > room) t.pop_back();
  return t;
}

}  // namespace

std::string ReportColumns::Fit(int column, const std::string& text, std::int32_t offset) const {
  if (!onPaper_) return text;
  return cutTo(text, roomAfter(column) - (X(column) + offset), [this](const std::string& t) { return width(t); });
}

void ReportColumns::Print(int column, const std::string& text, std::int32_t offset) const {
  PrintAt(X(column) + offset, Fit(column, text, offset));
}

void ReportColumns::PrintBefore(int column, std::int32_t x, const std::string& text) const {
  if (!onPaper_) {
    PrintAt(x, text);
    return;
  }
  const std::int32_t end = Left(column) - gap_;
  const std::int32_t at = std::max(leftMargin_, std::min(x, end - width(text)));
  PrintAt(at, cutTo(text, end - at, [this](const std::string& t) { return width(t); }));
}

void ReportColumns::PrintUpTo(int column, std::int32_t x, const std::string& text) const {
  if (!onPaper_) {
    PrintAt(x, text);
    return;
  }
  PrintAt(x, cutTo(text, Left(column) - gap_ - x, [this](const std::string& t) { return width(t); }));
}

void ReportColumns::PrintToEdge(std::int32_t x, const std::string& text) const {
  PrintAt(x, onPaper_ ? cutTo(text, printableEnd_ - x, [this](const std::string& t) { return width(t); }) : text);
}

}  // namespace brisko::shell
