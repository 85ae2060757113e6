// Helpers of the configuration-file tests: files, directory listings and
// child processes with lowered rights or limits.
#pragma once

#include <dirent.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "zntest.h"

namespace utilstest {

inline bool writeFile(const std::string &path, const std::string &text) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
  return fclose(f) == 0 && ok;
}

inline bool exists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

inline unsigned modeOf(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (unsigned)(st.st_mode & 07777) : 0u;
}

// The names in a directory, sorted, without "." and "..".
inline std::vector<std::string> listDir(const std::string &dir) {
  std::vector<std::string> names;
  DIR *d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent *e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// Runs fn in a forked child and returns its result (the exit status), or -1
// when the child did not end normally.
inline int inChild(const std::function<void()> &setup, const std::function<int()> &fn) {
  fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    setup();
    _exit(fn() & 0xff);
  }
  int st = 0;
  if (waitpid(pid, &st, 0) != pid) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// As an unprivileged user (nobody, when the tests run as root), so that
// permission bits hold.
inline int asUser(const std::function<int()> &fn) {
  return inChild(
      [] {
        if (geteuid() != 0) return;
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
      },
      fn);
}

// With files limited to limit bytes: a write past it fails (EFBIG) instead
// of raising SIGXFSZ.
inline int withFileSizeLimit(rlim_t limit, const std::function<int()> &fn) {
  return inChild(
      [limit] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit r = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(98);
      },
      fn);
}

}  // namespace utilstest
