// GL entry points that count, then call libGL's (the next definition in the
// lookup order). The program exports them, so the libraries' calls land here.
#include "glcount.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> draws{0};

template <class Fn>
Fn next(const char *name) {
  void *p = dlsym(RTLD_NEXT, name);
  if (!p) {
    fprintf(stderr, "glcount: no %s after this program\n", name);
    abort();
  }
  return reinterpret_cast<Fn>(p);
}

}  // namespace

namespace zntest {
long glDraws() { return draws.load(); }
void resetGlDraws() { draws = 0; }
}  // namespace zntest

extern "C" {

void glBegin(GLenum mode) {
  static auto real = next<void (*)(GLenum)>("glBegin");
  draws++;
  real(mode);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  static auto real = next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
  draws++;
  real(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void *indices) {
  static auto real = next<void (*)(GLenum, GLsizei, GLenum, const void *)>("glDrawElements");
  draws++;
  real(mode, count, type, indices);
}

void glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                         const void *indices) {
  static auto real = next<void (*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const void *)>(
      "glDrawRangeElements");
  draws++;
  real(mode, start, end, count, type, indices);
}
}
