/*
 * An empty path_ is the one sign of failure: the constructor sets it after mkdtemp succeeds, and
 * the destructor removes the tree through the error-code overload, so a failed removal is ignored.
 */
#include "utilities/autodl/download_folder.h"

#include <stdlib.h>

#include <filesystem>

namespace brisko::autodl {

PrivateDownloadFolder::PrivateDownloadFolder() {
  std::error_code ec;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (temporary / "kvautodl-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;  // mkdtemp makes it 0700
}

PrivateDownloadFolder::~PrivateDownloadFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace brisko::autodl
