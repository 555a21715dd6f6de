// Output files prepared in memory before anything is written, so that a missing
// template or image is found before any file is touched, and each file is then
// written in one atomic step.
#pragma once

#include <string>
#include <vector>

#include "fileio.h"
#include "filesystem.h"
#include "result.h"

namespace velmor::output {

// Opens written files for the user; the front end supplies it. Tests and velmor-cli
// (without --oeffnen) pass nullptr, which opens nothing.
class Opener {
 public:
  virtual ~Opener() = default;
  // The text puzzle, with the desktop's program for text files.
  virtual void OpenTextFile(const std::string& path) = 0;
  // An HTML page, a file path or an address, with the desktop's "open".
  virtual void ShowWebsite(const std::string& url) = 0;
};

struct OutputFile {
  std::string Path;
  std::string Bytes;
  std::string What;  // names the file in a message: "Die TXT-Ausgabe"
};

enum class OpenAs { Nothing, TextFile, Website };

// Files written one after the other, then `OpenPath` opened as `Open`.
struct OutputStep {
  std::vector<OutputFile> Files;
  OpenAs Open = OpenAs::Nothing;
  std::string OpenPath;
};

// Writes the step's files, all or none (see WriteFilesAtomically), and then hands
// `OpenPath` to `opener` (nullptr opens nothing). A failure opens nothing.
Status WriteStep(const OutputStep& step, Opener* opener, FileSystem& fs = SystemFileSystem());

// The files of the steps, for writing them together.
std::vector<FileWrite> FilesOf(const std::vector<OutputStep>& steps);

// Hands each step's file to `opener` as the step says (nullptr opens nothing).
void OpenSteps(const std::vector<OutputStep>& steps, Opener* opener);

}  // namespace velmor::output
