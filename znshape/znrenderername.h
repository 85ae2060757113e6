// The class-wide renderer class name of a shape class K: one buffer per K,
// answered whatever the object; setting it through any object of a class
// that uses K's operations changes it for all of them.
#pragma once

#include "znshape/znnames.h"
#include "znshape/znshp.h"

namespace zn {
template <class K>
struct RendererClassName {
  static inline char name[ZN_RENDERER_NAME_SIZE];
  static const char *get(znShape *) { return name; }
  static void set(znShape *, const char *text) { copyName(name, sizeof name, text); }
  static void install(znShape_VT *vt) {
    vt->getObjRendererClass = get;
    vt->getRendererClass = get;
    vt->setRendererClass = set;
  }
  // For K's classInit: the first name, set through the record's table.
  static void initialise(znClass *record, const char *text) {
    static_cast<znShape_VT *>(record->__vtable__)->setRendererClass(nullptr, text);
  }
};
}  // namespace zn
