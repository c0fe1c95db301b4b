#include "utilities/menu/menu_settings.h"

#include <sys/stat.h>

#include <array>

#include "runtime/atomic_write.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "utilities/menu/file_head.h"

namespace brisko::menu {

std::string menuSettingsFile(const std::string& machineFolder) {
  return findDataFile(machineFolder, "KVMENU.DAT");
}

std::int32_t readKeepOpen(const std::string& path) {
  const std::optional<std::string> head = readFileHead(path, 4);
  if (!head || head->size() < 4) return 0;
  return getI32(ConstBytes(reinterpret_cast<const std::uint8_t*>(head->data()), 4), 0);
}

bool writeKeepOpen(const std::string& path, std::int32_t flags) {
  // Something else in the file's place (a folder, a FIFO) is left alone: opening it may block.
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  std::array<std::uint8_t, 4> rec{};
  putI32(Bytes(rec), 0, flags);
  return !atomicRewrite(path, ConstBytes(rec));
}

}  // namespace brisko::menu
