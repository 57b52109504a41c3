#pragma once
// A camera: renders the objects whose layers its culling mask holds, in order
// of depth (lowest first). Before it renders, the per-camera callbacks of
// Graphics run (see Graphics.h).

#include <memory>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace yolka {

// An off-screen colour target. Only its size is modelled; a camera that renders
// into one does not draw to the screen.
struct RenderTexture {
  int width = 256;
  int height = 256;
};

enum class CameraType : int { Game = 1, SceneView = 2, Preview = 4, Reflection = 16 };
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
  YOLKA_COMPONENT(Camera)
 public:
  float depth = 0.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  uint32_t cullingMask = kEverythingMask;
  std::shared_ptr<RenderTexture> targetTexture;
  CameraType cameraType = CameraType::Game;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.02f, 0.03f, 0.07f, 1.0f};

  // The aspect used by the last render (width / height of its target).
  float aspect() const { return aspect_; }
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // The same with another far plane (the quality level's draw distance).
  glm::mat4 projectionMatrix(float aspect, float farClip) const;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Fills out with the enabled cameras (in the order they were enabled) and
  // returns how many were written; at most out.size().
  static int getAllCameras(std::span<Camera*> out);
  static int allCamerasCount();

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  friend class Graphics;
  float aspect_ = 16.0f / 9.0f;
};

enum class CameraRenderType : int { Base = 0, Overlay = 1 };

// The render pipeline's per-camera data. An overlay camera draws over the
// base cameras' image (it clears depth only). A camera without it is a base camera.
class CameraRenderData : public Component {
  YOLKA_COMPONENT(CameraRenderData)
 public:
  CameraRenderType renderType = CameraRenderType::Base;
  void reflect(Visitor& v) override;
};

}  // namespace yolka
