// What the logo screen shows and stores, below the screen: a folder's picture files and
// subfolders, a picture's printed size and whether it must be scaled down, the sample
// picture written where there is nothing to look at, and the choice kept in the configuration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"

namespace brisko::receivables {

inline constexpr std::int32_t kMostLogoWidth = 5760;   // twips, 4 inches
inline constexpr std::int32_t kMostLogoHeight = 1800;  // twips, 1.25 inches
inline constexpr std::size_t kMostLogoFolder = 70;
inline constexpr const char* kSampleLogoName = "KVARTEST.BMP";

// The picture files of a folder (".bmp", ".rle", ".jpg", ".gif" in any letter case), sorted.
std::vector<std::string> logoFiles(const std::string& folder);
// The folder's subfolders, sorted, without hidden ones.
std::vector<std::string> subfolders(const std::string& folder);

// Whether the folder takes new files: a folder marked read-only does not, whoever runs.
bool folderTakesFiles(const std::string& folder);

// "1.5 inches wide X 0.75 inches high".
std::string logoSizeText(std::int32_t widthTwips, std::int32_t heightTwips);
bool logoTooLarge(std::int32_t widthTwips, std::int32_t heightTwips);

// The folder (without its closing "/") and file the logo screen keeps, nothing when the folder
// is too long to store. A blank file: no logo, and the folder is blanked too.
struct LogoChoice {
  std::string folder;
  std::string file;
};
std::optional<LogoChoice> storedLogoChoice(const std::string& folder, const std::string& file);

// Which logo the screen chooses: the statement's or the invoice's fields of the configuration.
void setLogo(ReceivablesCfgRec& cfg, bool statement, const LogoChoice& choice);

}  // namespace brisko::receivables
