#include "fileio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testutil.h"

namespace velmor {
namespace {

using testing::ScratchDir;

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

}  // namespace
}  // namespace velmor
