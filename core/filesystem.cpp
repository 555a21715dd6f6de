#include "filesystem.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace velmor {

namespace {

SysError LastError(int fallback = EIO) { return SysError{errno != 0 ? errno : fallback}; }

class PosixFile : public WritableFile {
 public:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  const std::string& Path() const override { return path_; }

  SysStatus Write(std::string_view bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      done += static_cast<size_t>(n);
    }
    return Ok{};
  }

  SysStatus SetMode(uint32_t mode) override {
    if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) return LastError();
    return Ok{};
  }

  SysStatus Close() override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return LastError();
    return Ok{};
  }

 private:
  int fd_;
  std::string path_;
};

class PosixFileSystem : public FileSystem {
 public:
  SysResult<std::string> ReadFile(const std::string& path) override {
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError(ENOENT);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      return SysError{EISDIR};
    }
    std::string bytes;
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        const SysError e = LastError();
        ::close(fd);
        return e;
      }
      bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
  }

  FileInfo Stat(const std::string& path) override {
    struct stat st {};
    FileInfo info;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return info;
    info.Kind = S_ISREG(st.st_mode)   ? FileKind::Regular
                : S_ISDIR(st.st_mode) ? FileKind::Directory
                                      : FileKind::Other;
    info.Device = static_cast<uint64_t>(st.st_dev);
    info.Inode = static_cast<uint64_t>(st.st_ino);
    info.Mode = static_cast<uint32_t>(st.st_mode & 07777);
    return info;
  }

  SysResult<std::unique_ptr<WritableFile>> OpenForWriting(const std::string& path) override {
    errno = 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return LastError(EACCES);
    return std::unique_ptr<WritableFile>(std::make_unique<PosixFile>(fd, path));
  }

  SysResult<std::unique_ptr<WritableFile>> CreateUnique(const std::string& pattern,
                                                        int suffixLength) override {
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    errno = 0;
    const int fd = ::mkostemps(name.data(), suffixLength, O_CLOEXEC);
    if (fd < 0) return LastError();
    return std::unique_ptr<WritableFile>(std::make_unique<PosixFile>(fd, name.data()));
  }

  SysStatus Rename(const std::string& from, const std::string& to) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) return LastError();
    return Ok{};
  }

  SysStatus Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return LastError();
    return Ok{};
  }

  uint32_t NewFileMode() override {
    // Read once: umask can only be read by setting it.
    static const uint32_t mode = [] {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      return static_cast<uint32_t>(0666 & ~mask);
    }();
    return mode;
  }

  std::string TempFolder() override {
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace velmor
