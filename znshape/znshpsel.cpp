// znShape selection: one flag byte per point, edge or triangle; the
// operations act on the flags chosen by the selection type.
#include "znshape/znshpparts.h"

static znCharArray *getSelection(znShape *o, int32_t type) {
  switch (type) {
    case ZN_SELECT_POINTS: return o->pointSelection;
    case ZN_SELECT_EDGES: return o->edgeSelection;
    case ZN_SELECT_TRIANGLES: return o->triangleSelection;
    default: return nullptr;
  }
}

static void setSelectionType(znShape *o, int32_t type) {
  // Type 0 keeps the previous type. Other values are stored unchecked, and one without flags makes
  // the operations below do nothing.
  if (type != 0) o->selectionType = type;
}

// The current flags; none for a type without flags, which leaves nothing to
// act on.
static znArray *current(znShape *o) { return ZN_CALL(o, getSelection, o->selectionType); }

// The callers dereference the result, so i must lie within the flag array.
static signed char *flag(znArray *a, int32_t i) {
  return static_cast<signed char *>(ZN_CALL(a, getAt, i));
}

static void setFlag(znShape *o, int32_t i, signed char v) {
  if (znArray *a = current(o)) *flag(a, i) = v;
}

static void selectElem(znShape *o, int32_t i) { setFlag(o, i, 1); }
static void unselectElem(znShape *o, int32_t i) { setFlag(o, i, 0); }
// Returns the stored flag itself, or 0 when the selection type has no flags.
static int isElemSelected(znShape *o, int32_t i) {
  znArray *a = current(o);
  return a ? *flag(a, i) : 0;
}

// Replaces each flag by what fn returns for it; a missing or unallocated array is left alone.
template <class Fn>
static void forEachFlag(znShape *o, Fn fn) {
  znArray *a = current(o);
  if (!a || !a->data) return;
  auto *f = static_cast<signed char *>(a->data);
  for (int32_t i = 0; i < a->size; i++) f[i] = fn(f[i]);
}

static void selectAllElem(znShape *o) { forEachFlag(o, [](signed char) { return (signed char)1; }); }
static void clearElemSelection(znShape *o) {
  forEachFlag(o, [](signed char) { return (signed char)0; });
}
static void invertElemSelection(znShape *o) {
  // Any nonzero flag becomes 0, so the result holds only 0 and 1.
  forEachFlag(o, [](signed char v) { return (signed char)(v == 0 ? 1 : 0); });
}

// Adds the flags up, which equals the number selected only while each is 0 or 1.
int32_t znShU_getSelectionCount(znCharArray *flags) {
  int32_t n = 0;
  const auto *f = static_cast<const signed char *>(flags->data);
  for (int32_t i = 0; i < flags->size; i++) n += f[i];
  return n;
}

// Flags 0, 1, 1, 0, 1 give the indexes 1, 2, 4 and the result 3.
int32_t znShU_getSelIndexes(znCharArray *flags, znIntArray *indexes) {
  // Sized before its data pointer is read, since resizing may move the memory.
  ZN_CALL(static_cast<znArray *>(indexes), setSize, znShU_getSelectionCount(flags));
  const auto *f = static_cast<const signed char *>(flags->data);
  auto *out = static_cast<int32_t *>(indexes->data);
  int32_t n = 0;
  // The second bound keeps the writes inside the output even if the count and the nonzero flags
  // disagree.
  for (int32_t i = 0; i < flags->size && n < indexes->size; i++)
    if (f[i]) out[n++] = i;
  return n;
}

void znShape_installSelection(znShape_VT *vt) {
  vt->getSelection = getSelection;
  vt->setSelectionType = setSelectionType;
  vt->selectElem = selectElem;
  vt->unselectElem = unselectElem;
  vt->isElemSelected = isElemSelected;
  vt->selectAllElem = selectAllElem;
  vt->clearElemSelection = clearElemSelection;
  vt->invertElemSelection = invertElemSelection;
}
