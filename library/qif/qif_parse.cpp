/*
 * Splits QIF text into lines and feeds them one by one to a small state machine that builds the
 * transaction list. Fields gather in one current record; split lines are copies of it, held back
 * until the transaction closes, and then stand in the list in its place. Field lines met outside a
 * transaction do no harm, as the next "D" resets both record and splits.
 */
#include "library/qif/qif_parse.h"

#include <cstdio>
#include <vector>

#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::qif {

namespace {

std::string cut(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, width));
}

Currency amountOf(std::string_view value) {
  std::string digits;
  for (char c : value) {
    if (c != '$' && c != ',' && c != ' ') digits += c;
  }
  return Currency::fromDouble(val(digits));
}

std::string sequenceReference(std::size_t count) {
  char ref[8];
  // The remainder keeps four digits, so the text fits the buffer: 10000 gives "Q0000" and 10001
  // gives "Q0001".
  std::snprintf(ref, sizeof ref, "Q%04u", static_cast<unsigned>(count % 10000));
  return ref;
}

class Reader {
 public:
  void line(std::string_view l) {
    if (l.empty()) return;
    const char tag = l.front();
    const std::string_view value = l.substr(1);
    switch (tag) {
      case 'D':
        // A missing "^" is made good here. Closing must come before the reference is formed, which
        // counts the transactions already listed.
        if (open_) close();
        current_ = QifTrnRec{};
        current_.DateText = cut(value, 10);
        current_.RefNumber = sequenceReference(out_.transactions.size() + 1);
        splits_.clear();
        open_ = true;
        break;
      case 'T': current_.TotalAmount = amountOf(value); break;
      case 'U': current_.LineAmount = amountOf(value); break;
      case 'N': {
        const std::string n = trimText(value);
        // The last five characters are kept: "12345678" becomes "45678".
        current_.RefNumber = n.size() > 5 ? n.substr(n.size() - 5) : n;
        break;
      }
      case 'P': current_.Payee = cut(trimText(value), 32); break;
      case 'M': current_.Memo = cut(trimText(value), 14); break;
      case 'L': current_.Category = cut(trimText(value), 27); break;
      case 'S': {
        // A field that follows the first "S" no longer reaches the splits already copied.
        QifTrnRec split = current_;
        split.Category = cut(trimText(value), 27);
        // The transaction's total stands in until a "$" line gives the split its own amount.
        split.LineAmount = current_.TotalAmount;
        split.TotalAmount = Currency();
        splits_.push_back(std::move(split));
        break;
      }
      case 'E':
        // Applies to the latest split; without one the line is ignored.
        if (!splits_.empty()) splits_.back().Memo = cut(trimText(value), 14);
        break;
      case '$':
        if (!splits_.empty()) splits_.back().LineAmount = amountOf(value);
        break;
      case '%': out_.percentSplit = true; break;
      case '^':
        if (open_) close();
        break;
      default: break;
    }
  }

  QifParse finish() {
    if (open_) close();
    return std::move(out_);
  }

 private:
  // The transaction, or each of its split lines, joins the list.
  void close() {
    if (splits_.empty()) {
      out_.transactions.add(current_);
    } else {
      for (QifTrnRec& s : splits_) out_.transactions.add(std::move(s));
    }
    splits_.clear();
    open_ = false;
  }

  QifParse out_;
  QifTrnRec current_;
  std::vector<QifTrnRec> splits_;  // as many as the transaction has
  bool open_ = false;
};

}  // namespace

QifParse parseQif(std::string_view text) {
  Reader reader;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a further line feed, `end` is npos and the rest of the text is the last line.
    std::string_view l = text.substr(0, end);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    reader.line(l);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return reader.finish();
}

}  // namespace brisko::qif
