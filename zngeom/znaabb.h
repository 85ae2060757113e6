// znAABB: axis-aligned box (min corner, then max corner) and the znAABB_
// functions. Boxes are not validated: min <= max is not enforced.
#pragma once

#include <type_traits>

#include "zncore/zndefs.h"
#include "znmath/znvector3.h"

struct znAABB {
  znVector3 min;
  znVector3 max;
};
static_assert(sizeof(znAABB) == 24 && std::is_trivially_copyable_v<znAABB>);

extern "C" {
// Note the order: min and max per axis.
ZN_EXPORT void znAABB_set(znAABB *box, float minX, float maxX, float minY, float maxY, float minZ,
                          float maxZ);
ZN_EXPORT void znAABB_copy(znAABB *dst, const znAABB *src);
// Box of n points; n < 1 leaves the box as it was.
ZN_EXPORT void znAABB_calc(znAABB *box, const znVector3 *points, int32_t n);
ZN_EXPORT void znAABB_expand(znAABB *box, float dx, float dy, float dz);
// out may be a or b.
ZN_EXPORT void znAABB_merge(znAABB *out, const znAABB *a, const znAABB *b);
// 1 when the boxes overlap; touching boxes overlap.
ZN_EXPORT int znAABB_boxIntBox(const znAABB *a, const znAABB *b);
// Longest axis (0, 1, 2; ties go to 2) and, when len is given, its extent.
ZN_EXPORT int znAABB_lAxis(const znAABB *box, float *len);
ZN_EXPORT znVector3 znAABB_calcCenter(const znAABB *box);
ZN_EXPORT znVector3 znAABB_getMin(const znAABB *box);
ZN_EXPORT znVector3 znAABB_getMax(const znAABB *box);
// Axis 0 is x, 1 is y, anything else z.
ZN_EXPORT float znAABB_getMinByIdx(const znAABB *box, int32_t i);
ZN_EXPORT float znAABB_getMaxByIdx(const znAABB *box, int32_t i);
// Absolute extents along x, y, z.
ZN_EXPORT float znAABB_getWidth(const znAABB *box);
ZN_EXPORT float znAABB_getHeight(const znAABB *box);
ZN_EXPORT float znAABB_getWeight(const znAABB *box);
// Signed volume.
ZN_EXPORT float znAABB_calcVolume(const znAABB *box);
// Volume of the box grown by one unit along each axis (signed extents).
ZN_EXPORT float znAABB_errorUnit(const znAABB *box);
// The six floats in memory order (min corner, then max corner) with the
// file's float primitives; 0 at the first failure, the rest untouched.
ZN_EXPORT int znAABB_read(znFile *file, znAABB *box);
ZN_EXPORT int znAABB_write(znFile *file, const znAABB *box);
}
