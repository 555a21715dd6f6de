// Reading and writing the program's files, with messages that name the file and the
// reason. Every function reaches the files through a FileSystem (the real one unless
// a test passes its own).
//
// Writing never leaves a half-written or stray file: each file is written completely
// into an unnamed file beside its target (or, where the file system has none, a
// hidden one), flushed to the disk, and only then put in place of the target in one
// rename. A symbolic link as target updates the file it points to; a FIFO or device,
// and the file the program's standard output goes to, is written directly and never
// replaced; a folder, socket, link loop and a file with further hard links are
// refused. Only a run killed between giving its new file a hidden name and the
// rename leaves that file; the next write into the folder removes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "filesystem.h"
#include "result.h"

namespace velmor {

// German description of an errno value, for messages.
std::string ErrnoText(int err);

// Reads a whole regular file. The message names the file (`what` + path) and the
// reason; a folder, FIFO or device is refused without being opened.
Result<std::string> ReadFileBytes(const std::string& path, const std::string& what,
                                  FileSystem& fs = SystemFileSystem());

// Reads a text file and splits it into lines (decoded as text.h describes).
Result<std::vector<std::u32string>> ReadTextLines(const std::string& path, const std::string& what,
                                                  FileSystem& fs = SystemFileSystem());

// One file to write: its target, its content and its name in messages ("Die TXT-Ausgabe").
struct FileWrite {
  std::string Path;
  std::string_view Bytes;
  std::string What;
};

// A file that a write must leave alone (the source of a run, a template), with its
// name in messages ("Die Quelldatei").
struct KeptFile {
  std::string Path;
  std::string What;
};

// Refuses, naming both paths, when two of `files` are the same file or one of them is
// one of `kept`: the same device and inode where the file exists (so hard and
// symbolic links count), the same resolved path where it does not yet.
Status CheckDistinct(const std::vector<FileWrite>& files, const std::vector<KeptFile>& kept,
                     FileSystem& fs = SystemFileSystem());

// Writes all files or none: every file is prepared beside its target first, and only
// when all are prepared are they put in place, in order (FIFOs and devices first).
// What would only fail at a rename (a name too long for its folder, another user's
// file in a sticky folder) is refused before anything is prepared. A failure while
// preparing changes no target; a failure while putting them in place (rare: a rename error, or
// closing or syncing the folder after the rename, which leaves that file in place)
// names the files already replaced and stops there. A hidden file that cannot be
// removed again is named too. An existing file is replaced without asking and keeps
// its permissions, and its owner and group where the process may; a new one gets
// NewFileMode(). `ready`, when given, runs once every
// file is prepared and before the first target changes; its failure changes nothing.
Status WriteFilesAtomically(const std::vector<FileWrite>& files,
                            FileSystem& fs = SystemFileSystem(),
                            const std::function<Status()>& ready = {});

// The same for one file.
Status WriteFileAtomically(const std::string& path, std::string_view bytes, const std::string& what,
                           FileSystem& fs = SystemFileSystem());

// Removes a file and ignores a failure (used for cleaning up).
void RemoveQuietly(const std::string& path, FileSystem& fs = SystemFileSystem());

}  // namespace velmor
