#include "fileio.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

#include "text.h"

namespace velmor {

namespace {

Message ReadError(const std::string& what, const std::string& path, const std::string& reason) {
  return ErrorMessage(what + " \"" + path + "\" kann nicht gelesen werden: " + reason + ".");
}

Message WriteError(const std::string& what, const std::string& path, const std::string& reason) {
  return ErrorMessage(what + " \"" + path + "\" kann nicht geschrieben werden: " + reason + ".");
}

// The new content is in place, but the disk may not hold it yet.
Message NotDurableError(const std::string& what, const std::string& path,
                        const std::string& reason) {
  return ErrorMessage(what + " \"" + path +
                      "\" ist vielleicht nicht dauerhaft gespeichert: " + reason + ".");
}

constexpr const char* kNotAFile = "Der Pfad ist keine gewöhnliche Datei";
constexpr const char* kHardLinked =
    "Die Datei hat weitere Namen (harte Verknüpfungen), die sonst den alten Inhalt behielten";

std::string FolderOf(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? std::string(".") : dir;
}

// A hidden name in `folder` for a file on its way in: short, so that it fits where the
// target's own name is as long as the file system allows.
std::string HiddenName(const std::string& folder) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 rng{std::random_device{}()};
  std::string name = folder + "/.velmor-";
  for (int i = 0; i < 8; ++i) name += kChars[rng() % (sizeof kChars - 1)];
  return name;
}

// One file of a write, from its target to the content prepared beside it.
struct Pending {
  const FileWrite* Write = nullptr;
  bool Special = false;  // a FIFO, device or stdout's file: written directly at the end
  std::string Target;    // where the content goes, links resolved
  std::string Folder;    // the target's folder
  bool TargetExists = false;
  uint32_t Mode = 0;
  uint32_t Owner = 0;  // of the replaced file
  uint32_t Group = 0;
  std::unique_ptr<WritableFile> File;  // the prepared content
  bool Named = false;                  // File has a hidden name (no unnamed files here)
  bool Placed = false;                 // the target holds the new content
};

// Where a write goes. Refuses a missing name, a folder and a socket.
Result<Pending> Locate(const FileWrite& w, FileSystem& fs) {
  if (w.Path.empty()) return ErrorMessage(w.What + ": Es ist kein Dateiname angegeben.");
  Pending p;
  p.Write = &w;
  const FileInfo info = fs.Stat(w.Path);
  switch (info.Kind) {
    case FileKind::Directory:
      return WriteError(w.What, w.Path, ErrnoText(EISDIR));
    case FileKind::Other:
      return WriteError(w.What, w.Path, kNotAFile);
    case FileKind::Special:
      p.Special = true;
      p.Target = w.Path;
      return p;
    case FileKind::Regular:
      if (info.SameFile(fs.StandardOutput())) {
        p.Special = true;
        p.Target = w.Path;
        return p;
      }
      break;
    case FileKind::Missing:
      // A symbolic link that leads back to itself: not a name to put a file at.
      if (info.Error == ELOOP) return WriteError(w.What, w.Path, ErrnoText(ELOOP));
      break;
  }
  p.Target = fs.ResolvePath(w.Path);
  // In a working folder deeper than the system's longest path, the absolute path
  // cannot be used: a relative one works, unless it names a link, whose target
  // would be replaced by a plain file (then the absolute path fails with its message).
  if (p.Target.size() >= PATH_MAX && !w.Path.empty() && w.Path[0] != '/') {
    auto look = fs.OpenToLook(w.Path);
    if (look || look.error().Code != ELOOP) p.Target = w.Path;
  }
  p.Folder = FolderOf(p.Target);
  p.TargetExists = info.Kind == FileKind::Regular;
  p.Mode = p.TargetExists ? info.Mode : fs.NewFileMode();
  p.Owner = info.Owner;
  p.Group = info.Group;
  // A file with further names would keep its old content under them, and writing
  // into it in place could leave it half-written for all of them: refused.
  if (p.TargetExists && info.Links > 1) return WriteError(w.What, w.Path, kHardLinked);
  // What would only fail at the rename, found before any target changes: a name
  // longer than the folder holds, and another user's file in a folder whose sticky
  // bit lets only the file's or the folder's owner replace it.
  const uint64_t nameMax = fs.NameMax(p.Folder);
  if (nameMax != 0 && std::filesystem::path(p.Target).filename().string().size() > nameMax) {
    return WriteError(w.What, w.Path, ErrnoText(ENAMETOOLONG));
  }
  if (p.TargetExists) {
    const FileInfo folder = fs.Stat(p.Folder);
    const uint32_t user = fs.User();
    if ((folder.Mode & 01000) != 0 && user != 0 && info.Owner != user && folder.Owner != user) {
      return WriteError(w.What, w.Path, ErrnoText(EPERM));
    }
  }
  return p;
}

// Our own staging names: ".velmor-" and 6 (named fallback) or 8 (hidden link)
// letters or digits.
bool IsStagingName(const std::string& name) {
  static constexpr std::string_view kPrefix = ".velmor-";
  if (name.rfind(kPrefix, 0) != 0) return false;
  const size_t n = name.size() - kPrefix.size();
  if (n != 6 && n != 8) return false;
  for (size_t i = kPrefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Removes staging files that a run ended by force (kill -9, power loss) left in
// `folder`. A run holds the lock of its staging file from its creation until it is
// in place, and the lock ends with the process; so a file is stale exactly when its
// lock is free. Only our names, only the user's own plain files with no other name,
// opened without following a link, and removed only while the name still leads to
// the file that was checked. Failures are ignored: this is tidying up.
void RemoveStaleStaging(const std::string& folder, FileSystem& fs) {
  auto names = fs.ListFolder(folder);
  if (!names) return;
  const uint32_t user = fs.User();
  for (const std::string& name : *names) {
    if (!IsStagingName(name)) continue;
    const std::string path = folder + "/" + name;
    auto file = fs.OpenToLook(path);
    if (!file) continue;
    const FileInfo info = (*file)->Info();
    if (info.Kind != FileKind::Regular || info.Owner != user || info.Links != 1) continue;
    if (!(*file)->TryLock()) continue;
    if (fs.Stat(path).SameFile(info)) RemoveQuietly(path, fs);
  }
}

// Drops a prepared file that was not put in place. A hidden file that cannot be
// removed is named in `left`, so that the user can remove it.
void Discard(Pending& p, FileSystem& fs, std::string& left) {
  if (!p.File) return;
  const std::string path = p.File->Path();
  p.File.reset();
  if (!p.Named) return;
  if (SysStatus st = fs.Remove(path); !st) {
    left += " Die Hilfsdatei \"" + path +
            "\" kann nicht entfernt werden: " + ErrnoText(st.error().Code) + ".";
  }
}

// Writes the content into a new file beside the target, flushed to the disk.
SysStatus Prepare(Pending& p, FileSystem& fs) {
  auto file = fs.CreateUnnamed(p.Folder);
  if (file) {
    // Locked before it gets a name, so that no other run takes it for a stale one.
    // Without locks (ENOLCK) no other run can take its lock either.
    (void)(*file)->TryLock();
  } else {
    const int e = file.error().Code;
    if (e != EOPNOTSUPP && e != EISDIR && e != EINVAL) return file.error();
    // No unnamed files on this file system: a hidden one, created exclusively and
    // locked. Another run may have taken it for stale before the lock: then its name
    // is gone, and a new one is made.
    for (int tries = 0;; ++tries) {
      file = fs.CreateUnique(p.Folder + "/.velmor-XXXXXX", 0);
      if (!file) return file.error();
      (void)(*file)->TryLock();
      if (fs.Stat((*file)->Path()).SameFile((*file)->Info()) || tries == 5) break;
    }
    p.Named = true;
  }
  p.File = std::move(*file);
  if (SysStatus st = p.File->Write(p.Write->Bytes); !st) return st;
  // A replaced file keeps its owner and group where the process may give them (root;
  // a user only a group of their own); otherwise it becomes the user's.
  if (p.TargetExists) {
    const FileInfo made = p.File->Info();
    if (made.Owner != p.Owner || made.Group != p.Group) {
      if (!p.File->SetOwner(p.Owner, p.Group)) (void)p.File->SetOwner(made.Owner, p.Group);
    }
  }
  // Files are created for the user, readable like any file they save themselves:
  // a replaced file keeps its permissions, a new one gets the usual ones.
  if (SysStatus st = p.File->SetMode(p.Mode); !st) return st;
  SysStatus synced = p.File->Sync();
  // A file system that cannot flush (ENOSYS, EINVAL: some FUSE ones) holds the
  // content as far as it can.
  if (!synced && (synced.error().Code == ENOSYS || synced.error().Code == EINVAL)) return Ok{};
  return synced;
}

// Puts a prepared file in place of its target (or writes a special target). A
// failure after p.Placed leaves the new content in place, maybe not yet on the disk.
SysStatus Commit(Pending& p, FileSystem& fs) {
  if (p.Special) {
    auto out = fs.OpenSpecial(p.Target);
    if (!out) return out.error();
    if (SysStatus st = (*out)->Write(p.Write->Bytes); !st) return st;
    return (*out)->Close();
  }
  if (!p.Named) {
    // A new name goes straight in; an existing file is replaced by a rename from a
    // hidden name, which is atomic.
    SysStatus linked = p.TargetExists ? SysStatus(SysError{EEXIST}) : fs.Link(*p.File, p.Target);
    if (!linked && linked.error().Code != EEXIST) return linked;
    if (!linked) {
      std::string hidden;
      for (int tries = 0;; ++tries) {
        hidden = HiddenName(p.Folder);
        linked = fs.Link(*p.File, hidden);
        if (linked || linked.error().Code != EEXIST || tries == 20) break;
      }
      if (!linked) return linked;
      p.Named = true;
    }
  }
  if (p.Named) {
    if (SysStatus st = fs.Rename(p.File->Path(), p.Target); !st) return st;
    p.Named = false;
  }
  p.Placed = true;
  SysStatus closed = p.File->Close();
  p.File.reset();
  if (!closed) return closed;
  return fs.SyncFolder(p.Folder);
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
    case EBADF:
      return "Nicht zum Schreiben geöffnet";
    case ELOOP:
      return "Die symbolischen Verknüpfungen bilden eine Schleife";
    case ENOSYS:
    case EOPNOTSUPP:
      return "Das Dateisystem kann das nicht";
    default:
      return std::strerror(err);
  }
}

Result<std::string> ReadFileBytes(const std::string& path, const std::string& what,
                                  FileSystem& fs) {
  const FileInfo info = fs.Stat(path);
  if (info.Kind == FileKind::Directory) return ReadError(what, path, ErrnoText(EISDIR));
  // A FIFO or device could block or never end.
  if (info.Kind == FileKind::Special || info.Kind == FileKind::Other) {
    return ReadError(what, path, kNotAFile);
  }
  auto bytes = fs.ReadFile(path);
  if (!bytes) return ReadError(what, path, ErrnoText(bytes.error().Code));
  return std::move(*bytes);
}

Result<std::vector<std::u32string>> ReadTextLines(const std::string& path, const std::string& what,
                                                  FileSystem& fs) {
  auto bytes = ReadFileBytes(path, what, fs);
  if (!bytes) return bytes.error();
  return SplitLines(DecodeText(*bytes));
}

void RemoveQuietly(const std::string& path, FileSystem& fs) { (void)fs.Remove(path); }

namespace {

// What decides whether two paths are the same file.
struct Identity {
  FileInfo Info;
  std::string Resolved;  // when the file does not exist

  bool operator==(const Identity& o) const {
    if (Info.Kind != FileKind::Missing || o.Info.Kind != FileKind::Missing) {
      return Info.SameFile(o.Info);
    }
    return Resolved == o.Resolved;
  }
};

// The file stays held in `holds` (see HeldInfo): while the check runs, another run
// replacing one output cannot free an inode number that then turns up at another.
Identity IdentityOf(const std::string& path, FileSystem& fs,
                    std::vector<std::shared_ptr<void>>& holds) {
  HeldInfo held = fs.StatHeld(path);
  holds.push_back(std::move(held.Hold));
  Identity id{held.Info, {}};
  if (id.Info.Kind == FileKind::Missing) id.Resolved = fs.ResolvePath(path);
  return id;
}

// "Die Quelldatei" -> "die Quelldatei", for the second name in a sentence.
std::string Lowered(const std::string& what) {
  for (const char* article : {"Die ", "Das ", "Der "}) {
    if (what.rfind(article, 0) == 0) {
      return static_cast<char>(article[0] - 'A' + 'a') + what.substr(1);
    }
  }
  return what;
}

Message SameFileError(const std::string& what, const std::string& path,
                      const std::string& otherWhat, const std::string& otherPath) {
  return ErrorMessage(what + " \"" + path + "\" ist dieselbe Datei wie " + Lowered(otherWhat) +
                      " \"" + otherPath + "\". Bitte einen anderen Pfad wählen.");
}

}  // namespace

Status CheckDistinct(const std::vector<FileWrite>& files, const std::vector<KeptFile>& kept,
                     FileSystem& fs) {
  std::vector<std::shared_ptr<void>> holds;
  std::vector<Identity> ids;
  for (const FileWrite& f : files) ids.push_back(IdentityOf(f.Path, fs, holds));
  std::vector<Identity> keptIds;
  for (const KeptFile& k : kept) keptIds.push_back(IdentityOf(k.Path, fs, holds));
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t k = 0; k < kept.size(); ++k) {
      if (!kept[k].Path.empty() && ids[i] == keptIds[k]) {
        return SameFileError(files[i].What, files[i].Path, kept[k].What, kept[k].Path);
      }
    }
    for (size_t j = 0; j < i; ++j) {
      if (ids[i] == ids[j])
        return SameFileError(files[i].What, files[i].Path, files[j].What, files[j].Path);
    }
  }
  return Ok{};
}

