#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string programDir = ec ? std::string(".") : self.parent_path().string();
  return velmor::cli::Run(args, programDir, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
