// The operating system's files behind one small interface, so that a test can make
// any step fail (a write after N bytes, a rename, a change of permissions) and look
// at what is left behind. SystemFileSystem() is the real one; everything in core and
// output that touches a file goes through a FileSystem.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace velmor {

// A failed file operation: its errno value.
struct SysError {
  int Code = 0;
};
template <class T>
using SysResult = Result<T, SysError>;
using SysStatus = SysResult<Ok>;

// Special: a FIFO or a device (written directly, never replaced). Other: a socket.
enum class FileKind { Missing, Regular, Directory, Special, Other };

// What a path names, symbolic links followed. Missing also when it cannot be looked up.
struct FileInfo {
  FileKind Kind = FileKind::Missing;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint32_t Mode = 0;  // permission bits (07777)
  uint32_t Owner = 0;
  uint32_t Group = 0;
  uint64_t Links = 0;  // hard links
  int Error = 0;       // why it is Missing: the errno value of the lookup
  uint64_t Size = 0;   // bytes

  // True when both name one existing file.
  bool SameFile(const FileInfo& other) const {
    return Kind != FileKind::Missing && other.Kind != FileKind::Missing && Device == other.Device &&
           Inode == other.Inode;
  }
};

// What a path names, with the file kept referenced (without opening it for reading
// or writing) while Hold lives: no other file can get its inode number meanwhile, so
// two of these with equal numbers are truly one file.
struct HeldInfo {
  FileInfo Info;
  std::shared_ptr<void> Hold;
};

// A file open for writing (and reading back). Destroying it without Close closes it
// quietly. An unnamed file (CreateUnnamed) has its folder as Path until it is linked.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual const std::string& Path() const = 0;
  // Writes all of `bytes` (a short write continues; EINTR is retried).
  virtual SysStatus Write(std::string_view bytes) = 0;
  virtual SysStatus SetMode(uint32_t mode) = 0;
  // Gives the file this owner and group (fchown).
  virtual SysStatus SetOwner(uint32_t owner, uint32_t group) = 0;
  // Flushes the content to the disk (fsync).
  virtual SysStatus Sync() = 0;
  // The whole content, read from the start.
  virtual SysResult<std::string> ReadAll() = 0;
  // Empties the file.
  virtual SysStatus Truncate() = 0;
  // Takes an exclusive lock without waiting; EWOULDBLOCK when another holder has it.
  // The lock goes with the file.
  virtual SysStatus TryLock() = 0;
  // What the open file is (fstat).
  virtual FileInfo Info() = 0;
  virtual SysStatus Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole file; EISDIR for a folder.
  virtual SysResult<std::string> ReadFile(const std::string& path) = 0;
  virtual FileInfo Stat(const std::string& path) = 0;
  // Stat, with the file held as HeldInfo says.
  virtual HeldInfo StatHeld(const std::string& path) { return {Stat(path), nullptr}; }
  // The names in a folder, without "." and "..".
  virtual SysResult<std::vector<std::string>> ListFolder(const std::string& folder) = 0;
  // The longest name (in bytes) that `folder` can hold; 0 when unknown.
  virtual uint64_t NameMax(const std::string& folder) = 0;
  // Creates a file that did not exist, readable only by the user, from `pattern`:
  // the six "X" before its last `suffixLength` characters become a unique name.
  virtual SysResult<std::unique_ptr<WritableFile>> CreateUnique(const std::string& pattern,
                                                                int suffixLength) = 0;
  // An unnamed file in `folder` (O_TMPFILE), readable only by the user; nothing of it
  // is left if the program ends before Link. Fails (EOPNOTSUPP, EISDIR, EINVAL) on
  // file systems without unnamed files, and with EOPNOTSUPP where it could not be
  // linked (no /proc).
  virtual SysResult<std::unique_ptr<WritableFile>> CreateUnnamed(const std::string& folder) = 0;
  // Creates `path` exclusively, readable only by the user, never following a link:
  // EEXIST when anything is there.
  virtual SysResult<std::unique_ptr<WritableFile>> CreateExclusive(const std::string& path) = 0;
  // Opens an existing file for reading and writing without following a link (ELOOP
  // for a link) and without changing it.
  virtual SysResult<std::unique_ptr<WritableFile>> OpenExisting(const std::string& path) = 0;
  // Opens an existing file read-only, without following a link (ELOOP), without
  // blocking and without changing it: enough to look at it and to lock it.
  virtual SysResult<std::unique_ptr<WritableFile>> OpenToLook(const std::string& path) = 0;
  // Opens a FIFO or device for writing, as it is; the file of StandardOutput() as the
  // process's standard output itself, so that writes continue after what it printed.
  virtual SysResult<std::unique_ptr<WritableFile>> OpenSpecial(const std::string& path) = 0;
  // The regular file that the process's standard output writes to (`> datei`), Missing
  // when it writes elsewhere. An output naming that file goes into the stream like a
  // pipe: replacing the file would lose what the program printed.
  virtual FileInfo StandardOutput() { return {}; }
  // Gives an unnamed file the name `path`; EEXIST when the name is taken.
  virtual SysStatus Link(WritableFile& file, const std::string& path) = 0;
  virtual SysStatus Rename(const std::string& from, const std::string& to) = 0;
  virtual SysStatus Remove(const std::string& path) = 0;
  // Flushes a folder's entries to the disk (after a rename).
  virtual SysStatus SyncFolder(const std::string& folder) = 0;
  // Creates a folder readable only by the user, with its parents; an existing one is fine.
  virtual SysStatus MakeFolder(const std::string& folder) = 0;
  // The absolute path that `path` leads to, symbolic links resolved (also a dangling
  // link, and the folder of a file that does not exist yet).
  virtual std::string ResolvePath(const std::string& path) = 0;
  // The user id of the process.
  virtual uint32_t User() = 0;
  // Permissions of a newly saved file: 0666 less the process umask.
  virtual uint32_t NewFileMode() = 0;
  // The system's folder for temporary files.
  virtual std::string TempFolder() = 0;
  // The user's cache folder for the program: $XDG_CACHE_HOME/velmor or ~/.cache/velmor.
  virtual std::string CacheFolder() = 0;
};

// The real file system of the process.
FileSystem& SystemFileSystem();

}  // namespace velmor
