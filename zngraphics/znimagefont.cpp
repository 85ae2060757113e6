/*
 * Turns a text descriptor and its page images into glyph tables indexed by byte code, then draws
 * text by having a painter copy one image rectangle per glyph. load reads the descriptor line by
 * line, readLine passes each line to the reader for its tag, and the readers fill the tables that
 * drawGlyph and calcTextWidth use later. loadChars is a second way in: it divides one image into a
 * grid and sets glyph rectangles but no page numbers, and it needs the height set beforehand. The
 * font owns its images, and the page table and its count must change together.
 */
#include "zngraphics/znimagefont.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "zncore/znpath.h"
#include "zncore/zntextfile.h"
#include "zngraphics/znpainter.h"

ZN_DEFINE_CLASS(znImageFont)

// The painter calls a font through the first entries of its table.
static_assert(offsetof(znFont_VT, calcTextWidth) == offsetof(znPainterFont_VT, calcTextWidth));
static_assert(offsetof(znFont_VT, getHeight) == offsetof(znPainterFont_VT, getHeight));
static_assert(offsetof(znFont_VT, drawText) == offsetof(znPainterFont_VT, drawText));

namespace {

constexpr int kLineSize = 512;  // 511 characters and the terminator
constexpr int kTagSize = 128;
constexpr int kIntSize = 56;
constexpr int kStringSize = 512;
// Bounds of glyph coordinates and sizes, and of offsets and advances.
constexpr int32_t kMaxCoord = 65535;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Sums of coordinates are formed in 64 bits and clamped here, so extreme values stop at the
// int32_t limits instead of wrapping.
int32_t saturate(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

// The text after the first "=" that follows the key's first occurrence.
const char *valueOf(const char *line, const char *key) {
  // This is a plain substring search, so a short key also matches inside a longer word. In "char
  // id=65 x=10 xoffset=2" the key "x" yields 10 because that field comes before "xoffset".
  const char *k = strstr(line, key);
  if (!k) return nullptr;
  const char *eq = strchr(k + strlen(key), '=');
  return eq ? eq + 1 : nullptr;
}

// A decimal value up to the next blank (a line end after it is ignored),
// within [lo, hi].
bool intValue(const char *line, const char *key, int32_t lo, int32_t hi, int32_t *out) {
  const char *v = valueOf(line, key);
  if (!v) return false;
  char tok[kIntSize];
  size_t n = 0;
  while (v[n] && !isBlank(v[n]) && n < sizeof tok - 1) {
    tok[n] = v[n];
    n++;
  }
  while (n && (tok[n - 1] == '\n' || tok[n - 1] == '\r')) n--;
  size_t i = 0;
  bool negative = false;
  if (n && (tok[0] == '-' || tok[0] == '+')) {
    negative = tok[0] == '-';
    i = 1;
  }
  // An empty value or a lone sign is not a number.
  if (i == n) return false;
  int64_t value = 0;
  for (; i < n; i++) {
    if (tok[i] < '0' || tok[i] > '9') return false;
    value = value * 10 + (tok[i] - '0');
    // One past INT32_MAX is let through so that "-2147483648" can be read; the range check below
    // rejects the positive form. Stopping here also keeps the 64-bit value from overflowing on
    // long digit strings.
    if (value > (int64_t)INT32_MAX + 1) return false;
  }
  if (negative) value = -value;
  // On failure *out keeps its former value, which callers may already have set to a default.
  if (value < lo || value > hi) return false;
  *out = (int32_t)value;
  return true;
}

// The non-empty text between the first double quote after the "=" and the
// next one (or the line end).
bool stringValue(const char *line, const char *key, char *out) {
  const char *v = valueOf(line, key);
  const char *q = v ? strchr(v, '"') : nullptr;
  if (!q) return false;
  q++;
  size_t n = 0;
  // Text beyond 511 characters is cut, leaving room for the terminator.
  while (q[n] && q[n] != '"' && q[n] != '\n' && q[n] != '\r' && n < (size_t)kStringSize - 1) {
    out[n] = q[n];
    n++;
  }
  out[n] = 0;
  return n > 0;
}

// Leaves a null table with a zero count, so a second call finds no images to release.
void releasePages(znImageFont *o) {
  for (int32_t i = 0; i < o->npages; i++)
    if (o->pages[i]) zn::unRef(o->pages[i]);
  znm_free(o->pages);
  o->pages = nullptr;
  o->npages = 0;
}

bool readInfo(znImageFont *o, const char *line) {
  int32_t type;
  // A missing or malformed type is not an error: the font keeps the value it had, 1 after create.
  if (intValue(line, "type", INT32_MIN, INT32_MAX, &type)) o->type = type;
  return true;
}

// A repeated line replaces the page table, releasing the old one.
bool readCommon(znImageFont *o, const char *line) {
  int32_t height, count;
  // Both values are checked before the old pages are released, so a bad line leaves the existing
  // table untouched.
  if (!intValue(line, "lineHeight", 0, kMaxCoord, &height)) return false;
  if (!intValue(line, "pages", 0, ZN_IMAGEFONT_MAX_PAGES, &count)) return false;
  releasePages(o);
  o->height = height;
  if (count > 0) {
    o->pages = static_cast<znImage **>(znm_alloc(count * (int32_t)sizeof(znImage *)));
    ZN_ASSERT(o->pages, "znImageFont::load - out of memory");
    // Entries must start as null because releasePages, readPage and drawGlyph test them before
    // use.
    memset(o->pages, 0, (size_t)count * sizeof(znImage *));
  }
  o->npages = count;
  o->glyphspacing = 1;
  return true;
}

// A repeated id releases the image it replaces.
bool readPage(znImageFont *o, const char *line) {
  int32_t id;
  char file[kStringSize];
  if (!intValue(line, "id", 0, INT32_MAX, &id)) return false;
  if (!stringValue(line, "file", file)) return false;
  // The table is sized by the "common" line, so on a new font, where npages is 0, a "page" line
  // that comes first fails the load.
  if (id >= o->npages) return false;
  if (o->pages[id]) zn::unRef(o->pages[id]);
  o->pages[id] = znImage_ctor(nullptr, 1);
  // The name is resolved against the descriptor's directory, which load has made current. If the
  // image fails to load, it stays in its slot until releasePages drops it.
  return ZN_CALL(o->pages[id], load, file) != 0;
}

bool readChar(znImageFont *o, const char *line) {
  int32_t id, x, y, w, h;
  // The glyph tables have 256 entries and are indexed without further checks, so a larger id fails
  // the whole load.
  if (!intValue(line, "id", 0, 255, &id)) return false;
  if (!intValue(line, "x", 0, kMaxCoord, &x) || !intValue(line, "y", 0, kMaxCoord, &y) ||
      !intValue(line, "width", 0, kMaxCoord, &w) || !intValue(line, "height", 0, kMaxCoord, &h))
    return false;
  znRect_set(&o->rects[id], x, y, w, h);
  if (!intValue(line, "xoffset", -kMaxCoord, kMaxCoord, &o->xoffset[id])) return false;
  if (!intValue(line, "yoffset", -kMaxCoord, kMaxCoord, &o->yoffset[id])) return false;
  if (!intValue(line, "xadvance", -kMaxCoord, kMaxCoord, &o->xadvance[id])) return false;
  // The page number is not compared with npages here; drawGlyph does that each time it draws.
  return intValue(line, "page", -1, INT32_MAX, &o->page[id]);
}

// One line; 0 fails the load.
bool readLine(znImageFont *o, const char *line, bool *sawCommon) {
  char tag[kTagSize];
  size_t n = 0;
  while (line[n] && !isBlank(line[n]) && n < sizeof tag - 1) {
    tag[n] = line[n];
    n++;
  }
  tag[n] = 0;
  // An empty line or one that starts with a blank has no tag and fails the load, while an unknown
  // tag is skipped.
  if (!n) return false;
  if (!strcmp(tag, "info")) return readInfo(o, line);
  // The assignment both records that the line was seen and returns its result.
  if (!strcmp(tag, "common")) return *sawCommon = readCommon(o, line);
  if (!strcmp(tag, "page")) return readPage(o, line);
  if (!strcmp(tag, "chars")) return true;
  if (!strcmp(tag, "char")) return readChar(o, line);
  return true;
}

// Keeps the working directory and moves to the descriptor's directory; the
// destructor moves back. Nothing changes for a path without a directory.
class DirectoryScope {
 public:
  explicit DirectoryScope(const char *path) {
    const char *slash = strrchr(path, '/');
    if (!slash) {
      // saved_ stays -1, so the destructor has nothing to restore.
      ok_ = true;
      return;
    }
    char dir[kLineSize];
    // For "/a.fnt" the slash itself is kept and the directory is "/"; for "fonts/a.fnt" the first
    // 5 characters give "fonts".
    size_t n = slash == path ? 1 : (size_t)(slash - path);
    if (n >= sizeof dir) return;
    memcpy(dir, path, n);
    dir[n] = 0;
    // The working directory belongs to the whole process, so relative paths used by other threads
    // resolve differently until the destructor runs.
    saved_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (saved_ < 0) return;
    // If chdir fails, saved_ is still open and the destructor closes it.
    ok_ = chdir(dir) == 0;
  }
  ~DirectoryScope() {
    if (saved_ < 0) return;
    if (fchdir(saved_) != 0) ZN_DEBUG("znImageFont::load - Cannot return to the working directory\n");
    close(saved_);
  }
  DirectoryScope(const DirectoryScope &) = delete;
  DirectoryScope &operator=(const DirectoryScope &) = delete;
  bool ok() const { return ok_; }

 private:
  int saved_ = -1;
  bool ok_ = false;
};

}  // namespace

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znFont, create, b)) return 0;
  auto *o = static_cast<znImageFont *>(b);
  o->gridimage = znImage_ctor(nullptr, 1);
  o->pages = nullptr;
  o->npages = 0;
  o->type = 1;
  for (int i = 0; i < 256; i++) {
    o->page[i] = -1;
    o->xoffset[i] = o->yoffset[i] = o->xadvance[i] = 0;
  }
  o->keyr = 255;
  o->keyg = 0;
  o->keyb = 255;
  return 1;
}

