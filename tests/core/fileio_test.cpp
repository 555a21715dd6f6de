#include "fileio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "failingfs.h"
#include "testutil.h"
#include "wortliste.h"

namespace velmor {
namespace {

using testing::FailingFileSystem;
using testing::ScratchDir;

uint32_t ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

TEST(WriteFileAtomically, ReplacesWholeFileAndKeepsItsPermissions) {
  ScratchDir dir;
  const std::string path = dir.File("r.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "a much longer first content", "Die Datei").ok());
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "neu", "Die Datei").ok());
  EXPECT_EQ(*ReadFileBytes(path, "x"), "neu");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"r.txt"});
}

TEST(WriteFileAtomically, FailuresNameTheFileAndLeaveNothingBehind) {
  ScratchDir dir;
  auto noFolder = WriteFileAtomically(dir.File("fehlt/r.txt"), "x", "Die TXT-Ausgabe");
  ASSERT_FALSE(noFolder.ok());
  EXPECT_NE(noFolder.error().Text.find("Die TXT-Ausgabe \"" + dir.File("fehlt/r.txt")),
            std::string::npos);
  EXPECT_FALSE(WriteFileAtomically(dir.path().string(), "x", "Die Datei").ok());
  EXPECT_FALSE(WriteFileAtomically("", "x", "Die Datei").ok());
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(WriteFileAtomically, NewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
  ScratchDir dir;
  const std::string path = dir.File("r.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "eins", "Die Datei").ok());
  EXPECT_EQ(ModeOf(path), SystemFileSystem().NewFileMode());  // not the fresh file's 0600
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "zwei", "Die Datei").ok());
  EXPECT_EQ(ModeOf(path), 0640u);
}

// Every step of writing can fail: the message names the file and the reason, the
// target keeps its old content, and the fresh file beside it is gone.
TEST(WriteFileAtomically, EachFailingStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    void (*arrange)(FailingFileSystem&);
    const char* reason;
  };
  const Case cases[] = {
      {"create", [](FailingFileSystem& fs) { fs.FailCreate = EACCES; }, "Zugriff verweigert"},
      {"write at once", [](FailingFileSystem& fs) { fs.FailWriteAfter = 0; },
       "Kein Speicherplatz mehr"},
      {"write after 5 bytes", [](FailingFileSystem& fs) { fs.FailWriteAfter = 5; },
       "Kein Speicherplatz mehr"},
      {"permissions", [](FailingFileSystem& fs) { fs.FailSetMode = EPERM; }, "Zugriff verweigert"},
      {"close", [](FailingFileSystem& fs) { fs.FailClose = EIO; }, "Ein-/Ausgabefehler"},
      {"rename", [](FailingFileSystem& fs) { fs.FailRename = EROFS; }, "schreibgeschützt"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string path = dir.File("r.txt");
    testing::WriteBytes(path, "alt");
    FailingFileSystem fs;
    c.arrange(fs);
    const Status st = WriteFileAtomically(path, "der neue, längere Inhalt", "Die TXT-Ausgabe", fs);
    ASSERT_FALSE(st.ok()) << c.name;
    EXPECT_EQ(st.error().Text, "Die TXT-Ausgabe \"" + path + "\" kann nicht geschrieben werden: " +
                                   ErrnoText(fs.FailCreate    ? fs.FailCreate
                                             : fs.FailSetMode ? fs.FailSetMode
                                             : fs.FailClose   ? fs.FailClose
                                             : fs.FailRename  ? fs.FailRename
                                                              : ENOSPC) +
                                   ".")
        << c.name;
    EXPECT_NE(st.error().Text.find(c.reason), std::string::npos) << c.name;
    EXPECT_EQ(testing::ReadBytes(path), "alt") << c.name;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"r.txt"}) << c.name;
  }
}

TEST(ReadFileBytes, AFailingReadNamesTheFileAndTheReason) {
  ScratchDir dir;
  const std::string path = dir.File("q.txt");
  testing::WriteBytes(path, "a;b\n");
  FailingFileSystem fs;
  fs.FailRead = EIO;
  const auto bytes = ReadFileBytes(path, "Die Quelldatei", fs);
  ASSERT_FALSE(bytes.ok());
  EXPECT_EQ(bytes.error().Text,
            "Die Quelldatei \"" + path + "\" kann nicht gelesen werden: Ein-/Ausgabefehler.");
}

// The temporary file of the word list: a failure at any step ends the build with a
// message about that file, and the file is gone afterwards.
TEST(ReadWordList, FailingTemporaryFileEndsCleanly) {
  struct Case {
    const char* name;
    void (*arrange)(FailingFileSystem&);
    const char* expected;
  };
  const Case cases[] = {
      {"open", [](FailingFileSystem& fs) { fs.FailOpen = EACCES; },
       "kann nicht angelegt werden: Zugriff verweigert."},
      {"write", [](FailingFileSystem& fs) { fs.FailWriteAfter = 10; },
       "kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem Datenträger."},
      {"close", [](FailingFileSystem& fs) { fs.FailClose = EIO; },
       "kann nicht geschrieben werden: Ein-/Ausgabefehler."},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string source = dir.File("quelle.txt");
    testing::WriteBytes(source, "hund;Bellt\nkatze;Miaut\nmaus;Piepst\n");
    FailingFileSystem fs;
    c.arrange(fs);
    const auto liste = ReadWordList(source, dir.File("Velmor.tmp"), fs);
    ASSERT_FALSE(liste.ok()) << c.name;
    EXPECT_EQ(liste.error().Text,
              "Die temporäre Datei \"" + dir.File("Velmor.tmp") + "\" " + c.expected)
        << c.name;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"quelle.txt"}) << c.name;
  }
}

TEST(TempFile, CreatedExclusivelyAndRemovedAfterwards) {
  std::string path;
  {
    TempFile temp;
    ASSERT_TRUE(temp.ok());
    path = temp.Path();
    EXPECT_EQ(SystemFileSystem().Stat(path).Kind, FileKind::Regular);
    EXPECT_EQ(ModeOf(path), 0600u);
  }
  EXPECT_EQ(SystemFileSystem().Stat(path).Kind, FileKind::Missing);
  FailingFileSystem fs;
  fs.FailCreate = EACCES;
  EXPECT_FALSE(TempFile(fs).ok());
}

}  // namespace
}  // namespace velmor