Status WriteFilesAtomically(const std::vector<FileWrite>& files, FileSystem& fs,
                            const std::function<Status()>& ready) {
  std::vector<Pending> pending;
  pending.reserve(files.size());
  for (const FileWrite& w : files) {
    auto p = Locate(w, fs);
    if (!p) return p.error();
    pending.push_back(std::move(*p));
  }
  std::vector<std::string> folders;
  for (const Pending& p : pending) {
    if (p.Special || std::find(folders.begin(), folders.end(), p.Folder) != folders.end()) continue;
    folders.push_back(p.Folder);
    RemoveStaleStaging(p.Folder, fs);
  }
  const auto discardAll = [&](Message m) {
    std::string left;
    for (Pending& p : pending) Discard(p, fs, left);
    m.Text += left;
    return m;
  };
  for (Pending& p : pending) {
    if (p.Special) continue;
    if (SysStatus st = Prepare(p, fs); !st) {
      return discardAll(WriteError(p.Write->What, p.Write->Path, ErrnoText(st.error().Code)));
    }
  }
  if (ready) {
    if (Status st = ready(); !st) return discardAll(st.error());
  }
  std::string replaced;
  const auto addReplaced = [&](const Pending& p) {
    replaced += (replaced.empty() ? "\"" : ", \"") + p.Write->Path + "\"";
  };
  // FIFOs and devices first: a write to them can fail in ways no check shows
  // beforehand (a full device), and then no target is replaced yet.
  std::vector<Pending*> order;
  for (Pending& p : pending) {
    if (p.Special) order.push_back(&p);
  }
  for (Pending& p : pending) {
    if (!p.Special) order.push_back(&p);
  }
  for (Pending* pp : order) {
    Pending& p = *pp;
    if (SysStatus st = Commit(p, fs); !st) {
      const std::string reason = ErrnoText(st.error().Code);
      // Closing or syncing the folder failed after the rename: the file is there.
      if (p.Placed) addReplaced(p);
      Message m = p.Placed ? NotDurableError(p.Write->What, p.Write->Path, reason)
                           : WriteError(p.Write->What, p.Write->Path, reason);
      if (!replaced.empty()) m.Text += " Bereits geschrieben: " + replaced + ".";
      return discardAll(std::move(m));
    }
    addReplaced(p);
  }
  return Ok{};
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes, const std::string& what,
                           FileSystem& fs) {
  return WriteFilesAtomically({FileWrite{path, bytes, what}}, fs);
}

}  // namespace velmor
