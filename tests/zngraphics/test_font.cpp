// Bitmap fonts: BMFont descriptors made by the test (a known glyph page),
// glyph placement, advance, alignment and widths read back from the
// off-screen context, grid fonts, malformed descriptors, and the generated
// face "casual-16-white" against its reference rendering.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "zngraphics/znclassmap.h"
#include "painterfixture.h"
#include "zngui/platform/znplatform.h"
#include "zntest.h"

namespace {

std::string cwd() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? buf : "";
}

void writeText(const std::string &path, const std::string &text) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// An image of w x h pixels, all (0, 0, 0, 0), through the image library.
znImage *newImage(int w, int h) {
  znImage *im = znImage_ctor(nullptr, 1);
  im->data = znImageData_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(im->data, allocate, w, h), 1);
  return im;
}

void fillRect(znImage *im, int x, int y, int w, int h, int r, int g, int b, int a) {
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) ZN_CALL(im, setPixel, i, j, r, g, b, a);
}

// The glyph page of the test font: 'A' at (1, 1, 3, 5) and 'B' at
// (5, 1, 2, 4) in opaque white, the rest transparent.
void writeGlyphPage(const std::string &path) {
  znImage *im = newImage(32, 16);
  fillRect(im, 1, 1, 3, 5, 255, 255, 255, 255);
  fillRect(im, 5, 1, 2, 4, 255, 255, 255, 255);
  EXPECT_EQ(ZN_CALL(im, save, path.c_str()), 1);
  zn::unRef(im);
}

// 'A': advance 10, x offset 1; 'B': advance 9, x offset 0 (the widths of
// the text "AB" then add up to 21 both ways); a blank 3 wide; 'C' 0 wide.
std::string descriptor(const std::string &info = "info face=\"test\" size=8 bold=0") {
  return info +
         "\n"
         "common lineHeight=8 base=6 scaleW=32 scaleH=16 pages=1 packed=0\n"
         "page id=0 file=\"page.png\"\n"
         "chars count=4\n"
         "char id=32   x=10 y=1 width=3 height=1 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
         "char id=65   x=1  y=1 width=3 height=5 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
         "char id=66   x=5  y=1 width=2 height=4 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=15\n"
         "char id=67   x=0  y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
         "kerning first=65 second=66 amount=-1\n";
}

// A folder with the glyph page and descriptor files (name -> text).
std::string fontDir(const std::string &name,
                    const std::vector<std::pair<std::string, std::string>> &files) {
  std::string dir = zntest::freshDir(name);
  writeGlyphPage(dir + "/page.png");
  for (const auto &f : files) writeText(dir + "/" + f.first, f.second);
  return dir;
}

struct Font {
  znImageFont *f = znImageFont_ctor(nullptr, 1);
  ~Font() { zn::unRef(f); }
  znFont *base() const { return f; }
  int load(const std::string &path) { return ZN_CALL(base(), load, path.c_str()); }
};

struct Text {
  zn::Local<znString> s;
  explicit Text(const char *t) { ZN_CALL(s.get(), set, t); }
  operator znString *() const { return s.get(); }
};

using zntest::PixelSet;

PixelSet rectPixels(int x, int y, int w, int h) {
  PixelSet s;
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) s.insert({i, j});
  return s;
}

PixelSet unite(std::initializer_list<PixelSet> sets) {
  PixelSet s;
  for (const auto &p : sets) s.insert(p.begin(), p.end());
  return s;
}

// Text drawn through the painter on the off-screen context.
class FontPaint : public zntest::PainterTest {
 protected:
  // Draws text in a frame with the painter's colour c.
  void draw(znFont *font, const char *text, int x, int y, int align,
            znIntColor c = {255, 255, 255, 255}) {
    ZN_CALL(p, beginPaint);
    ZN_CALL(p, setFont, font);
    ZN_CALL(p, setColor, &c);
    ZN_CALL(p, drawText, Text(text), x, y, align);
    ZN_CALL(p, endPaint);
  }
};

