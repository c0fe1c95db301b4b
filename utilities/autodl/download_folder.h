// A new folder of our own (mode 0700) in the temporary folder for one downloaded setup program,
// so that no other user can see, swap or start it. It goes, with everything in it, when this
// object does: after a run, an abort or a failure alike.
#pragma once

#include <string>

namespace brisko::autodl {

class PrivateDownloadFolder {
 public:
  PrivateDownloadFolder();
  ~PrivateDownloadFolder();
  PrivateDownloadFolder(const PrivateDownloadFolder&) = delete;
  PrivateDownloadFolder& operator=(const PrivateDownloadFolder&) = delete;

  // False when the folder could not be made; the target then cannot be written.
  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // The downloaded file.
  std::string target() const { return path_.empty() ? std::string() : path_ + "/briskodl"; }

 private:
  std::string path_;
};

}  // namespace brisko::autodl
