#pragma once
// An engine module that takes part in the frame (physics, navigation, input,
// audio, rendering). The runtime calls the phases in this order each frame:
//   frameBegin      input events and pointer handlers
//   fixedStep       after each round of fixedUpdate: physics step, trigger events
//   (start, update, routines)
//   afterUpdate     after update and routines: agents follow their targets
//   (lateUpdate)
//   render          cameras, camera by camera
//   sceneUnloaded   after a scene's objects are gone, before the next is built

namespace yolka {

class System {
 public:
  virtual ~System() = default;
  virtual void frameBegin() {}
  virtual void fixedStep() {}
  virtual void afterUpdate() {}
  virtual void render() {}
  virtual void sceneUnloaded() {}
};

}  // namespace yolka
