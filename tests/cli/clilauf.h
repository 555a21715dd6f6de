// One velmor-cli call in a test: its exit code, stdout, stderr and what it opened.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "outputstep.h"

namespace velmor::cli {

// Records what is opened, as "txt:PATH" and "web:URL".
class RecordingOpener : public output::Opener {
 public:
  void OpenTextFile(const std::string& path) override { events.push_back("txt:" + path); }
  void ShowWebsite(const std::string& url) override { events.push_back("web:" + url); }
  std::vector<std::string> events;
};

struct Lauf {
  int code = -1;
  std::string out, err;
  std::vector<std::string> opened;
};

inline Lauf RunCli(const std::vector<std::string>& args, const std::string& programDir,
                   bool progress = false) {
  std::ostringstream out, err;
  RecordingOpener opener;
  Lauf l;
  l.code = Run(args, programDir, out, err, progress, opener);
  l.out = out.str();
  l.err = err.str();
  l.opened = opener.events;
  return l;
}

}  // namespace velmor::cli
