/*
 * Checks reading and replacing of whole files against real scratch folders, with single steps made
 * to fail through FailingFileSystem. The writes under test go through stages: content is prepared
 * in an unnamed or hidden file, moved over the target by rename, then closed and its folder
 * synced. Whether a failure falls before or after the rename decides which content the target must
 * hold and which message is due. Many cases compare the complete German message and the complete
 * folder listing, so a changed wording or a leftover staging file fails them. One test changes the
 * working folder of the whole process and has to restore it before it ends.
 */
#include "fileio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "failingfs.h"
#include "testutil.h"
#include "wortliste.h"

namespace velmor {
namespace {

using testing::FailingFileSystem;
using testing::ScratchDir;

// Gives 0 when stat fails, so a missing file shows up as a wrong mode in the comparison. The mask
// 07777 keeps the setuid, setgid and sticky bits beside the nine permission bits. Links are
// followed.
uint32_t ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

TEST(WriteFileAtomically, ReplacesWholeFileAndKeepsItsPermissions) {
  ScratchDir dir;
  const std::string path = dir.File("r.txt");
  // The first content is longer than the second: a write in place without truncation would leave
  // its tail behind "neu".
  ASSERT_TRUE(WriteFileAtomically(path, "a much longer first content", "Die Datei").ok());
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "neu", "Die Datei").ok());
  EXPECT_EQ(*ReadFileBytes(path, "x"), "neu");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The listing must hold the target alone, which also shows that no staging file stayed beside
  // it.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"r.txt"});
}

// Three targets that cannot be written: one in a missing folder, a folder itself, and the empty
// path. The empty listing at the end also shows that the missing folder "fehlt" was not created on
// the way.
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
  // 0640 differs from the 0600 of a fresh staging file, so a replacement that forgot to copy the
  // old mode would be noticed.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "zwei", "Die Datei").ok());
  EXPECT_EQ(ModeOf(path), 0640u);
}

