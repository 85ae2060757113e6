// znFont: the abstract bitmap font: a glyph rectangle per character code,
// line height, glyph and row spacing, and the path and name it was loaded
// under.
#pragma once

#include "zncore/znbaseclass.h"
#include "zncore/znstring.h"
#include "zngraphics/znrect.h"

struct znPainter;

struct znFont : znBaseClass {
  znRect rects[256];     // by character code
  int32_t height;        // line height in pixels
  int32_t glyphspacing;  // extra pixels after each glyph
  int32_t rowspacing;    // kept for callers
  znString *path;        // owned
  znString *name;        // owned: the file name without directory and extension
};

// Texts are taken as unsigned byte codes.
struct znFont_VT : znBaseClass_VT {
  int (*calcTextWidth)(znFont *o, znString *text);
  int (*getHeight)(znFont *o);
  void (*drawText)(znFont *o, znPainter *painter, znString *text, int x, int y);
  int (*load)(znFont *o, const char *path);
  int (*loadChars)(znFont *o, const char *imagepath, const char *widthpath);
  // Returns the pen advance.
  int (*drawGlyph)(znFont *o, znPainter *painter, uint8_t code, int x, int y);
  void (*setRowSpacing)(znFont *o, int spacing);
  int (*getRowSpacing)(znFont *o);
  void (*setGlyphSpacing)(znFont *o, int spacing);
  int (*getGlyphSpacing)(znFont *o);
  int (*getGlyphWidth)(znFont *o, int code);
};
static_assert(sizeof(znFont_VT) == (16 + 11) * sizeof(void *));
ZN_PLAIN_CT(znFont);
ZN_DECLARE_CLASS(znFont, znBaseClass)
