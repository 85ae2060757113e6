#include "znutils/znfileedit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

ZN_DEFINE_CLASS(znFileEdit)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znFileEdit *>(b);
  o->file = znTextFile_ctor(nullptr, 1);
  o->lines = znStringList_ctor(nullptr, 1);
  return 1;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  znBaseClass *r = ZN_SUPER(znBaseClass, clone, b, dst);
  if (r) ZN_ASSERT(0, "znFileEdit::clone - file object cannot be cloned");
  return r;
}

static int assign(znBaseClass *b, znBaseClass *src) {
  int r = ZN_SUPER(znBaseClass, assign, b, src);
  if (r) ZN_ASSERT(0, "znFileEdit::assign - file object cannot be assigned");
  return r;
}

static void destroy(znBaseClass *b) {
  ZN_SUPER(znBaseClass, destroy, b);
  auto *o = static_cast<znFileEdit *>(b);
  if (o->file) zn::unRef(o->file);
  if (o->lines) zn::unRef(o->lines);
  o->file = nullptr;
  o->lines = nullptr;
}

static int owns(znFileEdit *o, znListItem *node) {
  for (znListItem *n = o->lines->head; n; n = n->next)
    if (n == node) return 1;
  return 0;
}

// Creates or empties the file; the lines stay.
static int newFile(znFileEdit *o, const char *path) {
  if (!ZN_CALL(o->file, open, path, "wt+")) return 0;
  ZN_CALL(o->file, release);
  return 1;
}

// A line ending in CR or CR LF ends in a single LF.
static void normaliseEnd(std::string &line) {
  size_t n = line.size();
  if (n < 2) return;
  if (line[n - 1] == '\r') line[n - 1] = '\n';
  else if (line[n - 2] == '\r' && line[n - 1] == '\n') line.erase(n - 2, 1);
}

static int appendLine(znFileEdit *o, std::string &line) {
  normaliseEnd(line);
  return ZN_CALL(o, insertLine, nullptr, 0, line.c_str()) ? 1 : 0;
}

// Read only; every physical line becomes one line, whatever its length. A
// read error drops what was read.
static int openFile(znFileEdit *o, const char *path) {
  if (!ZN_CALL(o->file, open, path, "r")) return 0;
  std::string line;
  char chunk[512];
  int ok = 1;
  while (ok && ZN_CALL(o->file, readString, (int32_t)sizeof chunk, chunk)) {
    line += chunk;
    if (!line.empty() && line.back() == '\n') {
      ok = appendLine(o, line);
      line.clear();
    }
  }
  if (ok && !line.empty()) ok = appendLine(o, line);
  if (ok && ferror(o->file->file)) ok = 0;
  if (!ok) {
    ZN_CALL(o, closeFile);
    return 0;
  }
  ZN_CALL(o->file, release);
  return 1;
}

static void closeFile(znFileEdit *o) {
  ZN_CALL(o->lines, empty);
  ZN_CALL(o->file, close);
}

// The new file takes the target's owner, group and mode, or the rewrite
// fails.
static bool takeAttributes(int fd, const struct stat &target) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  if ((st.st_uid != target.st_uid || st.st_gid != target.st_gid) &&
      fchown(fd, target.st_uid, target.st_gid) != 0)
    return false;
  return fchmod(fd, target.st_mode & 07777) == 0;
}

// Every line into a new file at path with the given owner and mode, flushed
// to the device; 0 when any step fails. An empty line (one a caller
// inserted) is written as an empty line.
static int writeLines(znFileEdit *o, const char *path, const struct stat &st) {
  znTextFile *f = znTextFile_ctor(nullptr, 1);
  int ok = ZN_CALL(f, open, path, "wt+");
  if (ok) ok = takeAttributes(fileno(f->file), st);
  for (znListItem *n = o->lines->head; ok && n; n = n->next) {
    const char *text = zn::lineText(n);
    ok = ZN_CALL(f, writeString, *text ? text : "\n") ? 1 : 0;
  }
  if (ok) ok = ZN_CALL(f, flush) == 0 && !ferror(f->file) && fsync(fileno(f->file)) == 0;
  if (f->file && fclose(f->file) != 0) ok = 0;
  f->file = nullptr;
  zn::unRef(f);
  return ok;
}

