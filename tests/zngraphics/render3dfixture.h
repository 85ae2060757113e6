// A 3D renderer on the platform layer's off-screen context of W x H, cleared
// to black; each test ends without a GL error.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "zngraphics/zn3drender.h"
#include "zngui/platform/znplatform.h"

namespace zntest {

template <int W, int H>
class Render3DTest : public testing::Test {
 protected:
  znPlatformOffscreen *off = nullptr;
  zn3dRender *r3d = nullptr;

  void SetUp() override {
    off = znPlatform_createOffscreen(W, H);
    ASSERT_NE(off, nullptr) << "no off-screen OpenGL context";
    r3d = zn3dRender_ctor(nullptr, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void TearDown() override {
    if (r3d) zn::unRef(r3d);
    if (off) {
      EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
      znPlatform_destroyOffscreen(off);
    }
  }
};

}  // namespace zntest
