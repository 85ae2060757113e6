// Reading what a GUI program wrote: lines of its output and the end of its
// log file.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "zntest.h"

namespace zntest {

inline std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The lines that begin with one of the prefixes, in order.
inline std::vector<std::string> linesStarting(const std::string &text,
                                              const std::vector<std::string> &prefixes) {
  std::vector<std::string> out;
  for (const std::string &l : linesOf(text))
    for (const std::string &p : prefixes)
      if (l.rfind(p, 0) == 0) {
        out.push_back(l);
        break;
      }
  return out;
}

// The log file's last two lines, without the lines that the objects the
// engine clean-up destroys write (every znRoot destruction writes one) and
// without lines that begin with `also` (a probe's own notes).
inline std::vector<std::string> lastTwoLogLines(const std::string &path,
                                                const std::string &also = "probe: ") {
  std::vector<std::string> kept;
  for (const std::string &l : linesOf(readFile(path)))
    if (l != "ZN_DEBUG: znRoot::destroy - Parent may still own this" && l.rfind(also, 0) != 0)
      kept.push_back(l);
  if (kept.size() > 2) kept.erase(kept.begin(), kept.end() - 2);
  return kept;
}

}  // namespace zntest
