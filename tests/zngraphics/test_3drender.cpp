// The 3D renderer on the off-screen context: the state bracket, matrices and
// switches read back with glGet, primitives caught in feedback mode, and
// unlit lines read back as pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "zngeom/znedge.h"
#include "zngeom/zntriangle.h"
#include "zngraphics/znclassmap.h"
#include "zngui/platform/znplatform.h"
#include "render3dfixture.h"
#include "znmath/znvector3array.h"

namespace {

using zntest::Mesh;

// Both fixtures below create their context at this size. The pixel test also uses it for the
// viewport and the projection, which is what makes one unit equal one pixel there.
constexpr int W = 64, H = 48;

// Room for a single value only, so pass no query that returns several: GL_POLYGON_MODE writes two
// integers and GL_VIEWPORT four, and those are read into arrays at their call sites.
GLint getInt(GLenum e) {
  GLint v = 0;
  glGetIntegerv(e, &v);
  return v;
}

// The sixteen values come column by column, so the translation of a matrix sits in elements 12, 13
// and 14. A query that fails leaves zeros, which cannot pass for the identity.
std::array<GLfloat, 16> getMatrix(GLenum e) {
  std::array<GLfloat, 16> m{};
  glGetFloatv(e, m.data());
  return m;
}

std::array<GLfloat, 4> getFloat4(GLenum e) {
  std::array<GLfloat, 4> v{};
  glGetFloatv(e, v.data());
  return v;
}

const std::array<GLfloat, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A column-major orthographic projection: one unit per pixel, y down.
znMatrix4 pixelOrtho(float w, float h) {
  // With w = 64 and h = 48 the point (2.5, 10.5) becomes x = 2.5 * 2 / 64 - 1 = -0.921875 and y =
  // 1 - 10.5 * 2 / 48 = 0.5625. A 64 x 48 viewport turns that into window position (2.5, 37.5)
  // counted from the bottom, which is 10.5 from the top.
  znMatrix4 m{};
  m.m[0] = 2.0f / w;
  m.m[5] = -2.0f / h;
  m.m[10] = -1.0f;
  m.m[12] = -1.0f;
  m.m[13] = 1.0f;
  m.m[15] = 1.0f;
  return m;
}

// The state the bracket touches, with the three matrix stacks.
struct GlState {
  // Stack depths are kept beside the matrices because the matrix queries see only the top of a
  // stack: a push without its pop can leave an equal matrix on top and would show in the depth
  // alone.
  GLint attribDepth, mvDepth, projDepth, texDepth, matrixMode, depthFunc, cmFace, cmParam,
      twoSide, polygonMode[2];
  GLboolean lighting, light0, depthTest, colorMaterial;
  GLfloat clearDepth, pointSize;
  std::array<GLfloat, 4> color;
  std::array<GLfloat, 16> mv, proj, tex;

  // Takes a snapshot with queries only, so it can run inside a render bracket, or in feedback
  // mode, without changing state or emitting a primitive. It must not run between glBegin and
  // glEnd, where these queries are errors.
  static GlState read() {
    GlState s{};
    s.attribDepth = getInt(GL_ATTRIB_STACK_DEPTH);
    s.mvDepth = getInt(GL_MODELVIEW_STACK_DEPTH);
    s.projDepth = getInt(GL_PROJECTION_STACK_DEPTH);
    s.texDepth = getInt(GL_TEXTURE_STACK_DEPTH);
    s.matrixMode = getInt(GL_MATRIX_MODE);
    s.depthFunc = getInt(GL_DEPTH_FUNC);
    s.cmFace = getInt(GL_COLOR_MATERIAL_FACE);
    s.cmParam = getInt(GL_COLOR_MATERIAL_PARAMETER);
    s.twoSide = getInt(GL_LIGHT_MODEL_TWO_SIDE);
    // Writes two values, the front mode and the back mode.
    glGetIntegerv(GL_POLYGON_MODE, s.polygonMode);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.light0 = glIsEnabled(GL_LIGHT0);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.colorMaterial = glIsEnabled(GL_COLOR_MATERIAL);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &s.clearDepth);
    glGetFloatv(GL_POINT_SIZE, &s.pointSize);
    s.color = getFloat4(GL_CURRENT_COLOR);
    s.mv = getMatrix(GL_MODELVIEW_MATRIX);
    s.proj = getMatrix(GL_PROJECTION_MATRIX);
    s.tex = getMatrix(GL_TEXTURE_MATRIX);
    return s;
  }
};

