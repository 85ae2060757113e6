#include "znapp/znplugin.h"

ZN_DEFINE_CLASS(znPlugin)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znPlugin *>(b);
  o->library = nullptr;
  o->pluginInit = nullptr;
  o->pluginFree = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znPlugin *>(b);
  if (o->library) zn::unRef(o->library);
  o->library = nullptr;
  o->pluginInit = nullptr;
  o->pluginFree = nullptr;
  ZN_SUPER(znObject, destroy, b);
}

// The library belongs to the original: a copy holds none, and no entry
// points that would outlive it.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znObject, clone, b, dst)) return nullptr;
  auto *d = static_cast<znPlugin *>(dst);
  d->library = nullptr;
  d->pluginInit = nullptr;
  d->pluginFree = nullptr;
  return dst;
}

static void install(znPlugin_VT *vt, znPlugin_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
}
