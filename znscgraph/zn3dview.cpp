/*
 * Draws the scene through a camera and passes mouse and key input to the current interactor. Mouse
 * positions go through the camera's map2DTo3D into the view's input record, which the interactor
 * then gets in move, click or release. Drawing is split in two: beginRender loads the projection,
 * render the view matrix and the matrix of each shape. The scene manager must exist before a view
 * is created. Its cur3dView, set here as the mouse comes and goes, is how the camera interactor
 * finds the view to act on.
 */
#include "znscgraph/zn3dview.h"

#include "znscgraph/zniamanager.h"
#include "znscgraph/znscmatrix.h"
#include "znscgraph/znscenemanager.h"
#include "znscgraph/znshapemanager.h"
#include "znshape/zncamera.h"
#include "znshrend/znshpr.h"

ZN_DEFINE_CLASS(zn3dView)

static const float gridSize = 10.0f, gridStep = 0.5f;
static const znFloatColor gridColor = {0.8f, 0.8f, 0.8f, 0.5f};

// 2 units along +Z, tilted by -0.2 radians about X.
static void zn3dView_makeDefaultCamera(znCamera *camera) {
  // A turn by 0 radians, so this factor is the identity; the tilt and the distance alone shape the
  // result.
  znMatrix4 ry = zn::rotationAbout(0.0f, 1.0f, 0.0f, 0.0f);
  znMatrix4 rx = zn::rotationAbout(1.0f, 0.0f, 0.0f, -0.2f);
  znMatrix4 m = zn::concat3(rx, ry, zn::translation(0.0f, 0.0f, 2.0f));
  ZN_CALL(camera, setMatrix, &m);
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(zn3dWidget, create, b)) return 0;
  auto *o = static_cast<zn3dView *>(b);
  // Must be null before setCamera runs below, which releases whatever camera the field holds.
  o->camera = nullptr;
  o->scman = zn::sceneManager();
  ZN_ASSERT(o->scman, "zn3dView::create - No Scene Manager Instance Found");
  znCamera *camera = znCamera_ctor(nullptr, 1);
  ZN_CALL(camera, buildGeometry);
  zn3dView_makeDefaultCamera(camera);
  ZN_CALL(o, setCamera, camera);
  o->input = znPointerRecord{};
  o->buttonDown = 0;
  o->gridVisible = 1;
  o->axesVisible = 1;
  ZN_CALL(o, setFocusable, 1);
  return 1;
}

// A destroyed view is no longer the current one.
static void destroy(znBaseClass *b) {
  auto *o = static_cast<zn3dView *>(b);
  zn::releaseField(o->camera);
  // Asks for the manager again instead of using o->scman, which holds no reference; with none
  // there is nothing to reset.
  znSceneManager *sm = zn::sceneManager();
  if (sm && sm->cur3dView == o) ZN_CALL(sm, setCur3dView, nullptr);
  ZN_SUPER(zn3dWidget, destroy, b);
}

// The copy holds a reference of its own to the camera.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  znBaseClass *copy = ZN_SUPER(zn3dWidget, clone, b, dst);
  if (copy && static_cast<zn3dView *>(copy)->camera) zn::ref(static_cast<zn3dView *>(copy)->camera);
  return copy;
}

// The new camera is referenced before the old one is released, so setting the camera already held
// is harmless: a count of 1 goes to 2 and back to 1 instead of touching 0. Null is stored as well,
// but beginRender, render and the mouse handling use the camera unchecked, so a view needs one
// again before its next frame or event.
static void setCamera(zn3dView *o, znCamera *camera) {
  if (camera) zn::ref(camera);
  if (o->camera) zn::unRef(o->camera);
  o->camera = camera;
}
static void setGridVisible(zn3dView *o, int32_t f) { o->gridVisible = f; }
static void setCoordSysVisible(zn3dView *o, int32_t f) { o->axesVisible = f; }

static void line(zn3dRender *r, float ax, float az, float bx, float bz) {
  const znVector3 a{ax, 0.0f, az}, b{bx, 0.0f, bz};
  ZN_CALL(r, drawLine, &a, &b);
}

