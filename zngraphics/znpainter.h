// znPainter: 2D drawing with the fixed-function OpenGL pipeline of the
// current context: frame brackets, the clip stack that carries the drawing
// origin, primitives, images as cached textures, text through a font, and
// off-screen capture.
#pragma once

#include "zncolor/znintcolor.h"
#include "zncore/znobject.h"
#include "zncore/znstring.h"
#include "zngraphics/zncliprectstack.h"
#include "znimage/znimage.h"

struct znFont;
struct znPainter;

// The entries of a font's method table that the painter calls, at their
// places right after znBaseClass's: znFont_VT begins with these three.
struct znPainterFont_VT : znBaseClass_VT {
  int (*calcTextWidth)(znFont *o, znString *text);
  int (*getHeight)(znFont *o);
  void (*drawText)(znFont *o, znPainter *painter, znString *text, int x, int y);
};

struct znPainter : znObject {
  int32_t width, height;  // the drawing surface in pixels
  void *view, *glView;    // set by the window glue; not read here
  znClipRectStack *clipstack;
  znFont *font;  // not referenced
  znIntColor color;
  int32_t opacity;
  int32_t imageOp;  // 0 modulate, 1 blend with the colour
  int32_t imageFx;  // bit 1 mirrors horizontally, bit 2 vertically
  int32_t offscreen;
  znImage *offscreenImage;  // owned
};

struct znPainter_VT : znObject_VT {
  void (*setSize)(znPainter *o, int width, int height);
  void (*beginPaint)(znPainter *o);
  void (*endPaint)(znPainter *o);
  // Clips to rect (relative to the current origin) and moves the origin to
  // its corner; 1 when the clipped rectangle is not empty. Pushed either way.
  int (*pushClipRect)(znPainter *o, const znRect *rect);
  void (*popClipRect)(znPainter *o);
  znClipRect *(*getCurClipRect)(znPainter *o);
  // The w x h part of the image at (sx, sy) to (dx, dy).
  void (*drawImage)(znPainter *o, znImage *image, int sx, int sy, int dx, int dy, int w, int h);
  void (*drawImageAt)(znPainter *o, znImage *image, int x, int y);
  void (*drawPoint)(znPainter *o, int x, int y);
  void (*drawLine)(znPainter *o, int x1, int y1, int x2, int y2);
  void (*drawRect)(znPainter *o, const znRect *rect);
  void (*fillRect)(znPainter *o, const znRect *rect);
  void (*setColor)(znPainter *o, const znIntColor *color);
  znIntColor *(*getColor)(znPainter *o);
  void (*setOpacity)(znPainter *o, int opacity);
  int (*getOpacity)(znPainter *o);
  void (*setFont)(znPainter *o, znFont *font);
  znFont *(*getFont)(znPainter *o);
  // align 0: x is the left edge, 1 the right edge, 2 the centre.
  void (*drawText)(znPainter *o, znString *text, int x, int y, int align);
  void (*textureImageChanged)(znPainter *o, znImage *image);
  void (*textureImageDestroyed)(znPainter *o, znImage *image);
  void (*setImageOp)(znPainter *o, int op);
  int (*getImageOp)(znPainter *o);
  void (*setImageFx)(znPainter *o, int fx);
  int (*getImageFx)(znPainter *o);
  void (*setRenderOffScreen)(znPainter *o, int flag);
};
static_assert(sizeof(znPainter_VT) == sizeof(znObject_VT) + 26 * sizeof(void *));
ZN_PLAIN_CT(znPainter);
ZN_DECLARE_CLASS(znPainter, znObject)

extern "C" {
// Sets again, inside a frame, the 2D state that beginPaint sets (viewport,
// matrices, switches, depth clear, opacity, image op and effects) without
// saving the attribute state, with the scissor box of the current clip: for
// 2D drawing after 3D drawing in the same frame.
ZN_EXPORT void znPainter_restore2DState(znPainter *o);
}

extern "C" {
// Draws what the painter and the 3D renderer have collected and not yet
// drawn, and forgets the GL state they know. Code that calls GL itself
// calls this first (reading pixels, swapping buffers, clearing, changing
// state), then may change any state.
ZN_EXPORT void znPainter_flush(void);
}
