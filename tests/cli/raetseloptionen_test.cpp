// The puzzle maker's options of velmor-cli: how they are read, refused and run.
#include <gtest/gtest.h>

#include "cli.h"
#include "clilauf.h"
#include "fixtures.h"

namespace velmor::cli {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;

const std::string kTiere = VELMOR_DATA_DIR "/tiere.txt";
// Ends every expected usage error; the leading line break puts the hint on a line of its own.
const std::string kHint = "\nMehr dazu: velmor-cli --help\n";

// Gives each test two directories of its own: programm_ is filled before the test body starts and
// its path goes to every run, while ziel_ takes the output, so a file found there came from a run.
class RaetselCli : public ::testing::Test {
 protected:
  RaetselCli() { testing::FillTemplateDir(programm_); }
  Lauf Cli(const std::vector<std::string>& args) { return RunCli(args, programm_.path().string()); }
  ScratchDir programm_;
  ScratchDir ziel_;
};

// Calls ParseInvocation alone, without a run. A value may be the next argument or follow an equals
// sign, which also lets it begin with a dash, as in -x. The text " 25% " must give 25, and Prozent
// stays 0 when Art is Keine or Anfang.
TEST(RaetselOptions, ReadIntoTheRequest) {
  struct Case {
    std::vector<std::string> args;
    std::string wort;
    bool umlaute, mehrwort;
    VorgabeArt art;
    int prozent;
  };
  const Case cases[] = {
      {{"q"}, "", false, false, VorgabeArt::Keine, 0},
      {{"--loesungswort", "Süße", "--umlaute", "ersetzen", "--mehrwort", "q"},
       "Süße",
       true,
       true,
       VorgabeArt::Keine,
       0},
      {{"--umlaute=behalten", "--vorgabe", "anfang", "q"}, "", false, false, VorgabeArt::Anfang, 0},
      {{"--vorgabe", " 25% ", "q"}, "", false, false, VorgabeArt::Prozent, 25},
      {{"--vorgabe=100", "--loesungswort=-x", "q"}, "-x", false, false, VorgabeArt::Prozent, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto i = ParseInvocation(c.args);
    ASSERT_TRUE(i.ok()) << i.error().Text;
    const RaetselOptionen& o = i->Request.Raetsel;
    EXPECT_EQ(o.Loesungswort, c.wort);
    EXPECT_EQ(o.Schrift.UmlauteErsetzen, c.umlaute);
    EXPECT_EQ(o.Schrift.Mehrwort, c.mehrwort);
    EXPECT_EQ(o.Vorgaben.Art, c.art);
    EXPECT_EQ(o.Vorgaben.Prozent, c.prozent);
  }
}

// 0 and 101 lie just outside the range 1 to 100, and "Anfang" shows that the keyword is
// case-sensitive. An empty value after the equals sign is an error too, not the same as leaving
// the option out.
TEST_F(RaetselCli, FaultyValuesAreUsageErrors) {
  const auto vorgabe = [](const std::string& given) {
    return "velmor-cli: --vorgabe erwartet \"anfang\" oder eine ganze Zahl von 1 bis 100 "
           "(angegeben: \"" +
           given + "\")." + kHint;
  };
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--umlaute", "ja", kTiere},
       "velmor-cli: --umlaute erwartet \"ersetzen\" oder \"behalten\" (angegeben: \"ja\")." +
           kHint},
      {{"--vorgabe", "0", kTiere}, vorgabe("0")},
      {{"--vorgabe", "101", kTiere}, vorgabe("101")},
      {{"--vorgabe", "Anfang", kTiere}, vorgabe("Anfang")},
      {{"--vorgabe=", kTiere}, vorgabe("")},
      {{"--loesungswort=", kTiere},
       "velmor-cli: --loesungswort erwartet ein Wort (angegeben: \"\")." + kHint},
  };
  for (const auto& [args, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Lauf l = Cli(args);
    EXPECT_EQ(l.code, kExitUsage);
    EXPECT_EQ(l.err, err);
  }
}

TEST_F(RaetselCli, AMissingLetterRefusesTheRunAndWritesNothing) {
  const std::string txt = ziel_.File("r.txt");
  // Quiz needs a letter the list cannot supply; "- -" contains no letter at all.
  for (const char* wort : {"Quiz", "- -"}) {
    SCOPED_TRACE(wort);
    const Lauf l = Cli({"--loesungswort", wort, "--txt", txt, kTiere});
    EXPECT_EQ(l.code, kExitRefused);
    EXPECT_NE(l.err.find("Lösungswort"), std::string::npos) << l.err;
    EXPECT_TRUE(ziel_.Entries().empty());
  }
  // The loop checks only that the message mentions the solution word; this run also checks that it
  // names the missing letter, which only Quiz has.
  const Lauf l = Cli({"--loesungswort", "Quiz", "--txt", txt, kTiere});
  EXPECT_NE(l.err.find("Es fehlen: Q"), std::string::npos) << l.err;
}

TEST_F(RaetselCli, DefaultSpellingChangesNothingAndTheOptionsRun) {
  const std::string plain = ziel_.File("plain.txt");
  const std::string same = ziel_.File("same.txt");
  ASSERT_EQ(Cli({"--txt", plain, kTiere}).code, kExitOk);
  ASSERT_EQ(Cli({"--txt", same, "--umlaute", "behalten", kTiere}).code, kExitOk);
  // Holds only if two runs with equal settings write identical bytes, so the output must not
  // depend on the run itself.
  EXPECT_EQ(ReadBytes(plain), ReadBytes(same));

  const std::string marked = ziel_.File("marked.txt");
  const Lauf l = Cli({"--txt", marked, "--loesungswort", "Tier", "--vorgabe", "anfang", "--umlaute",
                      "ersetzen", "--mehrwort", kTiere});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  // Shows that the options together change the file, not what each one contributes.
  EXPECT_NE(ReadBytes(marked), ReadBytes(plain));
}

TEST_F(RaetselCli, HelpAndHelpPageNameTheOptions) {
  const std::string help = Cli({"--help"}).out;
  const std::string page = ReadBytes(VELMOR_DATA_DIR "/velmor.htm");
  for (const char* o :
       {"--loesungswort WORT", "--umlaute ersetzen", "--mehrwort", "--vorgabe anfang|N"}) {
    // The line break and two blanks demand that the option opens its own help line instead of
    // merely being mentioned somewhere.
    EXPECT_NE(help.find(std::string("\n  ") + o), std::string::npos) << o;
    EXPECT_NE(page.find(std::string("<code>") + o + "</code>"), std::string::npos) << o;
  }
}

}  // namespace
}  // namespace velmor::cli
