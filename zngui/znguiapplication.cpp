#include "zngui/znguiapplication.h"

#include "zngraphics/znfont.h"
#include "zngui/zndecorator.h"
#include "zngui/znmainwindow.h"
#include "zngui/znoswindow.h"
#include "zngui/znpalette.h"

ZN_DEFINE_CLASS(znGuiApplication)

static znMainWindow *_mainwin_ = nullptr;
static znPalette *_gpalette = nullptr;
static znFont *_gfont = nullptr;
static znDecorator *_gdecorator = nullptr;

// The main window is only forward-declared here; every object starts with
// the base header.
static znBaseClass *asObject(znMainWindow *w) { return reinterpret_cast<znBaseClass *>(w); }

static int create(znBaseClass *b) { return ZN_SUPER(znApplication, create, b); }

// The main window is forgotten before it is released, so nothing reached
// from its destruction sees a dying main window.
// The main window, then the painter made for its view.
static void destroy(znBaseClass *b) {
  if (znMainWindow *w = _mainwin_) {
    _mainwin_ = nullptr;
    zn::unRef(asObject(w));
  }
  znOSWindow_releasePainter();
  ZN_SUPER(znApplication, destroy, b);
}

static int init(znApplication *o, const char *name, int32_t argc, char **argv) {
  return ZN_SUPER(znApplication, init, o, name, argc, argv) ? 1 : 0;
}

// Runs the window until the quit command, which terminates the application:
// run then leaves its loop and cleans up.
static void mainLoop(znApplication *o) {
  ZN_ASSERT(_mainwin_, "znGuiApplication::run - Invalid main window");
  znOSWindow_mainLoop(o, _mainwin_->guiManager);
}

static znPalette *getPalette(znClass *) { return _gpalette; }

// The copy is made before the current palette goes, so the palette held can
// be handed in.
static znPalette *setPalette(znClass *, znPalette *palette) {
  znPalette *copy = palette ? zn::duplicate(palette) : nullptr;
  if (copy) copy->refcnt = 1;
  zn::releaseField(_gpalette);
  _gpalette = copy;
  return copy;
}

static znFont *getFont(znClass *) { return _gfont; }

static void setFont(znClass *, znFont *font) {
  if (font) zn::ref(font);
  zn::releaseField(_gfont);
  _gfont = font;
}

static znDecorator *getDecorator(znClass *) { return _gdecorator; }

static znDecorator *setDecorator(znClass *, znDecorator *decorator) {
  if (decorator == _gdecorator) return decorator;
  zn::releaseField(_gdecorator);
  _gdecorator = decorator;
  return decorator;
}

static znMainWindow *getMainWindow(znClass *) { return _mainwin_; }

static void setMainWindow(znClass *, znMainWindow *window) {
  ZN_ASSERT(!_mainwin_, "znGuiApplication::setMainWindow - _mainwin_ alredy set");
  _mainwin_ = window;
}

static znGuiManager *getGuiManager(znClass *) {
  ZN_ASSERT(_mainwin_, "znGuiApplication::getGuiManager - Invalid main window");
  return _mainwin_->guiManager;
}

static void classInit(znClass *) {
  _mainwin_ = nullptr;
  _gfont = nullptr;
  _gpalette = znPalette_ctor(nullptr, 1);
  _gdecorator = znDecorator_ctor(nullptr, 1);
}

static void classDestroy(znBaseClass *) {
  zn::releaseField(_gpalette);
  zn::releaseField(_gfont);
  zn::releaseField(_gdecorator);
}

static void install(znGuiApplication_VT *vt, znGuiApplication_CT *ct) {
  vt->create = create;
  vt->destroy = destroy;
  vt->init = init;
  vt->mainLoop = mainLoop;
  ct->getPalette = getPalette;
  ct->setPalette = setPalette;
  ct->getFont = getFont;
  ct->setFont = setFont;
  ct->getDecorator = getDecorator;
  ct->setDecorator = setDecorator;
  ct->getMainWindow = getMainWindow;
  ct->setMainWindow = setMainWindow;
  ct->getGuiManager = getGuiManager;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
