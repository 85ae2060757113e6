// GL entry points that count, then call libGL's (the next definition in the
// lookup order). The program exports them, so the libraries' calls land here.
#include "glcount.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Each wrapper finds the next definition of its own name on its first call, keeps the pointer in a
// local static, adds to these shared counts and forwards its arguments unchanged. The totals are
// plain numbers without a lock, so GL calls and reads of the counts belong on one thread.
zntest::GlCounts counts;

template <class Fn>
Fn next(const char *name) {
  // RTLD_NEXT searches after the object that holds this code; an ordinary lookup could return the
  // wrapper itself, which would then call itself without end.
  void *p = dlsym(RTLD_NEXT, name);
  if (!p) {
    fprintf(stderr, "glcount: no %s after this program\n", name);
    abort();
  }
  // The cast checks nothing: Fn has to be the signature of the function called name.
  return reinterpret_cast<Fn>(p);
}

}  // namespace

namespace zntest {
GlCounts glCounts() { return counts; }
void resetGlCounts() { counts = GlCounts{}; }
}  // namespace zntest

extern "C" {

void glBegin(GLenum mode) {
  static auto real = next<void (*)(GLenum)>("glBegin");
  // Counted at glBegin, so a pair is one draw however many vertices it has, and glEnd needs no
  // wrapper.
  counts.draws++;
  real(mode);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  static auto real = next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
  counts.draws++;
  real(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void *indices) {
  static auto real = next<void (*)(GLenum, GLsizei, GLenum, const void *)>("glDrawElements");
  counts.draws++;
  real(mode, count, type, indices);
}

void glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                         const void *indices) {
  static auto real = next<void (*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const void *)>(
      "glDrawRangeElements");
  counts.draws++;
  real(mode, start, end, count, type, indices);
}

void glBindTexture(GLenum target, GLuint texture) {
  static auto real = next<void (*)(GLenum, GLuint)>("glBindTexture");
  // Counts calls, not changes: binding the same texture again adds one too.
  counts.binds++;
  real(target, texture);
}

void glTexParameteri(GLenum target, GLenum name, GLint value) {
  static auto real = next<void (*)(GLenum, GLenum, GLint)>("glTexParameteri");
  counts.texParams++;
  real(target, name, value);
}

void glTexEnvi(GLenum target, GLenum name, GLint value) {
  static auto real = next<void (*)(GLenum, GLenum, GLint)>("glTexEnvi");
  counts.texEnvs++;
  real(target, name, value);
}

void glTexEnvfv(GLenum target, GLenum name, const GLfloat *value) {
  static auto real = next<void (*)(GLenum, GLenum, const GLfloat *)>("glTexEnvfv");
  counts.texEnvs++;
  real(target, name, value);
}
}
