// A file system for tests that fails on demand: the real one underneath, with each
// operation able to fail with an errno value, and writes that stop after N bytes
// (the rest of the file is lost, as on a full disk). Every call is counted.
#pragma once

#include <cerrno>
#include <memory>
#include <string>

#include "filesystem.h"

namespace velmor::testing {

class FailingFileSystem : public FileSystem {
 public:
  // Errno values to fail with; 0 lets the operation through.
  int FailRead = 0;      // ReadFile
  int FailReadBack = 0;  // ReadAll of an open file
  int FailOpen = 0;      // OpenSpecial
  int FailCreate = 0;    // CreateUnique
  int FailUnnamed = 0;   // CreateUnnamed (EOPNOTSUPP: a file system without unnamed files)
  int FailExclusive = 0;
  int FailSetMode = 0;
  int FailSync = 0;
  int FailClose = 0;
  int FailLink = 0;
  int FailRename = 0;
  int FailRemove = 0;
  int FailSyncFolder = 0;
  // Only the n-th call (counting from 1) fails; 0: every one.
  int FailRenameNumber = 0;
  int FailCloseNumber = 0;
  int FailSyncFolderNumber = 0;
  int Renames = 0;
  int Closes = 0;
  int FolderSyncs = 0;
  // Writes fail with ENOSPC once this many bytes are written in all; -1 never.
  long long FailWriteAfter = -1;

  long long Written = 0;
  int SetModeCalls = 0;

  SysResult<std::string> ReadFile(const std::string& path) override {
    if (FailRead) return SysError{FailRead};
    return real_.ReadFile(path);
  }
  FileInfo Stat(const std::string& path) override { return real_.Stat(path); }
  HeldInfo StatHeld(const std::string& path) override { return real_.StatHeld(path); }
  SysResult<std::vector<std::string>> ListFolder(const std::string& folder) override {
    return real_.ListFolder(folder);
  }
  // 0: the real file system's limit.
  uint64_t NameMaxValue = 0;
  uint64_t NameMax(const std::string& folder) override {
    return NameMaxValue != 0 ? NameMaxValue : real_.NameMax(folder);
  }
  SysResult<std::unique_ptr<WritableFile>> OpenToLook(const std::string& path) override {
    return Wrap(real_.OpenToLook(path));
  }
  SysResult<std::unique_ptr<WritableFile>> CreateUnique(const std::string& pattern,
                                                        int suffixLength) override {
    if (FailCreate) return SysError{FailCreate};
    return Wrap(real_.CreateUnique(pattern, suffixLength));
  }
  SysResult<std::unique_ptr<WritableFile>> CreateUnnamed(const std::string& folder) override {
    if (FailUnnamed) return SysError{FailUnnamed};
    return Wrap(real_.CreateUnnamed(folder));
  }
  SysResult<std::unique_ptr<WritableFile>> CreateExclusive(const std::string& path) override {
    if (FailExclusive) return SysError{FailExclusive};
    return Wrap(real_.CreateExclusive(path));
  }
  SysResult<std::unique_ptr<WritableFile>> OpenExisting(const std::string& path) override {
    return Wrap(real_.OpenExisting(path));
  }
  SysResult<std::unique_ptr<WritableFile>> OpenSpecial(const std::string& path) override {
    if (FailOpen) return SysError{FailOpen};
    return Wrap(real_.OpenSpecial(path));
  }
  SysStatus Link(WritableFile& file, const std::string& path) override {
    if (FailLink) return SysError{FailLink};
    return real_.Link(static_cast<File&>(file).Real(), path);
  }
  SysStatus Rename(const std::string& from, const std::string& to) override {
    if (Fails(FailRename, FailRenameNumber, Renames)) return SysError{FailRename};
    return real_.Rename(from, to);
  }
  SysStatus SyncFolder(const std::string& folder) override {
    if (Fails(FailSyncFolder, FailSyncFolderNumber, FolderSyncs)) return SysError{FailSyncFolder};
    return real_.SyncFolder(folder);
  }
  SysStatus MakeFolder(const std::string& folder) override { return real_.MakeFolder(folder); }
  std::string ResolvePath(const std::string& path) override { return real_.ResolvePath(path); }
  // >= 0: the user id the process seems to run as.
  long long AsUser = -1;
  uint32_t User() override { return AsUser >= 0 ? static_cast<uint32_t>(AsUser) : real_.User(); }
  std::string CacheFolder() override { return real_.CacheFolder(); }
  SysStatus Remove(const std::string& path) override {
    if (FailRemove) return SysError{FailRemove};
    return real_.Remove(path);
  }
  uint32_t NewFileMode() override { return real_.NewFileMode(); }
  std::string TempFolder() override { return real_.TempFolder(); }

 private:
  // Counts a call and tells whether it fails.
  static bool Fails(int err, int number, int& calls) {
    ++calls;
    return err != 0 && (number == 0 || number == calls);
  }

  class File : public WritableFile {
   public:
    File(FailingFileSystem& fs, std::unique_ptr<WritableFile> real)
        : fs_(fs), real_(std::move(real)) {}
    WritableFile& Real() { return *real_; }
    const std::string& Path() const override { return real_->Path(); }
    SysStatus Write(std::string_view bytes) override {
      if (fs_.FailWriteAfter >= 0) {
        const long long room = std::max(0LL, fs_.FailWriteAfter - fs_.Written);
        if (static_cast<long long>(bytes.size()) > room) {
          (void)real_->Write(bytes.substr(0, static_cast<size_t>(room)));
          fs_.Written += room;
          return SysError{ENOSPC};
        }
      }
      fs_.Written += static_cast<long long>(bytes.size());
      return real_->Write(bytes);
    }
    SysStatus SetMode(uint32_t mode) override {
      ++fs_.SetModeCalls;
      if (fs_.FailSetMode) return SysError{fs_.FailSetMode};
      return real_->SetMode(mode);
    }
    SysStatus SetOwner(uint32_t owner, uint32_t group) override {
      return real_->SetOwner(owner, group);
    }
    SysStatus Sync() override {
      if (fs_.FailSync) return SysError{fs_.FailSync};
      return real_->Sync();
    }
    SysResult<std::string> ReadAll() override {
      if (fs_.FailReadBack) return SysError{fs_.FailReadBack};
      return real_->ReadAll();
    }
    SysStatus Truncate() override { return real_->Truncate(); }
    SysStatus TryLock() override { return real_->TryLock(); }
    FileInfo Info() override { return real_->Info(); }
    SysStatus Close() override {
      SysStatus st = real_->Close();
      if (Fails(fs_.FailClose, fs_.FailCloseNumber, fs_.Closes)) return SysError{fs_.FailClose};
      return st;
    }

   private:
    FailingFileSystem& fs_;
    std::unique_ptr<WritableFile> real_;
  };

  SysResult<std::unique_ptr<WritableFile>> Wrap(SysResult<std::unique_ptr<WritableFile>> f) {
    if (!f) return f.error();
    return std::unique_ptr<WritableFile>(std::make_unique<File>(*this, std::move(*f)));
  }

  FileSystem& real_ = SystemFileSystem();
};

}  // namespace velmor::testing
