/*
 * Carries out file operations through POSIX calls on Linux and reports failures as SysError values
 * instead of exceptions. Descriptors opened for callers are wrapped in a PosixFile, which owns
 * them and closes them when it goes away. A staged write creates a file, fills, chmods and syncs
 * it through its descriptor, then gives it a name with Link or Rename and syncs the folder, in
 * that order, so that a name never leads to partial content. Errors travel through errno, which
 * therefore has to be read before the next system call.
 */
#include "filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace velmor {

namespace {

// Callers that set errno to 0 beforehand get `fallback` when the failing call left no reason.
// ListFolder passes 0, so that a zero code can mean no error.
SysError LastError(int fallback = EIO) { return SysError{errno != 0 ? errno : fallback}; }

FileInfo InfoOf(const struct stat& st) {
  FileInfo info;
  // Sockets are what ends up as Other; FIFOs, character and block devices are Special.
  info.Kind = S_ISREG(st.st_mode)   ? FileKind::Regular
              : S_ISDIR(st.st_mode) ? FileKind::Directory
              : S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)
                  ? FileKind::Special
                  : FileKind::Other;
  info.Device = static_cast<uint64_t>(st.st_dev);
  info.Inode = static_cast<uint64_t>(st.st_ino);
  // Drops the file type and keeps permissions with the setuid, setgid and sticky bits: 0100644
  // becomes 0644, while a folder's 041777 becomes 01777.
  info.Mode = static_cast<uint32_t>(st.st_mode & 07777);
  info.Owner = static_cast<uint32_t>(st.st_uid);
  info.Group = static_cast<uint32_t>(st.st_gid);
  info.Links = static_cast<uint64_t>(st.st_nlink);
  info.Size = static_cast<uint64_t>(st.st_size);
  return info;
}

// Owns fd_, which is -1 once closed. Operations go through the descriptor, so they still reach the
// same file after its name changes; path_ is only a record.
class PosixFile : public WritableFile {
 public:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  int Fd() const { return fd_; }
  // Changes the recorded name only, nothing on the disk.
  void Rename(std::string path) { path_ = std::move(path); }
  const std::string& Path() const override { return path_; }

  // write may take fewer bytes than offered: with 10 bytes and 4 accepted, `done` is 4 and the
  // next call offers the other 6. A failure leaves the earlier bytes in the file.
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

  SysStatus SetOwner(uint32_t owner, uint32_t group) override {
    if (::fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0) {
      return LastError();
    }
    return Ok{};
  }

  SysStatus Sync() override {
    if (::fsync(fd_) != 0) return LastError();
    return Ok{};
  }

  // Reads from offset 0 with pread, so the descriptor's own position stays put. The reported size
  // only reserves memory; the end is where pread returns 0, which also covers files that report
  // size 0.
  SysResult<std::string> ReadAll() override {
    std::string bytes;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(fd_, buf, sizeof buf, at);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      bytes.append(buf, static_cast<size_t>(n));
      at += n;
    }
    return bytes;
  }

  SysStatus Truncate() override {
    if (::ftruncate(fd_, 0) != 0) return LastError();
    // ftruncate leaves the position alone; without the seek, a write after 100 earlier bytes would
    // start at 100 and leave zeros before it.
    if (::lseek(fd_, 0, SEEK_SET) < 0) return LastError();
    return Ok{};
  }

  // Never waits: a lock held through another open of the file is an error. The lock lasts until
  // the descriptor is closed, so it lives as long as this object keeps the file open.
  SysStatus TryLock() override {
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return LastError();
    return Ok{};
  }

  FileInfo Info() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return FileInfo{};
    return InfoOf(st);
  }

  SysStatus Close() override {
    const int fd = fd_;
    // Cleared before close, so the destructor cannot close the number again, even after a failure,
    // when it may already belong to another file.
    fd_ = -1;
    if (::close(fd) != 0) return LastError();
    return Ok{};
  }

 private:
  int fd_;
  std::string path_;
};

