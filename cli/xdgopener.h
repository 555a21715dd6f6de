// Opens written files for velmor-cli --oeffnen: the text puzzle and the pages with
// the desktop's "open" (xdg-open). The program is started without waiting and
// without a shell; the path goes to it as one argument.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "outputs.h"

namespace velmor::cli {

// Starts argv[0] (searched on PATH) with `argv`, its standard streams on /dev/null,
// and returns without waiting. False when it cannot be started.
bool StartDetached(const std::vector<std::string>& argv);

// A file path made absolute, so that a name beginning with "-" never reads as an
// option of the opening program. Addresses with a scheme stay as they are.
std::string OpenArgument(const std::string& pathOrUrl);

class XdgOpener : public output::Opener {
 public:
  // A file that cannot be opened gets a note on `err`; the run still succeeds.
  explicit XdgOpener(std::ostream& err) : err_(err) {}
  void OpenTextFile(const std::string& path) override;
  void ShowWebsite(const std::string& url) override;

 private:
  void Open(const std::string& target);
  std::ostream& err_;
};

}  // namespace velmor::cli
