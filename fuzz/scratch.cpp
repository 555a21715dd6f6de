/*
 * Gives the fuzz targets one temporary folder per process and the checks on what a run leaves
 * there. The first Scratch::Get() creates the folder and redirects the environment, so it has to
 * come before the code under test looks up its temporary or cache folder. File errors and
 * unexpected leftovers all end in Fail, which does not return.
 */
#include "scratch.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace velmor::fuzz {

namespace {

constexpr const char* kFolders[] = {"work", "tmp", "cache"};

std::filesystem::path MakeRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmor-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so afterwards pattern holds the path of the new folder.
  if (mkdtemp(pattern.data()) == nullptr) Fail("Kein Arbeitsordner unter " + pattern);
  return pattern;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "(nichts)" : out;
}

}  // namespace

Scratch& Scratch::Get() {
  static Scratch scratch;
  return scratch;
}

Scratch::Scratch() : root_(MakeRoot()) {
  for (const char* folder : kFolders) std::filesystem::create_directory(root_ / folder);
  // Set once, before any run starts a thread that could read the environment.
  setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
  // The exit handler captures nothing and runs after the Scratch object is destroyed, so it needs
  // this static copy. The copy is made before the handler is registered and therefore outlives it.
  static const std::filesystem::path root = root_;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  });
}

std::string Scratch::Work(const std::string& name) const {
  return (root_ / "work" / name).string();
}

std::vector<std::string> Scratch::Leftovers() const {
  std::vector<std::string> out;
  for (const char* folder : kFolders) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_ / folder)) {
      out.push_back(std::filesystem::relative(e.path(), root_).string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

void Scratch::Clear() const {
  // Only the contents go. The three folders stay, because Leftovers() iterates over each of them
  // and the next input uses them again.
  for (const char* folder : kFolders) {
    for (const auto& e : std::filesystem::directory_iterator(root_ / folder)) {
      std::filesystem::remove_all(e.path());
    }
  }
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first flushes the buffer, so a write that fails only then is still caught below.
  out.close();
  if (!out) Fail("Kann " + path + " nicht schreiben");
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("Kann " + path + " nicht lesen");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "Regel verletzt: %s\n", what.c_str());
  std::fflush(stderr);
  // abort runs no exit handlers, so the scratch folder stays on disk after a broken rule.
  std::abort();
}

void ExpectLeftovers(std::vector<std::string> expected, const std::string& when) {
  // Leftovers() is sorted, so callers may list the names in any order.
  std::sort(expected.begin(), expected.end());
  const std::vector<std::string> found = Scratch::Get().Leftovers();
  if (found != expected) {
    Fail(when + ": im Arbeitsordner liegt " + Join(found) + " statt " + Join(expected));
  }
}

}  // namespace velmor::fuzz
