/*
 * Splits, joins and trims path strings, and walks directories to report entries by extension. The
 * splitting functions share one backward search for the last separator or dot. Functions that
 * accept a null output buffer fall back to a static 512-byte one, so such a result lasts only
 * until the same function is called that way again. The directory walk opens a root, recurses on
 * request and passes matches to a callback, while one record of entered directories is shared by
 * all levels to stop loops.
 */
#include "zncore/znpath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "zncore/znmemory.h"

static char cu_makepath[512];
static char dm_currentdir[512];
static char dm_extractpath[512];
static char dm_makepath[512];
static char dm_dirname[512];

static bool isSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

// Backward scan that never looks at the first character.
template <class Pred>
static long lastIndex(const char *s, Pred pred) {
  for (long i = (long)strlen(s) - 1; i > 0; i--)
    if (pred(s[i])) return i;
  // A hit is at least 1, so -1 is unambiguous. For "/usr" the leading slash is not seen, and
  // znCu_extractPath leaves the path whole instead of emptying it.
  return -1;
}

static char *copyCut(char *dst, const char *src) {
  if (!src) src = "";
  // Longer input is cut to 511 characters, which leaves room for the terminator in the 512-byte
  // buffers.
  size_t n = strnlen(src, 511);
  memmove(dst, src, n);
  dst[n] = 0;
  return dst;
}

char *znCu_extractPath(const char *path, char *out) {
  // Passing the same buffer as input and output edits it in place. The copy is skipped then
  // because strcpy must not overlap.
  if (out != path) strcpy(out, path);
  long i = lastIndex(out, isSeparator);
  if (i >= 0) out[i] = 0;
  return out;
}

char *znCu_extractFileName(const char *path, char *out) {
  long i = lastIndex(path, isSeparator);
  // memmove allows out to be path itself, and the extra byte carries the terminator along.
  memmove(out, path + (i >= 0 ? i + 1 : 0), strlen(path + (i >= 0 ? i + 1 : 0)) + 1);
  return out;
}

char *znCu_fixDosPath(char *path) { return path; }

char *znCu_cutFileExt(char *path) {
  // "a.tar.gz" becomes "a.tar", while ".profile" is kept whole because its only dot comes first.
  long i = lastIndex(path, [](char c) { return c == '.'; });
  if (i >= 0) path[i] = 0;
  return path;
}

static char *makePath(char *buf, const char *dir, const char *name, char *out) {
  char *dst = out ? out : buf;
  // Joined in a scratch buffer first, so dst may be the same memory as dir or name.
  char tmp[512];
  // An empty directory gives the bare name, without a leading slash that would make it absolute.
  if (!dir || !*dir) snprintf(tmp, sizeof tmp, "%s", name ? name : "");
  else snprintf(tmp, sizeof tmp, "%s/%s", dir, name ? name : "");
  strcpy(dst, tmp);
  return znCu_fixDosPath(dst);
}

char *znCu_makePath(const char *dir, const char *name, char *out) {
  return makePath(cu_makepath, dir, name, out);
}

char *znCu_fixRelativePath(char *path) {
  size_t n = strlen(path);
  if (n > 2 && path[0] == '.' && isSeparator(path[1]) && isSeparator(path[2])) {
    path[1] = '/';
    // Moves the rest left by one, terminator included: for ".//a" n is 4, two bytes move, and the
    // result is "./a".
    memmove(path + 2, path + 3, n - 2);
  }
  return path;
}

int znDm_changeDir(const char *path) { return chdir(path) == 0 ? 1 : 0; }

char *znDm_getCurrentDir(char *out) {
  char *dst = out ? out : dm_currentdir;
  char tmp[512];
  // Falls back to the root when the directory cannot be read or does not fit in the buffer.
  if (!getcwd(tmp, sizeof tmp)) strcpy(tmp, "/");
  strcpy(dst, tmp);
  return znCu_fixDosPath(dst);
}

char *znDm_extractPath(const char *path, char *out) {
  char *dst = out ? out : dm_extractpath;
  if (dst != path) copyCut(dst, path);
  // Only a forward slash counts here, whereas znCu_extractPath also cuts at a backslash or colon.
  long i = lastIndex(dst, [](char c) { return c == '/'; });
  if (i >= 0) dst[i] = 0;
  return dst;
}