// The copy owns copies of the images.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znFont, clone, b, dst)) return nullptr;
  auto *o = static_cast<znImageFont *>(b);
  auto *d = static_cast<znImageFont *>(dst);
  auto copy = [](znImage *im) -> znImage * {
    znImage *c = im ? zn::duplicate(im) : nullptr;
    // The clone holds the single reference, which its own destroy gives up.
    if (c) c->refcnt = 1;
    return c;
  };
  d->gridimage = copy(o->gridimage);
  if (o->pages) {
    d->pages = static_cast<znImage **>(znm_alloc(o->npages * (int32_t)sizeof(znImage *)));
    ZN_ASSERT(d->pages, "znImageFont::clone - out of memory");
    for (int32_t i = 0; i < o->npages; i++) d->pages[i] = copy(o->pages[i]);
  }
  return dst;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znImageFont *>(b);
  if (o->gridimage) zn::unRef(o->gridimage);
  o->gridimage = nullptr;
  releasePages(o);
  ZN_SUPER(znFont, destroy, b);
}

static int load(znFont *f, const char *path) {
  auto *o = static_cast<znImageFont *>(f);
  if (!path) return 0;
  zn::Local<znTextFile> file;
  // The file is opened before the directory changes, because a relative path refers to the
  // caller's directory.
  if (!ZN_CALL(file.get(), open, path, "r")) return 0;
  bool ok = false, sawCommon = false;
  {
    DirectoryScope dir(path);
    if (dir.ok()) {
      char line[kLineSize];
      ok = true;
      // Reading stops at the first line that fails. What earlier lines stored remains in the font,
      // but the name and path are set only after success.
      while (ok && ZN_CALL(file.get(), readString, kLineSize, line))
        ok = readLine(o, line, &sawCommon);
      // Without a "common" line (an empty or foreign file) there is no font.
      ok = ok && sawCommon;
    }
  }
  if (ok) {
    char name[kLineSize];
    znCu_extractFileName(path, name);
    znCu_cutFileExt(name);
    ZN_CALL(o->name, set, name);
    ZN_CALL(o->path, set, path);
  }
  ZN_CALL(file.get(), close);
  return ok ? 1 : 0;
}

