// Fixed-size name buffers.
#pragma once

#include <cstring>

namespace zn {
// Copies text into a buffer of size bytes, cut to size - 1 characters, the
// rest zero-filled; none makes it empty.
inline void copyName(char *dst, size_t size, const char *text) {
  memset(dst, 0, size);
  if (text) memcpy(dst, text, strnlen(text, size - 1));
}
}  // namespace zn
