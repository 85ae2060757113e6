// libznshrend: its registration list, exports, the libraries it calls, and
// loading it by file name as a plug-in.
#include <gtest/gtest.h>

#include <sstream>

#include "znlinkcheck.h"
#include "znshrend/znclassmap.h"

// Checks the library from two sides. The first two tests look at the copy linked into this
// program, through its log lines, exported symbols and struct layouts. The last one runs a
// separate probe program and judges it by its output. The registration test reads zenthra.log in
// the working directory, so the load lines must already be there.
extern "C" int znPluginInit(void);
extern "C" void znPluginFree(void);

TEST(RendererModule, RegistrationList) {
  std::string log = zntest::readFile("zenthra.log");
  size_t at = log.find("Zenthra - Loading library: znshrend\n");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(log.find("Zenthra - Loading library: znshrend\n", at + 1), std::string::npos);
  const std::string reg = "ZN_DEBUG: OOP: Registered new class: ";
  std::vector<std::string> got;
  std::istringstream in(log.substr(at));
  std::string line;
  std::getline(in, line);
  // The result is empty for a set-up line, so the loop runs on to the first ordinary line.
  // Property lines are passed over, and only registrations are collected.
  while (std::getline(in, line) && zntest::dropRegistrations(line).empty())
    if (line.rfind(reg, 0) == 0) got.push_back(line.substr(reg.size()));
  EXPECT_EQ(got, (std::vector<std::string>{"znPointLightRender", "znPolyShapeRender", "znShapeRender"}));
  EXPECT_EQ(znPluginInit(), 1);
  znPluginFree();
}

TEST(RendererModule, ExportsAndCalls) {
  zntest::expectExports(
      "znshrend",
      {"znPluginInit", "znPluginFree", "znShapeRender_ctor", "znShapeRenderInitTable",
       "znShapeRenderClass_Instance", "znPolyShapeRender_ctor", "znPolyShapeRenderInitTable",
       "znPointLightRender_ctor", "znPointLightRenderClass_Instance", "znshrend_osx_init",
       "znshrend_osx_free", "znshrendClassInit", "znshrendClassFree"});
  EXPECT_EQ(zntest::foreignCalls("znshrend", {"zncore"}), std::vector<std::string>{});
  constexpr size_t p = sizeof(void *);
  // With 8-byte pointers these are bytes 512 and 528, with one slot between them. Moving a slot
  // breaks callers built against the old table.
  EXPECT_EQ(offsetof(znShapeRender_VT, getShape), 64 * p);
  EXPECT_EQ(offsetof(znShapeRender_VT, render), 66 * p);
  EXPECT_EQ(offsetof(znShapeRender, selected) + 4, offsetof(znShapeRender, hover));
}

// Loaded by file name into a program that does not link it: its classes
// register once (a second load registers nothing) and leave with it.
TEST(RendererModule, LoadsAsAPlugin) {
  std::string dir = zntest::freshDir("plugin");
  auto r = zntest::run(dir, std::string(ZN_PROBE_DIR) + "/znshrend_probe_plugin '" +
                                zntest::libraryPath("znshrend") + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  auto count = [&](const std::string &s) {
    size_t n = 0;
    for (size_t at = r.out.find(s); at != std::string::npos; at = r.out.find(s, at + 1)) n++;
    return n;
  };
  EXPECT_EQ(count("Zenthra - Loading library: znshrend\n"), 1u);
  EXPECT_EQ(count("Zenthra - Freeing library: znshrend\n"), 1u);
  for (const char *name : {"znPointLightRender", "znPolyShapeRender", "znShapeRender"})
    EXPECT_EQ(count(std::string("ZN_DEBUG: OOP: Registered new class: ") + name + "\n"), 1u) << name;
  std::string steps;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("probe: ", 0) == 0) steps += line.substr(7) + "\n";
  // The numbers count the registered classes out of three: still 3 after a second handle is opened
  // and closed, 0 once the first is closed too.
  EXPECT_EQ(steps, "before 0\nloaded 3\ninit 1\nloaded twice 3\nbound 1\nunloaded 0\n");
  size_t freed = r.out.find("Zenthra - Freeing library: znshrend\n");
  // The order shows that the unload call itself frees the library, not the end of the process.
  EXPECT_LT(freed, r.out.find("probe: unloaded"));
}