static int drawGlyph(znFont *f, znPainter *painter, uint8_t code, int x, int y) {
  auto *o = static_cast<znImageFont *>(f);
  // A glyph without a usable page image draws nothing yet still advances the pen.
  int32_t p = o->page[code];
  if (o->pages && p >= 0 && p < o->npages && o->pages[p]) {
    const znRect &r = o->rects[code];
    ZN_CALL(painter, drawImage, o->pages[p], r.x, r.y, saturate((int64_t)x + o->xoffset[code]),
            saturate((int64_t)y + o->yoffset[code]), r.w, r.h);
  }
  // This is the distance to the next glyph: an advance of 10 with a spacing of 1 moves the pen by
  // 11.
  return saturate((int64_t)o->xadvance[code] + o->glyphspacing);
}

static void drawText(znFont *f, znPainter *painter, znString *text, int x, int y) {
  auto *o = static_cast<znImageFont *>(f);
  int op = ZN_CALL(painter, getImageOp);
  // Operation 1 makes the painter blend the image with its current colour. The caller's operation
  // is put back at the end, even when there is no text.
  if (o->type == 0) ZN_CALL(painter, setImageOp, 1);
  const char *s = text ? ZN_CALL(text, get) : nullptr;
  if (o->pages && s) {
    uint32_t n = ZN_CALL(text, length);
    // The pen is kept in 64 bits and clamped for each glyph, so a long text cannot wrap back into
    // view.
    int64_t pen = x;
    for (uint32_t i = 0; i < n; i++)
      pen += ZN_CALL(f, drawGlyph, painter, (uint8_t)s[i], saturate(pen), y);
  }
  ZN_CALL(painter, setImageOp, op);
}