TEST(ImageFont, CreateAndRegistration) {
  Font font;
  znImageFont *f = font.f;
  EXPECT_EQ(f->height, 0);
  EXPECT_EQ(f->glyphspacing, 0);
  EXPECT_EQ(f->type, 1);
  EXPECT_EQ(f->npages, 0);
  EXPECT_EQ(f->pages, nullptr);
  EXPECT_EQ(f->page[0], -1);
  EXPECT_EQ(f->page[255], -1);
  EXPECT_EQ(f->keyr, 255);
  EXPECT_EQ(f->keyb, 255);
  EXPECT_EQ(ZN_CALL(f->path, length), 0u);
  EXPECT_NE(f->gridimage, nullptr);
  for (const char *name : {"znFont", "znImageFont"}) EXPECT_TRUE(znOOP_isClassRegistered(name)) << name;
  ZN_CALL(font.base(), setRowSpacing, 3);
  EXPECT_EQ(ZN_CALL(font.base(), getRowSpacing), 3);
  ZN_CALL(font.base(), setGlyphSpacing, 2);
  EXPECT_EQ(ZN_CALL(font.base(), getGlyphSpacing), 2);
}

TEST(ImageFont, LoadsADescriptorAndKeepsTheWorkingDirectory) {
  std::string dir = fontDir("load", {{"test.fnt", descriptor()}});
  const std::string before = cwd();
  Font font;
  const std::string path = dir + "/test.fnt";
  ASSERT_EQ(font.load(path), 1);
  EXPECT_EQ(cwd(), before);
  znImageFont *f = font.f;
  EXPECT_STREQ(ZN_CALL(f->name, get), "test");
  EXPECT_STREQ(ZN_CALL(f->path, get), path.c_str());
  EXPECT_EQ(ZN_CALL(font.base(), getHeight), 8);
  EXPECT_EQ(f->glyphspacing, 1);
  ASSERT_EQ(f->npages, 1);
  ASSERT_NE(f->pages[0], nullptr);
  EXPECT_EQ(ZN_CALL(f->pages[0], getWidth), 32);
  EXPECT_EQ(f->rects[65].x, 1);
  EXPECT_EQ(f->rects[65].h, 5);
  EXPECT_EQ(f->xoffset[65], 1);
  EXPECT_EQ(f->yoffset[65], 2);
  EXPECT_EQ(f->xadvance[66], 9);
  EXPECT_EQ(f->page[66], 0);
  EXPECT_EQ(f->page[68], -1);
  EXPECT_EQ(f->type, 1);

  // Without a directory part the working directory is left alone.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  const std::string inside = cwd();
  Font again;
  EXPECT_EQ(again.load("test.fnt"), 1);
  EXPECT_EQ(cwd(), inside);
  EXPECT_STREQ(ZN_CALL(again.f->path, get), "test.fnt");
  ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST(ImageFont, OnlyInfoCommonAndCharsLoads) {
  std::string dir = fontDir("bare", {{"bare.fnt", "info face=\"x\"\ncommon lineHeight=12 pages=1\nchars count=0\n"}});
  Font font;
  ASSERT_EQ(font.load(dir + "/bare.fnt"), 1);
  EXPECT_EQ(font.f->height, 12);
  ASSERT_EQ(font.f->npages, 1);
  EXPECT_EQ(font.f->pages[0], nullptr);
  EXPECT_EQ(font.f->rects[65].w, 0);
}

TEST(ImageFont, WidthsOfTextAndGlyphs) {
  std::string dir = fontDir("widths", {{"w.fnt", descriptor()}});
  Font font;
  ASSERT_EQ(font.load(dir + "/w.fnt"), 1);
  znFont *f = font.base();
  EXPECT_EQ(ZN_CALL(f, calcTextWidth, Text("AB")), 21);  // 10 + 1 + 1 + 9
  EXPECT_EQ(ZN_CALL(f, calcTextWidth, Text("")), 0);
  EXPECT_EQ(ZN_CALL(f, calcTextWidth, Text("A")), 10);
  EXPECT_EQ(ZN_CALL(f, calcTextWidth, Text("BA")), 9 + 0 + 1 + 10);
  EXPECT_EQ(ZN_CALL(f, getGlyphWidth, 65), 3 + 1);
  EXPECT_EQ(ZN_CALL(f, getGlyphWidth, 67), 3 + 1);        // 0 wide: the blank's width
  EXPECT_EQ(ZN_CALL(f, getGlyphWidth, 65 + 256), 3 + 1);  // taken as a byte
}

// Each glyph lands at pen + offset at its rectangle's size, and the pen
// advances by xadvance plus the spacing: "ABA" puts the second 'A' at
// 10 + 1 + 9 + 1 = 21 past the start.
TEST_F(FontPaint, GlyphPlacementAndAdvance) {
  std::string dir = fontDir("place", {{"p.fnt", descriptor()}});
  Font font;
  ASSERT_EQ(font.load(dir + "/p.fnt"), 1);
  draw(font.base(), "ABA", 10, 5, 0);
  EXPECT_EQ(lit(), unite({rectPixels(11, 7, 3, 5), rectPixels(21, 6, 2, 4), rectPixels(32, 7, 3, 5)}));
  EXPECT_EQ(at(11, 7), zntest::kWhite);  // own colour

  ZN_CALL(p, beginPaint);
  EXPECT_EQ(ZN_CALL(font.base(), drawGlyph, p, (uint8_t)'B', 0, 0), 10);
  EXPECT_EQ(ZN_CALL(font.base(), drawGlyph, p, (uint8_t)'D', 0, 0), 1);  // no glyph
  ZN_CALL(p, endPaint);
}

TEST_F(FontPaint, AlignmentThroughThePainter) {
  std::string dir = fontDir("align", {{"a.fnt", descriptor()}});
  Font font;
  ASSERT_EQ(font.load(dir + "/a.fnt"), 1);
  const PixelSet ab = unite({rectPixels(1, 2, 3, 5), rectPixels(11, 1, 2, 4)});  // "AB" at 0, 0
  auto moved = [&](int dx, int dy) {
    PixelSet s;
    for (auto p : ab) s.insert({p.first + dx, p.second + dy});
    return s;
  };
  draw(font.base(), "AB", 60, 20, 1);  // right edge: starts at 60 - 21
  EXPECT_EQ(lit(), moved(39, 20));
  clear(zntest::kBlack);
  draw(font.base(), "AB", 60, 20, 2);  // centre: starts at 60 - 21 / 2
  EXPECT_EQ(lit(), moved(50, 20));
  clear(zntest::kBlack);
  draw(font.base(), "AB", 60, 20, 3);  // unknown: nothing
  EXPECT_TRUE(lit().empty());
}

// Type 0 draws tinted with the painter's colour through image op 1; any
// other type draws the glyphs' own colours; the op is restored.
TEST_F(FontPaint, TypeZeroIsTintedOthersKeepTheirColours) {
  std::string dir = fontDir("tint", {{"t0.fnt", descriptor("info face=\"test\" type=0")},
                                     {"t2.fnt", descriptor("info face=\"test\" type=2")}});
  Font tinted, own;
  ASSERT_EQ(tinted.load(dir + "/t0.fnt"), 1);
  ASSERT_EQ(own.load(dir + "/t2.fnt"), 1);
  EXPECT_EQ(tinted.f->type, 0);
  EXPECT_EQ(own.f->type, 2);
  const znIntColor green{0, 200, 0, 255};
  int opAfter = -1;
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, setColor, &green);
  ZN_CALL(p, setImageOp, 0);
  ZN_CALL(tinted.base(), drawText, p, Text("A"), 0, 0);
  opAfter = ZN_CALL(p, getImageOp);
  ZN_CALL(own.base(), drawText, p, Text("A"), 20, 0);
  ZN_CALL(p, endPaint);
  EXPECT_EQ(opAfter, 0);
  EXPECT_EQ(at(1, 2), (zntest::Pixel{0, 200, 0, 255}));
  EXPECT_EQ(at(21, 2), zntest::kWhite);
}