// Every step of writing can fail: the message names the file and the reason, and
// nothing is left beside it. Up to the rename the target keeps its old content;
// after it (close, folder sync) it holds the new one, and the message says so. A
// hidden file that cannot be removed again is named.
TEST(WriteFileAtomically, EachFailingStepSaysWhatIsLeft) {
  // What the folder holds after the failure. OldFile: the target with "alt" and nothing else.
  // NewFile: the target with the new content and nothing else. HiddenFileToo: the target with
  // "alt" and a staging file that could not be removed.
  enum class Left { OldFile, NewFile, HiddenFileToo };
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each one arranges a
    // FailingFileSystem made for its case alone, so no errno or counter carries over to the next.
    void (*arrange)(FailingFileSystem&);
    int reason;
    Left left = Left::OldFile;
  };
  const Case cases[] = {
      {"create", [](FailingFileSystem& fs) { fs.FailUnnamed = EACCES; }, EACCES},
      {"create a hidden file where unnamed ones are missing",
       [](FailingFileSystem& fs) {
         // EOPNOTSUPP is not reported as an error: it makes the writer fall back to a named hidden
         // file. The expected reason is therefore the EACCES of that second attempt.
         fs.FailUnnamed = EOPNOTSUPP;
         fs.FailCreate = EACCES;
       },
       EACCES},
      {"write at once", [](FailingFileSystem& fs) { fs.FailWriteAfter = 0; }, ENOSPC},
      {"write after 5 bytes", [](FailingFileSystem& fs) { fs.FailWriteAfter = 5; }, ENOSPC},
      {"permissions", [](FailingFileSystem& fs) { fs.FailSetMode = EPERM; }, EPERM},
      {"fsync", [](FailingFileSystem& fs) { fs.FailSync = EIO; }, EIO},
      {"link", [](FailingFileSystem& fs) { fs.FailLink = EACCES; }, EACCES},
      {"rename", [](FailingFileSystem& fs) { fs.FailRename = EROFS; }, EROFS},
      {"rename of a hidden file",
       [](FailingFileSystem& fs) {
         // With unnamed files ruled out, the staging file has a name from the start and no link
         // step comes before the rename. The outcome must be the same as on the usual path.
         fs.FailUnnamed = EOPNOTSUPP;
         fs.FailRename = EROFS;
       },
       EROFS},
      {"close", [](FailingFileSystem& fs) { fs.FailClose = EIO; }, EIO, Left::NewFile},
      {"folder sync", [](FailingFileSystem& fs) { fs.FailSyncFolder = EIO; }, EIO, Left::NewFile},
      {"close of a hidden file",
       [](FailingFileSystem& fs) {
         fs.FailUnnamed = EOPNOTSUPP;
         fs.FailClose = EIO;
       },
       EIO, Left::NewFile},
      {"remove after a failed fsync: the unnamed file needs none",
       [](FailingFileSystem& fs) {
         // An unnamed file vanishes when it is closed, so a failing Remove has nothing to act on.
         // The message must name only the fsync error and no helper file.
         fs.FailSync = EIO;
         fs.FailRemove = EACCES;
       },
       EIO},
      {"remove of the hidden name after a failed rename",
       [](FailingFileSystem& fs) {
         // By the time of the rename the unnamed file has been linked to a hidden name, since a
         // rename needs a source path. That name is what stays behind when Remove fails too.
         fs.FailRename = EROFS;
         fs.FailRemove = EACCES;
       },
       EROFS, Left::HiddenFileToo},
      {"remove of a hidden file after a failed fsync",
       [](FailingFileSystem& fs) {
         // Here the staging file is named from its creation, so even a failure as early as fsync
         // leaves it visible if it cannot be removed.
         fs.FailUnnamed = EOPNOTSUPP;
         fs.FailSync = EIO;
         fs.FailRemove = EACCES;
       },
       EIO, Left::HiddenFileToo},
  };
  // 25 bytes in UTF-8, the ä taking two. With FailWriteAfter = 5 the first 5 bytes reach the
  // staging file before ENOSPC; with 0 none do. In both cases the target must not see a partial
  // write.
  const std::string content = "der neue, längere Inhalt";
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string path = dir.File("r.txt");
    testing::WriteBytes(path, "alt");
    FailingFileSystem fs;
    c.arrange(fs);
    const Status st = WriteFileAtomically(path, content, "Die TXT-Ausgabe", fs);
    ASSERT_FALSE(st.ok()) << c.name;
    std::string expected = "Die TXT-Ausgabe \"" + path + "\" ";
    // After the rename the new content is already visible, so the message speaks of doubtful
    // durability and lists the path as written. Before it, the message is a plain refusal with no
    // list.
    if (c.left == Left::NewFile) {
      expected += "ist vielleicht nicht dauerhaft gespeichert: " + ErrnoText(c.reason) +
                  ". Bereits geschrieben: \"" + path + "\".";
    } else {
      expected += "kann nicht geschrieben werden: " + ErrnoText(c.reason) + ".";
    }
    std::vector<std::string> entries = {"r.txt"};
    if (c.left == Left::HiddenFileToo) {
      // The end of the hidden name is not known in advance, so it is taken from the folder. It
      // comes first in the listing because "." sorts before "r".
      const std::vector<std::string> found = dir.Entries();
      ASSERT_EQ(found.size(), 2u) << c.name;
      EXPECT_EQ(found[0].rfind(".velmor-", 0), 0u) << c.name;
      // The message gives the hidden file beside the resolved target. Resolving here as well keeps
      // the comparison right when the scratch folder is itself reached through a link.
      const auto hidden =
          std::filesystem::path(SystemFileSystem().ResolvePath(path)).parent_path() / found[0];
      // The reason is written out because both HiddenFileToo cases let Remove fail with EACCES,
      // whatever the error that came first.
      expected += " Die Hilfsdatei \"" + hidden.string() +
                  "\" kann nicht entfernt werden: Zugriff verweigert.";
      entries.insert(entries.begin(), found[0]);
    }
    EXPECT_EQ(st.error().Text, expected) << c.name;
    EXPECT_EQ(testing::ReadBytes(path), c.left == Left::NewFile ? content : "alt") << c.name;
    EXPECT_EQ(dir.Entries(), entries) << c.name;
  }
}

