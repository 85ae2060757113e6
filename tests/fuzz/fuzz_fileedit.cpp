// The line editor over a hostile file: reading, edits by node and index,
// and the rewrite.
#include <string>

#include "fuzzcommon.h"
#include "znutils/znclassmap.h"

ZN_FUZZ_QUIET_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!znfuzz::writeFile("f.txt", data, size)) return 0;
  zn::Local<znFileEdit> fe;
  znFileEdit *e = fe;
  if (!ZN_CALL(e, openFile, "f.txt")) return 0;
  int32_t n = e->lines->count;
  // The first bytes choose lines and texts for the edits.
  std::string probe(reinterpret_cast<const char *>(data), size < 4 ? size : 4);
  int32_t at = size ? data[0] % (n + 2) - 1 : 0;
  ZN_CALL(e, findString, nullptr, probe.c_str());
  ZN_CALL(e, insertLineAt, at, size > 1 ? data[1] & 1 : 0, probe.c_str());
  ZN_CALL(e, insertLine, nullptr, 0, "");
  ZN_CALL(e, replaceLineAt, at + 1, "replaced\n");
  for (znListItem *l = ZN_CALL(e, nextLine, nullptr); l; l = ZN_CALL(e, nextLine, l))
    ZN_CALL(e, isSingleLine, l);
  ZN_CALL(e, removeLineAt, at);
  if (ZN_CALL(e, writeChanges) == 1) {
    zn::Local<znFileEdit> again;
    znfuzz::check(ZN_CALL(again.get(), openFile, "f.txt") == 1, "a rewritten file reads again");
  }
  ZN_CALL(e, closeFile);
  return 0;
}
