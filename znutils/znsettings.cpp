#include "znutils/znsettings.h"

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "znos/znos.h"

ZN_DEFINE_CLASS(znSettings)

// Numbers are written and read in the C locale whatever the process's.
static locale_t cLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return c;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znSettings *>(b);
  o->isopen = 0;
  o->parser = znParser_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znSettings *>(b);
  ZN_CALL(o, close);
  if (o->parser) zn::unRef(o->parser);
  o->parser = nullptr;
  ZN_SUPER(znBaseClass, destroy, b);
}

// Location 3 is the application bundle's Contents directory; without a
// bundle the file goes to the working directory, like every other location.
static bool buildPath(char *path, size_t cap, int location, const char *name) {
  if (!name || !*name) return false;
  const char *dir = location == ZN_SETTINGS_BUNDLE ? znOS_getUserDirectory(nullptr) : nullptr;
  int n = dir ? snprintf(path, cap, "%s/%s", dir, name) : snprintf(path, cap, "./%s", name);
  return n > 0 && (size_t)n < cap;
}

static int newSettings(znSettings *o, int location, const char *name) {
  ZN_CALL(o, close);
  char path[1024];
  o->isopen = buildPath(path, sizeof path, location, name) && ZN_CALL(o->parser, newfile, path);
  return o->isopen;
}

// Creates the file only when there is none, never emptying one.
static bool createMissing(const char *path) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

static int openSettings(znSettings *o, int location, const char *name) {
  ZN_CALL(o, close);
  char path[1024];
  if (!buildPath(path, sizeof path, location, name)) return 0;
  o->isopen = ZN_CALL(o->parser, openFile, path) ||
              (createMissing(path) && ZN_CALL(o->parser, openFile, path));
  return o->isopen;
}

static void closeSettings(znSettings *o) {
  if (o->parser) ZN_CALL(o->parser, closeFile);
  o->isopen = 0;
}

// The value text of the key in the section.
static int readText(znSettings *o, const char *section, const char *key, char *text) {
  if (!o->isopen || !ZN_CALL(o->parser, openSection, section)) return 0;
  return ZN_CALL(o->parser, getValue, key, text);
}

static int readInt(znSettings *o, const char *section, const char *key, int *value, int def) {
  if (value) *value = def;
  char text[ZN_PARSER_LINE_SIZE];
  if (!readText(o, section, key, text)) return 0;
  long long v = strtoll(text, nullptr, 10);
  if (value) *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
  return 1;
}

static int readFloat(znSettings *o, const char *section, const char *key, float *value, float def) {
  if (value) *value = def;
  char text[ZN_PARSER_LINE_SIZE];
  if (!readText(o, section, key, text)) return 0;
  if (value) *value = strtof_l(text, nullptr, cLocale());
  return 1;
}

static int readString(znSettings *o, const char *section, const char *key, znString *value,
                      znString *def) {
  if (value && def) ZN_CALL(value, assign, def);
  char text[ZN_PARSER_LINE_SIZE];
  if (!readText(o, section, key, text)) return 0;
  if (value) ZN_CALL(value, set, text);
  return 1;
}

// Opens or appends the section, sets the value and rewrites the file; the
// result is the rewrite's. A new line that a read of the section would not
// find (its section has no closing line and a later unclosed section hides
// the end of the file) is taken out again: the write fails.
static int writeText(znSettings *o, const char *section, const char *key, const char *text) {
  if (!o->isopen) return 0;
  znParser *p = o->parser;
  if (!ZN_CALL(p, openSection, section) && !ZN_CALL(p, createSection, section)) return 0;
  if (ZN_CALL(p, getValue, key, nullptr)) {
    if (!ZN_CALL(p, setValue, key, text)) return 0;
  } else {
    znListItem *line = ZN_CALL(p, addValue, key, text);
    if (!line) return 0;
    if (!ZN_CALL(p, getValue, key, nullptr) || p->current != line) {
      ZN_CALL(p->fileedit, removeLine, line);
      return 0;
    }
  }
  return ZN_CALL(o, flush);
}

static int writeInt(znSettings *o, const char *section, const char *key, int value) {
  char text[50];
  snprintf(text, sizeof text, "%d", value);
  return writeText(o, section, key, text);
}

static int writeFloat(znSettings *o, const char *section, const char *key, float value) {
  char text[80];
  locale_t old = uselocale(cLocale());
  int n = snprintf(text, sizeof text, "%f", (double)value);
  uselocale(old);
  if (n < 0 || (size_t)n >= sizeof text) return 0;
  return writeText(o, section, key, text);
}

static int writeString(znSettings *o, const char *section, const char *key, znString *value) {
  if (!value) return 0;
  const char *text = ZN_CALL(value, get);
  return writeText(o, section, key, text ? text : "");
}

static int flush(znSettings *o) { return o->isopen ? ZN_CALL(o->parser, writeChanges) : 0; }

static void install(znSettings_VT *vt, znSettings_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->new_ = newSettings;
  vt->open = openSettings;
  vt->close = closeSettings;
  vt->readInt = readInt;
  vt->writeInt = writeInt;
  vt->readString = readString;
  vt->writeString = writeString;
  vt->writeFloat = writeFloat;
  vt->readFloat = readFloat;
  vt->flush = flush;
}
