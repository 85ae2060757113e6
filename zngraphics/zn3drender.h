// zn3dRender: fixed-function OpenGL 3D drawing (state bracket, matrix
// stacks, viewport, colour, meshes, edges, points, lines, boxes, axes).
// Needs a current OpenGL context.
#pragma once

#include "zncolor/znfloatcolor.h"
#include "zncore/znarray.h"
#include "zncore/znobject.h"
#include "zngeom/znaabb.h"
#include "znmath/zncsys.h"
#include "znmath/znmatrix4.h"
#include "znmath/znvector3.h"

struct zn3dRender : znObject {
  float pointsize;  // 1.0 at creation
};

// Arrays: points, normals and texture coordinates hold znVector3 elements
// (of a texture coordinate x and y are u and v); triangles hold znTriangle
// and edges znEdge elements. Elements whose indices fall outside the
// per-vertex arrays are skipped.
struct zn3dRender_VT : znObject_VT {
  void (*beginRender)(zn3dRender *o);
  void (*endRender)(zn3dRender *o);
  // y counted from the bottom of the view.
  void (*setViewPort)(zn3dRender *o, int32_t x, int32_t y, int32_t w, int32_t h);
  void (*pushMatrix)(zn3dRender *o);
  void (*popMatrix)(zn3dRender *o);
  void (*loadMatrix)(zn3dRender *o, const znMatrix4 *m);
  void (*loadIdentity)(zn3dRender *o);
  void (*multMatrix)(zn3dRender *o, const znMatrix4 *m);
  void (*setColor)(zn3dRender *o, const znFloatColor *color);
  void (*drawTriangles)(zn3dRender *o, znArray *triangles, znArray *points, znArray *normals,
                        znArray *uvs);
  void (*drawEdges)(zn3dRender *o, znArray *edges, znArray *points);
  void (*drawPoints)(zn3dRender *o, znArray *points);
  // 0 projection, 1 modelview.
  void (*setMatrixMode)(zn3dRender *o, int32_t mode);
  // 0 depth test, 1 lighting.
  void (*enable)(zn3dRender *o, int32_t feature);
  void (*disable)(zn3dRender *o, int32_t feature);
  // 0 unlit outlines, 1 lit and filled.
  void (*setShading)(zn3dRender *o, int32_t mode);
  void (*drawLine)(zn3dRender *o, const znVector3 *a, const znVector3 *b);
  void (*drawAABBox)(zn3dRender *o, const znAABB *box);
  // A fixed tripod at the origin; the frame is not used.
  void (*drawCoordSys)(zn3dRender *o, const znCSys *cs);
};
ZN_PLAIN_CT(zn3dRender);
ZN_DECLARE_CLASS(zn3dRender, znObject)