static void drawGrid(zn3dView *, zn3dRender *r) {
  // Both are enabled again at the end, in reverse order, whatever their state was before the grid.
  ZN_CALL(r, disable, 1);
  ZN_CALL(r, disable, 0);
  ZN_CALL(r, setColor, &gridColor);
  const float ex = gridSize + gridStep, ez = gridSize + gridStep;
  // 10 / 0.5 + 1 = 21 lines on each side of the centre. The last lies at 21 * 0.5 = 10.5, which is
  // also ex and ez, so the outermost lines meet at the corners and close the grid.
  const int32_t nx = (int32_t)(gridSize / gridStep) + 1, nz = (int32_t)(gridSize / gridStep) + 1;
  // Starts one step out, and each pass draws a mirrored pair. At x = 0 the pair would be the same
  // line twice.
  float x = gridStep;
  for (int32_t i = 1; i <= nx; i++, x += gridStep) {
    line(r, -x, -ez, -x, ez);
    line(r, x, -ez, x, ez);
  }
  float z = gridStep;
  for (int32_t i = 1; i <= nz; i++, z += gridStep) {
    line(r, -ex, -z, ex, -z);
    line(r, -ex, z, ex, z);
  }
  ZN_CALL(r, setColor, &gridColor);
  // The two lines through the origin, which the loops leave out.
  line(r, -ex, 0.0f, ex, 0.0f);
  line(r, 0.0f, -ez, 0.0f, ez);
  ZN_CALL(r, enable, 0);
  ZN_CALL(r, enable, 1);
}

static void beginRender(zn3dWidget *w, zn3dRender *r) {
  ZN_SUPER(zn3dWidget, beginRender, w, r);
  // The projection goes in under mode 0, while render uses mode 1 for the view and shape matrices.
  // Each sets its mode before loading, or the matrix would replace the wrong one.
  ZN_CALL(r, setMatrixMode, 0);
  ZN_CALL(r, loadMatrix, &static_cast<zn3dView *>(w)->camera->projection);
}

static void endRender(zn3dWidget *w, zn3dRender *r) { ZN_SUPER(zn3dWidget, endRender, w, r); }

// Axes, grid, then every renderer with a shape, in list order, under the
// camera's view matrix times the shape's absolute matrix.
static void render(zn3dWidget *w, zn3dRender *r) {
  auto *o = static_cast<zn3dView *>(w);
  const znMatrix4 *view = &o->camera->invAbsMatrix;
  ZN_CALL(r, setMatrixMode, 1);
  ZN_CALL(r, loadMatrix, view);
  if (o->axesVisible) {
    znCSys cs;
    znCSys_default(&cs);
    ZN_CALL(r, drawCoordSys, &cs);
  }
  if (o->gridVisible) ZN_CALL(o, drawGrid, r);
  znPtrList *list = ZN_CALL(o->scman->shapeManager, getRenderer);
  for (znListItem *it = list->head; it; it = it->next) {
    auto *sr = static_cast<znShapeRender *>(it->data);
    if (!sr->shape) continue;
    // The view is loaded afresh for each shape because multMatrix builds on what is loaded.
    // Without this, a shape would also be moved by the matrices of those drawn before it.
    ZN_CALL(r, loadMatrix, view);
    ZN_CALL(r, multMatrix, &sr->shape->absMatrix);
    ZN_CALL(sr, render, r);
  }
}

// The camera gets the widget's present size first, so that x and y are not mapped with the size of
// an earlier event. Of the input record, p3 and p1 are filled in.
static void zn3dview_updateipos(zn3dView *o, znInteractor *, int32_t x, int32_t y) {
  znSize size = ZN_CALL(o, getSize);
  ZN_CALL(o->camera, setSize, size.w, size.h);
  ZN_CALL(o->camera, map2DTo3D, x, y, &o->input.p3, &o->input.p1);
}

static znInteractor *currentInteractor(zn3dView *o) {
  return ZN_CALL(o->scman->iaManager, getCurInteractor);
}