SysResult<std::unique_ptr<WritableFile>> Opened(int fd, std::string path, int fallback) {
  if (fd < 0) return LastError(fallback);
  return std::unique_ptr<WritableFile>(std::make_unique<PosixFile>(fd, std::move(path)));
}

// This link leads to the open file itself, even when it has no name.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string FolderOf(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? std::string(".") : dir;
}

// Tries the whole path, then a dangling link's target, then the folder plus the missing name.
// `depth` ends a chain of links that never arrives.
std::string Resolve(const std::string& path, int depth) {
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string out(real);
    std::free(real);
    return out;
  }
  // A dangling link leads to where its target would be.
  struct stat st {};
  if (depth < 40 && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink(path.c_str(), buf.data(), PATH_MAX);
    if (n > 0) {
      std::string target(buf.data(), static_cast<size_t>(n));
      // A relative link counts from the link's folder: /a/l pointing to b/x gives /a/b/x.
      if (target[0] != '/') target = FolderOf(path) + "/" + target;
      return Resolve(target, depth + 1);
    }
  }
  // A file that does not exist yet: its folder resolved, then its name.
  const std::filesystem::path p(path);
  std::string name = p.filename().string();
  if (char* real = ::realpath(FolderOf(path).c_str(), nullptr)) {
    std::string out(real);
    std::free(real);
    return (out == "/" ? out : out + "/") + name;
  }
  // The folder cannot be resolved either, so the path is made absolute and tidied as text, without
  // following links.
  std::error_code ec;
  const auto abs = std::filesystem::absolute(p, ec);
  return ec ? path : abs.lexically_normal().string();
}

class PosixFileSystem : public FileSystem {
 public:
  SysResult<std::string> ReadFile(const std::string& path) override {
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError(ENOENT);
    PosixFile file(fd, path);
    // A folder can be opened read-only, so the open itself does not refuse it.
    if (file.Info().Kind == FileKind::Directory) return SysError{EISDIR};
    return file.ReadAll();
  }

  FileInfo Stat(const std::string& path) override {
    struct stat st {};
    if (path.empty()) return FileInfo{.Error = ENOENT};
    // The code is kept so that callers can tell a link loop (ELOOP) from a name that is simply
    // missing.
    if (::stat(path.c_str(), &st) != 0) return FileInfo{.Error = errno};
    return InfoOf(st);
  }

  HeldInfo StatHeld(const std::string& path) override {
    if (path.empty()) return {};
    // O_PATH holds the inode without opening the file itself: no side effect on a
    // device, no wait on a FIFO, no permission needed.
    const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return {Stat(path), nullptr};
    auto hold = std::make_shared<PosixFile>(fd, path);
    // Taken through the held descriptor, so it describes the held file even if the name has since
    // moved to another.
    return {hold->Info(), hold};
  }

  SysResult<std::vector<std::string>> ListFolder(const std::string& folder) override {
    errno = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return LastError();
    std::vector<std::string> names;
    for (;;) {
      // readdir returns null both at the end and on failure; only errno, cleared before each call,
      // tells them apart.
      errno = 0;
      const dirent* e = ::readdir(dir);
      if (e == nullptr) break;
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    // Read before closedir, which may change errno.
    const SysError err = LastError(0);
    ::closedir(dir);
    if (err.Code != 0) return err;
    return names;
  }

  // Returns 0 when the limit is unknown or there is none; Locate then skips its length check.
  uint64_t NameMax(const std::string& folder) override {
    errno = 0;
    const long n = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<uint64_t>(n) : 0;
  }

  SysResult<std::unique_ptr<WritableFile>> CreateUnique(const std::string& pattern,
                                                        int suffixLength) override {
    // mkostemps writes the chosen characters over the X's, so it needs a writable, terminated
    // copy, which then holds the real name.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    errno = 0;
    const int fd = ::mkostemps(name.data(), suffixLength, O_CLOEXEC);
    return Opened(fd, name.data(), EIO);
  }

  // Until Link names the file, Path() returns the folder. EOPNOTSUPP is one of the codes that make
  // Prepare fall back to a hidden file.
  SysResult<std::unique_ptr<WritableFile>> CreateUnnamed(const std::string& folder) override {
    errno = 0;
    auto file =
        Opened(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600), folder, EOPNOTSUPP);
    // Link names the file by /proc/self/fd; without /proc it could never get a name.
    if (file && ::access(ProcPath(static_cast<PosixFile&>(**file).Fd()).c_str(), F_OK) != 0) {
      return SysError{EOPNOTSUPP};
    }
    return file;
  }

