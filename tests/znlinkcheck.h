// Which libraries a library calls: its undefined Zenthra symbols (names
// starting with "zn" or "m4_") that none of the allowed libraries defines.
#pragma once

#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "zntest.h"

namespace zntest {

inline std::set<std::string> dynamicSymbols(const std::string &shortname, const char *kind) {
  RunResult r = run(".", "nm -D " + std::string(kind) + " '" + libraryPath(shortname) +
                             "' | awk '{print $NF}'");
  std::set<std::string> s;
  std::istringstream in(r.out);
  for (std::string x; in >> x;) s.insert(x.substr(0, x.find('@')));
  return s;
}

inline std::vector<std::string> foreignCalls(const std::string &shortname,
                                             std::initializer_list<const char *> allowed) {
  std::set<std::string> defined;
  for (const char *lib : allowed)
    for (const auto &s : dynamicSymbols(lib, "--defined-only")) defined.insert(s);
  std::vector<std::string> out;
  for (const auto &u : dynamicSymbols(shortname, "--undefined-only")) {
    bool ours = u.rfind("zn", 0) == 0 || u.rfind("m4_", 0) == 0;
    if (ours && !defined.count(u)) out.push_back(u);
  }
  return out;
}

}  // namespace zntest
