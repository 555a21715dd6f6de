// Helpers shared by the core tests: a scratch folder, file writing, a recording observer.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "observer.h"
#include "text.h"
#include "wortliste.h"

namespace velmor::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmor-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    path_ = mkdtemp(name.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Records every report of a run, in order, as text.
class RecordingObserver : public RunObserver {
 public:
  void SeriesStarted() override { events.push_back("show"); }
  void AttemptStarted(const std::string& caption) override { events.push_back(caption); }
  void SeriesEnded() override { events.push_back("hide"); }
  void ShowMessage(const Message& m) override {
    messages.push_back(m);
    events.push_back("msg:" + m.Title + ":" + m.Text);
  }
  std::vector<std::string> events;
  std::vector<Message> messages;
};

// A word list in the given order, upper-casing nothing (tests pass upper case).
inline Wortliste MakeList(const std::vector<std::u32string>& words) {
  Wortliste l;
  for (const auto& w : words) l.Add(w, "Hinweis " + ToUtf8(w));
  return l;
}

}  // namespace velmor::testing
