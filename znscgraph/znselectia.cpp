/*
 * Highlights the shape under the pointer and selects it on a click; a click that hits nothing
 * clears the selection. move and click both use sia_hitobject, which tests bounding boxes rather
 * than the shapes' surfaces. The highlight is a flag on the renderer, and the interactor remembers
 * which renderer carries it between moves.
 */
#include "znscgraph/znselectia.h"

#include "zngeom/znray.h"
#include "znscgraph/zn3dview.h"
#include "znscgraph/znscenemanager.h"
#include "znscgraph/znshapemanager.h"
#include "znshape/zncamera.h"
#include "znshrend/znshpr.h"

ZN_DEFINE_CLASS(znSelectIA)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znInteractor, create, b)) return 0;
  auto *o = static_cast<znSelectIA *>(b);
  // One click and its release complete the interaction: the inherited release counts to 1 and
  // calls end.
  ZN_CALL(o, setNumSteps, 1);
  ZN_CALL(o, setInputProjection, 0);
  o->hovered = nullptr;
  return 1;
}

// The renderer under the pointer: the one whose shape's box the pick ray
// enters first (in that shape's local units); the earlier one on a tie.
static znShapeRender *sia_hitobject(znSelectIA *o, const znPointerRecord *r) {
  // Larger than the 1e8 limit of the box test, so the first box hit is accepted.
  float best = 9e9f;
  znShapeRender *hit = nullptr;
  zn3dView *view = o->scman ? o->scman->cur3dView : nullptr;
  if (!view) return nullptr;
  znCamera *camera = view->camera;
  znShapeManager *manager = o->scman->shapeManager;
  znVector3 w, dir;
  // Takes the pointer from camera to world coordinates; the ray then runs from the camera's
  // position through that point.
  znM4_vec3Mul(&camera->absMatrix, &r->p1, &w);
  const znVector3 origin = camera->position;
  znV3_sub(&dir, &w, &origin);
  // A pointer that falls on the camera's position has no direction to normalise.
  if (znV3_length(&dir) != 0.0f) znV3_norm(&dir);
  zn::Local<znRay> ray;
  for (znListItem *it = ZN_CALL(manager, getRenderer)->head; it; it = it->next) {
    auto *sr = static_cast<znShapeRender *>(it->data);
    znShape *s = sr->shape;
    if (!s) continue;
    // Set again for each renderer, because the previous pass left the ray in another shape's
    // coordinates.
    ZN_CALL(ray.get(), init, &origin, &dir);
    znVector3 lo, ld;
    znM4_vec3Mul(&s->invAbsMatrix, &ray->origin, &lo);
    znM4_lVec3Mul(&s->invAbsMatrix, &ray->direction, &ld);
    znCSys cs;
    znCSys_fromVector(&lo, &ld, &cs);
    ZN_CALL(ray.get(), init, &cs.origin, &cs.Z);
    float t = 0.0f;
    if (ZN_CALL(ray.get(), aabboxInt, ZN_CALL(s, calcBBox), 0.0f, 1e8f, &t, nullptr) && t < best) {
      best = t;
      hit = sr;
    }
  }
  return hit;
}

// The hovered renderer only while the shape manager still lists it.
static znShapeRender *hovered(znSelectIA *o) {
  if (!o->hovered || !o->scman) return o->hovered = nullptr;
  znPtrList *list = ZN_CALL(o->scman->shapeManager, getRenderer);
  // Looks for the pointer value without following it, since the renderer may have gone since the
  // last move.
  if (!ZN_CALL(list, find, o->hovered)) o->hovered = nullptr;
  return o->hovered;
}

static void move(znInteractor *b, const znPointerRecord *r) {
  auto *o = static_cast<znSelectIA *>(b);
  ZN_SUPER(znInteractor, move, b, r);
  // Cleared before the new search, so a renderer the pointer has left loses its highlight, while
  // one still under it is marked again below.
  if (znShapeRender *h = hovered(o)) h->hover = 0;
  o->hovered = sia_hitobject(o, r);
  if (o->hovered) o->hovered->hover = 1;
}

static void click(znInteractor *b, const znPointerRecord *r) {
  auto *o = static_cast<znSelectIA *>(b);
  ZN_SUPER(znInteractor, click, b, r);
  // Searched anew, so the choice follows the click's own record and not the last move.
  o->hovered = sia_hitobject(o, r);
  if (!o->scman) return;
  znShapeManager *manager = o->scman->shapeManager;
  if (o->hovered) {
    o->hovered->hover = 0;
    ZN_CALL(manager, selectShape, o->hovered->shape);
    // Forgotten after selection; the next move marks whatever is then under the pointer.
    o->hovered = nullptr;
  } else {
    ZN_CALL(manager, unselectAll);
  }
}

static void install(znSelectIA_VT *vt, znSelectIA_CT *) {
  vt->create = create;
  vt->move = move;
  vt->click = click;
}