TEST_F(FontPaint, NoPageTableDrawsNothing) {
  Font font;  // never loaded
  font.f->xadvance[65] = 5;
  font.f->rects[65] = {0, 0, 4, 4};
  font.f->page[65] = 0;
  draw(font.base(), "AAA", 0, 0, 0);
  EXPECT_TRUE(lit().empty());
}

// Counts the "destroyed" signals of the images it watches.
struct DestroyWatch {
  static inline int count = 0;
  znObject *receiver = znObject_ctor(nullptr, 1);
  DestroyWatch() { count = 0; }
  ~DestroyWatch() { zn::unRef(receiver); }
  static void onDestroyed(znObject *, const void *) { count++; }
  void watch(znImage *im) { zn::connect(im, "destroyed", receiver, "onDestroyed", &onDestroyed, 1); }
};

// A repeated "common" line, and a page line of an id already set, release
// what they replace.
TEST(ImageFont, ReplacedPagesAreReleased) {
  std::string dir = fontDir("replace", {{"r.fnt", descriptor()},
                                        {"common.fnt", "common lineHeight=9 pages=2\n"},
                                        {"page.fnt", "page id=0 file=\"page.png\"\n"},
                                        {"twice.fnt", descriptor() + "page id=0 file=\"page.png\"\n"
                                                      "common lineHeight=8 pages=1\n"}});
  DestroyWatch w;
  Font font;
  ASSERT_EQ(font.load(dir + "/r.fnt"), 1);
  w.watch(font.f->pages[0]);
  ASSERT_EQ(font.load(dir + "/common.fnt"), 1);
  EXPECT_EQ(w.count, 1);
  EXPECT_EQ(font.f->npages, 2);
  EXPECT_EQ(font.f->pages[0], nullptr);
  EXPECT_EQ(font.f->height, 9);

  ASSERT_EQ(font.load(dir + "/r.fnt"), 1);
  znImage *first = font.f->pages[0];
  w.watch(first);
  // Page 0 again; without a "common" line the load then fails.
  EXPECT_EQ(font.load(dir + "/page.fnt"), 0);
  EXPECT_EQ(w.count, 2);
  ASSERT_EQ(font.f->npages, 1);
  ASSERT_NE(font.f->pages[0], nullptr);
  EXPECT_EQ(ZN_CALL(font.f->pages[0], getWidth), 32);
  // Replacements within one descriptor leave nothing behind (the sanitizer
  // build checks for leaks).
  w.watch(font.f->pages[0]);
  EXPECT_EQ(font.load(dir + "/twice.fnt"), 1);
  EXPECT_EQ(w.count, 3);
}

