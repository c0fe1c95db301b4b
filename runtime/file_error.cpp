#include "runtime/file_error.h"

#include <cerrno>
#include <cstring>

namespace brisko {

FileError fileErrorFromErrno(int err) {
  FileErrc code;
  switch (err) {
    case 0:
      return {};
    case ENOENT:
      code = FileErrc::FileNotFound;
      break;
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
      code = FileErrc::InUse;
      break;
    case EWOULDBLOCK:
      // A lock conflict: the user should read it as a file held elsewhere, not as a retry hint.
      return {FileErrc::InUse, std::strerror(EACCES)};
    case EISDIR:
    case EROFS:
      code = FileErrc::PathAccess;
      break;
    case ENOTDIR:
    case ENAMETOOLONG:
      code = FileErrc::PathNotFound;
      break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      code = FileErrc::DiskFull;
      break;
    default:
      code = FileErrc::DeviceIo;
      break;
  }
  return {code, std::strerror(err)};
}

}  // namespace brisko
