/*
 * Flattens output steps into one list of file writes and, separately, hands the steps' paths to
 * the opener. As the halves are separate functions, several steps can be written together before
 * the first is opened; WriteStep joins them for a single step.
 */
#include "outputstep.h"

#include "fileio.h"

namespace velmor::output {

std::vector<FileWrite> FilesOf(const std::vector<OutputStep>& steps) {
  std::vector<FileWrite> files;
  for (const OutputStep& step : steps) {
    for (const OutputFile& f : step.Files) files.push_back(FileWrite{f.Path, f.Bytes, f.What});
  }
  return files;
}

void OpenSteps(const std::vector<OutputStep>& steps, Opener* opener) {
  if (opener == nullptr) return;
  for (const OutputStep& step : steps) {
    switch (step.Open) {
      case OpenAs::Nothing:
        break;
      case OpenAs::TextFile:
        opener->OpenTextFile(step.OpenPath);
        break;
      case OpenAs::Website:
        opener->ShowWebsite(step.OpenPath);
        break;
    }
  }
}

Status WriteStep(const OutputStep& step, Opener* opener, FileSystem& fs) {
  // A list of one, so that FilesOf and OpenSteps serve here too.
  const std::vector<OutputStep> steps{step};
  if (Status st = WriteFilesAtomically(FilesOf(steps), fs); !st) return st;
  OpenSteps(steps, opener);
  return Ok{};
}

}  // namespace velmor::output