TEST(ImageFont, ACharLineMissingAKeyKeepsWhatItSet) {
  std::string dir = fontDir("partial", {{"c.fnt", "common lineHeight=8 pages=1\n"
                                                  "char id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 page=0\n"}});
  Font font;
  EXPECT_EQ(font.load(dir + "/c.fnt"), 0);
  EXPECT_EQ(font.f->rects[65].w, 3);
  EXPECT_EQ(font.f->xoffset[65], 5);
  EXPECT_EQ(font.f->yoffset[65], 6);
  EXPECT_EQ(font.f->xadvance[65], 0);
  EXPECT_EQ(font.f->page[65], -1);
  EXPECT_EQ(ZN_CALL(font.f->name, length), 0u);  // name and path only on success
}

// Malformed descriptors fail without a crash and leave the working
// directory as it was.
TEST(ImageFont, MalformedDescriptorsFail) {
  std::string binary;
  for (int i = 0; i < 3000; i++) binary += (char)((i * 131 + 7) % 256);
  // A line of more than 511 characters is read in pieces: the second
  // piece here starts with a blank.
  const std::string longline = std::string(511, 'x') + " y\n";
  zntest::freshDir("png");
  writeGlyphPage("png/page.png");
  const std::string common = "common lineHeight=8 pages=1\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"no-common", "info face=\"x\"\nchars count=1\nchar id=65 x=0 y=0 width=1 height=1 "
                    "xoffset=0 yoffset=0 xadvance=1 page=0\n"},
      {"empty", ""},
      {"binary", binary},
      {"png-as-descriptor", zntest::readFile("png/page.png")},
      {"char-id-256", common + "char id=256 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"},
      {"char-id-negative", common + "char id=-1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"},
      {"page-id-equals-count", common + "page id=1 file=\"page.png\"\n"},
      {"page-id-negative", common + "page id=-1 file=\"page.png\"\n"},
      {"page-before-common", "page id=0 file=\"page.png\"\n" + common},
      {"page-file-missing", common + "page id=0 file=\"nothere.png\"\n"},
      {"page-file-empty", common + "page id=0 file=\"\"\n"},
      {"page-file-not-png", common + "page id=0 file=\"page-file-not-png.fnt\"\n"},
      {"pages-missing", "common lineHeight=8\n"},
      {"pages-too-many", "common lineHeight=8 pages=100000\n"},
      {"pages-overflow", "common lineHeight=8 pages=99999999999999999999\n"},
      {"pages-negative", "common lineHeight=8 pages=-1\n"},
      {"pages-not-a-number", "common lineHeight=8 pages=two\n"},
      {"height-blank-after-equals", "common lineHeight= 8 pages=1\n"},
      {"height-negative", "common lineHeight=-8 pages=1\n"},
      {"leading-blank", " common lineHeight=8 pages=1\n"},
      {"width-too-large", common + "char id=65 x=0 y=0 width=99999999 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"},
      {"long-line", common + longline},
  };
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto &c : cases) files.push_back({c.first + ".fnt", c.second});
  std::string dir = fontDir("malformed", files);
  const std::string before = cwd();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    Font font;
    EXPECT_EQ(font.load(dir + "/" + c.first + ".fnt"), 0);
    EXPECT_EQ(cwd(), before);
  }
  Font font;
  EXPECT_EQ(font.load(dir + "/does-not-exist.fnt"), 0);
  EXPECT_EQ(font.load(dir), 0);  // a directory
  EXPECT_EQ(font.load(""), 0);
  EXPECT_EQ(cwd(), before);
}

