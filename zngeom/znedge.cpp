/*
 * Gives the edge class its creation, comparison and file methods and puts them in its method
 * table. Equality ignores direction, and ordering uses a key that is the same in both directions.
 * Reading and writing run the base class's part first, then i0 and i1 in the same order.
 */
#include "zngeom/znedge.h"

#include "zncore/znfile.h"

ZN_DEFINE_CLASS(znEdge)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *e = static_cast<znEdge *>(b);
  e->i0 = e->i1 = -1;
  e->aux[0] = e->aux[1] = e->aux[2] = 0;
  return 1;
}

// Undirected: (a, b) equals (b, a).
static int isEqual(znBaseClass *a, znBaseClass *b) {
  auto *x = static_cast<znEdge *>(a), *y = static_cast<znEdge *>(b);
  return (x->i0 == y->i0 && x->i1 == y->i1) || (x->i0 == y->i1 && x->i1 == y->i0);
}

// Ordered by the bitwise or of the two indices.
static int isLess(znBaseClass *a, znBaseClass *b) {
  auto *x = static_cast<znEdge *>(a), *y = static_cast<znEdge *>(b);
  return (x->i0 | x->i1) < (y->i0 | y->i1);
}

static int isMajor(znBaseClass *a, znBaseClass *b) {
  auto *x = static_cast<znEdge *>(a), *y = static_cast<znEdge *>(b);
  // The test of isLess with the sides swapped. Edges (1, 2) and (3, 0) share key 3, so neither is
  // less or major.
  return (y->i0 | y->i1) < (x->i0 | x->i1);
}

// i0 and i1 only. Text writes return a character count, negative on an error.
static int write(znBaseClass *b, znFile *file) {
  if (!ZN_SUPER(znBaseClass, write, b, file)) return 0;
  auto *e = static_cast<znEdge *>(b);
  if (ZN_CALL(file, writeInt, e->i0) <= 0 || ZN_CALL(file, writeInt, e->i1) <= 0) return 0;
  return 1;
}

static int read(znBaseClass *b, znFile *file) {
  if (!ZN_SUPER(znBaseClass, read, b, file)) return 0;
  auto *e = static_cast<znEdge *>(b);
  // A failure on the second index can leave i0 already replaced.
  if (!ZN_CALL(file, readInt, &e->i0) || !ZN_CALL(file, readInt, &e->i1)) return 0;
  return 1;
}

static void install(znEdge_VT *vt, znEdge_CT *) {
  vt->create = create;
  vt->isEqual = isEqual;
  vt->isLess = isLess;
  vt->isMajor = isMajor;
  vt->read = read;
  vt->write = write;
}
