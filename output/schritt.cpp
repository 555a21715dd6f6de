/*
 * Writes a prepared step's files one by one and then opens its result; a failed write returns at
 * once, leaving the files before it written and the opener uncalled.
 */
#include "schritt.h"

#include "fileio.h"

namespace velmor::output {

Status WriteStep(const OutputStep& step, Opener* opener, FileSystem& fs) {
  for (const OutputFile& f : step.Files) {
    if (Status s = WriteFileAtomically(f.Path, f.Bytes, f.What, fs); !s) return s;
  }
  if (opener != nullptr) {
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
  return Ok{};
}

}  // namespace velmor::output
