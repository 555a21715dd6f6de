/*
 * Both opener calls end in Open, which makes a file path absolute or keeps an address, launches
 * xdg-open on it as a separate process and writes a note only when that launch fails.
 */
#include "xdgopener.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

extern char** environ;

namespace velmor::cli {

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow the strings of argv, which outlive the spawn call; the list must end with
  // a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A session of its own, so that the viewer outlives a terminal that closes.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);

  pid_t pid = 0;
  // Failure comes back as an error number, not through errno, and a later failure of the started
  // program goes unnoticed here.
  const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

std::string OpenArgument(const std::string& pathOrUrl) {
  if (pathOrUrl.find("://") != std::string::npos || pathOrUrl.rfind("mailto:", 0) == 0) {
    return pathOrUrl;
  }
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(pathOrUrl, ec);
  // Run in /tmp, "./a/../-x.html" becomes "/tmp/-x.html"; the dots are resolved as text, without
  // looking at the disk.
  return ec ? pathOrUrl : abs.lexically_normal().string();
}

void XdgOpener::OpenTextFile(const std::string& path) { Open(path); }
void XdgOpener::ShowWebsite(const std::string& url) { Open(url); }

void XdgOpener::Open(const std::string& target) {
  if (!StartDetached({"xdg-open", OpenArgument(target)})) {
    err_ << "Hinweis: \"" << target << "\" kann nicht geöffnet werden (xdg-open fehlt).\n";
  }
}

}  // namespace velmor::cli
