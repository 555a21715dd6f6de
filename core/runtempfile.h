// The temporary file of a run, through which the word list is sorted.
//
// It belongs to one run only: created exclusively (readable only by the user, no
// symbolic link followed), locked while the run holds it, and removed when the run
// ends. A file left at the path by a run that ended abruptly is taken over when it is
// the user's own plain file and no run holds it. When the path is taken (another
// window's run) or unsafe (a link, another user's file, a folder, a file with other
// names), a private file in the user's cache folder is used instead; Path() says
// which. An unnamed one (velmor-cli) has no name at all, so nothing of it can be left
// behind.
#pragma once

#include <memory>
#include <string>

#include "filesystem.h"
#include "result.h"

namespace velmor {

class RunTempFile {
 public:
  // The file at `path`, or the private one when that is taken or unsafe. Fails with a
  // message naming the file when neither can be created.
  static Result<RunTempFile> Acquire(const std::string& path, FileSystem& fs = SystemFileSystem());
  // A file without a name in the system's temporary folder.
  static Result<RunTempFile> Unnamed(FileSystem& fs = SystemFileSystem());

  RunTempFile(RunTempFile&&) noexcept = default;
  RunTempFile& operator=(RunTempFile&&) = delete;
  ~RunTempFile();

  // The path used (for messages and for the settings window to show).
  const std::string& Path() const { return path_; }
  WritableFile& File() { return *file_; }

 private:
  RunTempFile(std::string path, std::unique_ptr<WritableFile> file, bool named, FileSystem& fs)
      : path_(std::move(path)), file_(std::move(file)), named_(named), fs_(&fs) {}

  std::string path_;
  std::unique_ptr<WritableFile> file_;
  bool named_;
  FileSystem* fs_;
};

// "Die temporäre Datei "<path>" kann nicht <verb> werden: <reason>."
Message TempFileError(const std::string& path, const char* verb, int err);

}  // namespace velmor
