/*
 * Lists the pictures and subfolders of a folder for choosing a logo, compares a picture's size
 * with the largest one printed unscaled, and shapes the choice for the configuration. The
 * functions share no state; what storedLogoChoice returns is in the form setLogo takes. A folder
 * that cannot be opened gives empty lists, not an exception.
 */
#include "receivables/logo_choice.h"

#include <algorithm>
#include <filesystem>

#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::receivables {

namespace fs = std::filesystem;

std::vector<std::string> logoFiles(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string ext = upperText(e.path().extension().string());
    if (ext == ".BMP" || ext == ".RLE" || ext == ".JPG" || ext == ".GIF") out.push_back(e.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> subfolders(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (e.is_directory(ec) && !name.empty() && name[0] != '.') out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool folderTakesFiles(const std::string& folder) {
  std::error_code ec;
  const fs::perms p = fs::status(folder, ec).permissions();
  // Needed before the bits are looked at: a failed status reports fs::perms::unknown, which has
  // the write bits set.
  if (ec) return false;
  return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
}

std::string logoSizeText(std::int32_t widthTwips, std::int32_t heightTwips) {
  // There are 1440 twips to the inch: 2160 gives "1.5" and 5760 gives "4.0".
  return formatNumber(widthTwips / 1440.0, "0.0#") + " inches wide X " + formatNumber(heightTwips / 1440.0, "0.0#") +
         " inches high";
}

// Exactly 5760 by 1800 twips still fits; one side beyond its limit is enough to be too large.
bool logoTooLarge(std::int32_t widthTwips, std::int32_t heightTwips) {
  return heightTwips > kMostLogoHeight || widthTwips > kMostLogoWidth;
}

std::optional<LogoChoice> storedLogoChoice(const std::string& folder, const std::string& file) {
  std::string kept = rtrimText(folder);
  while (kept.size() > 1 && kept.back() == '/') kept.pop_back();
  // Measured after the closing slashes are dropped, so 70 characters and a "/" still fit.
  if (kept.size() > kMostLogoFolder) return std::nullopt;
  if (trimText(file).empty()) return LogoChoice{};
  return LogoChoice{kept, file};
}

void setLogo(ReceivablesCfgRec& cfg, bool statement, const LogoChoice& choice) {
  (statement ? cfg.StatementLogoPath : cfg.InvoiceLogoPath) = choice.folder;
  (statement ? cfg.StatementLogoFile : cfg.InvoiceLogoFile) = choice.file;
}

}  // namespace brisko::receivables
