#include "fileio.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "text.h"

namespace velmor {

namespace {

Message ReadError(const std::string& what, const std::string& path, int err) {
  return ErrorMessage(what + " \"" + path + "\" kann nicht gelesen werden: " + ErrnoText(err) +
                      ".");
}

Message WriteError(const std::string& what, const std::string& path, int err) {
  return ErrorMessage(what + " \"" + path + "\" kann nicht geschrieben werden: " + ErrnoText(err) +
                      ".");
}

// The fresh file beside `target`: a hidden name in the same folder, so that the
// rename stays on one file system.
std::string SiblingPattern(const std::string& target) {
  const std::filesystem::path p(target);
  const std::filesystem::path dir = p.parent_path();
  return (dir.empty() ? std::string() : dir.string() + "/") + "." + p.filename().string() +
         ".XXXXXX";
}

}  // namespace

std::string ErrnoText(int err) {
  switch (err) {
    case ENOENT:
      return "Datei oder Ordner nicht gefunden";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    case EISDIR:
      return "Der Pfad ist ein Ordner";
    case ENOTDIR:
      return "Ein Teil des Pfades ist kein Ordner";
    case ENOSPC:
      return "Kein Speicherplatz mehr auf dem Datenträger";
    case EROFS:
      return "Das Dateisystem ist schreibgeschützt";
    case ENAMETOOLONG:
      return "Der Dateiname ist zu lang";
    case EIO:
      return "Ein-/Ausgabefehler";
    default:
      return std::strerror(err);
  }
}

Result<std::string> ReadFileBytes(const std::string& path, const std::string& what,
                                  FileSystem& fs) {
  if (fs.Stat(path).Kind == FileKind::Directory) return ReadError(what, path, EISDIR);
  auto bytes = fs.ReadFile(path);
  if (!bytes) return ReadError(what, path, bytes.error().Code);
  return std::move(*bytes);
}

Result<std::vector<std::u32string>> ReadTextLines(const std::string& path, const std::string& what,
                                                  FileSystem& fs) {
  auto bytes = ReadFileBytes(path, what, fs);
  if (!bytes) return bytes.error();
  return SplitLines(DecodeText(*bytes));
}

void RemoveQuietly(const std::string& path, FileSystem& fs) { (void)fs.Remove(path); }

Status WriteFileAtomically(const std::string& path, std::string_view bytes, const std::string& what,
                           FileSystem& fs) {
  if (path.empty()) return ErrorMessage(what + ": Es ist kein Dateiname angegeben.");
  const FileInfo old = fs.Stat(path);
  if (old.Kind == FileKind::Directory) return WriteError(what, path, EISDIR);

  auto created = fs.CreateUnique(SiblingPattern(path), 0);
  if (!created) return WriteError(what, path, created.error().Code);
  WritableFile& file = **created;
  const std::string tmp = file.Path();
  const auto fail = [&](const SysError& e) {
    RemoveQuietly(tmp, fs);
    return WriteError(what, path, e.Code);
  };

  if (SysStatus st = file.Write(bytes); !st) return fail(st.error());
  // Files are created for the user, readable like any file they save themselves:
  // a replaced file keeps its permissions, a new one gets the usual ones.
  if (SysStatus st = file.SetMode(old.Kind == FileKind::Missing ? fs.NewFileMode() : old.Mode);
      !st) {
    return fail(st.error());
  }
  if (SysStatus st = file.Close(); !st) return fail(st.error());
  if (SysStatus st = fs.Rename(tmp, path); !st) return fail(st.error());
  return Ok{};
}

TempFile::TempFile(FileSystem& fs) : fs_(fs) {
  auto created = fs_.CreateUnique(fs_.TempFolder() + "/velmor-XXXXXX.tmp", 4);
  if (!created) return;
  (void)(*created)->Close();
  path_ = (*created)->Path();
}

TempFile::~TempFile() {
  if (ok()) RemoveQuietly(path_, fs_);
}

}  // namespace velmor
