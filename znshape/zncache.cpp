/*
 * Binds a file on disk to one owner through its header and keeps track of which files it may
 * touch. Opening either compares the owner in an existing header or makes a new file, and the
 * created and accepted flags record the outcome. Clearing consults both flags before it rewrites a
 * file, and destroying consults created before it deletes one. A new name or path drops both
 * flags, so a permission does not pass to a different file; only a rename carries them over.
 */
#include "znshape/zncache.h"

#include <sys/stat.h>

#include <cstdio>

#include "zncore/znfile.h"
#include "zncore/znpath.h"

ZN_DEFINE_CLASS(znCache)

static char newpath[ZN_CACHE_PATH_SIZE];

static_assert(offsetof(znCache, frameCount) == offsetof(znCache, ownerId) + 4,
              "the header words are one 8-byte block");

static bool exists(const char *path) {
  struct stat st;
  return stat(path, &st) == 0;
}

// dir/name by the path rule (the name alone for an empty dir) into out;
// false, with out empty, for an empty name or a result that does not fit.
static bool joinPath(const char *dir, const char *name, char (&out)[ZN_CACHE_PATH_SIZE]) {
  out[0] = 0;
  if (!name || !*name) return false;
  size_t d = strlen(dir), n = strlen(name);
  // Counts the separator and leaves room for the final zero: with a 400-character dir, a
  // 110-character name gives 511 and fits, while 111 gives 512 and is refused.
  if ((d ? d + 1 : 0) + n >= sizeof out) return false;
  znCu_makePath(dir, name, out);
  return true;
}

static void forgetFile(znCache *c) {
  c->created = 0;
  c->accepted = 0;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *c = static_cast<znCache *>(b);
  c->ownerId = 0xffffffffu;
  c->frameCount = 0xffffffffu;
  c->enabled = 1;
  c->validated = 0;
  memset(c->filename, 0, sizeof c->filename);
  memset(c->path, 0, sizeof c->path);
  forgetFile(c);
  return 1;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  // With the flags carried over, a copy destroyed before validation would delete the file the
  // original is still using.
  forgetFile(static_cast<znCache *>(dst));
  return dst;
}

static int assign(znBaseClass *b, znBaseClass *srcb) {
  if (!ZN_SUPER(znBaseClass, assign, b, srcb)) return 0;
  auto *c = static_cast<znCache *>(b);
  auto *s = static_cast<znCache *>(srcb);
  c->ownerId = s->ownerId;
  c->frameCount = s->frameCount;
  c->enabled = s->enabled;
  c->validated = s->validated;
  memmove(c->filename, s->filename, sizeof c->filename);
  memmove(c->path, s->path, sizeof c->path);
  return 1;
}

// Only a file this cache made and nobody accepted is removed.
static void destroy(znBaseClass *b) {
  ZN_SUPER(znBaseClass, destroy, b);
  auto *c = static_cast<znCache *>(b);
  char full[ZN_CACHE_PATH_SIZE];
  // Opening a new file leaves the cache unvalidated, so without a later zncc_validate the file
  // goes away with the cache.
  if (c->validated || !c->created || !joinPath(c->path, c->filename, full)) return;
  zn::fileOps()->deleteFile(znFileClass_Instance(), full);
}

static char *getfullpath(znCache *c, char *buffer) {
  if (!buffer) return nullptr;
  char full[ZN_CACHE_PATH_SIZE];
  // A failed join leaves full empty, so the copy below still writes a terminated string.
  joinPath(c->path, c->filename, full);
  memcpy(buffer, full, strlen(full) + 1);
  return buffer;
}

static int validate(znCache *c) {
  c->validated = 1;
  return 1;
}

static int writeHeader(znCache *c, znFile *f) {
  // Writes both header words in one go from ownerId, which relies on frameCount following it
  // directly.
  return ZN_CALL(f, writeBuf, 8, &c->ownerId) == 8 ? 1 : 0;
}

