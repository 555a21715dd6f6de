#include "runtempfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "failingfs.h"
#include "testutil.h"
#include "wortliste.h"

namespace velmor {
namespace {

using testing::ScratchDir;
using testing::WriteBytes;

// The user's cache folder of these tests is a scratch folder.
class RunTempFileTest : public ::testing::Test {
 protected:
  RunTempFileTest() {
    const char* old = std::getenv("XDG_CACHE_HOME");
    if (old != nullptr) oldCache_ = old;
    hadCache_ = old != nullptr;
    ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    WriteBytes(dir.File("quelle.txt"), "hund;Bellt\nkatze;Miaut\n");
  }
  ~RunTempFileTest() override {
    if (hadCache_) {
      ::setenv("XDG_CACHE_HOME", oldCache_.c_str(), 1);
    } else {
      ::unsetenv("XDG_CACHE_HOME");
    }
  }
  Result<Wortliste> Read() { return ReadWordList(dir.File("quelle.txt"), dir.File("Velmor.tmp")); }
  std::vector<std::string> CacheEntries() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(cache.path() / "velmor", ec)) {
      out.push_back(e.path().filename().string());
    }
    return out;
  }

  ScratchDir dir;
  ScratchDir cache;

 private:
  std::string oldCache_;
  bool hadCache_ = false;
};

TEST_F(RunTempFileTest, CreatedForTheRunOnlyAndRemovedAfterwards) {
  auto temp = RunTempFile::Acquire(dir.File("Velmor.tmp"));
  ASSERT_TRUE(temp.ok()) << temp.error().Text;
  EXPECT_EQ(temp->Path(), dir.File("Velmor.tmp"));
  struct stat st {};
  ASSERT_EQ(::lstat(dir.File("Velmor.tmp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Held: a second run cannot have it and gets a private one.
  auto second = RunTempFile::Acquire(dir.File("Velmor.tmp"));
  ASSERT_TRUE(second.ok());
  EXPECT_NE(second->Path(), dir.File("Velmor.tmp"));
  EXPECT_EQ(second->Path().rfind((cache.path() / "velmor").string(), 0), 0u) << second->Path();
}

// A link planted at the path (the program folder may be shared) is never followed:
// its target stays as it is, and the run builds its list through a private file.
TEST_F(RunTempFileTest, PlantedLinkIsNotFollowed) {
  WriteBytes(dir.File("fremd.txt"), "gehört jemand anderem");
  ASSERT_EQ(::symlink(dir.File("fremd.txt").c_str(), dir.File("Velmor.tmp").c_str()), 0);
  auto l = Read();
  ASSERT_TRUE(l.ok()) << l.error().Text;
  EXPECT_EQ(l->Wort, (std::vector<std::u32string>{U"KATZE", U"HUND"}));
  EXPECT_EQ(testing::ReadBytes(dir.File("fremd.txt")), "gehört jemand anderem");
  struct stat st {};
  ASSERT_EQ(::lstat(dir.File("Velmor.tmp").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_TRUE(CacheEntries().empty());
}

// The file of another window's run (locked) is left alone; the file of a run that
// ended abruptly (not locked) is taken over and removed.
TEST_F(RunTempFileTest, TakenFileIsLeftAloneAStaleOneIsTakenOver) {
  WriteBytes(dir.File("Velmor.tmp"), "andere;Liste\r\n");
  const int fd = ::open(dir.File("Velmor.tmp").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  auto l = Read();
  ASSERT_TRUE(l.ok()) << l.error().Text;
  EXPECT_EQ(l->Wort.size(), 2u);
  EXPECT_EQ(testing::ReadBytes(dir.File("Velmor.tmp")), "andere;Liste\r\n");
  ::close(fd);

  auto stale = Read();
  ASSERT_TRUE(stale.ok());
  EXPECT_EQ(stale->Wort.size(), 2u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"quelle.txt"});
  EXPECT_TRUE(CacheEntries().empty());
}

// The system's temporary folder of this file system is a scratch folder.
class TempFolderFs : public testing::FailingFileSystem {
 public:
  explicit TempFolderFs(std::string folder) : folder_(std::move(folder)) {}
  std::string TempFolder() override { return folder_; }

 private:
  std::string folder_;
};

// Without unnamed files the temporary file has a name for a moment only; either way
// the folder shows nothing, and a folder that takes no file is named in the message.
TEST_F(RunTempFileTest, UnnamedNeverShowsInTheTemporaryFolder) {
  for (const int unnamed : {0, EOPNOTSUPP}) {
    SCOPED_TRACE(unnamed);
    ScratchDir tmp;
    TempFolderFs fs(tmp.File(""));
    fs.FailUnnamed = unnamed;
    {
      auto temp = RunTempFile::Unnamed(fs);
      ASSERT_TRUE(temp.ok()) << temp.error().Text;
      EXPECT_EQ(*temp->File().ReadAll(), "");
      ASSERT_TRUE(temp->File().Write("a;b\r\n").ok());
      EXPECT_EQ(*temp->File().ReadAll(), "a;b\r\n");
      EXPECT_TRUE(tmp.Entries().empty());
    }
    EXPECT_TRUE(tmp.Entries().empty());
  }
  ScratchDir tmp;
  TempFolderFs fs(tmp.File(""));
  fs.FailUnnamed = EOPNOTSUPP;
  fs.FailCreate = EACCES;
  auto refused = RunTempFile::Unnamed(fs);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().Text.find("\"" + tmp.File("") + "\""), std::string::npos)
      << refused.error().Text;
}

TEST_F(RunTempFileTest, UnnamedLeavesNothingBehind) {
  auto temp = RunTempFile::Unnamed();
  ASSERT_TRUE(temp.ok());
  ASSERT_TRUE(temp->File().Write("a;b\r\n").ok());
  EXPECT_EQ(*temp->File().ReadAll(), "a;b\r\n");
  auto l = ReadWordList(dir.File("quelle.txt"), *temp);
  ASSERT_TRUE(l.ok()) << l.error().Text;
  EXPECT_EQ(l->Wort.size(), 2u);
}

}  // namespace
}  // namespace velmor