// Compares field by field without stopping, so one run reports every field that differs. Floats
// are compared exactly: a restored value should be the saved one, not a recomputed one. A field
// added to GlState needs a line here too, or it is read and never checked.
void expectSameState(const GlState &a, const GlState &b) {
  EXPECT_EQ(a.attribDepth, b.attribDepth);
  EXPECT_EQ(a.mvDepth, b.mvDepth);
  EXPECT_EQ(a.projDepth, b.projDepth);
  EXPECT_EQ(a.texDepth, b.texDepth);
  EXPECT_EQ(a.matrixMode, b.matrixMode);
  EXPECT_EQ(a.depthFunc, b.depthFunc);
  EXPECT_EQ(a.cmFace, b.cmFace);
  EXPECT_EQ(a.cmParam, b.cmParam);
  EXPECT_EQ(a.twoSide, b.twoSide);
  EXPECT_EQ(a.polygonMode[0], b.polygonMode[0]);
  EXPECT_EQ(a.polygonMode[1], b.polygonMode[1]);
  EXPECT_EQ(a.lighting, b.lighting);
  EXPECT_EQ(a.light0, b.light0);
  EXPECT_EQ(a.depthTest, b.depthTest);
  EXPECT_EQ(a.colorMaterial, b.colorMaterial);
  EXPECT_EQ(a.clearDepth, b.clearDepth);
  EXPECT_EQ(a.pointSize, b.pointSize);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.mv, b.mv);
  EXPECT_EQ(a.proj, b.proj);
  EXPECT_EQ(a.tex, b.tex);
}

// One vertex of a feedback buffer of type GL_3D_COLOR_TEXTURE.
struct FbVertex {
  // The order and count follow what GL writes for this buffer type in RGBA mode: 3 for position, 4
  // for colour and 4 for texture coordinate, 11 floats in all. The decoder copies the floats
  // straight over this struct, so members must not be reordered or added.
  float x, y, z, r, g, b, a, s, t, p, q;
};
// Holds one vertex for a point, two for a line, and as many as GL reports for a polygon.
struct FbPrimitive {
  GLint token;
  std::vector<FbVertex> v;
};

class Render3D : public zntest::Render3DTest<W, H> {
 protected:
  // A reference, not a copy: it is bound while r3d is still null, and SetUp assigns r3d later. A
  // plain pointer initialised here would stay null in the tests.
  zn3dRender *&r = r3d;
};

// Primitives caught in feedback mode. One context serves every test of this
// fixture and stays open: Mesa's software driver does not free its feedback
// buffers when a context is destroyed.
class Feedback3D : public testing::Test {
 protected:
  // Created by the first test that needs it and left open by TearDown, while the renderer is made
  // anew for each test. GL state that a test leaves behind is therefore seen by the next one.
  static inline znPlatformOffscreen *shared = nullptr;
  zn3dRender *r = nullptr;