// An existing file is read, never truncated; a new one is made exclusively.
static int cacheOpen(znCache *c, znObject *owner) {
  int result = 1;
  c->validated = 0;
  char full[ZN_CACHE_PATH_SIZE];
  if (!owner || !joinPath(c->path, c->filename, full)) return 0;
  zn::Local<znFile> f;
  if (ZN_CALL(f.get(), open, full, "rb+")) {
    // Filled with the current words first, so whatever a short read does not deliver keeps its
    // value.
    uint32_t header[2] = {c->ownerId, c->frameCount};
    ZN_CALL(f.get(), readBuf, 8, header);
    memcpy(&c->ownerId, header, 8);
    if (c->ownerId != owner->uid) {
      c->frameCount = 0;
      c->ownerId = 0xffffffffu;
      result = 0;
    } else {
      c->accepted = 1;
    }
    // Also reached for another owner's file: once validated is set, destroy leaves that file on
    // disk.
    ZN_CALL(c, zncc_validate);
  } else if (ZN_CALL(f.get(), open, full, "wb+x")) {
    // The exclusive mode means no file had this name; one that exists but cannot be opened ends in
    // the last branch.
    c->frameCount = 0;
    c->ownerId = owner->uid;
    c->created = 1;
    c->accepted = 1;
    writeHeader(c, f.get());
  } else {
    result = 0;
  }
  return result;
}

// An existing file is rewritten only when this cache made or accepted it.
static int cacheClear(znCache *c, int32_t) {
  char full[ZN_CACHE_PATH_SIZE];
  if (!joinPath(c->path, c->filename, full)) return 0;
  bool present = exists(full);
  if (present && !c->accepted && !c->created) return 0;
  c->frameCount = 0;
  zn::Local<znFile> f;
  // If a file appears between the test and this call, the exclusive mode makes the open fail
  // instead of truncating it.
  if (!ZN_CALL(f.get(), open, full, present ? "wb+" : "wb+x")) return 0;
  if (!present) c->created = 1;
  writeHeader(c, f.get());
  return 1;
}

static int loaddata(znCache *, znShape *, int32_t, float, float) { return 0; }
static int savedata(znCache *, znShape *, int32_t) { return 0; }
static int cacheTruncate(znCache *, int32_t) { return 0; }

static void setfilename(znCache *c, const char *name) {
  zn::copyName(c->filename, sizeof c->filename, name);
  // Happens even when the name is unchanged, so a file already there must pass zncc_open again
  // before zncc_clear will rewrite it.
  forgetFile(c);
}

static void setpath(znCache *c, const char *path) {
  zn::copyName(c->path, sizeof c->path, path);
  forgetFile(c);
}

// Moves the file within its directory; an existing target is never
// replaced. What the cache knew of the file goes with it.
static int cacheRename(znCache *c, const char *newName) {
  // A name too long for the field is refused up front, so at most 127 characters pass and the
  // stored name matches the one on disk.
  if (!newName || !*newName || strlen(newName) >= sizeof c->filename) return 0;
  char full[ZN_CACHE_PATH_SIZE];
  if (!joinPath(c->path, c->filename, full) || !joinPath(c->path, newName, newpath)) return 0;
  if (exists(newpath)) return 0;
  if (zn::fileOps()->renameFile(znFileClass_Instance(), full, newpath) != 0) return 0;
  // Setting the name clears both flags, so they are saved here and put back for the same file
  // under its new name.
  int32_t created = c->created, accepted = c->accepted;
  ZN_CALL(c, zncc_setfilename, newName);
  c->created = created;
  c->accepted = accepted;
  return 1;
}

static void install(znCache_VT *vt, znCache_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->assign = assign;
  vt->destroy = destroy;
  vt->zncc_open = cacheOpen;
  vt->zncc_loaddata = loaddata;
  vt->zncc_savedata = savedata;
  vt->zncc_clear = cacheClear;
  vt->zncc_truncate = cacheTruncate;
  vt->zncc_validate = validate;
  vt->zncc_setfilename = setfilename;
  vt->zncc_setpath = setpath;
  vt->zncc_getfullpath = getfullpath;
  vt->zncc_rename = cacheRename;
}
