// Helpers shared by the tests.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <initializer_list>
#include <string>

#include "zncore/zndefs.h"

namespace zntest {

inline std::string readFile(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// A fresh folder under the working directory.
inline std::string freshDir(const std::string &name) {
  std::string dir = std::string(getenv("PWD") ? "." : ".") + "/" + name;
  std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
  if (system(cmd.c_str()) != 0) return "";
  return dir;
}

struct RunResult {
  int status;
  std::string out;
};

// Runs a command in a folder and collects its standard output.
inline RunResult run(const std::string &dir, const std::string &command) {
  std::string cmd = "cd '" + dir + "' && " + command;
  FILE *p = popen(cmd.c_str(), "r");
  RunResult r{-1, ""};
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}

// Runs fn in a forked child that must end within the given seconds, with
// its standard output going to the file at out: fn's result (0 to 255), or
// -1 when the child hung or crashed.
inline int inTimedChild(unsigned seconds, const std::string &out, const std::function<int()> &fn) {
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    alarm(seconds);
    FILE *f = fopen(out.c_str(), "w");
    if (!f) _exit(255);
    dup2(fileno(f), 1);
    int r = fn();
    fflush(stdout);
    _exit(r & 0xff);
  }
  int st = 0;
  if (pid < 0 || waitpid(pid, &st, 0) != pid) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// The text without the class set-up lines of library loads (registrations
// and the property types they install; the lists grow).
inline std::string dropRegistrations(const std::string &text) {
  static const char *const setup[] = {"ZN_DEBUG: OOP: Registered new class: ",
                                      "ZN_DEBUG: znObject::addProperty - ",
                                      "ZN_DEBUG: znAddProperty - ",
                                      "ZN_DEBUG: znProperty::registerNewType - "};
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) {
    bool drop = false;
    for (const char *p : setup) drop = drop || line.rfind(p, 0) == 0;
    if (!drop) out += line + "\n";
  }
  if (!text.empty() && text.back() != '\n' && !out.empty()) out.pop_back();
  return out;
}

// The names a shared library exports (its defined dynamic symbols).
inline std::set<std::string> exportedSymbols(const std::string &path) {
  RunResult r = run(".", "nm -D --defined-only '" + path + "' | awk '{print $3}'");
  std::set<std::string> syms;
  std::istringstream in(r.out);
  for (std::string s; in >> s;) syms.insert(s);
  return syms;
}

// The path of a library built into the lib folder.
inline std::string libraryPath(const std::string &shortname) {
#ifdef ZN_LIB_PATH
  return std::string(ZN_LIB_PATH) + "/lib" + shortname + ZN_DYLIB_SUFFIX;
#else
  return "lib" + shortname + ZN_DYLIB_SUFFIX;
#endif
}

// Every wanted name is exported; no file-local hook and no C++ symbol is.
// Returns the whole set for further checks.
inline std::set<std::string> expectExports(const std::string &shortname,
                                           std::initializer_list<const char *> want) {
  std::set<std::string> syms = exportedSymbols(libraryPath(shortname));
  EXPECT_FALSE(syms.empty()) << shortname;
  for (const char *w : want) EXPECT_TRUE(syms.count(w)) << "lib" << shortname << " lacks " << w;
  for (const std::string &s : syms) {
    EXPECT_NE(s, "zn_dllmain") << shortname;
    EXPECT_EQ(s.find("_Z"), std::string::npos) << "C++ symbol exported: " << s;
  }
  return syms;
}

}  // namespace zntest