  void SetUp() override {
    if (!shared) shared = znPlatform_createOffscreen(W, H);
    ASSERT_NE(shared, nullptr) << "no off-screen OpenGL context";
    // The Render3D tests work on contexts of their own, so the shared one has to be made current
    // again before GL is used.
    ASSERT_EQ(znPlatform_makeOffscreenCurrent(shared), 1);
    r = zn3dRender_ctor(nullptr, 1);
  }
  void TearDown() override {
    if (r) zn::unRef(r);
    // Reading the error also clears it, so an error raised by one test is charged to that test and
    // not carried into the next on the shared context.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  }

  // Runs draw in feedback mode inside a bracket whose projection maps
  // (x, y) to window (x + 10, y + 10) over a 20 x 20 viewport and z to
  // window depth (1 - z / 10) / 2.
  template <class F>
  std::vector<FbPrimitive> feedback(F draw) {
    // A line takes 1 + 2 * 11 = 23 floats and a triangle 2 + 3 * 11 = 35, so the twelve lines of a
    // box need 276. A much larger scene would need a larger buffer.
    std::vector<GLfloat> buf(4096);
    // The buffer has to be named before feedback mode is entered; GL rejects the two calls in the
    // other order, and also rejects a change of buffer while the mode is on.
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    ZN_CALL(r, beginRender);
    ZN_CALL(r, setViewPort, 0, 0, 20, 20);
    // This multiplies onto the projection matrix, because beginRender leaves that stack selected
    // with the identity on top. A matrix mode change before this line would send it elsewhere.
    glOrtho(-10, 10, -10, 10, -10, 10);
    draw();
    ZN_CALL(r, endRender);
    // Leaving feedback mode returns the number of floats written, or a negative number if the
    // buffer was too small. In that case the loop below does not run and the result is empty.
    GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    std::vector<FbPrimitive> out;
    // Copies the vertex at i and moves i past it; the step of 11 must match the number of floats
    // in FbVertex.
    auto vertex = [&](GLint &i) {
      FbVertex v;
      memcpy(&v, &buf[i], sizeof v);
      i += 11;
      return v;
    };
    // There is no step in the loop header: each case has to consume exactly its own values, or the
    // next token is read from the middle of a vertex. For a line starting at 0, i goes to 1 after
    // the token, then to 12 and 23.
    for (GLint i = 0; i < n;) {
      FbPrimitive p{(GLint)buf[i++], {}};
      switch (p.token) {
        case GL_POINT_TOKEN: p.v.push_back(vertex(i)); break;
        // GL uses the reset token for a line at which the stipple pattern restarts. Both are
        // stored as GL_LINE_TOKEN so that tests compare against one value.
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
          p.token = GL_LINE_TOKEN;
          p.v.push_back(vertex(i));
          p.v.push_back(vertex(i));
          break;
        // A polygon carries its vertex count ahead of the vertices. Clipping can change the count,
        // so tests that expect a triangle check for three.
        case GL_POLYGON_TOKEN: {
          int count = (int)buf[i++];
          for (int k = 0; k < count; k++) p.v.push_back(vertex(i));
          break;
        }
        // The length of an unknown record is not known, so decoding cannot go on behind it; what
        // was read so far is returned along with the failure.
        default: ADD_FAILURE() << "unexpected feedback token " << p.token; return out;
      }
      out.push_back(p);
    }
    return out;
  }

  // Undoes the mapping set up by feedback. Object point (1, 2, 3) arrives as window (11, 12) with
  // depth (1 - 0.3) / 2 = 0.35, and (1 - 0.7) * 10 gives 3 again. It holds only while the
  // modelview matrix is the identity.
  static znVector3 obj(const FbVertex &v) {
    return {v.x - 10.0f, v.y - 10.0f, (1.0f - 2.0f * v.z) * 10.0f};
  }
};

// The tolerance absorbs float rounding on the way through window coordinates and back; an exact
// comparison would be too strict for values such as 0.2.
void expectNear(const znVector3 &a, const znVector3 &b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(Render3D, CreatesWithPointSizeOneAndIsOnTheRegistrationList) {
  EXPECT_EQ(r->pointsize, 1.0f);
  EXPECT_TRUE(znOOP_isClassRegistered("zn3dRender"));
  // The object made by name is separate from the fixture's renderer and has to be released by the
  // test.
  znBaseClass *byName = znNewFromName("zn3dRender");
  ASSERT_NE(byName, nullptr);
  EXPECT_STREQ(zn::className(byName), "zn3dRender");
  zn::unRef(byName);
}

TEST_F(Render3D, BeginRenderSetsTheDocumentedState) {
  // Depths are taken first and compared as differences, so the test does not depend on how deep
  // the stacks were at the start.
  GLint attrib0 = getInt(GL_ATTRIB_STACK_DEPTH);
  GLint mv0 = getInt(GL_MODELVIEW_STACK_DEPTH), pr0 = getInt(GL_PROJECTION_STACK_DEPTH),
        tx0 = getInt(GL_TEXTURE_STACK_DEPTH);
  glMatrixMode(GL_MODELVIEW);
  // A modelview matrix other than the identity gives both later checks their meaning: inside the
  // bracket it must be replaced by the identity, and after endRender the 1 and 3 of this
  // translation must be back in elements 12 and 14.
  glTranslatef(1, 2, 3);
  ZN_CALL(r, beginRender);
  EXPECT_EQ(getInt(GL_ATTRIB_STACK_DEPTH), attrib0 + 1);
  EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), mv0 + 1);
  EXPECT_EQ(getInt(GL_PROJECTION_STACK_DEPTH), pr0 + 1);
  EXPECT_EQ(getInt(GL_TEXTURE_STACK_DEPTH), tx0 + 1);
  EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_PROJECTION);
  EXPECT_EQ(getMatrix(GL_MODELVIEW_MATRIX), kIdentity);
  EXPECT_EQ(getMatrix(GL_PROJECTION_MATRIX), kIdentity);
  EXPECT_EQ(getMatrix(GL_TEXTURE_MATRIX), kIdentity);
  EXPECT_EQ(getInt(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
  EXPECT_EQ(getInt(GL_COLOR_MATERIAL_PARAMETER), GL_SPECULAR);
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_EQ(getInt(GL_LIGHT_MODEL_TWO_SIDE), GL_TRUE);
  EXPECT_EQ(getInt(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
  GLfloat clear = 0;
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clear);
  EXPECT_EQ(clear, 1.0f);
  EXPECT_EQ(getInt(GL_DEPTH_FUNC), GL_LESS);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint pm[2];
  glGetIntegerv(GL_POLYGON_MODE, pm);
  EXPECT_EQ(pm[0], GL_FILL);
  EXPECT_EQ(pm[1], GL_FILL);
  ZN_CALL(r, endRender);
  EXPECT_EQ(getInt(GL_ATTRIB_STACK_DEPTH), attrib0);
  auto mv = getMatrix(GL_MODELVIEW_MATRIX);
  EXPECT_EQ(mv[12], 1.0f);
  EXPECT_EQ(mv[14], 3.0f);
}

// A state unlike the bracket's, changed inside and restored by endRender;
// the stacks keep their depth over many frames.
TEST_F(Render3D, EndRenderRestoresEverythingOverManyFrames) {
  // These values are chosen to differ from what beginRender sets, for example depth test off
  // against on and GL_ALWAYS against GL_LESS. A value equal to the bracket's own would hide a
  // restore that did not happen.
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glClearDepth(0.5);
  glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
  glColorMaterial(GL_FRONT, GL_EMISSION);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glPointSize(3.0f);
  glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glScalef(2, 3, 4);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glTranslatef(0.5f, 0, 0);
  // Modelview is selected last on purpose: beginRender switches to projection, so the matrix mode
  // itself is also something endRender has to bring back.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(30, 0, 0, 1);
  const GlState before = GlState::read();

  znVector3Array *pts = znVector3Array_ctor(nullptr, 1);
  znVector3 a{1, 1, 0}, b{5, 5, 0};
  ZN_CALL(static_cast<znArray *>(pts), pushBack, &a);
  ZN_CALL(static_cast<znArray *>(pts), pushBack, &b);
  const znFloatColor red{1, 0, 0, 1};
  const znMatrix4 ortho = pixelOrtho(W, H);
  znAABB box{{0, 0, 0}, {1, 2, 3}};
  // GL stacks are shallow, so even one entry left behind per frame would overflow them long before
  // 500 frames and raise an error, which the fixture checks at the end of the test.
  for (int frame = 0; frame < 500; frame++) {
    ZN_CALL(r, beginRender);
    ZN_CALL(r, setViewPort, 0, 0, W, H);
    // Goes to the projection stack, which beginRender selected; the next call moves to modelview,
    // so the push, multiply and pop that follow work there.
    ZN_CALL(r, loadMatrix, &ortho);
    ZN_CALL(r, setMatrixMode, 1);
    ZN_CALL(r, pushMatrix);
    ZN_CALL(r, multMatrix, &ortho);
    ZN_CALL(r, setColor, &red);
    ZN_CALL(r, setShading, 0);
    ZN_CALL(r, drawPoints, static_cast<znArray *>(pts));
    ZN_CALL(r, drawLine, &a, &b);
    ZN_CALL(r, drawAABBox, &box);
    ZN_CALL(r, drawCoordSys, nullptr);
    // The depth test is left off at the end of the frame, and setColor and setShading are not
    // undone either, so endRender has to do the restoring.
    ZN_CALL(r, disable, 0);
    ZN_CALL(r, popMatrix);
    ZN_CALL(r, endRender);
  }
  expectSameState(before, GlState::read());
  zn::unRef(pts);
}

TEST_F(Render3D, ViewportAndMatrixOperations) {
  ZN_CALL(r, beginRender);
  ZN_CALL(r, setViewPort, 3, 4, 30, 20);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(std::vector<GLint>(vp, vp + 4), (std::vector<GLint>{3, 4, 30, 20}));

  znMatrix4 m{};
  // Sixteen different values make a transposed upload visible: element 1 is 2, and would read back
  // as 5 if rows and columns were swapped.
  for (int i = 0; i < 16; i++) m.m[i] = (float)(i + 1);
  ZN_CALL(r, setMatrixMode, 1);
  EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_MODELVIEW);
  ZN_CALL(r, loadMatrix, &m);
  auto got = getMatrix(GL_MODELVIEW_MATRIX);
  for (int i = 0; i < 16; i++) EXPECT_EQ(got[i], m.m[i]) << i;  // handed over column-major
  ZN_CALL(r, pushMatrix);
  // A new context starts at depth 1, beginRender adds one and pushMatrix another.
  EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), 3);
  znMatrix4 t{};
  // Steps of 5 walk the diagonal of a 4 x 4 matrix: elements 0, 5, 10 and 15.
  for (int i = 0; i < 16; i += 5) t.m[i] = 1.0f;
  t.m[12] = 10.0f;  // a translation by x 10
  ZN_CALL(r, loadIdentity);
  EXPECT_EQ(getMatrix(GL_MODELVIEW_MATRIX), kIdentity);
  ZN_CALL(r, loadMatrix, &m);
  ZN_CALL(r, multMatrix, &t);
  got = getMatrix(GL_MODELVIEW_MATRIX);
  // This pins down the order of multiplication. For row 0, m * t gives 13 + 10 * 1 = 23, whereas t
  // * m would give 13 + 10 * 16 = 173.
  for (int row = 0; row < 4; row++)  // m * t: column 3 gains 10 * column 0
    EXPECT_EQ(got[12 + row], m.m[12 + row] + 10.0f * m.m[row]) << row;
  ZN_CALL(r, popMatrix);
  EXPECT_EQ(getMatrix(GL_MODELVIEW_MATRIX)[0], 1.0f);
  EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), 2);
  ZN_CALL(r, setMatrixMode, 0);
  EXPECT_EQ(getInt(GL_MATRIX_MODE), GL_PROJECTION);
  ZN_CALL(r, endRender);
}

