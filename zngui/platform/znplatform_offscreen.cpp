// Off-screen OpenGL context: EGL on Mesa's surfaceless platform, drawing into
// a framebuffer object.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>

#include "zncore/znlog.h"
#include "zngraphics/znpainter.h"
#include "zngui/platform/znplatform.h"

// The display is the shared one and outlives the record; the context and the three GL names belong
// to the record. A name of 0 means not created, so a half-built record can go through
// znPlatform_destroyOffscreen.
struct znPlatformOffscreen {
  EGLDisplay display;
  EGLContext context;
  GLuint fbo, color, depth;
  int width, height;
};

// The display is shared by every off-screen context and stays initialised
// until the process ends: terminating it unloads Mesa's driver, which then
// leaves its allocations behind unreachable.
static EGLDisplay sharedDisplay = EGL_NO_DISPLAY;

// Matches whole names in a space-separated list. Looking for "EGL_a" in "EGL_ab EGL_a", the first
// hit is followed by b and passed over, and the second ends at the terminator and counts. A null
// list, as a failed query gives, holds no extension.
static int hasExtension(const char *list, const char *name) {
  if (!list) return 0;
  size_t n = strlen(name);
  for (const char *p = list; (p = strstr(p, name)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return 1;
  return 0;
}

// Opens the display on the first success and hands out the same one afterwards. A failure leaves
// sharedDisplay unset, so the next call tries again.
static EGLDisplay openDisplay(void) {
  if (sharedDisplay != EGL_NO_DISPLAY) return sharedDisplay;
  // Asking without a display gives the client extensions, which can be read before any display is
  // open.
  const char *client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(client, "EGL_MESA_platform_surfaceless")) {
    ZN_DEBUG("znPlatform_createOffscreen - EGL has no surfaceless platform\n");
    return EGL_NO_DISPLAY;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
  EGLint major, minor;
  if (!eglInitialize(d, &major, &minor)) {
    ZN_DEBUG("znPlatform_createOffscreen - eglInitialize failed: 0x%x\n", eglGetError());
    return EGL_NO_DISPLAY;
  }
  sharedDisplay = d;
  return d;
}

// Needs the record's own context current, because the names belong to that context.
static void deleteTargets(znPlatformOffscreen *o) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (o->fbo) glDeleteFramebuffers(1, &o->fbo);
  if (o->color) glDeleteRenderbuffers(1, &o->color);
  if (o->depth) glDeleteRenderbuffers(1, &o->depth);
}

// Needs the new context current. On failure it returns 0 and leaves what it has made in the
// record, for znPlatform_destroyOffscreen to delete.
static int makeTargets(znPlatformOffscreen *o) {
  glGenRenderbuffers(1, &o->color);
  glBindRenderbuffer(GL_RENDERBUFFER, o->color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, o->width, o->height);
  glGenRenderbuffers(1, &o->depth);
  glBindRenderbuffer(GL_RENDERBUFFER, o->depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, o->width, o->height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &o->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, o->fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o->color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o->depth);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    ZN_DEBUG("znPlatform_createOffscreen - framebuffer incomplete: 0x%x\n", status);
    return 0;
  }
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // A context made current without a surface starts with a 0 x 0 viewport
  // and scissor box.
  glViewport(0, 0, o->width, o->height);
  glScissor(0, 0, o->width, o->height);
  // An error recorded by the calls above, such as storage that could not be allocated, makes the
  // whole creation fail here.
  return glGetError() == GL_NO_ERROR;
}

