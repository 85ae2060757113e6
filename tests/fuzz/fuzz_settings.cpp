// Settings files as a hostile file: the parser walks every section and
// value, and a write that reports success reads back.
#include <string>
#include <vector>

#include "fuzzcommon.h"
#include "znutils/znclassmap.h"

namespace {

// Takes one input through two readers of the same file. walk drives a znParser over at most eight
// sections and gathers at most eight keys from each; those pairs then steer the typed reads and
// some of the writes of a znSettings. The parser goes out of scope before the settings object
// opens the file, so only the copied names pass between them.
struct Entry {
  std::string section, key;
};

// Sections and their keys, as the parser's walks find them (a few of each).
std::vector<Entry> walk(znParser *p) {
  std::vector<Entry> found;
  std::vector<std::string> sections;
  char name[ZN_PARSER_NAME_SIZE], key[ZN_PARSER_NAME_SIZE], value[ZN_PARSER_LINE_SIZE];
  char line[ZN_PARSER_LINE_SIZE];
  ZN_CALL(p, rewindAll);
  while (sections.size() < 8 && ZN_CALL(p, findNextSection, name)) sections.push_back(name);
  for (const std::string &s : sections) {
    // A name the section walk found may still fail to open; it then adds no entries.
    if (!ZN_CALL(p, openSection, s.c_str())) continue;
    ZN_CALL(p, getNumValues);
    ZN_CALL(p, getEndOfSection);
    znParserSection saved;
    ZN_CALL(p, getSection, &saved);
    for (int i = 0; i < 8 && ZN_CALL(p, findNextValue, key, value); i++) found.push_back({s, key});
    ZN_CALL(p, goToSection, &saved);
    for (int i = 0; i < 16 && ZN_CALL(p, getNextLine, line, 1); i++) {
      ZN_CALL(p, isAnEndSection, name);
      ZN_CALL(p, isEndOfSection, s.c_str());
    }
    ZN_CALL(p, goToBegin);
    for (int i = 0; i < 16 && ZN_CALL(p, getNextFullLine, line, 1); i++)
      ZN_CALL(p, isBeginSection, name);
    ZN_CALL(p, findNextSubSection, s.c_str(), name);
    ZN_CALL(p, openNextSection, s.c_str());
  }
  for (const Entry &e : found) ZN_CALL(p, findValue, e.section.c_str(), e.key.c_str(), "1", 1);
  return found;
}

int readBack(znSettings *s, const std::string &section, const char *key) {
  int v = 0;
  // The fallback -1 differs from the values written below, 12345 to 12347, so a missing key can't
  // pass for a good read.
  ZN_CALL(s, readInt, section.c_str(), key, &v, -1);
  return v;
}

}  // namespace

ZN_FUZZ_QUIET_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!znfuzz::writeFile("s.cfg", data, size)) return 0;
  std::vector<Entry> entries;
  {
    zn::Local<znParser> p;
    if (!ZN_CALL(p.get(), openFile, "s.cfg")) return 0;
    entries = walk(p);
  }
  zn::Local<znSettings> s;
  if (!ZN_CALL(s.get(), open, 0, "s.cfg")) return 0;
  zn::Local<znString> text, def;
  float f;
  for (const Entry &e : entries) {
    int v;
    ZN_CALL(s.get(), readInt, e.section.c_str(), e.key.c_str(), &v, 0);
    ZN_CALL(s.get(), readFloat, e.section.c_str(), e.key.c_str(), &f, 0.0f);
    ZN_CALL(s.get(), readString, e.section.c_str(), e.key.c_str(), text, def);
  }
  // A write that answers 1 is found by the next read.
  std::vector<Entry> writes = {{"fuzz", "k"}};
  // Besides the fixed pair, one write aims at a key the parser found and one at fuzzkey in a
  // section it found.
  if (!entries.empty()) {
    writes.push_back(entries.front());
    writes.push_back({entries.back().section, "fuzzkey"});
  }
  int value = 12345;
  for (const Entry &w : writes) {
    if (ZN_CALL(s.get(), writeInt, w.section.c_str(), w.key.c_str(), value) == 1)
      znfuzz::check(readBack(s, w.section, w.key.c_str()) == value, "a settings write reads back");
    // Each write has its own number, so a value left by an earlier write doesn't satisfy the
    // check.
    value++;
  }
  return 0;
}