TEST_F(Render3D, SwitchesAndColour) {
  ZN_CALL(r, beginRender);
  // The argument selects the switch: 0 is the depth test and 1 is lighting. The calls go off and
  // then on so that both directions are seen to act.
  ZN_CALL(r, disable, 0);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  ZN_CALL(r, enable, 0);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  ZN_CALL(r, disable, 1);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  ZN_CALL(r, enable, 1);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

  // Shading 0 means lines with lighting off, and shading 1, further down, means filled polygons
  // with lighting on; each call changes both settings.
  ZN_CALL(r, setShading, 0);
  GLint pm[2];
  glGetIntegerv(GL_POLYGON_MODE, pm);
  EXPECT_EQ(pm[0], GL_LINE);
  EXPECT_EQ(pm[1], GL_LINE);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

  // Unknown values change nothing.
  const GlState s = GlState::read();
  ZN_CALL(r, setMatrixMode, 2);
  ZN_CALL(r, enable, 5);
  ZN_CALL(r, disable, 5);
  ZN_CALL(r, disable, -1);
  ZN_CALL(r, setShading, 3);
  expectSameState(s, GlState::read());

  ZN_CALL(r, setShading, 1);
  glGetIntegerv(GL_POLYGON_MODE, pm);
  EXPECT_EQ(pm[0], GL_FILL);
  EXPECT_EQ(pm[1], GL_FILL);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

  // These fractions are exact in binary, so the colour can be compared without a tolerance.
  znFloatColor c{0.25f, 0.5f, 0.75f, 0.125f};
  ZN_CALL(r, setColor, &c);
  EXPECT_EQ(getFloat4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{0.25f, 0.5f, 0.75f, 0.125f}));
  ZN_CALL(r, endRender);
}