char *znDm_makePath(const char *dir, const char *name, char *out) {
  return makePath(dm_makepath, dir, name, out);
}

int znDm_makeDir(const char *) { return 0; }

char *znDm_getDirName(const char *path, char *out) {
  // Works on a copy so the input stays intact. With a null out, the result points into this static
  // buffer, often past its start.
  copyCut(dm_dirname, path);
  long i = lastIndex(dm_dirname, isSeparator);
  char *name = dm_dirname + (i >= 0 ? i + 1 : 0);
  if (!out) return name;
  memmove(out, name, strlen(name) + 1);
  return out;
}

// A dot in the first position does not start an extension.
static bool matchesPattern(const char *name, const char *pattern) {
  long i = lastIndex(name, [](char c) { return c == '.'; });
  if (i < 0) return false;
  // The pattern is a bare, case-sensitive extension: "gz" matches "a.tar.gz". Even "*" needs a
  // name with an extension.
  return strcmp(pattern, "*") == 0 || strcmp(name + i + 1, pattern) == 0;
}

// The directories one walk has entered, by device and inode.
struct WalkSeen {
  struct Id {
    dev_t dev;
    ino_t ino;
  } *ids = nullptr;
  int32_t count = 0, cap = 0;
  ~WalkSeen() { znm_free(ids); }
};

// Records the directory open at fd; false when this walk entered it before
// (or it cannot be told apart).
static bool enterOnce(WalkSeen &seen, int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  for (int32_t i = 0; i < seen.count; i++)
    if (seen.ids[i].dev == st.st_dev && seen.ids[i].ino == st.st_ino) return false;
  if (seen.count == seen.cap) {
    int32_t cap = seen.cap ? seen.cap * 2 : 16;
    void *p = znm_realloc(seen.ids, cap * (int32_t)sizeof *seen.ids);
    // seen.ids is replaced only on success, so after a failure the record still holds its earlier
    // entries.
    if (!p) return false;
    seen.ids = static_cast<WalkSeen::Id *>(p);
    seen.cap = cap;
  }
  seen.ids[seen.count++] = {st.st_dev, st.st_ino};
  return true;
}

// Walks an open directory; each subdirectory is entered once per walk (a
// link back to a directory already entered is reported but not walked).
static void walk(DIR *d, const char *dir, const char *pattern, uint32_t recurse,
                 znDmEnumCallback callback, void *userdata, WalkSeen &seen) {
  while (struct dirent *e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    char path[512];
    int n = snprintf(path, sizeof path, "%s/%s", dir, e->d_name);
    // An entry whose path exceeds 511 characters is skipped, since a cut path would name something
    // else.
    if (n < 0 || n > 511) continue;
    if (recurse) {
      // opendir doubles as the directory test, failing on ordinary files. It follows symbolic
      // links, which is how a walk could loop without the seen record.
      if (DIR *sub = opendir(path)) {
        if (enterOnce(seen, dirfd(sub))) walk(sub, path, pattern, recurse, callback, userdata, seen);
        closedir(sub);
      }
    }
    // Reached after the recursion, so a directory's contents are reported before the directory
    // itself, which is also reported if its name matches.
    if (matchesPattern(e->d_name, pattern)) {
      // A root of "./" yields ".//a.txt", which is tidied to "./a.txt" before the callback sees
      // it.
      znCu_fixRelativePath(znCu_fixDosPath(path));
      callback(path, e->d_name, userdata);
    }
  }
}

int znDm_enumFiles(const char *dir, const char *pattern, uint32_t recurse,
                   znDmEnumCallback callback, void *userdata) {
  DIR *d = opendir(dir);
  // A directory that cannot be opened looks like an empty one: the result is 1 and the callback is
  // not called.
  if (!d) return 1;
  WalkSeen seen;
  // Records the root first, so a link below that leads back to it is not walked again.
  enterOnce(seen, dirfd(d));
  walk(d, dir, pattern, recurse, callback, userdata, seen);
  closedir(d);
  return 1;
}
