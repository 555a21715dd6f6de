#include "runtempfile.h"

#include <cerrno>

#include "fileio.h"

namespace velmor {

namespace {

// Takes over a file left at `path`: only the user's own plain file with no other
// name, opened without following a link, and only when no run holds its lock.
SysResult<std::unique_ptr<WritableFile>> TakeOver(const std::string& path, FileSystem& fs) {
  auto file = fs.OpenExisting(path);
  if (!file) return file.error();
  const FileInfo info = (*file)->Info();
  if (info.Kind != FileKind::Regular || info.Owner != fs.User() || info.Links != 1) {
    return SysError{EPERM};
  }
  if (SysStatus st = (*file)->TryLock(); !st) return st.error();
  if (SysStatus st = (*file)->Truncate(); !st) return st.error();
  return file;
}

}  // namespace

Message TempFileError(const std::string& path, const char* verb, int err) {
  return ErrorMessage("Die temporäre Datei \"" + path + "\" kann nicht " + verb +
                      " werden: " + ErrnoText(err) + ".");
}

Result<RunTempFile> RunTempFile::Acquire(const std::string& path, FileSystem& fs) {
  if (path.empty()) return ErrorMessage("Es ist keine temporäre Datei angegeben.");
  auto created = fs.CreateExclusive(path);
  if (created) {
    if (SysStatus st = (*created)->TryLock(); !st)
      return TempFileError(path, "angelegt", st.error().Code);
    return RunTempFile(path, std::move(*created), true, fs);
  }
  const int err = created.error().Code;
  if (err != EEXIST && err != ELOOP) return TempFileError(path, "angelegt", err);
  if (err == EEXIST) {
    if (auto taken = TakeOver(path, fs)) return RunTempFile(path, std::move(*taken), true, fs);
  }

  // Taken or unsafe: a private file of this run's own.
  const std::string folder = fs.CacheFolder();
  if (SysStatus st = fs.MakeFolder(folder); !st)
    return TempFileError(folder, "angelegt", st.error().Code);
  auto own = fs.CreateUnique(folder + "/Velmor-XXXXXX.tmp", 4);
  if (!own) return TempFileError(folder + "/Velmor.tmp", "angelegt", own.error().Code);
  std::string ownPath = (*own)->Path();
  if (SysStatus st = (*own)->TryLock(); !st) {
    RemoveQuietly(ownPath, fs);
    return TempFileError(ownPath, "angelegt", st.error().Code);
  }
  return RunTempFile(std::move(ownPath), std::move(*own), true, fs);
}

Result<RunTempFile> RunTempFile::Unnamed(FileSystem& fs) {
  const std::string folder = fs.TempFolder();
  auto unnamed = fs.CreateUnnamed(folder);
  if (unnamed) return RunTempFile(folder, std::move(*unnamed), false, fs);
  // No unnamed files there: a named one, removed at once; it stays open.
  auto named = fs.CreateUnique(folder + "/velmor-XXXXXX.tmp", 4);
  if (!named) {
    const int e = named.error().Code;
    return ErrorMessage("Im temporären Ordner \"" + folder +
                        "\" kann keine temporäre Datei angelegt werden: " +
                        ErrnoText(e == ENOENT || e == EACCES ? e : unnamed.error().Code) + ".");
  }
  const std::string path = (*named)->Path();
  RemoveQuietly(path, fs);
  return RunTempFile(path, std::move(*named), false, fs);
}

RunTempFile::~RunTempFile() {
  if (!file_ || !named_) return;
  // Remove the path only while it still names this file: another run may have made
  // a new one there once this one was gone.
  const FileInfo mine = file_->Info();
  if (fs_->Stat(path_).SameFile(mine)) RemoveQuietly(path_, *fs_);
}

}  // namespace velmor
