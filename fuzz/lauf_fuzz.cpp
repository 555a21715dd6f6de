// Fuzz target: a whole run, as velmor-cli makes it. The first four input bytes choose
// the settings (width, height, attempts, and which outputs, whether they exist with
// old content beforehand, a named or an unnamed temporary file, free cells, the puzzle
// maker's options with a share of given letters from the attempts byte); the rest
// is the source file. A refused run must say why and leave every file as it was; a
// finished one must be consistent, and writing its outputs must leave exactly the
// wanted files, each with the content planned for it, and nothing else.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "outputs.h"
#include "run.h"
#include "scratch.h"

namespace {

using velmor::fuzz::Fail;

// Says nothing; a state the placement rules exclude ("#001" ...) is a finding, and so
// is a replacement temporary file, since the scratch folder's one is always free.
class QuietObserver : public velmor::RunObserver {
 public:
  void ShowMessage(const velmor::Message& m) override {
    if (m.Text.rfind('#', 0) == 0) Fail("Meldung der Platzierung: " + m.Text);
  }
  void TempFileUsed(const std::string& path) override { Fail("Ersatz-Temporärdatei " + path); }
};

enum Flag : uint8_t {
  kFreiraum = 1,
  kNamedTemp = 2,
  kTxt = 4,
  kHtml = 8,
  kOnline = 16,
  kLoesung = 32,
  kOldOutputs = 64,
  kRaetsel = 128,
};

std::string Relative(const std::string& name) { return "work/" + name; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmor::fuzz::Scratch& scratch = velmor::fuzz::Scratch::Get();
  const auto setting = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
  const uint8_t flags = setting(3);
  const std::string_view list =
      size > 4 ? std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4)
               : std::string_view();

  velmor::RunRequest request;
  request.Quelldatei = scratch.Work("liste.txt");
  request.TempDatei = (flags & kNamedTemp) ? scratch.Work("Velmor.tmp") : "";
  request.Breite = std::to_string(1 + setting(0) % 24);
  request.Hoehe = std::to_string(1 + setting(1) % 24);
  request.VersuchAnz = std::to_string(setting(2) % 6);
  request.Freiraum = flags & kFreiraum;
  if (flags & kRaetsel) {
    request.Raetsel.Loesungswort = "Erle";
    request.Raetsel.Schrift = {true, true};
    request.Raetsel.Vorgaben = {velmor::VorgabeArt::Prozent, 1 + setting(2) % 100};
  }
  velmor::OutputRequest& wanted = request.Ausgaben;
  wanted.Txt.reset();
  wanted.Html.reset();
  // The files the outputs must be, by name in work/.
  std::vector<std::string> outputs;
  if (flags & kLoesung) {
    wanted.Loesung = scratch.Work("loesung.txt");
    outputs.push_back("loesung.txt");
  }
  if (flags & kTxt) {
    wanted.Txt = scratch.Work("raetsel.txt");
    outputs.push_back("raetsel.txt");
  }
  if (flags & kHtml) {
    wanted.Html = scratch.Work("raetsel.htm");
    wanted.Online = flags & kOnline;
    outputs.push_back("raetsel.htm");
    if (wanted.Online) {
      outputs.push_back("nr.gif");
      outputs.push_back("nu.gif");
    }
  }

  velmor::fuzz::WriteBytes(request.Quelldatei, list);
  std::vector<std::string> before = {Relative("liste.txt")};
  if (flags & kOldOutputs) {
    for (const std::string& name : outputs) {
      velmor::fuzz::WriteBytes(scratch.Work(name), "alt " + name);
      before.push_back(Relative(name));
    }
  }

  QuietObserver observer;
  auto run = velmor::GenerateRun(request, observer);
  velmor::fuzz::ExpectLeftovers(before, "nach GenerateRun");
  if (!run) {
    const velmor::RunStop& stop = run.error();
    if (stop.Missing != velmor::MissingPath::None) Fail("Pfad fehlt, obwohl alle angegeben sind");
    if (stop.Reason.Text.empty()) Fail("Ablehnung ohne Meldung");
    if (flags & kOldOutputs) {
      for (const std::string& name : outputs) {
        if (velmor::fuzz::ReadBytes(scratch.Work(name)) != "alt " + name) {
          Fail(name + " nach abgelehntem Lauf verändert");
        }
      }
    }
    scratch.Clear();
    return 0;
  }

  const velmor::Puzzle& p = *run;
  if (p.Total != p.Words.size() || p.Placed < 1 || p.Placed > p.Total) {
    Fail("Zahlen des Rätsels: " + std::to_string(p.Placed) + " / " + std::to_string(p.Total));
  }
  if (p.Startwort < 0 || p.Startwort >= p.Total) Fail("Startwort außerhalb der Liste");
  if (std::to_string(p.Grid.Breite()) != request.Breite ||
      std::to_string(p.Grid.Hoehe()) != request.Hoehe) {
    Fail("Größe des Gitters");
  }

  const velmor::Marken& m = p.Marks;
  if (flags & kRaetsel) {
    if (m.Loesungsfelder.size() != m.Loesungswort.size()) Fail("Lösungswort nicht ganz markiert");
    for (size_t i = 0; i < m.Loesungsfelder.size(); ++i) {
      const velmor::Zelle& z = m.Loesungsfelder[i];
      if (!p.Grid.InPuzzle(z.X, z.Y) || p.Grid(z.X, z.Y).Buchstabe != m.Loesungswort[i] ||
          m.KreisNummer(z.X, z.Y) != static_cast<int>(i) + 1) {
        Fail("Lösungsfeld " + std::to_string(i + 1) + " trägt nicht seinen Buchstaben");
      }
    }
    for (const velmor::Zelle& z : m.Vorgaben) {
      if (!p.Grid.InPuzzle(z.X, z.Y) || p.Grid(z.X, z.Y).FreiVonWorten() ||
          !m.IstGegeben(z.X, z.Y)) {
        Fail("vorgegebenes Feld ohne Buchstaben");
      }
    }
  } else if (!m.Empty()) {
    Fail("Marken ohne Optionen");
  }

  auto plan = velmor::output::PlanOutputs(p, wanted, VELMOR_DATA_DIR);
  if (!plan) Fail("PlanOutputs: " + plan.error().Text);
  std::map<std::string, std::string> planned;
  for (const velmor::FileWrite& f : velmor::output::FilesOf(plan->Steps)) {
    planned[f.Path] = std::string(f.Bytes);
  }
  if (planned.size() != outputs.size()) Fail("geplant sind andere Dateien als verlangt");
  if (velmor::Status st = velmor::output::WritePlan(*plan, nullptr); !st) {
    Fail("WritePlan: " + st.error().Text);
  }
  std::vector<std::string> after = {Relative("liste.txt")};
  for (const std::string& name : outputs) {
    after.push_back(Relative(name));
    const auto it = planned.find(scratch.Work(name));
    if (it == planned.end()) Fail(name + " nicht geplant");
    if (velmor::fuzz::ReadBytes(it->first) != it->second) Fail(name + " nicht wie geplant");
  }
  velmor::fuzz::ExpectLeftovers(after, "nach WritePlan");
  scratch.Clear();
  return 0;
}