// Unlit lines in a pixel projection land on the expected pixels, and the
// line drawers leave lighting on.
TEST_F(Render3D, UnlitLinesLandOnTheirPixels) {
  const znMatrix4 ortho = pixelOrtho(W, H);
  const znFloatColor green{0, 1, 0, 1}, red{1, 0, 0, 1};
  ZN_CALL(r, beginRender);
  ZN_CALL(r, setViewPort, 0, 0, W, H);
  ZN_CALL(r, loadMatrix, &ortho);
  ZN_CALL(r, setColor, &green);
  // Coordinates ending in .5 pass through pixel centres, so the line at y = 10.5 lights row 10 and
  // leaves rows 9 and 11 black.
  znVector3 a{2.5f, 10.5f, 0}, b{40.5f, 10.5f, 0};
  ZN_CALL(r, drawLine, &a, &b);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  ZN_CALL(r, setColor, &red);
  znVector3 c{30.5f, 20.5f, 0}, d{30.5f, 40.5f, 0};
  ZN_CALL(r, drawLine, &c, &d);
  ZN_CALL(r, endRender);

  // Four bytes per pixel. Rows are addressed from the top, in agreement with the y-down
  // projection, so the line drawn at y = 10.5 is looked up in row 10.
  std::vector<uint8_t> px(W * H * 4);
  ASSERT_EQ(znPlatform_readPixels(H, 0, 0, W, H, px.data()), 1);
  auto at = [&](int x, int y) {
    const uint8_t *p = &px[(y * W + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Full 255 in one channel also shows that the line was drawn unlit. The end pixels are left out,
  // as rasterisers may differ on whether they are lit.
  for (int x = 3; x < 40; x++) EXPECT_EQ(at(x, 10), (std::array<int, 3>{0, 255, 0})) << x;
  for (int y = 21; y < 40; y++) EXPECT_EQ(at(30, y), (std::array<int, 3>{255, 0, 0})) << y;
  EXPECT_EQ(at(20, 9), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(at(20, 11), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(at(29, 30), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(at(45, 10), (std::array<int, 3>{0, 0, 0}));
  int lit = 0;
  for (int i = 0; i < W * H; i++) lit += px[i * 4] || px[i * 4 + 1] || px[i * 4 + 2];
  // The bounds follow from the ranges above. At least x 3 to 39 and y 21 to 39 are lit, 37 + 19 =
  // 56 pixels; with both ends included it is x 2 to 40 and y 20 to 40, 39 + 21 = 60. Anything more
  // is stray drawing.
  EXPECT_GE(lit, 37 + 19);
  EXPECT_LE(lit, 39 + 21);
}

TEST_F(Feedback3D, BoxIsTwelveLinesInOrder) {
  // Three different side lengths, so that a mix-up of axes cannot go unnoticed.
  znAABB box{{0, 0, 0}, {1, 2, 3}};
  auto prims = feedback([&] { ZN_CALL(r, drawAABBox, &box); });
  ASSERT_EQ(prims.size(), 12u);
  // Start and end point of each line: the loop at z = 0, the loop at z = 3, then the four edges
  // joining them. Order and direction both count, since the comparison is made by index.
  const float e[12][6] = {{0, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 2, 0}, {1, 2, 0, 0, 2, 0},
                          {0, 2, 0, 0, 0, 0}, {0, 0, 3, 1, 0, 3}, {1, 0, 3, 1, 2, 3},
                          {1, 2, 3, 0, 2, 3}, {0, 2, 3, 0, 0, 3}, {0, 0, 0, 0, 0, 3},
                          {1, 0, 0, 1, 0, 3}, {0, 2, 0, 0, 2, 3}, {1, 2, 0, 1, 2, 3}};
  for (int i = 0; i < 12; i++) {
    SCOPED_TRACE(i);
    ASSERT_EQ(prims[i].token, GL_LINE_TOKEN);
    expectNear(obj(prims[i].v[0]), {e[i][0], e[i][1], e[i][2]});
    expectNear(obj(prims[i].v[1]), {e[i][3], e[i][4], e[i][5]});
  }
}

TEST_F(Feedback3D, CoordSysIsAFixedTripodAndLightingEndsOn) {
  // An origin away from zero and swapped axes: if this were used, the lines would start at (5, 5,
  // 5) and not at the origin.
  znCSys cs{{5, 5, 5}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};  // ignored
  GLboolean lightingAfter = GL_FALSE;
  auto prims = feedback([&] {
    // Lighting goes off first, so finding it on afterwards shows that the drawing call switches it
    // on, not that it puts back what it found.
    ZN_CALL(r, disable, 1);
    ZN_CALL(r, drawCoordSys, &cs);
    // Has to be read inside the bracket, because endRender restores the lighting state from before
    // it.
    lightingAfter = glIsEnabled(GL_LIGHTING);
  });
  EXPECT_TRUE(lightingAfter);
  ASSERT_EQ(prims.size(), 3u);
  const znVector3 ends[3] = {{0.2f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.2f}};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    expectNear(obj(prims[i].v[0]), {0, 0, 0});
    expectNear(obj(prims[i].v[1]), ends[i]);
    for (const FbVertex &v : prims[i].v) {
      EXPECT_EQ(v.r, i == 0 ? 1.0f : 0.0f);
      EXPECT_EQ(v.g, i == 1 ? 1.0f : 0.0f);
      EXPECT_EQ(v.b, i == 2 ? 1.0f : 0.0f);
    }
  }
}

// Per vertex: the uv's x and y, the normal (seen through lighting: a normal
// facing the light gives the full diffuse term) and the point; triangles
// reaching past any of the three arrays are skipped.
TEST_F(Feedback3D, TrianglesSendUvNormalAndPointPerIndexAndSkipBadIndices) {
  Mesh m;
  for (int i = 0; i < 4; i++) {
    // Position and uv both vary with the index, so a wrong lookup shows. Index 3 gives the point
    // (3, 2.25, 1.5) and the uv (0.375, 0.25); the 99 is a third component that must have no
    // effect on s and t.
    Mesh::push(m.points, {(float)i, (float)(i * i) / 4.0f, 0.5f * i});
    Mesh::push(m.uvs, {0.125f * i, 1.0f - 0.25f * i, 99.0f});
  }
  Mesh::push(m.normals, {0, 0, 1});
  Mesh::push(m.normals, {1, 0, 0});
  Mesh::push(m.normals, {0, 0, 1});
  Mesh::push(m.normals, {0, 0, 1});
  Mesh::push(m.points, {7, 7, 7});  // a fifth point without normal or uv
  m.addTriangle(0, 1, 2);
  m.addTriangle(0, 1, 4);   // past the normals and uvs
  m.addTriangle(-1, 1, 2);  // negative
  m.addTriangle(3, 2, 5);   // past every array
  // Both triangles that get drawn run counter-clockwise on screen. Keep that when changing points
  // or indices: beginRender turns on two-sided lighting, which flips the normals of back faces,
  // and the expected 0.84 would drop to 0.04.
  m.addTriangle(3, 0, 1);
  auto prims = feedback([&] {
    ZN_CALL(r, setMatrixMode, 1);
    ZN_CALL(r, drawTriangles, static_cast<znArray *>(m.tris), static_cast<znArray *>(m.points),
            static_cast<znArray *>(m.normals), static_cast<znArray *>(m.uvs));
  });
  ASSERT_EQ(prims.size(), 2u);
  const int order[2][3] = {{0, 1, 2}, {3, 0, 1}};
  for (int t = 0; t < 2; t++)
    for (int k = 0; k < 3; k++) {
      SCOPED_TRACE(testing::Message() << "triangle " << t << " vertex " << k);
      ASSERT_EQ(prims[t].token, GL_POLYGON_TOKEN);
      ASSERT_EQ(prims[t].v.size(), 3u);
      int i = order[t][k];
      const FbVertex &v = prims[t].v[k];
      expectNear(obj(v), {(float)i, (float)(i * i) / 4.0f, 0.5f * i});
      EXPECT_FLOAT_EQ(v.s, 0.125f * i);
      EXPECT_FLOAT_EQ(v.t, 1.0f - 0.25f * i);
      // Default material and light 0 (from +z): ambient 0.04 plus diffuse
      // 0.8 for a normal towards the light, nothing for one across it.
      EXPECT_NEAR(v.r, i == 1 ? 0.04f : 0.84f, 1e-3);
    }
}

TEST_F(Feedback3D, TrianglesReadArraysThatStoreByPointer) {
  znVector3 p[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, n{0, 0, 1}, uv{0.5f, 0.25f, 0};
  znArray *points = znArray_ctor(nullptr, 1), *normals = znArray_ctor(nullptr, 1),
          *uvs = znArray_ctor(nullptr, 1), *tris = znArray_ctor(nullptr, 1);
  // These are plain arrays set up by hand with an element size and a second argument of 1, in
  // place of the typed arrays that Mesh uses.
  for (znArray *a : {points, normals, uvs}) ZN_CALL(a, setElementSize, (int32_t)sizeof(znVector3), 1u);
  ZN_CALL(tris, setElementSize, (int32_t)sizeof(znTriangle), 1u);
  for (auto &q : p) {
    ZN_CALL(points, pushBack, &q);
    ZN_CALL(normals, pushBack, &n);
    ZN_CALL(uvs, pushBack, &uv);
  }
  znTriangle *t = znTriangle_ctor(nullptr, 1);
  // The indices are a rotation of 0, 1, 2, so reading the points in stored order would not give
  // the expected vertices.
  t->i0 = 2;
  t->i1 = 0;
  t->i2 = 1;
  ZN_CALL(tris, pushBack, t);
  auto prims = feedback([&] { ZN_CALL(r, drawTriangles, tris, points, normals, uvs); });
  ASSERT_EQ(prims.size(), 1u);
  ASSERT_EQ(prims[0].v.size(), 3u);
  expectNear(obj(prims[0].v[0]), p[2]);
  expectNear(obj(prims[0].v[1]), p[0]);
  expectNear(obj(prims[0].v[2]), p[1]);
  EXPECT_FLOAT_EQ(prims[0].v[1].s, 0.5f);
  EXPECT_FLOAT_EQ(prims[0].v[1].t, 0.25f);
  // The triangle is released only after the draw, and p, n and uv likewise outlive it, so the
  // elements are still there when the renderer reads the arrays.
  zn::unRef(t);
  for (znArray *a : {points, normals, uvs, tris}) zn::unRef(a);
}

TEST_F(Feedback3D, EmptyTriangleArrayDrawsNothingAndChangesNoState) {
  Mesh m;
  GlState inside{};
  GlState after{};
  auto prims = feedback([&] {
    // Both snapshots are taken within the bracket; compared from outside, a change made by
    // drawTriangles would be hidden by endRender.
    inside = GlState::read();
    ZN_CALL(r, drawTriangles, static_cast<znArray *>(m.tris), static_cast<znArray *>(m.points),
            static_cast<znArray *>(m.normals), static_cast<znArray *>(m.uvs));
    // Null arrays are accepted and count as nothing to draw.
    ZN_CALL(r, drawTriangles, nullptr, nullptr, nullptr, nullptr);
    after = GlState::read();
  });
  EXPECT_TRUE(prims.empty());
  expectSameState(inside, after);
}

TEST_F(Feedback3D, EdgesAndPointsAreUnlitBatchesThatSkipBadIndices) {
  Mesh m;
  // The points are (0, 0, 0), (1, 2, 0) and (2, 4, 0), so valid indices are 0 to 2.
  for (int i = 0; i < 3; i++) Mesh::push(m.points, {(float)i, 2.0f * i, 0});
  m.addEdge(0, 1);
  m.addEdge(1, 3);  // past the points
  m.addEdge(-1, 0);
  m.addEdge(2, 0);
  const znFloatColor yellow{1, 1, 0, 1};
  GLboolean lit[2] = {GL_FALSE, GL_FALSE};
  GLfloat size = 0;
  auto prims = feedback([&] {
    ZN_CALL(r, setColor, &yellow);
    // Shading 0 turns lighting off, so the value read after drawEdges shows that call turning it
    // on. The disable before drawPoints sets up the same check for points.
    ZN_CALL(r, setShading, 0);
    ZN_CALL(r, drawEdges, static_cast<znArray *>(m.edges), static_cast<znArray *>(m.points));
    lit[0] = glIsEnabled(GL_LIGHTING);
    ZN_CALL(r, disable, 1);
    ZN_CALL(r, drawPoints, static_cast<znArray *>(m.points));
    lit[1] = glIsEnabled(GL_LIGHTING);
    glGetFloatv(GL_POINT_SIZE, &size);
  });
  EXPECT_TRUE(lit[0]);
  EXPECT_TRUE(lit[1]);
  EXPECT_EQ(size, 1.0f);
  // Two of the four edges survive the index check, followed by one primitive for each of the three
  // points.
  ASSERT_EQ(prims.size(), 2u + 3u);
  // The surviving edges in the order they were added; the second runs from 2 to 0, so its
  // direction is checked as well.
  const int edges[2][2] = {{0, 1}, {2, 0}};
  for (int e = 0; e < 2; e++) {
    ASSERT_EQ(prims[e].token, GL_LINE_TOKEN);
    for (int k = 0; k < 2; k++) {
      int i = edges[e][k];
      expectNear(obj(prims[e].v[k]), {(float)i, 2.0f * i, 0});
      EXPECT_EQ(prims[e].v[k].r, 1.0f);  // unlit: the current colour
      EXPECT_EQ(prims[e].v[k].b, 0.0f);
    }
  }
  // Points come after the two lines in the buffer, hence the offset of 2.
  for (int i = 0; i < 3; i++) {
    ASSERT_EQ(prims[2 + i].token, GL_POINT_TOKEN);
    expectNear(obj(prims[2 + i].v[0]), {(float)i, 2.0f * i, 0});
  }
}

}  // namespace
