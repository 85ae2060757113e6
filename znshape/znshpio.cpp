// znShape's record in object streams: the tag level, then the coordinate
// system, four matrices, the box, five flags, four point arrays, edges,
// triangles, the material and the cache name and path buffers.
#include "zncore/znfile.h"
#include "zncore/zntextfile.h"
#include "znshape/znmaterial.h"
#include "znshape/znshpparts.h"

// Text writes return a character count, negative on an error.
static bool wrote(int r) { return r > 0; }

static int writeBuffer(znFile *f, int32_t size, const char *buf) {
  return ZN_CALL(f, writeBuf, size, buf) == size ? 1 : 0;
}

static int write(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znTag, write, b, f)) return 0;
  auto *o = static_cast<znShape *>(b);
  if (!znCSys_write(f, &o->csys)) return 0;
  for (const znMatrix4 *m : {&o->localMatrix, &o->invLocalMatrix, &o->absMatrix, &o->invAbsMatrix})
    if (!znM4_write(f, m)) return 0;
  if (!znAABB_write(f, &o->aabb)) return 0;
  for (int32_t v : {o->dynamicActive, o->reservedFlag, o->collide, o->selfCollide, o->selectionType})
    if (!wrote(ZN_CALL(f, writeInt, v))) return 0;
  znBaseClass *parts[] = {o->origPoints, o->points, ZN_CALL(o, getNormals), o->texCoords,
                          ZN_CALL(o, getEdges), ZN_CALL(o, getTriangles), o->material};
  for (znBaseClass *a : parts)
    if (!ZN_CALL(a, write, f)) return 0;
  if (!writeBuffer(f, sizeof o->cacheFilename, o->cacheFilename)) return 0;
  return writeBuffer(f, sizeof o->cachePath, o->cachePath);
}

// The element count that comes next, without moving on; the file must still
// hold that many records of at least minBytes each.
static bool countFits(znFile *f, int64_t minBytes) {
  int64_t at = ZN_CALL(f, tell);
  int32_t n = -1;
  int ok = ZN_CALL(f, readInt, &n);
  int64_t left = zn::fileRemaining(f);
  if (ZN_CALL(f, goToAbs, at) != 0 || !ok || n < 0) return false;
  return left < 0 || (int64_t)n * minBytes <= left;
}

// Edges and triangles whose vertex indices fall outside the points are
// refused: the array is emptied and the read fails.
template <class E, int K>
static bool readIndexed(znFile *f, znArray *a, int32_t points, int64_t minBytes) {
  if (!countFits(f, minBytes) || !ZN_CALL(static_cast<znBaseClass *>(a), read, f)) return false;
  const E *e = static_cast<const E *>(a->data);
  for (int32_t i = 0; i < a->size; i++, e++) {
    int32_t v[3] = {e->i0, e->i1, 0};
    if constexpr (K == 3) v[2] = e->i2;
    for (int k = 0; k < K; k++)
      if (v[k] < 0 || v[k] >= points) {
        ZN_CALL(a, setSize, 0);
        return false;
      }
  }
  return true;
}

// A name buffer from the file, kept zero-terminated.
static int readBuffer(znFile *f, int32_t size, char *out) {
  char tmp[ZN_SHAPE_CACHE_PATH_SIZE] = {};
  if (ZN_CALL(f, readBuf, size, tmp) != size) return 0;
  tmp[size - 1] = 0;
  memcpy(out, tmp, (size_t)size);
  return 1;
}

static int read(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znTag, read, b, f)) return 0;
  auto *o = static_cast<znShape *>(b);
  if (!znCSys_read(f, &o->csys)) return 0;
  for (znMatrix4 *m : {&o->localMatrix, &o->invLocalMatrix, &o->absMatrix, &o->invAbsMatrix})
    if (!znM4_read(f, m)) return 0;
  if (!znAABB_read(f, &o->aabb)) return 0;
  for (int32_t *v :
       {&o->dynamicActive, &o->reservedFlag, &o->collide, &o->selfCollide, &o->selectionType})
    if (!ZN_CALL(f, readInt, v)) return 0;
  znBaseClass *arrays[] = {o->origPoints, o->points, ZN_CALL(o, getNormals), o->texCoords};
  for (znBaseClass *a : arrays)
    if (!ZN_CALL(a, read, f)) return 0;
  // Binary records are 8 and 24 bytes; a text value takes two at least.
  bool text = zn::isA(f, "znTextFile");
  int32_t points = o->points->size;
  if (!readIndexed<znEdge, 2>(f, ZN_CALL(o, getEdges), points, text ? 4 : 8)) return 0;
  if (!readIndexed<znTriangle, 3>(f, ZN_CALL(o, getTriangles), points, text ? 12 : 24)) return 0;
  if (!ZN_CALL(static_cast<znBaseClass *>(o->material), read, f)) return 0;
  if (!readBuffer(f, sizeof o->cacheFilename, o->cacheFilename)) return 0;
  return readBuffer(f, sizeof o->cachePath, o->cachePath);
}

void znShape_installStream(znShape_VT *vt) {
  vt->read = read;
  vt->write = write;
}
