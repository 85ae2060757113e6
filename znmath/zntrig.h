// The znTrig_ family: triangle, segment and polygon kernels, and the
// continuous point-triangle and edge-edge proximity tests. A point-triangle
// configuration is four consecutive vectors p, x1, x2, x3; an edge-edge
// configuration is x1, x2 (first edge), x3, x4 (second edge).
#pragma once

#include "zncore/zndefs.h"
#include "znmath/znvector3.h"

// One record sorted by znTrig_sortPointsIndexByDist.
struct znTrigDistRecord {
  int32_t index;
  float distance;
};

extern "C" {
// out = (a + b + c) / 3.
ZN_EXPORT void znTrig_calcTriangleCenter(const znVector3 *a, const znVector3 *b, const znVector3 *c,
                                         znVector3 *out);
// out = a * uvw[0] + b * uvw[1] + c * uvw[2]; nothing when out is null.
ZN_EXPORT void znTrig_pointFromUVW(const znVector3 *a, const znVector3 *b, const znVector3 *c,
                                   const float *uvw, znVector3 *out);
// Two-sided ray-triangle test: 1 on a hit at t >= 0, with *t and the
// barycentric weights written when given.
ZN_EXPORT int znTrig_rayTriInt(const znVector3 *origin, const znVector3 *dir, const znVector3 *a,
                               const znVector3 *b, const znVector3 *c, float *uvw, float *t);
// 1 when (p.x, p.y) is inside the polygon of n corners (x and y used).
ZN_EXPORT int znTrig_pointInPolygon2D(const znVector3 *p, const znVector3 *poly, int32_t n);
// 1 when segment ab crosses segment cd (x, y used); out (x, y) optional.
ZN_EXPORT int znTrig_lineLineIntersect2D(const znVector3 *a, const znVector3 *b, const znVector3 *c,
                                         const znVector3 *d, float *out);
// Distance from p to segment ab; offset = p - closest point, t its
// parameter (both optional).
ZN_EXPORT float znTrig_pointSegDist(const znVector3 *a, const znVector3 *b, const znVector3 *p,
                                    znVector3 *offset, float *t);
// Distance from p to the closed polyline; edge, offset, t optional. 1e9
// and edge -1 when n <= 0.
ZN_EXPORT float znTrig_pointPolyDist(const znVector3 *poly, int32_t n, const znVector3 *p,
                                     int32_t *edge, znVector3 *offset, float *t);
// Reorders point indices by ascending distance of their points from ref.
ZN_EXPORT void znTrig_sortPointsIndexByDist(int32_t *indices, int32_t n, const znVector3 *ref,
                                            void *ctx,
                                            const znVector3 *(*getPoint)(void *ctx, int32_t index));
// Comparison of two znTrigDistRecord.
ZN_EXPORT int distsort_func(const void *a, const void *b);
ZN_EXPORT int znTrig_isDegeneratedTriangle(const znVector3 *a, const znVector3 *b,
                                           const znVector3 *c, float threshold);
// 1 when p lies within h of its triangle's plane and projects inside it.
ZN_EXPORT int znTrig_pointNearTriangle(const znVector3 *x, float h, float *uvw);
// 1 when the two edges come closer than h between their interiors; ab
// receives the two edge parameters.
ZN_EXPORT int znTrig_edgeNearEdge(const znVector3 *x, float h, float *ab);
// 1 when the point of the moving configuration (x0 at the start, x1 at the
// end of the step) becomes coplanar with its triangle at *t in (0, 1).
ZN_EXPORT int PointInPlaneSweep(const znVector3 *x0, const znVector3 *x1, float *t);
// PointInPlaneSweep, then out = the configuration just before that time
// (x0 without a crossing).
ZN_EXPORT int CheckPath(const znVector3 *x0, const znVector3 *x1, znVector3 *out, float *t);
// CheckPath, then znTrig_pointNearTriangle on out.
ZN_EXPORT int znTrig_pointTriangleCollide(const znVector3 *x0, const znVector3 *x1, float h,
                                          znVector3 *out, float *uvw, float *t);
}