// A FIFO or device is written directly: a failing open or write names it.
TEST(WriteFileAtomically, FailingSpecialTargetIsNamed) {
  // `failOpen` is the errno injected into OpenSpecial, 0 letting the open through. /dev/null would
  // open normally, so its failure is injected; /dev/full opens, and the kernel itself answers the
  // write with ENOSPC.
  struct Case {
    const char* path;
    int failOpen;
    int reason;
  };
  const Case cases[] = {
      {"/dev/null", EACCES, EACCES},  // open
      {"/dev/full", 0, ENOSPC},       // write
  };
  for (const Case& c : cases) {
    FailingFileSystem fs;
    fs.FailOpen = c.failOpen;
    const Status st = WriteFileAtomically(c.path, "x", "Die TXT-Ausgabe", fs);
    ASSERT_FALSE(st.ok()) << c.path;
    EXPECT_EQ(st.error().Text, "Die TXT-Ausgabe \"" + std::string(c.path) +
                                   "\" kann nicht geschrieben werden: " + ErrnoText(c.reason) + ".")
        << c.path;
  }
}

TEST(ReadFileBytes, AFailingReadNamesTheFileAndTheReason) {
  ScratchDir dir;
  const std::string path = dir.File("q.txt");
  // The file exists and is readable, so only the injected EIO can make the read fail.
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
  // `expected` is the part of the message after the quoted path of the temporary file.
  struct Case {
    const char* name;
    void (*arrange)(FailingFileSystem&);
    const char* expected;
  };
  const Case cases[] = {
      {"create", [](FailingFileSystem& fs) { fs.FailExclusive = EACCES; },
       "kann nicht angelegt werden: Zugriff verweigert."},
      {"write", [](FailingFileSystem& fs) { fs.FailWriteAfter = 10; },
       "kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem Datenträger."},
      {"read back", [](FailingFileSystem& fs) { fs.FailReadBack = EIO; },
       "kann nicht gelesen werden: Ein-/Ausgabefehler."},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string source = dir.File("quelle.txt");
    testing::WriteBytes(source, "hund;Bellt\nkatze;Miaut\nmaus;Piepst\n");
    FailingFileSystem fs;
    c.arrange(fs);
    // No case sets FailRead, and FailReadBack acts only on ReadAll of an open file. The source can
    // thus be read normally, and the error must concern the temporary file.
    const auto liste = ReadWordList(source, dir.File("Velmor.tmp"), fs);
    ASSERT_FALSE(liste.ok()) << c.name;
    EXPECT_EQ(liste.error().Text,
              "Die temporäre Datei \"" + dir.File("Velmor.tmp") + "\" " + c.expected)
        << c.name;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"quelle.txt"}) << c.name;
  }
}

