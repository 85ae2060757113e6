// The math and geometry modules: load order, lines, exported names.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "zntest.h"

// The probe runs as a separate process because the load and free lines are printed outside main,
// where a test inside the same process could not capture them.
TEST(GeomModule, LoadAndFreeLinesInOrder) {
  std::string dir = zntest::freshDir("load");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/zngeom_probe_load");
  // The captured output doubles as the failure message, which shows how far the probe got.
  ASSERT_EQ(r.status, 0) << r.out;
  // The rest of the output must match in full. Each library loads after the ones it depends on and
  // is freed in the reverse order. The probe's own line holds the box width, 3, and the length of
  // (3, 4, 0), 5. Registration lines are dropped here and checked in the next test.
  EXPECT_EQ(zntest::dropRegistrations(r.out),
            "Zenthra - Loading library: zncore\n"
            "# Zenthra OOP Engine started - Version 1.0.20\n"
            "# Running Debug Version\n\n"
            "Zenthra - Loading library: znmath\n"
            "Zenthra - Loading library: zngeom\n"
            "probe: main 3 5\n"
            "Cleaning up the system...\n"
            "Cleaning done\n"
            "Zenthra - Freeing library: zngeom\n"
            "Zenthra - Freeing library: znmath\n"
            "Zenthra - Freeing library: zncore\n");
}

// The classes each library registers at load, in the order of its list; the
// probe runs both lists again before it logs, which must register nothing.
TEST(GeomModule, RegistrationLists) {
  std::string dir = zntest::freshDir("register");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/zngeom_probe_load");
  ASSERT_EQ(r.status, 0) << r.out;
  // Class names by library, in the order printed. A vector keeps duplicates, so a class registered
  // twice would show.
  std::map<std::string, std::vector<std::string>> byLib;
  std::string lib;
  std::istringstream in(r.out);
  const std::string load = "Zenthra - Loading library: ",
                    reg = "ZN_DEBUG: OOP: Registered new class: ";
  for (std::string line; std::getline(in, line);) {
    // A registration line names no library, so it is credited to the latest one announced as
    // loading. Anything the probe registered again from main would therefore land under zngeom,
    // the last to load, and break the exact comparison below, even if it were a math class.
    if (line.rfind(load, 0) == 0) {
      lib = line.substr(load.size());
    } else if (line.rfind(reg, 0) == 0) {
      byLib[lib].push_back(line.substr(reg.size()));
    }
  }
  EXPECT_EQ(byLib["zngeom"],
            (std::vector<std::string>{"znEdge", "znEdgeArray", "znRay", "znTriangle",
                                      "znTriangleArray", "znTriangleList"}));
  // Of the math library's list, the classes of these files, in order.
  std::vector<std::string> math;
  // The filter keeps the printed order and lets the math library register other classes without
  // failing the test.
  for (const auto &n : byLib["znmath"])
    if (n == "znMatrix" || n == "znVector" || n == "znVector3Array" || n == "znLineArray")
      math.push_back(n);
  EXPECT_EQ(math,
            (std::vector<std::string>{"znMatrix", "znVector", "znVector3Array", "znLineArray"}));
}

namespace {

// Reads the library's dynamic symbol table with nm; for a defined symbol the third column is its
// name. If nothing could be read, the set would be empty and every listed name would be reported
// missing.
std::set<std::string> exported(const std::string &lib) {
  auto r = zntest::run(".", "nm -D --defined-only '" + std::string(ZN_LIB_PATH) + "/" + lib +
                                "' | awk '{print $3}'");
  std::set<std::string> syms;
  std::istringstream in(r.out);
  for (std::string s; in >> s;)
    if (s.rfind("__", 0) != 0) syms.insert(s);  // not the sanitizers' own
  return syms;
}

// Puts the family prefix before each short name, so the lists below stay readable.
std::set<std::string> names(const std::string &prefix, std::initializer_list<const char *> list) {
  std::set<std::string> s;
  for (const char *n : list) s.insert(prefix + n);
  return s;
}

}  // namespace

