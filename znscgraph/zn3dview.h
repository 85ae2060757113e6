// zn3dView: a 3D widget onto the scene. It draws the axes, a ground grid and
// every renderer of the shape manager with its camera, and turns mouse and
// key input into pointer records for the current interactor.
#pragma once

#include "zngui/zn3dwidget.h"
#include "znscgraph/zninteractor.h"

struct znCamera;
struct znSceneManager;

struct zn3dView : zn3dWidget {
  znSceneManager *scman;  // found at create; not owned
  znCamera *camera;       // one reference held
  znPointerRecord input;  // of the last mouse event
  int32_t buttonDown;     // between a left press and its release
  int32_t gridVisible;    // 1
  int32_t axesVisible;    // 1
};

struct zn3dView_VT : zn3dWidget_VT {
  // The ground grid: lines 0.5 apart on y = 0, out to 10.5.
  void (*drawGrid)(zn3dView *o, zn3dRender *renderer);
  // References the camera and releases the one held so far.
  void (*setCamera)(zn3dView *o, znCamera *camera);
  void (*setGridVisible)(zn3dView *o, int32_t flag);
  void (*setCoordSysVisible)(zn3dView *o, int32_t flag);
};
static_assert(sizeof(zn3dView_VT) == sizeof(zn3dWidget_VT) + 4 * sizeof(void *));
ZN_PLAIN_CT(zn3dView);
ZN_DECLARE_CLASS(zn3dView, zn3dWidget)
