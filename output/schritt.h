// Output files prepared in memory before anything is written, so that a missing
// template or image is found before any file is touched, and each file is then
// written in one atomic step.
#pragma once

#include <string>
#include <vector>

#include "result.h"

namespace velmor::output {

class Opener;

struct OutputFile {
  std::string path;
  std::string bytes;
  std::string what;  // names the file in a message: "Die TXT-Ausgabe"
};

enum class OpenAs { Nothing, TextFile, Website };

// Files written one after the other, then `openPath` opened as `open`.
struct OutputStep {
  std::vector<OutputFile> files;
  OpenAs open = OpenAs::Nothing;
  std::string openPath;
};

// Writes the step's files in order (each atomically) and then hands `openPath` to
// `opener` (nullptr opens nothing). Stops at the first failure, before opening.
Status WriteStep(const OutputStep& step, Opener* opener);

}  // namespace velmor::output