static int calcTextWidth(znFont *f, znString *text) {
  auto *o = static_cast<znImageFont *>(f);
  const char *s = text ? ZN_CALL(text, get) : nullptr;
  if (!s) return 0;
  uint32_t n = ZN_CALL(text, length);
  int64_t w = 0;
  for (uint32_t i = 0; i < n; i++) {
    uint8_t c = (uint8_t)s[i];
    w += o->xadvance[c];
    // The last glyph adds its advance alone. Two glyphs with advance 10, offset 1 and spacing 1
    // give 10 + 1 + 1 + 10 = 22.
    if (i + 1 < n) w += (int64_t)o->xoffset[c] + o->glyphspacing;
  }
  return saturate(w);
}

static int getGlyphWidth(znFont *f, int code) {
  uint8_t c = (uint8_t)code;
  // A glyph of zero width takes the width of the space, code 32.
  int32_t w = f->rects[c].w ? f->rects[c].w : f->rects[32].w;
  return saturate((int64_t)w + f->glyphspacing);
}

static int loadChars(znFont *f, const char *imagepath, const char *widthpath) {
  auto *o = static_cast<znImageFont *>(f);
  const int32_t h = o->height;
  if (h <= 0) return 0;  // the height gives the grid's cells per row and column
  if (!imagepath || !ZN_CALL(o->gridimage, load, imagepath)) return 0;
  int8_t widths[256];
  // Each width defaults to the height, and a file shorter than 256 bytes replaces just the first
  // entries.
  memset(widths, (uint8_t)h, sizeof widths);
  if (widthpath)
    if (FILE *wf = fopen(widthpath, "rb")) {
      size_t got = fread(widths, 1, sizeof widths, wf);
      (void)got;
      fclose(wf);
    }
  ZN_CALL(o->path, set, imagepath);
  const int iw = ZN_CALL(o->gridimage, getWidth), ih = ZN_CALL(o->gridimage, getHeight);
  // With height 16 and a 256 by 256 image, cells are 16 by 16 and code 65 lies in column 1, row 4,
  // at (16, 64). The division drops any remainder, so leftover pixels at the right and bottom
  // belong to no cell.
  const int32_t cw = iw / h, ch = ih / h;
  for (int c = 0; c < 256; c++) znRect_set(&o->rects[c], (c % h) * cw, (c / h) * ch, widths[c], ch);
  if (o->keyr >= 0)
    for (int y = 0; y < ih; y++)
      for (int x = 0; x < iw; x++) {
        int r, g, b, a;
        ZN_CALL(o->gridimage, getPixel, x, y, &r, &g, &b, &a);
        // A pixel must match the key exactly and be fully opaque; its colour is kept and its alpha
        // becomes 0.
        if (r == o->keyr && g == o->keyg && b == o->keyb && a == 255)
          ZN_CALL(o->gridimage, setPixel, x, y, r, g, b, 0);
      }
  return 1;
}

static void install(znImageFont_VT *vt, znImageFont_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  // The painter calls this entry and drawText by their position in the table, which the assertions
  // at the top hold in place.
  vt->calcTextWidth = calcTextWidth;
  vt->drawText = drawText;
  vt->load = load;
  vt->loadChars = loadChars;
  vt->drawGlyph = drawGlyph;
  vt->getGlyphWidth = getGlyphWidth;
}
