#include "fileio.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "text.h"

namespace velmor {

namespace {

Message WriteError(const std::string& what, const std::string& path, int err) {
  return ErrorMessage(what + " \"" + path + "\" kann nicht geschrieben werden: " + ErrnoText(err) +
                      ".");
}

// Permissions of a newly saved file: 0666 less the process umask (read once).
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

}  // namespace

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes,
                           const std::string& what) {
  if (path.empty()) return ErrorMessage(what + ": Es ist kein Dateiname angegeben.");
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return WriteError(what, path, EISDIR);

  const std::filesystem::path target(path);
  std::filesystem::path dir = target.parent_path();
  std::string pattern = (dir.empty() ? std::string() : dir.string() + "/") + "." +
                        target.filename().string() + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return WriteError(what, path, errno);
  const std::string tmp(name.data());

  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      RemoveQuietly(tmp);
      return WriteError(what, path, err);
    }
    done += static_cast<size_t>(n);
  }
  // Files are created for the user, readable like any file they save themselves.
  // A replaced file keeps its permissions; a new one gets the usual ones.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode());
  if (::close(fd) != 0) {
    const int err = errno;
    RemoveQuietly(tmp);
    return WriteError(what, path, err);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    RemoveQuietly(tmp);
    return WriteError(what, path, err);
  }
  return Ok{};
}

Status CopyFileAtomically(const std::string& from, const std::string& to,
                          const std::string& whatFrom, const std::string& whatTo) {
  auto bytes = ReadFileBytes(from, whatFrom);
  if (!bytes) return bytes.error();
  return WriteFileAtomically(to, *bytes, whatTo);
}

}  // namespace velmor
