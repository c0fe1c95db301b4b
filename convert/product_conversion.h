// One older product's conversion into the suite's files, as the conversion window runs it, and
// what a conversion asks of that window. The conversions know nothing of screens: the window
// answers through ConversionUi, and tests answer in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "convert/staged_files.h"

namespace brisko::convert {

// The program's title, which its window and boxes carry.
inline constexpr const char* kAppTitle = "Brisko Windows Conversion";

struct ConversionFolders {
  std::string source;   // the older files, ending in "/"
  std::string target;   // the suite's files, ending in "/"
  std::string program;  // the program's own folder, ending in "/"
};

class ConversionUi {
 public:
  virtual ~ConversionUi() = default;
  // Progress in the status label; `redraw` paints it at once, otherwise it shows when the
  // window is next painted (counts are painted at every tenth record and at the last).
  virtual void showStatus(const std::string& text, bool redraw = true) = 0;
  // The question before a product's existing files are replaced; true for Yes.
  virtual bool confirmReplace(const std::string& title) = 0;
  // Yes/No, Yes the default; true for Yes.
  virtual bool askYesNo(const std::string& title, const std::string& text) = 0;
  // OK/Cancel, Cancel the default; true for OK.
  virtual bool askOkCancel(const std::string& text) = 0;
  // A message with OK.
  virtual void tell(const std::string& text) = 0;
  // A message with OK and the error icon.
  virtual void tellError(const std::string& text) = 0;
  virtual void beep() = 0;
  // A line of text; nullopt when cancelled.
  virtual std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                             const std::string& proposed) = 0;
};

class ProductConversion {
 public:
  virtual ~ProductConversion() = default;
  // The older product's code, e.g. "RU-ZE"; its entry in the list reads "Convert RU-ZE Files".
  virtual std::string code() const = 0;
  // The file whose presence in the source folder offers the product, e.g. "RU-ZE.EMP".
  virtual std::string keyFile() const = 0;
  // Converts from `folders.source` into `folders.target`; true when the conversion reached its
  // end and its files are in place. A conversion that stops has said why through `ui` and left
  // the target folder as it was.
  virtual bool convert(const ConversionFolders& folders, ConversionUi& ui) = 0;
};

// Payroll, general ledger, payables and receivables: the order of the list and of conversion.
std::vector<std::unique_ptr<ProductConversion>> allProducts();

// "Convert RU-ZE Files"; the code stands at the 9th character.
std::string listText(const ProductConversion& product);

// What a conversion leaves out, for its closing message: how many, and each name once.
class LeftOut {
 public:
  void note(const std::string& name);
  // "Not converted, <why>: <count> <what> (<names>)"; "" when nothing was left out. `what` is
  // the singular and the plural, e.g. {"paycheck", "paychecks"}.
  std::string message(const std::pair<const char*, const char*>& what, const std::string& why) const;

 private:
  std::size_t count_ = 0;
  std::vector<std::string> names_;
};

// Whether a count shown in the status is painted at once: at every tenth record and at the last.
inline bool progressDue(std::size_t i, std::size_t n) { return i % 10 == 0 || i == n; }

// Stops a product's conversion for a reason other than damage of one old file: the reason
// is the message, a whole sentence.
class ConversionStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A product's new files, by the suite's names, put into the target folder together, and the
// earlier files of the product that the new ones leave no place for (`withdrawn`, in any letter
// case) removed (see StagedFiles); throws ConversionStopped, for runStoppable, when one cannot
// be written, put in place or removed, and the folder is then as it was.
using ProductFiles = std::vector<std::pair<std::string, ConstBytes>>;
void putInPlace(const std::string& targetFolder, const ProductFiles& files,
                const std::vector<std::string>& withdrawn = {});

// What a conversion that stopped on damaged old files or a failed write tells the user:
// the reason, and that the target folder is unchanged.
std::string stoppedText(const std::string& reason, const std::string& title);

// Asks "What year are you converting?" under `title`, proposing this year, until the answer
// ends in a two-digit year; that year (0..99), or nullopt when the answer is empty or the box
// is cancelled.
std::optional<int> askConversionYear(ConversionUi& ui, const std::string& title);

// Runs `work` (one product's conversion after its questions), turning damage of the old
// files (OldFileDamage) and ConversionStopped into the message that the product was not
// converted.
bool runStoppable(ConversionUi& ui, const std::string& title, const std::function<bool()>& work);

}  // namespace brisko::convert
