// The OBJ reader: the subset it reads, and hostile files that must never
// leave an index outside the points.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "znobjreader.h"

namespace {

// Feeds OBJ text to the reader through a file and compares the resulting shape with tables of
// expected counts, triangles and names. readText writes the file, reads it, copies the shape's
// contents into a plain Read and releases the shape, so the table tests never hold one. Two tables
// share the Case type: one for ordinary input and one for malformed input, where the test also
// checks that each index lies inside the points. Further tests cover point values, a missing file
// and the demonstration's model.
struct Tri {
  // Counted from 0, while the file counts from 1: "f 1 2 3" is stored as {0, 1, 2}.
  int32_t a, b, c;
  bool operator==(const Tri &) const = default;
};

struct Read {
  int32_t points = 0, triangles = 0;
  std::string name;
  std::vector<Tri> tris;
  std::vector<znVector3> pts;
};

Read readText(const std::string &text) {
  {
    // The inner block closes the stream, and so writes it out, before the reader opens the file.
    // Binary mode keeps line ends and zero bytes as given, and trunc removes the previous case.
    std::ofstream f("case.obj", std::ios::binary | std::ios::trunc);
    f << text;
  }
  znShape *s = read_wavefront_object("case.obj");
  Read r;
  r.points = ZN_CALL(s, getNumPoints);
  r.triangles = ZN_CALL(s, getNumTriangles);
  // Copied, like the triangles and points below, because the shape is released before the return.
  r.name = ZN_CALL(s, getName);
  for (int32_t j = 0; j < r.triangles; j++) {
    znTriangle *t = ZN_CALL(s, getTriangle, j);
    r.tris.push_back({t->i0, t->i1, t->i2});
  }
  for (int32_t i = 0; i < r.points; i++) r.pts.push_back(*ZN_CALL(s, getPoint, i));
  zn::unRef(s);
  return r;
}

// A shape's default name: the class name and a counter.
void expectName(const std::string &got, const char *want) {
  // A search from the end that may start only at position 0 is a test for the beginning. The
  // counter is left open, since it depends on the shapes made before.
  if (want) EXPECT_EQ(got, want);
  else EXPECT_EQ(got.rfind("znShape_", 0), 0u) << got;
}

// Four points, so in a file 4 is the last valid index and 5 the first beyond.
const char *kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

struct Case {
  const char *what;
  std::string text;
  // Also 0 when the file has vertices but no face was accepted: the shape then stays empty.
  int32_t points;
  std::vector<Tri> tris;
  const char *name;  // none: the default name
};

// Some rows pin down how little is read. A line with a trailing comment is dropped whole, not just
// its comment, and so is an indented line. A face with four corners gives one triangle: "f 4 5 6
// 7" becomes {3, 4, 5}.
std::vector<Case> subsetCases() {
  std::string sq = kSquare;
  // Eight points, so that the corners of the four-sided face are all in range.
  std::string eight = sq + "v 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n";
  return {
      {"empty file", "", 0, {}, nullptr},
      {"vertices without faces", sq, 0, {}, nullptr},
      {"faces without vertices", "f 1 2 3\n", 0, {}, nullptr},
      {"one triangle", sq + "f 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"last line without line break", sq + "f 1 2 3\nf 1 3 4", 4, {{0, 1, 2}, {0, 2, 3}}, nullptr},
      {"last face line with line break", sq + "f 2 3 4\n", 4, {{1, 2, 3}}, nullptr},
      {"quad gives its first three", eight + "f 4 5 6 7\n", 8, {{3, 4, 5}}, nullptr},
      {"comment lines", "# a model\n" + sq + "# faces\nf 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"vertex with trailing comment", sq + "v 9 9 9 # skipped\nf 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"face with trailing comment", sq + "f 1 2 3 # skipped\nf 2 3 4\n", 4, {{1, 2, 3}}, nullptr},
      {"normals and texture lines", sq + "vn 0 0 1\nvt 0.5 0.5\nf 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"other statements", "mtllib a.mtl\no thing\ns 1\nusemtl m\n" + sq + "f 1 2 3\n", 4,
       {{0, 1, 2}}, nullptr},
      {"indented line has no keyword", sq + " f 1 2 3\n\tv 5 5 5\nf 2 3 4\n", 4, {{1, 2, 3}}, nullptr},
      {"group names the shape", "g body\n" + sq + "f 1 2 3\n", 4, {{0, 1, 2}}, "body"},
      {"second group wins", "g body\ng legs\n" + sq + "f 1 2 3\n", 4, {{0, 1, 2}}, "legs"},
      {"group takes its first word", "g body arm\n" + sq + "f 1 2 3\n", 4, {{0, 1, 2}}, "body"},
      {"group without faces keeps the name", "g lonely\n" + sq, 0, {}, "lonely"},
      {"group without a name", "g\n" + sq + "f 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"windows line ends", "g crlf\r\nv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n", 3, {{0, 1, 2}}, "crlf"},
  };
}

TEST(ObjReader, Subset) {
  for (const Case &c : subsetCases()) {
    // Names the row in each failure message, as all rows share the same checks.
    SCOPED_TRACE(c.what);
    Read r = readText(c.text);
    EXPECT_EQ(r.points, c.points);
    EXPECT_EQ(r.triangles, (int32_t)c.tris.size());
    EXPECT_EQ(r.tris, c.tris);
    expectName(r.name, c.name);
  }
}

TEST(ObjReader, PointsInFileOrder) {
  // The vn line between the vertices must not count as a point, and 1e-2 checks that exponents are
  // read.
  Read r = readText("v 0.5 -1.25 3\nvn 9 9 9\nv 1e-2 2 -0\nv 4 5 6\nf 1 2 3\n");
  // Stops on a wrong count, since the lines below index pts up to 2.
  ASSERT_EQ(r.points, 3);
  EXPECT_FLOAT_EQ(r.pts[0].x, 0.5f);
  EXPECT_FLOAT_EQ(r.pts[0].y, -1.25f);
  EXPECT_FLOAT_EQ(r.pts[0].z, 3.0f);
  EXPECT_FLOAT_EQ(r.pts[1].x, 0.01f);
  EXPECT_FLOAT_EQ(r.pts[2].z, 6.0f);
}

TEST(ObjReader, MissingFile) {
  znShape *s = read_wavefront_object("no/such/file.obj");
  // A file that cannot be opened still gives a shape, empty and with its default name, which the
  // caller releases as usual.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ZN_CALL(s, getNumPoints), 0);
  EXPECT_EQ(ZN_CALL(s, getNumTriangles), 0);
  expectName(ZN_CALL(s, getName), nullptr);
  zn::unRef(s);
}

// A string literal with its zero bytes.
template <size_t N>
std::string zeroed(const char (&text)[N]) {
  // N includes the literal's closing zero, which N - 1 drops while the zeros inside stay. Built
  // from the pointer alone, the string would end at the first zero.
  return std::string(text, N - 1);
}

// Files outside the subset: whatever they hold, every stored index is a
// point of the shape and nothing is written past a buffer (the sanitizer
// build checks that).
std::vector<Case> hostileCases() {
  std::string sq = kSquare;
  // Far longer than the name the table expects back, so the row shows that the reader cuts it.
  std::string longName(300, 'n');
  // Valid numbers followed by 400 blanks: the line must add exactly one point, which makes "f 1 2
  // 5" valid as {0, 1, 4}.
  std::string longLine = "v 7 7 7" + std::string(400, ' ') + "\n";
  // The fourth index stands behind 600 blanks, and the face must still be {0, 1, 2}, with no
  // second one made from the rest.
  std::string longFace = "f 1 2 3" + std::string(600, ' ') + "4\n";
  // An over-long comment whose tail looks like statements.
  std::string longTail = "v 0 0 0 " + std::string(300, 'x') + " f 1 2 3\n";
  // A rejected face is dropped alone and reading goes on, so many rows end with a good face to
  // show it. Negative indices count back from the points read so far: after three points "f -3 -2
  // -1" is {0, 1, 2}, and after a fourth "f -1 -2 -3" is {3, 2, 1}.
  return {
      {"index beyond the points", sq + "f 1 2 5\nf 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"huge index", sq + "f 1 2 99999999999999999999\nf 2 3 4\n", 4, {{1, 2, 3}}, nullptr},
      {"index zero", sq + "f 0 1 2\nf 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"negative indices count back", sq + "f -1 -2 -3\n", 4, {{3, 2, 1}}, nullptr},
      {"negative from the points so far", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\nv 5 5 5\nf -1 -2 -3\n",
       4, {{0, 1, 2}, {3, 2, 1}}, nullptr},
      {"negative beyond the start", sq + "f -5 1 2\nf 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"slash forms", sq + "f 1/1/1 2/2/2 3/3/3\nf 2//1 3//1 4//1\nf 1/5 2/6 4/7\n", 4,
       {{0, 1, 2}, {1, 2, 3}, {0, 1, 3}}, nullptr},
      {"slash without index", sq + "f /1 2 3\nf 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"words for indices", sq + "f a b c\nf 1 2 3\n", 4, {{0, 1, 2}}, nullptr},
      {"short faces", sq + "f\nf 1\nf 1 2\nf 2 3 4\n", 4, {{1, 2, 3}}, nullptr},
      {"only bad faces leave nothing", sq + "f 1 2\nf 7 8 9\n", 0, {}, nullptr},
      {"short vertex lines", "v\nv 1\nv 1 2\nf 1 2 3\n", 3, {{0, 1, 2}}, nullptr},
      {"over-long name is cut", "g " + longName + "\n" + sq + "f 1 2 3\n", 4, {{0, 1, 2}},
       "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
      {"over-long line counts once", sq + longLine + "f 1 2 5\n", 5, {{0, 1, 4}}, nullptr},
      {"over-long face keeps its first three", sq + longFace, 4, {{0, 1, 2}}, nullptr},
      {"tail of an over-long line is no line", sq + longTail + "f 1 2 3\n", 5, {{0, 1, 2}}, nullptr},
      {"comment in the tail of an over-long line", sq + "v 1 1 1" + std::string(300, ' ') + "#\nf 1 2 3\n",
       4, {{0, 1, 2}}, nullptr},
      {"binary noise", std::string("v 1 2 3\n\0\0\xff\xfe f 1 1 1\nf 1 1 1\n", 29), 1, {{0, 0, 0}}, nullptr},
      // A zero byte makes its line one the reader does not understand.
      {"zero byte before a comment", sq + zeroed("v 9 9 9\0#x\n") + "f 1 2 3\n", 4, {{0, 1, 2}},
       nullptr},
      {"zero byte in a vertex line", sq + zeroed("v 9 9\0 9\n") + "f 1 2 5\nf 1 2 3\n", 4,
       {{0, 1, 2}}, nullptr},
      {"zero byte in a face line", sq + zeroed("f 1 2 3\0\nf 2 3 4\n"), 4, {{1, 2, 3}}, nullptr},
      {"zero byte in a group line", zeroed("g body\0legs\n") + sq + "f 1 2 3\n", 4, {{0, 1, 2}},
       nullptr},
      {"zero byte in the tail of an over-long line",
       sq + "v 1 1 1" + std::string(300, ' ') + zeroed("\0\n") + "f 1 2 5\nf 1 2 3\n", 4,
       {{0, 1, 2}}, nullptr},
  };
}

TEST(ObjReader, HostileInputs) {
  for (const Case &c : hostileCases()) {
    SCOPED_TRACE(c.what);
    Read r = readText(c.text);
    EXPECT_EQ(r.points, c.points);
    EXPECT_EQ(r.tris, c.tris);
    expectName(r.name, c.name);
    // Checks the range rule on the shape itself, apart from the table, so it does not depend on a
    // row's expected triangles being right.
    for (const Tri &t : r.tris)
      for (int32_t i : {t.a, t.b, t.c}) {
        EXPECT_GE(i, 0);
        // The limit is the shape's own point count, so an index equal to it already fails.
        EXPECT_LT(i, r.points);
      }
  }
}

// The model in the demonstration's folder reads whole.
TEST(ObjReader, DemonstrationModel) {
  // The macro is a string literal, joined with the rest of the path at compile time.
  znShape *s = read_wavefront_object(ZN_DEMO_DIR "/3dobjects/woman.obj");
  // Exact counts, so a single vertex or face line skipped by the reader shows up.
  EXPECT_EQ(ZN_CALL(s, getNumPoints), 1190);
  EXPECT_EQ(ZN_CALL(s, getNumTriangles), 2320);
  // A shape without a group line keeps a default name beginning with znShape_, so this also checks
  // that the group was read.
  EXPECT_STREQ(ZN_CALL(s, getName), "woman");
  zn::unRef(s);
}

}  // namespace
