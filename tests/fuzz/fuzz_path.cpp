// The path helpers over hostile text: the splitting functions give parts of
// their input and never write past their buffers.
#include <cstring>
#include <string>

#include "fuzzcommon.h"
#include "zncore/znpath.h"

// Cuts the fuzzer's bytes into two C strings, a and b, runs the path helpers on them and compares
// most answers with a itself or with a join worked out separately in std::string. The splitting
// helpers get a alone; the joining ones get b as the folder and a as the name. An answer that
// differs aborts through znfuzz::check.
static bool endsWith(const std::string &s, const std::string &end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
static bool startsWith(const std::string &s, const std::string &start) {
  return s.rfind(start, 0) == 0;
}

ZN_FUZZ_QUIET_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Two texts of at most 511 characters, split at the first line feed.
  std::string in(reinterpret_cast<const char *>(data), size);
  in = in.substr(0, strlen(in.c_str()));
  size_t cut = in.find('\n');
  std::string a = in.substr(0, cut).substr(0, 511);
  std::string b = cut == std::string::npos ? "" : in.substr(cut + 1).substr(0, 511);
  // The longest join is 511 + 1 + 511 characters, which with its terminator fills out exactly.
  char out[1024], work[1024];

  znfuzz::check(startsWith(a, znCu_extractPath(a.c_str(), out)), "extractPath gives a prefix");
  znfuzz::check(endsWith(a, znCu_extractFileName(a.c_str(), out)),
                "extractFileName gives a suffix");
  strcpy(work, a.c_str());
  znfuzz::check(startsWith(a, znCu_cutFileExt(work)), "cutFileExt gives a prefix");
  // A fresh copy, since cutFileExt was handed work itself and may have changed it.
  strcpy(work, a.c_str());
  znfuzz::check(strlen(znCu_fixRelativePath(znCu_fixDosPath(work))) <= a.size(),
                "fixRelativePath never lengthens");
  znfuzz::check(startsWith(a, znDm_extractPath(a.c_str(), nullptr)),
                "znDm_extractPath gives a prefix");
  znfuzz::check(endsWith(a, znDm_getDirName(a.c_str(), nullptr)), "getDirName gives a suffix");
  znDm_getDirName(a.c_str(), out);
  std::string joined = b.empty() ? a : b + "/" + a;
  // Up to 511 characters the whole join is expected; beyond that makePath has to cut.
  if (joined.size() < 512) {
    znfuzz::check(znCu_makePath(b.c_str(), a.c_str(), nullptr) == joined, "makePath joins");
    znfuzz::check(znDm_makePath(b.c_str(), a.c_str(), out) == joined, "znDm_makePath joins");
  } else {
    znfuzz::check(strlen(znCu_makePath(b.c_str(), a.c_str(), nullptr)) <= 511, "makePath cuts");
    znDm_makePath(b.c_str(), a.c_str(), out);
  }
  return 0;
}