// Grid fonts: the height gives cells per row and column and the default
// width; the width file overrides widths as signed bytes; the key colour
// becomes transparent.
TEST(ImageFont, GridFont) {
  std::string dir = zntest::freshDir("grid");
  znImage *grid = newImage(64, 32);
  fillRect(grid, 0, 0, 64, 32, 255, 0, 255, 255);
  fillRect(grid, 0, 0, 2, 2, 10, 20, 30, 255);
  ASSERT_EQ(ZN_CALL(grid, save, (dir + "/grid.png").c_str()), 1);
  zn::unRef(grid);
  std::string widths(200, '\x05');
  widths[1] = '\xFE';  // -2
  writeText(dir + "/grid.widths", widths);

  Font font;
  znFont *f = font.base();
  EXPECT_EQ(ZN_CALL(f, loadChars, (dir + "/grid.png").c_str(), nullptr), 0);  // no height yet
  EXPECT_EQ(ZN_CALL(font.f->path, length), 0u);
  font.f->height = 16;
  ASSERT_EQ(ZN_CALL(f, loadChars, (dir + "/grid.png").c_str(), (dir + "/grid.widths").c_str()), 1);
  EXPECT_STREQ(ZN_CALL(font.f->path, get), (dir + "/grid.png").c_str());
  // cells of 64 / 16 by 32 / 16 pixels
  const znRect r17 = font.f->rects[17], r1 = font.f->rects[1], r250 = font.f->rects[250];
  EXPECT_EQ(std::vector<int>({r17.x, r17.y, r17.w, r17.h}), std::vector<int>({4, 2, 5, 2}));
  EXPECT_EQ(r1.w, -2);
  EXPECT_EQ(std::vector<int>({r250.x, r250.y, r250.w, r250.h}), std::vector<int>({40, 30, 16, 2}));
  int r, g, b, a;
  ZN_CALL(font.f->gridimage, getPixel, 10, 10, &r, &g, &b, &a);
  EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({255, 0, 255, 0}));
  ZN_CALL(font.f->gridimage, getPixel, 1, 1, &r, &g, &b, &a);
  EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({10, 20, 30, 255}));

  Font unkeyed;
  unkeyed.f->height = 8;
  unkeyed.f->keyr = -1;
  ASSERT_EQ(ZN_CALL(unkeyed.base(), loadChars, (dir + "/grid.png").c_str(), "missing.widths"), 1);
  EXPECT_EQ(unkeyed.f->rects[9].w, 8);
  EXPECT_EQ(std::vector<int>({unkeyed.f->rects[9].x, unkeyed.f->rects[9].y}), std::vector<int>({8, 4}));
  ZN_CALL(unkeyed.f->gridimage, getPixel, 10, 10, &r, &g, &b, &a);
  EXPECT_EQ(a, 255);
  EXPECT_EQ(ZN_CALL(unkeyed.base(), loadChars, (dir + "/missing.png").c_str(), nullptr), 0);
}

