/*
 * Turns a drag into a new camera matrix. A click stores the camera's position and rotation and
 * clears the two angles; each move adds its step to the angles and rebuilds the whole matrix from
 * them and the stored values. The camera is found through the scene manager's cur3dView, so
 * without a current view neither click nor move touches it.
 */
#include "znscgraph/zncameraia.h"

#include "znscgraph/zn3dview.h"
#include "znscgraph/znscmatrix.h"
#include "znscgraph/znscenemanager.h"
#include "znshape/zncamera.h"

ZN_DEFINE_CLASS(znCameraIa)

static zn3dView *currentView(znInteractor *o) { return o->scman ? o->scman->cur3dView : nullptr; }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znInteractor, create, b)) return 0;
  auto *o = static_cast<znCameraIa *>(b);
  ZN_CALL(o, setNumSteps, 1);
  o->angleX = o->angleY = 0.0f;
  o->clickPosition = o->clickRotation = znVector3{0.0f, 0.0f, 0.0f};
  return 1;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) { return ZN_SUPER(znInteractor, clone, b, dst); }
static void destroy(znBaseClass *b) { ZN_SUPER(znInteractor, destroy, b); }
static void start(znInteractor *o) { ZN_SUPER(znInteractor, start, o); }
static void release(znInteractor *o, const znPointerRecord *r) { ZN_SUPER(znInteractor, release, o, r); }
// The base is not called, so key 20 in a 3D view is consumed but changes nothing here.
static void cancel(znInteractor *) {}
static int32_t getInputProjection(znInteractor *) { return 0; }

static void click(znInteractor *b, const znPointerRecord *r) {
  auto *o = static_cast<znCameraIa *>(b);
  zn3dView *view = currentView(b);
  // Runs before the view is checked, so the base still sees a click made with no current view.
  ZN_SUPER(znInteractor, click, b, r);
  if (!view) return;
  o->startRecord = *r;
  o->angleX = o->angleY = 0.0f;
  o->clickPosition = view->camera->position;
  o->clickRotation = view->camera->rotation;
}

// An all-zero p3 stands for a miss, so a hit exactly at the origin counts as one too.
static bool missed(const znPointerRecord &r) { return r.p3.x == 0.0f && r.p3.y == 0.0f && r.p3.z == 0.0f; }

// A move whose pick ray missed the input plane turns nothing; after a click
// that missed, the first move that hits becomes the start.
static void move(znInteractor *b, const znPointerRecord *r) {
  auto *o = static_cast<znCameraIa *>(b);
  ZN_SUPER(znInteractor, move, b, r);
  if (!o->buttonDown) return;
  zn3dView *view = currentView(b);
  if (!view) return;
  if (missed(*r)) return;
  if (missed(o->startRecord)) {
    o->startRecord = *r;
    return;
  }
  znCamera *camera = view->camera;
  // A step of 0.001 in y adds 0.5 radians, and the same step in x takes 0.5 from angleY. Steps are
  // measured from the previous record, since startRecord moves on at the end.
  o->angleX += 500.0f * (o->currentRecord.p3.y - o->startRecord.p3.y);
  o->angleY += -500.0f * (o->currentRecord.p3.x - o->startRecord.p3.x);
  znMatrix4 rx = zn::rotationAbout(1.0f, 0.0f, 0.0f, o->angleX + o->clickRotation.x);
  znMatrix4 ry = zn::rotationAbout(0.0f, 1.0f, 0.0f, o->angleY + o->clickRotation.y);
  // The distance comes from the click, so the radius stays the same for the whole drag: a camera
  // at (0, 3, 4) stays 5 from the origin.
  float d = znV3_length(&o->clickPosition);
  znMatrix4 m = zn::concat3(ry, rx, zn::translation(0.0f, 0.0f, d));
  ZN_CALL(camera, setMatrix, &m);
  o->startRecord = *r;
}

static void install(znCameraIa_VT *vt, znCameraIa_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->start = start;
  vt->move = move;
  vt->click = click;
  vt->release = release;
  vt->cancel = cancel;
  vt->getInputProjection = getInputProjection;
}
