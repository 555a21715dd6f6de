// What the fuzz targets share: a scratch folder of the process's own, the listing of
// what is left in it, and the stop on a broken rule.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::fuzz {

// A private folder, made on first use and removed when the process exits. The inputs
// and outputs of a run go to work/; TMPDIR points to tmp/ and XDG_CACHE_HOME to
// cache/, so that any file the program makes on its own (a named temporary file, the
// private one in the cache folder) lands where Leftovers() sees it.
class Scratch {
 public:
  static Scratch& Get();

  // A path in work/.
  std::string Work(const std::string& name) const;
  // Every file and folder below work/, tmp/ and cache/, as paths relative to the
  // root ("work/liste.txt"), sorted.
  std::vector<std::string> Leftovers() const;
  // Empties work/, tmp/ and cache/.
  void Clear() const;

 private:
  Scratch();
  std::filesystem::path root_;
};

// Writes `bytes` to `path`, replacing what is there; stops the process when it cannot.
void WriteBytes(const std::string& path, std::string_view bytes);
// The whole file; stops the process when it cannot be read.
std::string ReadBytes(const std::string& path);

// Reports the broken rule on stderr and aborts, so that libFuzzer keeps the input and
// the replay fails.
[[noreturn]] void Fail(const std::string& what);

// Fails unless Leftovers() is exactly `expected` (sorted), naming `when`.
void ExpectLeftovers(std::vector<std::string> expected, const std::string& when);

}  // namespace velmor::fuzz
