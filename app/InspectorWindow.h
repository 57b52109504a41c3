#pragma once
// The inspector's windows, drawn with Dear ImGui over the game: the object tree
// with a filter, the selected object's components and reflected fields (edited
// live), the selection outlined in the view, and a Save button. F2 opens it.

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace yolka {

class GameObject;
class Inspector;
class Runtime;

class InspectorWindow {
 public:
  InspectorWindow(Runtime& rt, Inspector& inspector);
  ~InspectorWindow();
  InspectorWindow(const InspectorWindow&) = delete;
  InspectorWindow& operator=(const InspectorWindow&) = delete;

  bool open() const { return open_; }
  void setOpen(bool open);
  // Inside the frame's ImGui widgets.
  void draw();
  // Arrow keys and Page Up / Down move the selection (a step of 0.1 m, 1 m with Shift);
  // with the game paused, WASD / Q / E and a right-button drag fly the camera.
  void moveSelection(glm::vec3 by);
  void flyCamera(glm::vec3 move, glm::vec2 turn, float seconds);
  bool paused() const { return paused_; }

 private:
  void drawTree();
  void drawSelected();
  void drawOutline();
  void setPaused(bool paused);
  void setPose(GameObject& camera, glm::vec3 localPosition, glm::vec3 localEulerAngles);

  Runtime& rt_;
  Inspector& inspector_;
  bool open_ = false;
  bool paused_ = false;
  bool reveal_ = false;  // open the tree down to the selection once
  float timeScaleBefore_ = 1.0f;
  char filter_[128] = {};
  struct CameraPose;
  std::unique_ptr<CameraPose> cameraPose_;  // the camera's place before it flew, put back on resume
};

}  // namespace yolka