TEST(ImageFont, CloneOwnsCopiesOfItsStringsAndImages) {
  std::string dir = fontDir("clone", {{"c.fnt", descriptor()}});
  Font font;
  ASSERT_EQ(font.load(dir + "/c.fnt"), 1);
  znImageFont *copy = zn::duplicate(font.f);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->name, font.f->name);
  EXPECT_STREQ(ZN_CALL(copy->name, get), "c");
  ASSERT_EQ(copy->npages, 1);
  EXPECT_NE(copy->pages, font.f->pages);
  EXPECT_NE(copy->pages[0], font.f->pages[0]);
  EXPECT_NE(copy->gridimage, font.f->gridimage);
  EXPECT_EQ(ZN_CALL(copy->pages[0], getWidth), 32);
  EXPECT_EQ(copy->xadvance[65], 10);
  zn::unRef(copy);
  EXPECT_EQ(ZN_CALL(font.f->pages[0], getWidth), 32);
}

// The generated face loads from a copy of the demonstration's folder and
// draws its sample text as the generator's reference image shows it.
TEST_F(FontPaint, GeneratedCasualFaceMatchesItsReference) {
  std::string res = ZN_RESOURCE_DIR;
  ASSERT_EQ(system(("rm -rf fonts && cp -r '" + res + "/fonts' fonts").c_str()), 0);
  const std::string before = cwd();
  Font font;
  ASSERT_EQ(font.load("fonts/casual-16-white.fnt"), 1);
  EXPECT_EQ(cwd(), before);
  EXPECT_STREQ(ZN_CALL(font.f->name, get), "casual-16-white");
  EXPECT_STREQ(ZN_CALL(font.f->path, get), "fonts/casual-16-white.fnt");
  EXPECT_EQ(font.f->height, 19);
  EXPECT_EQ(font.f->type, 1);
  for (int c = 32; c <= 126; c++) EXPECT_EQ(font.f->page[c], 0) << c;
  ASSERT_EQ(font.f->npages, 1);
  ASSERT_NE(ZN_CALL(font.f->pages[0], getPixels), nullptr);

  znImage *ref = znImage_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(ref, load, "fonts/casual-16-white.sample.png"), 1);
  const int rw = ZN_CALL(ref, getWidth), rh = ZN_CALL(ref, getHeight);
  // The sample: the text at (2, 2), white over black, on a surface of the
  // sample's size.
  znPlatform_destroyOffscreen(off);
  off = znPlatform_createOffscreen(rw, rh);
  ASSERT_NE(off, nullptr);
  ZN_CALL(p, setSize, rw, rh);
  clear(zntest::kBlack);
  const char *sample = "Zenthra: Quick fox, 0123!";
  EXPECT_GT(ZN_CALL(font.base(), calcTextWidth, Text(sample)), rw / 2);
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, setFont, font.base());
  ZN_CALL(p, drawText, Text(sample), 2, 2, 0);
  ZN_CALL(p, endPaint);
  std::vector<uint8_t> got((size_t)rw * rh * 4);
  ASSERT_EQ(znPlatform_readPixels(rh, 0, 0, rw, rh, got.data()), 1);
  int worst = 0, bright = 0;
  for (int y = 0; y < rh; y++)
    for (int x = 0; x < rw; x++) {
      int r, g, b, a;
      ZN_CALL(ref, getPixel, x, y, &r, &g, &b, &a);
      const uint8_t *p = &got[((size_t)y * rw + x) * 4];
      for (int k = 0; k < 3; k++) worst = std::max(worst, std::abs(p[k] - (k == 0 ? r : k == 1 ? g : b)));
      bright += r > 128;
    }
  EXPECT_LE(worst, 2);
  EXPECT_GT(bright, 200);  // real strokes, not an empty picture
  zn::unRef(ref);
}

}  // namespace
