// Reading and writing the program's files, with messages that name the file and the
// reason. Writing never leaves a half-written file behind: a file is written beside
// its target and renamed over it. Every function reaches the files through a
// FileSystem (the real one unless a test passes its own).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filesystem.h"
#include "result.h"

namespace velmor {

// German description of an errno value, for messages.
std::string ErrnoText(int err);

// Reads a whole file. The message names the file (`what` + path) and the reason.
Result<std::string> ReadFileBytes(const std::string& path, const std::string& what,
                                  FileSystem& fs = SystemFileSystem());

// Reads a text file and splits it into lines (decoded as text.h describes).
Result<std::vector<std::u32string>> ReadTextLines(const std::string& path, const std::string& what,
                                                  FileSystem& fs = SystemFileSystem());

// Writes `bytes` to a fresh file beside `path` and renames it over `path`, so that
// `path` holds either its old content or the complete new one; the fresh file never
// survives a failure. An existing file is replaced without asking and keeps its
// permissions; a new one gets NewFileMode(). `what` names the file in the message
// ("Die TXT-Ausgabe").
Status WriteFileAtomically(const std::string& path, std::string_view bytes, const std::string& what,
                           FileSystem& fs = SystemFileSystem());

// Removes a file and ignores a failure (used for cleaning up).
void RemoveQuietly(const std::string& path, FileSystem& fs = SystemFileSystem());

// A fresh, empty file of the caller's own in the system's temporary folder, created
// exclusively ("velmor-XXXXXX.tmp") and removed again when the object goes.
class TempFile {
 public:
  // Check ok() afterwards: false when no file could be created.
  explicit TempFile(FileSystem& fs = SystemFileSystem());
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  FileSystem& fs_;
  std::string path_;
};

}  // namespace velmor