// Makes a rename in the directory of path durable; best effort.
static void syncDirectory(const char *path) {
  std::string dir(path);
  size_t slash = dir.rfind('/');
  dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  (void)fsync(fd);
  ::close(fd);
}

// The new content goes to a temporary file beside the file, which then
// replaces it in one rename. On failure the file is untouched and the
// temporary file is gone. A symbolic link is kept: its target is replaced.
// A file the user may not write is not replaced.
static int writeChanges(znFileEdit *o) {
  const char *name = ZN_CALL(o->file, getFileName);
  char target[PATH_MAX];
  struct stat st;
  if (!name || !*name || !realpath(name, target)) return 0;
  if (stat(target, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  if (faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0) return 0;
  char tmp[1024];
  size_t n = strlen(target);
  if (n >= sizeof tmp) return 0;
  memcpy(tmp, target, n + 1);
  znFile_CT *ops = zn::fileOps();
  znClass *record = znFileClass_Instance();
  if (!ops->tmpFile(record, tmp)) return 0;
  int ok = writeLines(o, tmp, st) && ops->renameFile(record, tmp, target) == 0;
  if (!ok) {
    ops->deleteFile(record, tmp);
    return 0;
  }
  syncDirectory(target);
  return 1;
}

static znListItem *insertLine(znFileEdit *o, znListItem *node, int before, const char *text) {
  if (node) ZN_ASSERT(before != -1, "znFileEdit::insertLine - before is != -1");
  if (!text || (node && !owns(o, node))) return nullptr;
  zn::Local<znString> line;
  if (!ZN_CALL(line.get(), set, text)) return nullptr;
  znListItem *n;
  if (!node) n = ZN_CALL(o->lines, pushBack, line.get());
  else if (before) n = ZN_CALL(o->lines, insertPrev, node, line.get());
  else n = ZN_CALL(o->lines, insertNext, node, line.get());
  if (n && !n->data) {
    ZN_CALL(o->lines, removeItem, n);
    return nullptr;
  }
  return n;
}

static znListItem *insertLineAt(znFileEdit *o, int32_t index, int before, const char *text) {
  znListItem *node = ZN_CALL(o->lines, getItemAt, index);
  return node ? ZN_CALL(o, insertLine, node, before, text) : nullptr;
}

static znListItem *findString(znFileEdit *o, znListItem *node, const char *text) {
  if (!text) return nullptr;
  for (znListItem *n = node ? node : o->lines->head; n; n = n->next)
    if (strstr(zn::lineText(n), text)) return n;
  return nullptr;
}

static int removeLine(znFileEdit *o, znListItem *node) {
  if (!node || !owns(o, node)) return 0;
  ZN_CALL(o->lines, removeItem, node);
  return 1;
}

static int removeLineAt(znFileEdit *o, int32_t index) {
  znListItem *node = ZN_CALL(o->lines, getItemAt, index);
  return node ? ZN_CALL(o, removeLine, node) : 0;
}

static int replaceLine(znFileEdit *o, znListItem *node, const char *text) {
  auto *s = node ? static_cast<znString *>(node->data) : nullptr;
  if (!s || !text) return 0;
  return ZN_CALL(s, set, text) ? 1 : 0;
}

static int replaceLineAt(znFileEdit *o, int32_t index, const char *text) {
  znListItem *node = ZN_CALL(o->lines, getItemAt, index);
  return node ? ZN_CALL(o, replaceLine, node, text) : 0;
}

// 0 when the character before the line end is a backslash.
static int isSingleLine(znFileEdit *, znListItem *node) {
  const char *t = zn::lineText(node);
  size_t n = strlen(t);
  return n >= 2 && t[n - 2] == '\\' ? 0 : 1;
}

static znListItem *nextLine(znFileEdit *o, znListItem *node) {
  return node ? node->next : o->lines->head;
}

static void install(znFileEdit_VT *vt, znFileEdit_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->assign = assign;
  vt->destroy = destroy;
  vt->newFile = newFile;
  vt->openFile = openFile;
  vt->closeFile = closeFile;
  vt->writeChanges = writeChanges;
  vt->insertLine = insertLine;
  vt->insertLineAt = insertLineAt;
  vt->findString = findString;
  vt->removeLine = removeLine;
  vt->removeLineAt = removeLineAt;
  vt->replaceLine = replaceLine;
  vt->replaceLineAt = replaceLineAt;
  vt->isSingleLine = isSingleLine;
  vt->nextLine = nextLine;
}
