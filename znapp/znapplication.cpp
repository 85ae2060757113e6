#include "znapp/znapplication.h"

#include "znos/znos.h"

ZN_DEFINE_CLASS(znApplication)

static znApplication *_application_ = nullptr;
static int32_t _argc_ = 0;
static char **_argv_ = nullptr;

// The living applications in the order they became the application; the
// last one is the application.
static znApplication **_live_ = nullptr;
static int32_t _nlive_ = 0, _caplive_ = 0;

static void forget(znApplication *o) {
  for (int32_t i = 0; i < _nlive_; i++)
    if (_live_[i] == o) {
      memmove(_live_ + i, _live_ + i + 1, (size_t)(_nlive_ - i - 1) * sizeof *_live_);
      _nlive_--;
      return;
    }
}

static void makeCurrent(znApplication *o) {
  forget(o);
  if (_nlive_ == _caplive_) {
    int32_t cap = _caplive_ ? _caplive_ * 2 : 4;
    void *p = znm_realloc(_live_, cap * (int32_t)sizeof *_live_);
    ZN_ASSERT(p, "znApplication - out of memory");
    _live_ = static_cast<znApplication **>(p);
    _caplive_ = cap;
  }
  _live_[_nlive_++] = o;
  _application_ = o;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znRoot, create, b)) return 0;
  auto *o = static_cast<znApplication *>(b);
  o->running = 0;
  o->exitcode = 0;
  znOS_initTimer();
  makeCurrent(o);
  return 1;
}

// An application released by its holder stops being the application, so the
// clean-up does not release it a second time; the one that was the
// application before it, when it still lives, is the application again.
static void destroy(znBaseClass *b) {
  auto *o = static_cast<znApplication *>(b);
  forget(o);
  if (_application_ == o) _application_ = _nlive_ ? _live_[_nlive_ - 1] : nullptr;
  ZN_SUPER(znRoot, destroy, b);
}

static int init(znApplication *o, const char *name, int32_t argc, char **argv) {
  _argc_ = argc;
  _argv_ = argv;
  znOOP_Init(name ? name : ZN_APPLICATION_NAME);
  ZN_CALL(o, setName, name);
  o->running = 0;
  o->exitcode = 0;
  makeCurrent(o);
  return 1;
}

// The clean-up may release this object: the code is taken before it.
static int run(znApplication *o) {
  o->running = 1;
  while (o->running) ZN_CALL(o, mainLoop);
  int32_t code = o->exitcode;
  znOOP_CleanUp();
  return code;
}

static void mainLoop(znApplication *o) { ZN_CALL(o, terminate, 0); }

static void terminate(znApplication *o, int32_t code) {
  o->exitcode = code;
  o->running = 0;
}

static void peek(znApplication *) {}
static int isRunning(znApplication *o) { return o->running; }

static void classDestroy(znBaseClass *) {
  if (_application_) zn::unRef(_application_);
  _application_ = nullptr;
  znm_free(_live_);
  _live_ = nullptr;
  _nlive_ = _caplive_ = 0;
}

static znApplication *getApplication(znClass *) { return _application_; }
static int32_t getArgc(znClass *) { return _argc_; }
static char **getArgv(znClass *) { return _argv_; }

static void install(znApplication_VT *vt, znApplication_CT *ct) {
  vt->create = create;
  vt->destroy = destroy;
  vt->init = init;
  vt->run = run;
  vt->mainLoop = mainLoop;
  vt->terminate = terminate;
  vt->peek = peek;
  vt->isRunning = isRunning;
  ct->classDestroy = classDestroy;
  ct->getApplication = getApplication;
  ct->getArgc = getArgc;
  ct->getArgv = getArgv;
}
