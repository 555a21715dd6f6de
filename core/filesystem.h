// The operating system's files behind one small interface, so that a test can make
// any step fail (a write after N bytes, a rename, a change of permissions) and look
// at what is left behind. SystemFileSystem() is the real one; everything in core and
// output that touches a file goes through a FileSystem.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "result.h"

namespace velmor {

// A failed file operation: its errno value.
struct SysError {
  int Code = 0;
};
template <class T>
using SysResult = Result<T, SysError>;
using SysStatus = SysResult<Ok>;

enum class FileKind { Missing, Regular, Directory, Other };

// What a path names, symbolic links followed. Missing also when it cannot be looked up.
struct FileInfo {
  FileKind Kind = FileKind::Missing;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint32_t Mode = 0;  // permission bits (07777)

  // True when both name one existing file.
  bool SameFile(const FileInfo& other) const {
    return Kind != FileKind::Missing && other.Kind != FileKind::Missing && Device == other.Device &&
           Inode == other.Inode;
  }
};

// A file open for writing. Destroying it without Close closes it quietly.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual const std::string& Path() const = 0;
  // Writes all of `bytes` (a short write continues; EINTR is retried).
  virtual SysStatus Write(std::string_view bytes) = 0;
  virtual SysStatus SetMode(uint32_t mode) = 0;
  virtual SysStatus Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole file; EISDIR for a folder.
  virtual SysResult<std::string> ReadFile(const std::string& path) = 0;
  virtual FileInfo Stat(const std::string& path) = 0;
  // Creates `path` or empties it, for writing; a symbolic link is followed.
  virtual SysResult<std::unique_ptr<WritableFile>> OpenForWriting(const std::string& path) = 0;
  // Creates a file that did not exist, readable only by the user, from `pattern`:
  // the six "X" before its last `suffixLength` characters become a unique name.
  virtual SysResult<std::unique_ptr<WritableFile>> CreateUnique(const std::string& pattern,
                                                                int suffixLength) = 0;
  virtual SysStatus Rename(const std::string& from, const std::string& to) = 0;
  virtual SysStatus Remove(const std::string& path) = 0;
  // Permissions of a newly saved file: 0666 less the process umask.
  virtual uint32_t NewFileMode() = 0;
  // The system's folder for temporary files.
  virtual std::string TempFolder() = 0;
};

// The real file system of the process.
FileSystem& SystemFileSystem();

}  // namespace velmor