  // Fails if the name exists in any form, a dangling link included.
  SysResult<std::unique_ptr<WritableFile>> CreateExclusive(const std::string& path) override {
    errno = 0;
    return Opened(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600),
                  path, EIO);
  }

  SysResult<std::unique_ptr<WritableFile>> OpenExisting(const std::string& path) override {
    errno = 0;
    return Opened(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), path, EIO);
  }

  // A link as the last part of the path fails with ELOOP, which Locate relies on. O_NONBLOCK keeps
  // a FIFO without a writer from blocking the open.
  SysResult<std::unique_ptr<WritableFile>> OpenToLook(const std::string& path) override {
    errno = 0;
    return Opened(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC),
                  path, EIO);
  }

  SysResult<std::unique_ptr<WritableFile>> OpenSpecial(const std::string& path) override {
    errno = 0;
    // Opening the file anew would start at offset 0 and overwrite what the program has already
    // printed there.
    if (Stat(path).SameFile(StandardOutput())) {
      return Opened(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0), path, EIO);  // shares its offset
    }
    return Opened(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC), path, EIO);
  }

  FileInfo StandardOutput() override {
    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return FileInfo{};
    return InfoOf(st);
  }

  // `file` must come from this class, as the cast is unchecked. An existing `path` is not replaced
  // but gives EEXIST, on which Commit turns to a hidden name and a rename.
  SysStatus Link(WritableFile& file, const std::string& path) override {
    auto& posix = static_cast<PosixFile&>(file);
    const std::string proc = ProcPath(posix.Fd());
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      return LastError();
    }
    posix.Rename(path);
    return Ok{};
  }

  // Replaces an existing `to` in one step, but only within one file system, which is why staging
  // files lie in the target's folder. An open PosixFile keeps its old recorded path.
  SysStatus Rename(const std::string& from, const std::string& to) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) return LastError();
    return Ok{};
  }

  SysStatus Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return LastError();
    return Ok{};
  }

  SysStatus SyncFolder(const std::string& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    const int rc = ::fsync(fd);
    // Saved before close can change errno; it means something only when rc is not 0.
    const SysError e = LastError();
    ::close(fd);
    // Some file systems cannot sync a folder; the rename itself has happened.
    if (rc != 0 && e.Code != EINVAL && e.Code != EROFS && e.Code != ENOSYS) return e;
    return Ok{};
  }

  SysStatus MakeFolder(const std::string& folder) override {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return SysError{ec.value()};
    struct stat st {};
    // Follows links, so a link to a folder is accepted.
    if (::stat(folder.c_str(), &st) != 0) return LastError();
    if (!S_ISDIR(st.st_mode)) return SysError{ENOTDIR};
    return Ok{};
  }

  std::string ResolvePath(const std::string& path) override { return Resolve(path, 0); }

  uint32_t User() override { return static_cast<uint32_t>(::geteuid()); }

  uint32_t NewFileMode() override {
    // Read once: umask can only be read by setting it.
    static const uint32_t mode = [] {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      // With a umask of 022 this gives 0644. Later umask changes are not seen.
      return static_cast<uint32_t>(0666 & ~mask);
    }();
    return mode;
  }

  std::string TempFolder() override {
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
  }

  // Only builds the name and creates nothing. A relative XDG_CACHE_HOME is ignored; HOME=/home/u
  // gives /home/u/.cache/velmor.
  std::string CacheFolder() override {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/velmor";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] != '\0' ? home : "/tmp") + "/.cache/velmor";
  }
};

}  // namespace

// Created on the first call and shared by all callers.
FileSystem& SystemFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace velmor