// Every listed function is exported; anything else exported belongs to a
// class family (znK...) of the library.
static void expectFamilies(const std::set<std::string> &got, const std::set<std::string> &want) {
  // A missing name is always a failure, while an extra one is accepted if it starts with zn. A new
  // zn function thus needs no entry here to pass, but it is not guarded against removal until it
  // is listed.
  for (const auto &w : want) EXPECT_TRUE(got.count(w)) << "missing " << w;
  for (const auto &g : got) {
    if (!want.count(g)) {
      // rfind with position 0 can match only at the start of the name, so this is a prefix test.
      EXPECT_EQ(g.rfind("zn", 0), 0u) << "unexpected export " << g;
    }
  }
}

TEST(GeomModule, ExportsTheFamilies) {
  // One set collects all the math families, since they are compared with a single library's
  // exports.
  std::set<std::string> math = names(
      "znV3_",
      {"set",     "copy",     "add",      "sub",     "delta",  "scale",     "div",        "invert",
       "lerp",    "max",      "dot",      "cross",   "length", "sqrLength", "norm",       "dist",
       "isZero",  "getNorm",  "calcNorm", "project", "center", "elong",     "upRightVec", "copyMul",
       "zeroMul", "scaleMul", "addMul",   "subMul",  "mulMul", "dotMul",    "read",       "write"});
  for (const auto &s : names(
           "znM4_",
           {"identity",       "copy",     "set",         "get",     "setRowCol", "getRowCol",
            "translate",      "scale",    "rotate",      "concat",  "mul",       "transpose",
            "det2x2",         "det3x3",   "det",         "adJoint", "invert",    "vec3Mul",
            "lVec3Mul",       "fVec3Mul", "fLVec3Mul",   "vec4Mul", "makeSpace", "spaceFromMatrix",
            "getTranslation", "getScale", "getRotation", "read",    "write"}))
    math.insert(s);
  for (const auto &s : names("znM3_", {"identy", "zero", "outerProduct", "concat", "add", "sub",
                                       "scale", "copy", "transpose", "vecMul", "norm"}))
    math.insert(s);
  for (const auto &s : names("znCSys_", {"default", "from3Points", "fromVector", "fromVectorUp",
                                         "fromVectorRight", "StoC", "CtoS", "read", "write"}))
    math.insert(s);
  for (const auto &s :
       names("znTrig_", {"calcTriangleCenter", "pointFromUVW", "rayTriInt", "pointInPolygon2D",
                         "lineLineIntersect2D", "pointSegDist", "pointPolyDist",
                         "sortPointsIndexByDist", "isDegeneratedTriangle", "pointNearTriangle",
                         "edgeNearEdge", "pointTriangleCollide"}))
    math.insert(s);
  // Some of these, such as distsort_func and CheckPath, do not start with zn, so leaving them out
  // would make them unexpected exports. The init and free entries are the module's own.
  for (const char *s : {"distsort_func", "PointInPlaneSweep", "CheckPath", "m4_identy",
                        "znmath_osx_init", "znmath_osx_free", "znmathClassInit", "znmathClassFree"})
    math.insert(s);
  expectFamilies(exported("libznmath.so"), math);

  std::set<std::string> geom =
      names("znAABB_", {"set", "copy", "calc", "expand", "merge", "boxIntBox", "lAxis",
                        "calcCenter", "getMin", "getMax", "getMinByIdx", "getMaxByIdx", "getWidth",
                        "getHeight", "getWeight", "calcVolume", "errorUnit", "read", "write"});
  // The oriented box has only three functions, so they are written out in full beside the module's
  // entry points.
  for (const char *s : {"znOOBB_set", "znOOBB_pointIn", "znOOBB_boxIntBox", "zngeom_osx_init",
                        "zngeom_osx_free", "zngeomClassInit", "zngeomClassFree"})
    geom.insert(s);
  expectFamilies(exported("libzngeom.so"), geom);
}