// A link as target updates the file it points to; a FIFO is written into, never
// replaced; a folder is refused.
TEST(WriteFileAtomically, SpecialTargets) {
  ScratchDir dir;
  testing::WriteBytes(dir.File("ziel.txt"), "alt");
  // The link text is relative and counts from the folder of the link, not from the working folder
  // of the test. Resolving it wrongly would create a second ziel.txt elsewhere.
  ASSERT_EQ(::symlink("ziel.txt", dir.File("link.txt").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(dir.File("link.txt"), "neu", "Die TXT-Ausgabe").ok());
  EXPECT_EQ(testing::ReadBytes(dir.File("ziel.txt")), "neu");
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and report a regular file even when the
  // link is intact.
  ASSERT_EQ(::lstat(dir.File("link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  // A dangling link: the file it names is created.
  ASSERT_EQ(::symlink("neu.txt", dir.File("offen.txt").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(dir.File("offen.txt"), "da", "Die TXT-Ausgabe").ok());
  EXPECT_EQ(testing::ReadBytes(dir.File("neu.txt")), "da");

  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::string received;
  // The reader needs its own thread: a FIFO passes data only while both ends are open, so reading
  // and writing one after the other could not work. `received` is looked at only after the join,
  // when the thread no longer writes to it.
  std::thread reader([&] { received = testing::ReadBytes(dir.File("fifo")); });
  ASSERT_TRUE(WriteFileAtomically(dir.File("fifo"), "durch die Röhre", "Die TXT-Ausgabe").ok());
  reader.join();
  EXPECT_EQ(received, "durch die Röhre");
  ASSERT_EQ(::lstat(dir.File("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // A rename over /dev/null would put a regular file in place of the device if the test runs as
  // root, hence the check that it is still a character device.
  ASSERT_TRUE(WriteFileAtomically("/dev/null", "weg", "Die TXT-Ausgabe").ok());
  ASSERT_EQ(::lstat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  const Status folder = WriteFileAtomically(dir.path().string(), "x", "Die TXT-Ausgabe");
  ASSERT_FALSE(folder.ok());
  EXPECT_NE(folder.error().Text.find("Der Pfad ist ein Ordner"), std::string::npos);
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{"fifo", "link.txt", "neu.txt", "offen.txt", "ziel.txt"}));
}

TEST(WriteFileAtomically, NamesUpToTheFileSystemsLimit) {
  ScratchDir dir;
  // 251 + 4 = 255 bytes, the usual limit for one name. A staging name made by lengthening the
  // target's own would not fit. The first write creates the file, the second replaces it.
  const std::string path = dir.File(std::string(251, 'n') + ".txt");
  ASSERT_TRUE(WriteFileAtomically(path, "eins", "Die TXT-Ausgabe").ok());
  ASSERT_TRUE(WriteFileAtomically(path, "zwei", "Die TXT-Ausgabe").ok());
  EXPECT_EQ(testing::ReadBytes(path), "zwei");
  EXPECT_EQ(dir.Entries().size(), 1u);
}

// Several files: a failure while preparing changes none of them; a failure while
// putting them in place stops there and names the files already replaced, the
// failing one too when it failed after its rename.
TEST(WriteFilesAtomically, AllOrNothingAndWhatWasReplaced) {
  ScratchDir dir;
  const std::string a = dir.File("a.txt");
  const std::string b = dir.File("b.txt");
  const std::string c = dir.File("c.txt");
  for (const std::string& p : {a, b, c}) testing::WriteBytes(p, "alt");
  const std::vector<FileWrite> files = {{a, "neu a", "Die TXT-Ausgabe"},
                                        {b, "neu b", "Die HTML-Ausgabe"},
                                        {c, "neu c", "Die Bildkopie"}};

  FailingFileSystem full;
  // The byte count runs over all files of this file system. "neu a" uses 5 of the 7 bytes, so "neu
  // b" gets 2 bytes out and then fails with ENOSPC, before any rename.
  full.FailWriteAfter = 7;  // the second file runs out of room
  const Status prepared = WriteFilesAtomically(files, full);
  ASSERT_FALSE(prepared.ok());
  EXPECT_NE(prepared.error().Text.find("Die HTML-Ausgabe"), std::string::npos);
  for (const std::string& p : {a, b, c}) EXPECT_EQ(testing::ReadBytes(p), "alt");
  // Three entries mean that the staging files of the first and second target are gone as well.
  EXPECT_EQ(dir.Entries().size(), 3u);

  struct Case {
    const char* name;
    void (*arrange)(FailingFileSystem&);
    size_t failing;  // index of the file named first
    const char* what;
    size_t written;  // files that hold their new content, from the first
  };
  const Case cases[] = {
      {"rename of the second",
       [](FailingFileSystem& fs) {
         // Each target takes one rename, in list order, so call number 2 belongs to b.txt. By then
         // a.txt is replaced, while b.txt and c.txt keep "alt".
         fs.FailRename = EIO;
         fs.FailRenameNumber = 2;
       },
       1, " kann nicht geschrieben werden", 1},
      {"close of the second",
       [](FailingFileSystem& fs) {
         // The second close comes after the rename of b.txt, so two files hold new content. c.txt
         // stays old: each file is finished before the next one is put in place.
         fs.FailClose = EIO;
         fs.FailCloseNumber = 2;
       },
       1, " ist vielleicht nicht dauerhaft gespeichert", 2},
      {"folder sync of the first",
       [](FailingFileSystem& fs) {
         // The sync after the first rename fails, so a.txt is both the failing file and the only
         // one listed as written.
         fs.FailSyncFolder = EIO;
         fs.FailSyncFolderNumber = 1;
       },
       0, " ist vielleicht nicht dauerhaft gespeichert", 1},
  };
  for (const Case& k : cases) {
    // The case before has left new content in at least a.txt, so all three start again from "alt".
    for (const std::string& p : {a, b, c}) testing::WriteBytes(p, "alt");
    FailingFileSystem fs;
    k.arrange(fs);
    const Status placed = WriteFilesAtomically(files, fs);
    ASSERT_FALSE(placed.ok()) << k.name;
    std::string list;
    // Builds the quoted list in file order, separated by commas: with `written` = 2 it reads
    // "…a.txt", "…b.txt".
    for (size_t i = 0; i < k.written; ++i) list += (i ? ", \"" : "\"") + files[i].Path + "\"";
    EXPECT_EQ(placed.error().Text, files[k.failing].What + " \"" + files[k.failing].Path + "\"" +
                                       k.what +
                                       ": Ein-/Ausgabefehler. Bereits geschrieben: " + list + ".")
        << k.name;
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(testing::ReadBytes(files[i].Path),
                i < k.written ? std::string(files[i].Bytes) : "alt")
          << k.name << " " << i;
    }
    EXPECT_EQ(dir.Entries().size(), 3u) << k.name;
  }
}

// What would only fail at the last target's rename or write is found before the
// first target changes: the earlier file keeps its old content, and the message
// claims nothing as written.
TEST(WriteFilesAtomically, RefusedBeforeAnyTargetChanges) {
  ScratchDir dir;
  const std::string a = dir.File("a.txt");
  std::filesystem::create_directory(dir.File("sticky"));
  // In a sticky folder only the owner of a file, the owner of the folder or root may rename over
  // that file.
  ASSERT_EQ(::chmod(dir.File("sticky").c_str(), 01777), 0);
  testing::WriteBytes(dir.File("sticky/fremd.txt"), "fremd");  // owned by the test's user
  struct Case {
    const char* name;
    std::string last;
    long long asUser;  // -1: the real user
    const char* reason;
  };
  // The table holds only paths; the hard link and the looping link are created below, before the
  // cases run. The first name has 256 bytes, one over the limit. For the sticky case the user id
  // is the real one plus 1, so the caller seems to own neither file nor folder. The kernel would
  // still allow the rename, so the refusal has to come from the writer's own check.
  const Case cases[] = {
      {"a name over 255 bytes", dir.File(std::string(256, 'x')), -1, "Der Dateiname ist zu lang"},
      {"another user's file in a sticky folder", dir.File("sticky/fremd.txt"),
       static_cast<long long>(SystemFileSystem().User()) + 1, "Zugriff verweigert"},
      {"a full device", "/dev/full", -1, "Kein Speicherplatz mehr auf dem Datenträger"},
      {"a file with a second name", dir.File("verknuepft.txt"), -1,
       "Die Datei hat weitere Namen (harte Verknüpfungen), die sonst den alten Inhalt behielten"},
      {"a symbolic link to itself", dir.File("schleife"), -1,
       "Die symbolischen Verknüpfungen bilden eine Schleife"},
  };
  testing::WriteBytes(dir.File("verknuepft.txt"), "alt");
  // A rename replaces one name only: verknuepft.txt would get the new content while zweiter went
  // on showing the old.
  ASSERT_EQ(::link(dir.File("verknuepft.txt").c_str(), dir.File("zweiter").c_str()), 0);
  ASSERT_EQ(::symlink("schleife", dir.File("schleife").c_str()), 0);
  const std::vector<std::string> entries = {"a.txt", "schleife", "sticky", "verknuepft.txt",
                                            "zweiter"};
  for (const Case& c : cases) {
    testing::WriteBytes(a, "alt");
    FailingFileSystem fs;
    fs.AsUser = c.asUser;
    // a.txt stands first on purpose: if the trouble with the last target were found only when its
    // turn came, a.txt would already hold "neu".
    const Status st =
        WriteFilesAtomically({{a, "neu", "Die TXT-Ausgabe"}, {c.last, "neu", "Der Bericht"}}, fs);
    ASSERT_FALSE(st.ok()) << c.name;
    EXPECT_EQ(st.error().Text,
              "Der Bericht \"" + c.last + "\" kann nicht geschrieben werden: " + c.reason + ".")
        << c.name;
    EXPECT_EQ(testing::ReadBytes(a), "alt") << c.name;
    EXPECT_EQ(testing::ReadBytes(dir.File("sticky/fremd.txt")), "fremd") << c.name;
    EXPECT_EQ(testing::ReadBytes(dir.File("zweiter")), "alt") << c.name;
    EXPECT_EQ(dir.Entries(), entries) << c.name;
  }
}

// A run ended by force can leave a staging file beside its target; the next write
// into that folder removes exactly the stale ones: our names, the user's own plain
// files with one name, whose lock no live run holds.
TEST(WriteFilesAtomically, RemovesStaleStagingFilesOnly) {
  ScratchDir dir;
  // Two of these are stale and must go: the suffixes abcdEF12 and aB3dEf. The others each miss a
  // condition: lebt1234 is locked below, abc is too short, "abcdefg!" has a character that is no
  // letter or digit, velmor-abcdefgh lacks the leading dot, and zweiName gets a second hard link.
  for (const char* name : {".velmor-abcdEF12", ".velmor-aB3dEf", ".velmor-lebt1234", ".velmor-abc",
                           ".velmor-abcdefg!", "velmor-abcdefgh", ".velmor-zweiName"}) {
    testing::WriteBytes(dir.File(name), "alt");
  }
  ASSERT_EQ(::link(dir.File(".velmor-zweiName").c_str(), dir.File("zweiter").c_str()), 0);
  ASSERT_EQ(::symlink("zweiter", dir.File(".velmor-Verweis").c_str()), 0);
  const int live = ::open(dir.File(".velmor-lebt1234").c_str(), O_RDONLY);  // a running run
  ASSERT_GE(live, 0);
  // An flock belongs to the open file description, so this lock also blocks a separate open of the
  // same file within this process. That lets the test play the live run; the lock must last until
  // the write has returned.
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  ASSERT_TRUE(WriteFileAtomically(dir.File("r.txt"), "neu", "Die TXT-Ausgabe").ok());
  ::close(live);
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{".velmor-Verweis", ".velmor-abc", ".velmor-abcdefg!",
                                      ".velmor-lebt1234", ".velmor-zweiName", "r.txt",
                                      "velmor-abcdefgh", "zweiter"}));
}

// Some FUSE file systems cannot fsync a file: the content is written all the same.
TEST(WriteFileAtomically, FileSystemWithoutFsyncStillWrites) {
  // These two errors mean that fsync is not supported, so the write goes on. A real failure such
  // as EIO is still reported, as the case table further up shows.
  for (const int err : {ENOSYS, EINVAL}) {
    ScratchDir dir;
    FailingFileSystem fs;
    fs.FailSync = err;
    ASSERT_TRUE(WriteFileAtomically(dir.File("r.txt"), "neu", "Die TXT-Ausgabe", fs).ok()) << err;
    EXPECT_EQ(testing::ReadBytes(dir.File("r.txt")), "neu");
  }
}

// Relative outputs in a working folder whose absolute path is longer than PATH_MAX.
TEST(WriteFileAtomically, RelativePathInAVeryDeepWorkingFolder) {
  ScratchDir dir;
  // The descriptor keeps hold of the original working folder, so the way back needs no path.
  const int back = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(back, 0);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  const std::string step(200, 'v');
  int depth = 0;
  // 22 steps of 200 characters and a slash make 4422, beyond the 4096 of PATH_MAX on Linux. Each
  // mkdir and chdir uses a short relative name, and `depth` counts the folders entered, for the
  // climb back.
  for (; depth < 22; ++depth) {
    if (::mkdir(step.c_str(), 0700) != 0 || ::chdir(step.c_str()) != 0) break;
  }
  testing::WriteBytes("r.txt", "alt");
  // One target exists and one is new, so both replacing and creating must work without an absolute
  // path.
  const Status st = WriteFilesAtomically(
      {{"r.txt", "neu", "Die TXT-Ausgabe"}, {"neu.txt", "neu", "Der Bericht"}});
  // Results are only collected here and judged after the cleanup. A failed ASSERT returns at once
  // and would leave the process deep in this folder for the tests that follow.
  const std::string replaced = testing::ReadBytes("r.txt");
  const std::string created = testing::ReadBytes("neu.txt");
  // Cleaned up relative to each folder: the absolute paths are too long for removal.
  ::unlink("r.txt");
  ::unlink("neu.txt");
  // rmdir removes only empty folders, so the two files go first and each folder is removed from
  // its parent.
  for (; depth > 0; --depth) {
    ASSERT_EQ(::chdir(".."), 0);
    ::rmdir(step.c_str());
  }
  ASSERT_EQ(::fchdir(back), 0);
  ::close(back);
  ASSERT_EQ(depth, 0);
  EXPECT_TRUE(st.ok()) << st.error().Text;
  EXPECT_EQ(replaced, "neu");
  EXPECT_EQ(created, "neu");
}

// A replaced file keeps its owner and group (which only root may give away).
TEST(WriteFileAtomically, ReplacedFileKeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  ScratchDir dir;
  const std::string path = dir.File("r.txt");
  testing::WriteBytes(path, "alt");
  // The ids need no entry in the user database. The rename puts a new file, first owned by the
  // writing process, in place of the old one, so owner and group survive only if they are set on
  // it explicitly.
  ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "neu", "Die TXT-Ausgabe").ok());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(testing::ReadBytes(path), "neu");
}

TEST(ReadFileBytes, OnlyRegularFilesAreRead) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  // Neither path could be read to an end here: the FIFO has no writer, and /dev/zero never runs
  // out. The type of file must therefore be checked before the content is read, or the test would
  // hang.
  for (const std::string& path : {dir.File("fifo"), std::string("/dev/zero")}) {
    const auto bytes = ReadFileBytes(path, "Die Quelldatei");
    ASSERT_FALSE(bytes.ok()) << path;
    EXPECT_EQ(bytes.error().Text, "Die Quelldatei \"" + path +
                                      "\" kann nicht gelesen werden: Der Pfad ist keine "
                                      "gewöhnliche Datei.");
  }
}

}  // namespace
}  // namespace velmor
