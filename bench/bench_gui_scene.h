// The scene both toolkits draw in the frame benchmark, at 1024 x 768: where
// each part sits, its contents, and the 16 x 16 texture of the tool buttons.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace scene {

constexpr int kWidth = 1024, kHeight = 768;
// Frames skipped before timing, frames timed.
constexpr int kWarmup = 60, kFrames = 600;

struct Box {
  int x, y, w, h;
};

constexpr int kButtons = 12, kIcon = 16;
constexpr Box kToolBar{8, 8, 600, 29};
constexpr int kSliders = 4;
constexpr Box kSlider{8, 48, 210, 16};  // one below the other, kSliderStep apart
constexpr int kSliderStep = 24;
constexpr Box kLineEdit{240, 48, 240, 22};
constexpr const char *kLineText = "A line edit";
constexpr int kRows = 200;
constexpr Box kList{8, 160, 300, 400};
// 200 nodes all expanded: a root, then 20 nodes of up to 9 leaves each
// (node i > 0 opens a group when (i - 1) is a multiple of 10).
constexpr int kTreeNodes = 200, kTreeGroup = 10;
constexpr Box kTree{320, 160, 300, 400};
constexpr Box kTabs{632, 160, 384, 400};
constexpr const char *kTabTexts[2] = {"First tab", "Second tab"};
constexpr const char *kPageText = "A check box on a page";

inline std::string rowText(int i) { return "Row " + std::to_string(i); }
// Node 0 is the root, node i > 0 a group or a leaf of the group before.
inline bool isGroup(int i) { return i > 0 && (i - 1) % kTreeGroup == 0; }
inline std::string nodeText(int i) {
  if (i == 0) return "Tree";
  return (isGroup(i) ? "Node " : "Leaf ") + std::to_string(i);
}

// RGBA of the tool-button texture: a blue square with a light diagonal.
inline void iconPixel(int x, int y, uint8_t rgba[4]) {
  const bool diagonal = x == y || x == 15 - y;
  rgba[0] = diagonal ? 230 : 40;
  rgba[1] = diagonal ? 230 : (uint8_t)(80 + 8 * y);
  rgba[2] = diagonal ? 120 : 200;
  rgba[3] = 255;
}

}  // namespace scene