// On success the new context is left current with its framebuffer bound. A failure after the
// context exists ends in znPlatform_destroyOffscreen, which leaves no context current; the earlier
// failures keep the caller's context.
znPlatformOffscreen *znPlatform_createOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  znPainter_flush();  // into the context current until now
  EGLDisplay d = openDisplay();
  if (d == EGL_NO_DISPLAY) return nullptr;
  auto *o = static_cast<znPlatformOffscreen *>(calloc(1, sizeof(znPlatformOffscreen)));
  o->display = d;
  o->context = EGL_NO_CONTEXT;
  o->width = width;
  o->height = height;

  const char *ext = eglQueryString(d, EGL_EXTENSIONS);
  EGLConfig config = EGL_NO_CONFIG_KHR;
  // No surface type is asked for, so EGL's default applies and only configurations that support
  // windows match. Where there are none, the extensions for contexts without a configuration are
  // the way on.
  static const EGLint attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLint found = 0;
  // The API bound here decides what eglCreateContext makes; without this call EGL would create an
  // OpenGL ES context.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    ZN_DEBUG("znPlatform_createOffscreen - desktop OpenGL is not available\n");
  } else if (!hasExtension(ext, "EGL_KHR_surfaceless_context")) {
    ZN_DEBUG("znPlatform_createOffscreen - EGL cannot make a context current without a surface\n");
  } else if ((!eglChooseConfig(d, attribs, &config, 1, &found) || found == 0) &&
             !hasExtension(ext, "EGL_KHR_no_config_context") &&
             !hasExtension(ext, "EGL_MESA_configless_context")) {
    ZN_DEBUG("znPlatform_createOffscreen - no EGL configuration for OpenGL\n");
  } else {
    // Reached without a match only if one of the two extensions allows a context without a
    // configuration.
    if (found == 0) config = EGL_NO_CONFIG_KHR;
    // No attributes: the default version, compatibility profile.
    o->context = eglCreateContext(d, config, EGL_NO_CONTEXT, nullptr);
    if (o->context == EGL_NO_CONTEXT)
      ZN_DEBUG("znPlatform_createOffscreen - eglCreateContext failed: 0x%x\n", eglGetError());
  }
  // The order of the tests matters: makeTargets issues GL calls, which need the context to be
  // current already.
  if (o->context != EGL_NO_CONTEXT &&
      eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, o->context) && makeTargets(o))
    return o;
  znPlatform_destroyOffscreen(o);
  return nullptr;
}

// Takes null and half-built records. Whatever context was current before, none is current
// afterwards if the record had one, so a caller that goes on drawing must make its own current
// again.
void znPlatform_destroyOffscreen(znPlatformOffscreen *o) {
  if (!o) return;
  znPainter_flush();
  if (o->context != EGL_NO_CONTEXT) {
    if (eglMakeCurrent(o->display, EGL_NO_SURFACE, EGL_NO_SURFACE, o->context)) deleteTargets(o);
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(o->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(o->display, o->context);
  }
  free(o);
}

// Returns 0 for null or when EGL refuses. The flush comes first in either case, while the previous
// context is still current.
int znPlatform_makeOffscreenCurrent(znPlatformOffscreen *o) {
  znPainter_flush();  // into the context it was drawn for
  if (!o || !eglMakeCurrent(o->display, EGL_NO_SURFACE, EGL_NO_SURFACE, o->context)) return 0;
  glBindFramebuffer(GL_FRAMEBUFFER, o->fbo);
  return 1;
}

void znPlatform_getOffscreenSize(znPlatformOffscreen *o, int *width, int *height) {
  if (width) *width = o->width;
  if (height) *height = o->height;
}

// With surfaceHeight 100, y 10 and h 20, reading starts at OpenGL row 70, which is view row 29.
// The flip then puts view row 10 first in rgba.
int znPlatform_readPixels(int surfaceHeight, int x, int y, int w, int h, uint8_t *rgba) {
  if (!rgba || w <= 0 || h <= 0) return 0;
  znPainter_flush();
  // Drops errors left by earlier calls, so that the test after the read speaks for the read alone.
  // The bound ends the loop if the error never clears, as can happen without a current context.
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; i++) {
  }
  // OpenGL counts rows from the bottom: read them bottom up, then flip
  // (rows of RGBA bytes meet every pack alignment).
  glReadPixels(x, surfaceHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (glGetError() != GL_NO_ERROR) return 0;
  const size_t row = (size_t)w * 4;
  uint8_t *tmp = static_cast<uint8_t *>(malloc(row));
  // Swaps rows from the outside in; with h 5 it swaps 0 with 4 and 1 with 3, and row 2 stays where
  // it is.
  for (int top = 0, bottom = h - 1; top < bottom; top++, bottom--) {
    memcpy(tmp, rgba + top * row, row);
    memcpy(rgba + top * row, rgba + bottom * row, row);
    memcpy(rgba + bottom * row, tmp, row);
  }
  free(tmp);
  return 1;
}