static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<zn3dView *>(w);
  int32_t type = ZN_CALL(e, getType);
  znInteractor *ia = currentInteractor(o);
  // With no interactor the event goes to the base unconsumed, and the view does not ask for focus.
  if (!ia) return ZN_SUPER(znWidget, processMouseEvent, w, e);
  ZN_CALL(w, requestFocus);
  // The first event of whatever type starts an idle interactor. Its position is read before start
  // and handed back through move, so it carries on from there whatever start does to it. The event
  // itself is then handled as usual below.
  if (ZN_CALL(ia, getState) == ZN_IA_IDLE) {
    zn3dview_updateipos(o, ia, e->x, e->y);
    znPointerRecord before = ZN_CALL(ia, getCurrentPos);
    ZN_CALL(ia, start);
    ZN_CALL(ia, move, &before);
  }
  znSceneManager *sm = o->scman;
  switch (type) {
    case ZN_EVENT_MOUSE_MOVED:
      ZN_CALL(e, consume);
      // A move also claims the view, in case no enter event came first. The test avoids setting
      // the same view again on every move.
      if (sm->cur3dView != o) ZN_CALL(sm, setCur3dView, o);
      zn3dview_updateipos(o, ia, e->x, e->y);
      ZN_CALL(ia, move, &o->input);
      break;
    case ZN_EVENT_MOUSE_ENTERED:
      ZN_CALL(e, consume);
      ZN_CALL(sm, setCur3dView, o);
      break;
    case ZN_EVENT_MOUSE_LEFT:
      ZN_CALL(e, consume);
      // With no current view, a camera drag pauses: znCameraIa's move returns before it turns
      // anything.
      ZN_CALL(sm, setCur3dView, nullptr);
      break;
    case ZN_EVENT_MOUSE_PRESSED:
    case ZN_EVENT_MOUSE_RELEASED: {
      int32_t buttons = ZN_CALL(e, getButtons);
      ZN_CALL(e, consume);
      // The value must equal ZN_BUTTON_LEFT. Anything else has been consumed above but does not
      // reach the interactor, and buttonDown stays as it was.
      if (buttons != ZN_BUTTON_LEFT) break;
      bool press = type == ZN_EVENT_MOUSE_PRESSED;
      o->buttonDown = press ? 1 : 0;
      zn3dview_updateipos(o, ia, e->x, e->y);
      if (press) ZN_CALL(ia, click, &o->input);
      else ZN_CALL(ia, release, &o->input);
      break;
    }
    default:
      break;
  }
  return ZN_SUPER(znWidget, processMouseEvent, w, e);
}

// Key 3 closes the current interactor, key 20 cancels it.
static int processKeyEvent(znWidget *w, znKeyEvent *e) {
  auto *o = static_cast<zn3dView *>(w);
  // Without an interactor neither key is consumed. The event goes on to the base in every case,
  // consumed or not.
  if (znInteractor *ia = currentInteractor(o)) {
    int32_t key = ZN_CALL(e, getKey);
    if (key == 3) {
      ZN_CALL(e, consume);
      ZN_CALL(ia, close);
    } else if (key == 20) {
      ZN_CALL(e, consume);
      ZN_CALL(ia, cancel);
    }
  }
  return ZN_SUPER(znWidget, processKeyEvent, w, e);
}

// A resize to a width or height of 0 or less leaves the aspect as it was.
static int processWidgetEvent(znWidget *w, znEvent *e) {
  auto *o = static_cast<zn3dView *>(w);
  // Other events are reported as not handled and stay unconsumed. A resize returns 1 even when its
  // size is unusable.
  if (ZN_CALL(e, getType) != ZN_EVENT_RESIZE) return 0;
  ZN_CALL(e, consume);
  // The casts keep the fraction: 800 by 500 gives 1.6, where integer division would give 1. The
  // test also rules out a division by zero.
  if (w->rect.w > 0 && w->rect.h > 0)
    ZN_CALL(o->camera, setAspectRatio, (float)w->rect.w / (float)w->rect.h);
  return 1;
}

// The functions above are static and are reached through these slots, so a new method needs an
// entry here as well as in zn3dView_VT.
static void install(zn3dView_VT *vt, zn3dView_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->beginRender = beginRender;
  vt->endRender = endRender;
  vt->render = render;
  vt->processMouseEvent = processMouseEvent;
  vt->processKeyEvent = processKeyEvent;
  vt->processWidgetEvent = processWidgetEvent;
  vt->drawGrid = drawGrid;
  vt->setCamera = setCamera;
  vt->setGridVisible = setGridVisible;
  vt->setCoordSysVisible = setCoordSysVisible;
}
