// The benchmark scene drawn with Dear ImGui through its OpenGL 2 back end:
// one undecorated window over the whole display with an opaque background,
// the same parts at the same places as the libzngui scene.
#pragma once

#include <GL/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl2.h>

#include <string>
#include <vector>

#include "bench_gui_scene.h"

// Sets up an ImGui context, the back end, the icon texture and the row texts once, then submits
// the whole scene anew on each call of frame(). An OpenGL context must be current from
// construction to destruction. ImGui keeps no copy of the widget values, so slider positions, edit
// text and check mark live here between frames. Helpers place each part by absolute position and
// must run between the main window's Begin and End.
class ImGuiScene {
 public:
  ImGuiScene() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    // Without file names ImGui neither loads nor saves window settings, so each run starts from
    // the same state.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2((float)scene::kWidth, (float)scene::kHeight);
    // No platform back end supplies the time here, and ImGui requires a positive step, so it is
    // fixed.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::StyleColorsDark();
    // The dark style's window background is slightly transparent by default.
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 1.0f;
    ImGui::GetStyle().WindowBorderSize = 0.0f;
    ImGui_ImplOpenGL2_Init();
    uint8_t px[scene::kIcon * scene::kIcon * 4];
    for (int y = 0; y < scene::kIcon; y++)
      for (int x = 0; x < scene::kIcon; x++) scene::iconPixel(x, y, &px[(y * scene::kIcon + x) * 4]);
    glGenTextures(1, &icon_);
    glBindTexture(GL_TEXTURE_2D, icon_);
    // The default minifying filter expects mipmaps. With only level 0 uploaded, the texture would
    // be incomplete and not be drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // OpenGL copies the pixels during the call, so the local array may go out of scope.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, scene::kIcon, scene::kIcon, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // Texts are made ahead so that frames do not spend time formatting them.
    for (int i = 0; i < scene::kRows; i++) rows_.push_back(scene::rowText(i));
    for (int i = 0; i < scene::kTreeNodes; i++) nodes_.push_back(scene::nodeText(i));
    snprintf(edit_, sizeof edit_, "%s", scene::kLineText);
  }
  ~ImGuiScene() {
    glDeleteTextures(1, &icon_);
    // The back end keeps its data in the ImGui context, so it shuts down first.
    ImGui_ImplOpenGL2_Shutdown();
    ImGui::DestroyContext();
  }
  ImGuiScene(const ImGuiScene &) = delete;
  ImGuiScene &operator=(const ImGuiScene &) = delete;

  // One frame: build, render, draw; the caller ends it with glFinish.
  void frame() {
    // Goes before ImGui::NewFrame: the first call creates the font texture, which builds the atlas
    // that NewFrame needs.
    ImGui_ImplOpenGL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2((float)scene::kWidth, (float)scene::kHeight));
    ImGui::Begin("scene", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    toolBar();
    for (int i = 0; i < scene::kSliders; i++) {
      at(scene::kSlider.x, scene::kSlider.y + i * scene::kSliderStep);
      // The sliders share one label, so the index on the ID stack keeps their identities apart.
      ImGui::PushID(i);
      ImGui::SetNextItemWidth((float)scene::kSlider.w);
      ImGui::SliderInt("##slider", &values_[i], 0, 100);
      ImGui::PopID();
    }
    at(scene::kLineEdit.x, scene::kLineEdit.y);
    ImGui::SetNextItemWidth((float)scene::kLineEdit.w);
    ImGui::InputText("##edit", edit_, sizeof edit_);
    list();
    tree();
    tabs();
    ImGui::End();
    ImGui::Render();
    glViewport(0, 0, scene::kWidth, scene::kHeight);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  }

 private:
  // Positions are relative to the window, which sits at 0, 0, so scene coordinates apply
  // unchanged.
  static void at(int x, int y) { ImGui::SetCursorPos(ImVec2((float)x, (float)y)); }
  static ImVec2 size(const scene::Box &b) { return ImVec2((float)b.w, (float)b.h); }

  void toolBar() {
    at(scene::kToolBar.x, scene::kToolBar.y);
    // Without spacing the buttons touch: button i starts at x = 8 + 20 * i, the last at 228.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    for (int i = 0; i < scene::kButtons; i++) {
      ImGui::PushID(i);
      ImGui::ImageButton((ImTextureID)(intptr_t)icon_, ImVec2(scene::kIcon, scene::kIcon),
                         ImVec2(0, 0), ImVec2(1, 1), 2);  // 20 x 20 with the frame
      ImGui::PopID();
      ImGui::SameLine();
    }
    ImGui::PopStyleVar();
    ImGui::NewLine();
  }
  void list() {
    at(scene::kList.x, scene::kList.y);
    ImGui::BeginChild("list", size(scene::kList), true);
    // All rows are submitted each frame, including those scrolled out of view.
    for (int i = 0; i < scene::kRows; i++) ImGui::Selectable(rows_[i].c_str(), i == 0);
    ImGui::EndChild();
  }
  void tree() {
    at(scene::kTree.x, scene::kTree.y);
    ImGui::BeginChild("tree", size(scene::kTree), true);
    ImGui::SetNextItemOpen(true);
    if (ImGui::TreeNode(nodes_[0].c_str())) {
      // True while a group's node is open and owes a TreePop. Node 1 opens a group, 2 to 10 are
      // its leaves, and node 11 closes it before opening the next.
      bool group = false;
      for (int i = 1; i < scene::kTreeNodes; i++) {
        if (scene::isGroup(i)) {
          if (group) ImGui::TreePop();
          ImGui::SetNextItemOpen(true);
          group = ImGui::TreeNode(nodes_[i].c_str());
        } else if (group) {
          // The leaf flags push nothing, so leaves need no TreePop.
          ImGui::TreeNodeEx(nodes_[i].c_str(),
                            ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen);
        }
      }
      // The last group, node 191, has no successor to close it.
      if (group) ImGui::TreePop();
      ImGui::TreePop();
    }
    ImGui::EndChild();
  }
  void tabs() {
    at(scene::kTabs.x, scene::kTabs.y);
    ImGui::BeginChild("tabs", size(scene::kTabs), true);
    if (ImGui::BeginTabBar("tabbar")) {
      for (int i = 0; i < 2; i++) {
        // True just for the selected tab, and EndTabItem may follow only then.
        if (!ImGui::BeginTabItem(scene::kTabTexts[i])) continue;
        if (i == 0) ImGui::Checkbox(scene::kPageText, &checked_);
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
    ImGui::EndChild();
  }

  GLuint icon_ = 0;
  int values_[scene::kSliders] = {10, 30, 50, 70};
  char edit_[64] = {};
  bool checked_ = false;
  std::vector<std::string> rows_, nodes_;
};
