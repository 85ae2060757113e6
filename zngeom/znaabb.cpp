// The znAABB_ functions.
#include "zngeom/znaabb.h"

#include <cmath>

void znAABB_set(znAABB *box, float minX, float maxX, float minY, float maxY, float minZ,
                float maxZ) {
  // The arguments go axis by axis but the box is stored corner by corner: 0, 1, 2, 3, 4, 5 gives
  // min (0, 2, 4) and max (1, 3, 5).
  box->min = {minX, minY, minZ};
  box->max = {maxX, maxY, maxZ};
}

void znAABB_copy(znAABB *dst, const znAABB *src) { *dst = *src; }

void znAABB_calc(znAABB *box, const znVector3 *points, int32_t n) {
  if (n < 1) return;
  // Starting from the first point avoids artificial limits, and one point gives a box of zero
  // size. The box is written only after the loop, so the points may overlap it.
  znVector3 lo = points[0], hi = points[0];
  for (int32_t i = 1; i < n; ++i) {
    const znVector3 &p = points[i];
    if (p.x < lo.x) lo.x = p.x;
    if (p.y < lo.y) lo.y = p.y;
    if (p.z < lo.z) lo.z = p.z;
    if (p.x > hi.x) hi.x = p.x;
    if (p.y > hi.y) hi.y = p.y;
    if (p.z > hi.z) hi.z = p.z;
  }
  box->min = lo;
  box->max = hi;
}

// Each amount is applied to both sides, so 0 to 4 grown by 1 becomes -1 to 5. Negative amounts
// shrink the box and can carry min past max.
void znAABB_expand(znAABB *box, float dx, float dy, float dz) {
  box->min.x -= dx;
  box->max.x += dx;
  box->min.y -= dy;
  box->max.y += dy;
  box->min.z -= dz;
  box->max.z += dz;
}

static float lower(float a, float b) { return a < b ? a : b; }
static float higher(float a, float b) { return a > b ? a : b; }

void znAABB_merge(znAABB *out, const znAABB *a, const znAABB *b) {
  znAABB r = {{lower(a->min.x, b->min.x), lower(a->min.y, b->min.y), lower(a->min.z, b->min.z)},
              {higher(a->max.x, b->max.x), higher(a->max.y, b->max.y), higher(a->max.z, b->max.z)}};
  *out = r;
}

// A gap along one axis is enough to separate the boxes. The tests are strict, so 0 to 1 and 1 to 2
// count as overlapping.
int znAABB_boxIntBox(const znAABB *a, const znAABB *b) {
  if (a->min.x > b->max.x) return 0;
  if (a->min.y > b->max.y) return 0;
  if (a->min.z > b->max.z) return 0;
  if (a->max.x < b->min.x) return 0;
  if (a->max.y < b->min.y) return 0;
  if (a->max.z < b->min.z) return 0;
  return 1;
}

int znAABB_lAxis(const znAABB *box, float *len) {
  float dx = box->max.x - box->min.x, dy = box->max.y - box->min.y, dz = box->max.z - box->min.z;
  int axis;
  float l;
  // Extents 2, 5, 5 fail both strict tests and give axis 2 with length 5.
  if (dx > dy && dx > dz)
    axis = 0, l = dx;
  else if (dy > dx && dy > dz)
    axis = 1, l = dy;
  else
    axis = 2, l = dz;
  if (len) *len = l;
  return axis;
}

znVector3 znAABB_calcCenter(const znAABB *box) {
  return {box->min.x + 0.5f * (box->max.x - box->min.x),
          box->min.y + 0.5f * (box->max.y - box->min.y),
          box->min.z + 0.5f * (box->max.z - box->min.z)};
}

znVector3 znAABB_getMin(const znAABB *box) { return box->min; }

znVector3 znAABB_getMax(const znAABB *box) { return box->max; }

float znAABB_getMinByIdx(const znAABB *box, int32_t i) {
  return i == 0 ? box->min.x : i == 1 ? box->min.y : box->min.z;
}

float znAABB_getMaxByIdx(const znAABB *box, int32_t i) {
  return i == 0 ? box->max.x : i == 1 ? box->max.y : box->max.z;
}

// The absolute value keeps the extent non-negative when min and max are swapped.
float znAABB_getWidth(const znAABB *box) { return fabsf(box->max.x - box->min.x); }

float znAABB_getHeight(const znAABB *box) { return fabsf(box->max.y - box->min.y); }

float znAABB_getWeight(const znAABB *box) { return fabsf(box->max.z - box->min.z); }

// One inverted axis makes the result negative; two cancel out.
float znAABB_calcVolume(const znAABB *box) {
  return (box->max.z - box->min.z) * ((box->max.x - box->min.x) * (box->max.y - box->min.y));
}

// A flat box still counts: extents 0, 3, 4 give 1 * 4 * 5 = 20.
float znAABB_errorUnit(const znAABB *box) {
  float dx = box->max.x - box->min.x, dy = box->max.y - box->min.y, dz = box->max.z - box->min.z;
  return (dx + 1.0f) * (dy + 1.0f) * (dz + 1.0f);
}

// If the second corner fails, the first has already been replaced.
int znAABB_read(znFile *file, znAABB *box) {
  return znV3_read(file, &box->min) && znV3_read(file, &box->max) ? 1 : 0;
}

// The corner order must match znAABB_read.
int znAABB_write(znFile *file, const znAABB *box) {
  return znV3_write(file, &box->min) && znV3_write(file, &box->max) ? 1 : 0;
}
