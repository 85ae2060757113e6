// The font manager: the recursive scan for the exact extension "fnt", the
// first face kept, duplicates discarded, nested folders, repeated scans, the
// null font for a face not installed, and reference counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixturefont.h"
#include "guitest.h"
#include "zncore/znpath.h"

using namespace zntest;

namespace {

template <class F, class... A>
auto fm(F znFontManager_CT::*op, A... args) {
  return zn::classCall<znFontManager>(op, args...);
}

znFont *face(const char *name) { return fm(&znFontManager_CT::getFontByFace, name); }
znFont *nullFont() { return face("no such face"); }

std::string pathOf(znFont *f) { return ZN_CALL(f->path, get); }

void mkdirs(const std::string &path) { ASSERT_EQ(system(("mkdir -p '" + path + "'").c_str()), 0); }

std::vector<std::string> walk(const std::string &dir, const char *ext) {
  static std::vector<std::string> found;
  found.clear();
  znDm_enumFiles(dir.c_str(), ext, 1,
                 [](const char *path, const char *, void *) -> int32_t {
                   found.push_back(path);
                   return 1;
                 },
                 nullptr);
  return found;
}

}  // namespace

// A tree with one face twice, one face two folders down, a descriptor with a
// capital extension and one that does not load.
TEST(FontManager, ScanInstallsTheFirstFaceOfEachName) {
  std::string root = freshDir("scan");
  mkdirs(root + "/a");
  mkdirs(root + "/b");
  mkdirs(root + "/c/d");
  FixtureFont::write(root + "/a", "scanDup");
  FixtureFont::write(root + "/b", "scanDup");
  FixtureFont::write(root + "/c/d", "scanDeep");
  FixtureFont::write(root, "scanTop");
  std::string caps = FixtureFont::write(root, "scanCaps");
  ASSERT_EQ(rename(caps.c_str(), (root + "/scanCaps.FNT").c_str()), 0);
  FILE *bad = fopen((root + "/scanBad.fnt").c_str(), "w");
  fputs("not a font\n", bad);
  fclose(bad);
  EXPECT_EQ(face("scanDup"), nullFont());

  fm(&znFontManager_CT::addFontPath, root.c_str());
  fm(&znFontManager_CT::scanAndInstallFonts);
  znFont *dup = face("scanDup"), *deep = face("scanDeep"), *top = face("scanTop");
  for (znFont *f : {dup, deep, top}) {
    EXPECT_NE(f, nullFont());
    EXPECT_EQ(f->refcnt, 2);  // the registry's reference
  }
  EXPECT_EQ(face("scanCaps"), nullFont());
  EXPECT_EQ(face("scanBad"), nullFont());
  // The descriptor the walk met first is the one installed.
  std::vector<std::string> order = walk(root, "fnt");
  std::string firstDup;
  for (const std::string &p : order)
    if (p.find("scanDup") != std::string::npos && firstDup.empty()) firstDup = p;
  EXPECT_EQ(pathOf(dup), firstDup);
  EXPECT_EQ(ZN_CALL(deep, getHeight), FixtureFont::kHeight);

  // Listing the folder again and scanning keeps the same objects.
  fm(&znFontManager_CT::addFontPath, root.c_str());
  fm(&znFontManager_CT::scanAndInstallFonts);
  EXPECT_EQ(face("scanDup"), dup);
  EXPECT_EQ(face("scanDeep"), deep);
  EXPECT_EQ(dup->refcnt, 2);
}

TEST(FontManager, InstallFontDirectly) {
  std::string dir = freshDir("direct");
  std::string path = FixtureFont::write(dir, "directFace");
  EXPECT_EQ(fm(&znFontManager_CT::installFont, path.c_str()), 1);
  znFont *f = face("directFace");
  EXPECT_EQ(pathOf(f), path);
  EXPECT_EQ(fm(&znFontManager_CT::installFont, path.c_str()), 0);
  EXPECT_EQ(face("directFace"), f);
  EXPECT_EQ(fm(&znFontManager_CT::installFont, (dir + "/missing.fnt").c_str()), 0);
  EXPECT_EQ(znFontManager_installFontCallBack((dir + "/missing.fnt").c_str(), "x", nullptr), 1);
  // Holders of an installed font give back what they took.
  AppLook look;
  app(&znGuiApplication_CT::setFont, f);
  EXPECT_EQ(f->refcnt, 3);
  app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
  EXPECT_EQ(f->refcnt, 2);
}

// One null font for every face not installed: no pages, no glyphs, nothing
// measured. It survives its holders like an installed font.
TEST(FontManager, NullFontForAMissingFace) {
  znFont *n = nullFont();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(face("another missing face"), n);
  EXPECT_EQ(face(""), n);
  EXPECT_STREQ(zn::className(n), "znImageFont");
  EXPECT_EQ(static_cast<znImageFont *>(n)->npages, 0);
  EXPECT_EQ(ZN_CALL(n, calcTextWidth, Text("")), 0);
  const int before = n->refcnt;
  EXPECT_GE(before, 2);  // held like an installed font
  znWidget *w = widget(0, 0, 10, 10);
  ZN_CALL(w, setFont, n);
  ZN_CALL(w, setFont, nullptr);
  AppLook look;
  app(&znGuiApplication_CT::setFont, n);
  app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
  EXPECT_EQ(nullFont(), n);
  EXPECT_EQ(n->refcnt, before);
  EXPECT_STREQ(zn::className(n), "znImageFont");
  zn::unRef(w);
}
