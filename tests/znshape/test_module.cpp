// libznshape's module: load and free lines, the registration list, the
// exported names and the libraries it calls.
#include <map>
#include <set>
#include <sstream>

#include "shapetest.h"
#include "znlinkcheck.h"

TEST(ShapeModule, LoadAndFreeLines) {
  std::string dir = zntest::freshDir("load");
  // The probe runs as a program of its own, so its captured output goes on past the library's free
  // line, which code inside this process could not wait for.
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znshape_probe_load");
  ASSERT_EQ(r.status, 0) << r.out;
  // The search strings below span several lines and match only where those lines are adjacent, so
  // registration lines that may come between them are taken out first.
  std::string out = zntest::dropRegistrations(r.out);
  EXPECT_NE(out.find("Zenthra - Loading library: zngeom\n"
                     "Zenthra - Loading library: znshape\n"
                     "probe: znShape znShapeRender\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("probe: znCamera znPolyShapeRender\n"), std::string::npos);
  EXPECT_NE(out.find("probe: znPointLight znPointLightRender\n"), std::string::npos);
  EXPECT_NE(out.find("Cleaning done\nZenthra - Freeing library: znshape\n"), std::string::npos);
  // find and rfind agree when a line occurs once, but also when it is absent; the searches above
  // have already shown that both lines are present.
  for (const char *line : {"Zenthra - Loading library: znshape\n", "Zenthra - Freeing library: znshape\n"})
    EXPECT_EQ(out.find(line), out.rfind(line)) << line;
}

// The whole list in its order, each class once, at load.
TEST(ShapeModule, RegistrationList) {
  std::string log = zntest::readFile("zenthra.log");
  std::vector<std::string> got;
  const std::string reg = "ZN_DEBUG: OOP: Registered new class: ";
  size_t at = log.find("Zenthra - Loading library: znshape");
  ASSERT_NE(at, std::string::npos);
  std::istringstream in(log.substr(at));
  std::string line;
  // Skips the load line itself. It is not a registration, so the loop below would stop on it at
  // once and leave the list empty.
  std::getline(in, line);
  // The load's lines: registrations and the property set-up they cause.
  while (std::getline(in, line) && zntest::dropRegistrations(line).empty())
    if (line.rfind(reg, 0) == 0) got.push_back(line.substr(reg.size()));
  // Comparing whole vectors checks order, count and repeats together, so a class registered twice
  // or out of place fails here.
  EXPECT_EQ(got, (std::vector<std::string>{"znCache", "znCamera", "znLight", "znMaterial",
                                           "znPointLight", "znPolyShape", "znShape"}));
  // Off the list: it registers itself at its first construction.
  EXPECT_EQ(std::count(got.begin(), got.end(), "znIntEdgeHashTable"), 0);
  // Constructing one table is enough to register the class, so the lookup that follows must find
  // it.
  zn::Local<znIntEdgeHashTable> table;
  EXPECT_NE(znOOP_isClassRegistered("znIntEdgeHashTable"), nullptr);
}

TEST(ShapeModule, EdgeTableCompareFunctions) {
  // The first function reads its keys through pointers, while the _ptr one is handed the keys
  // themselves, as the plain numbers 7 and 8 show.
  int32_t a = 3, b = 5;
  EXPECT_EQ(znIntEdgeHashTable_key_compare_func(&a, &b), -1);
  EXPECT_EQ(znIntEdgeHashTable_key_compare_func(&b, &a), 1);
  EXPECT_EQ(znIntEdgeHashTable_key_compare_func(&a, &a), 0);
  EXPECT_EQ(znIntEdgeHashTable_key_compare_func_ptr(7, 7), 0);
  EXPECT_EQ(znIntEdgeHashTable_key_compare_func_ptr(8, 7), 1);
  zn::Local<znEdge> e, f;
  // The edges 1-2 and 2-1 compare as equal, so the direction of an edge does not count.
  e->i0 = 1, e->i1 = 2, f->i0 = 2, f->i1 = 1;
  EXPECT_EQ(znIntEdgeHashTable_value_compare_func(e.get(), f.get()), 0);
  f->i0 = 0, f->i1 = 3;  // the same key, another edge
  EXPECT_EQ(znIntEdgeHashTable_value_compare_func(e.get(), f.get()), -1);
  f->i0 = 4;
  EXPECT_EQ(znIntEdgeHashTable_value_compare_func(f.get(), e.get()), 1);
}

TEST(ShapeModule, ExportedSymbols) {
  // The names are plain strings, so renaming a function in the library still compiles here and
  // shows up when this test runs.
  zntest::expectExports(
      "znshape",
      {"znShape_ctor", "znShape_newop", "znShapeInitTable", "znShapeClass_Instance",
       "znShapeAllocator", "znShapeVersion", "znShapeClassName", "znShapeIsClass",
       "znShapeIsClassOf", "znMaterial_ctor", "znCache_ctor", "znCacheClass_Instance",
       "znIntEdgeHashTable_ctor", "znIntEdgeHashTable_key_compare_func",
       "znIntEdgeHashTable_key_compare_func_ptr", "znIntEdgeHashTable_value_compare_func",
       "znPolyShape_ctor", "znCamera_ctor", "znLight_ctor", "znPointLight_ctor",
       "znPo_makePolygon", "znPo_makeCircle", "znPo_makeArc", "znPo_makeArrow", "znPo_makeSphere",
       "znPo_makeDiamond", "znPo_makeFlatArrow", "znPo_makeBox", "znShU_getSelectionCount", "znShU_getSelIndexes", "znShU_computeInertiaAndMass",
       "znshape_osx_init", "znshape_osx_free", "znshapeClassInit", "znshapeClassFree"});
}

// Every Zenthra function it uses comes from the core, math, geometry or
// colour library.
TEST(ShapeModule, CallsOnlyItsLibraries) {
  EXPECT_EQ(zntest::foreignCalls("znshape", {"zncore", "znmath", "zngeom", "zncolor"}),
            std::vector<std::string>{});
}
