#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli.h"

namespace {

// A closed standard stream would be taken by the next file the program opens, and
// its messages would land in an output. A closed one gets /dev/null opened for
// reading in its place: nothing takes it, and writes to it still fail as before.
void HoldStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

// stdout is closed last, so that an error only the close reports still counts.
int CloseStdout(int code) {
  errno = 0;
  std::cout.flush();
  const bool failed = !std::cout || std::ferror(stdout) != 0;
  const int written = errno;
  if (std::fclose(stdout) != 0 || failed) {
    if (code != velmor::cli::kExitOk) return code;  // the run's own message says enough
    std::cerr << velmor::cli::StdoutFailure(written != 0 ? written : errno) << "\n";
    return velmor::cli::kExitRefused;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  HoldStandardStreams();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string programDir = ec ? std::string(".") : self.parent_path().string();
  return CloseStdout(
      velmor::cli::Run(args, programDir, std::cout, std::cerr, isatty(STDERR_FILENO) == 1));
}
