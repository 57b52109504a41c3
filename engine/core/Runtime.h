#pragma once
// The runtime: owns the scene objects, runs the frame, keeps time, schedules
// routines, loads scenes. Frame order:
//   systems' frameBegin (input, pointer handlers)
//   fixed steps as the elapsed time needs: fixedUpdate, systems' fixedStep
//   start (components not yet started), update, routines whose wait ended
//   systems' afterUpdate, lateUpdate, systems' render
//   end of frame: destructions, then a requested scene load
// Within a phase components run by execution order, then creation order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/FrameCost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace yolka {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime the components live in: the last one created that still exists.
  static Runtime& current();
  static Runtime* tryCurrent();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float scale);
  float timeScale() const { return time_.timeScale; }
  Random& random() { return random_; }
  SceneManager& scenes() { return scenes_; }

  // Runs one frame of dt seconds (real time).
  void step(float dt);
  // Off: frames skip the systems' render phase (cameras, per-camera callbacks,
  // draws). For runs that only play, such as the autoplay bot's.
  void setRendering(bool on) { rendering_ = on; }
  bool rendering() const { return rendering_; }
  // Wall time and heap allocations of the last step.
  const FrameCost& lastFrameCost() const { return frameCost_; }

  // Objects
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  GameObject& instantiate(const Template& t, glm::vec3 position = glm::vec3(0.0f),
                          glm::quat rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
  // Builds a template's hierarchy inactive (no hooks run), to read what it holds.
  GameObject& buildInactive(const Template& t);
  // Deferred to the end of the frame (or delay seconds of scaled time later).
  void destroy(GameObject& o, float delaySeconds = 0.0f);
  void destroy(Component& c);
  // A root object (or the root of o) survives scene loads.
  void dontDestroyOnLoad(GameObject& o);

  // While a BuildScope lives, awake / onEnable of new components wait for its
  // end, so that a builder can set their fields first.
  class BuildScope {
   public:
    explicit BuildScope(Runtime& rt);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Runtime& rt_;
  };

  // Runs check when the outermost build scope ends, after awake and onEnable (at once outside one).
  void afterBuild(std::function<void()> check);

  // Finding. Inactive objects and objects being destroyed are skipped unless asked.
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (!eligible(*o, includeInactive)) continue;
      for (auto& c : o->components_)
        if (!c->destroying_ && (includeInactive || c->enabled_))
          if (T* t = detail::componentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (!eligible(*o, includeInactive)) continue;
      for (auto& c : o->components_)
        if (!c->destroying_ && (includeInactive || c->enabled_))
          if (T* t = detail::componentCast<T>(c.get())) out.push_back(t);
    }
  }
  // By the name a component class declares (YOLKA_COMPONENT).
  Component* findComponentByType(std::string_view typeName, bool includeInactive = true) const;
  // "/Root/Child" by names, inactive objects included.
  GameObject* findPath(std::string_view path) const;
  void rootObjects(std::vector<GameObject*>& out) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Engine modules
  void addSystem(System& s);
  void removeSystem(System& s);
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  void setService(T* s) {
    if (s)
      services_[std::type_index(typeid(T))] = s;
    else
      services_.erase(std::type_index(typeid(T)));
  }

  // Modules: engine facilities owned by the runtime (a physics world, a render
  // device). module<T>() gives the installed one or builds T(runtime) on first
  // use; emplaceModule installs a chosen one (a null back-end, a loopback device).
  // Modules are destroyed after every object, last installed first.
  template <class T>
  T& module() {
    if (T* m = service<T>()) return *m;
    return emplaceModule<T>(*this);
  }
  template <class T, class... A>
  T& emplaceModule(A&&... args) {
    auto owned = std::make_shared<T>(std::forward<A>(args)...);
    T& m = *owned;
    modules_.push_back(std::move(owned));
    setService<T>(&m);
    return m;
  }

  // Runs fn inside the error containment every hook gets: an exception ends fn
  // with one log line naming the object, the component and the failure.
  template <class F>
  bool guard(Component& c, const char* what, F&& fn) {
    try {
      fn();
      return true;
    } catch (const MissingReferenceError& e) {
      reportFailure(c, what, e.what(), &e);
    } catch (const std::exception& e) {
      reportFailure(c, what, e.what());
    } catch (...) {
      reportFailure(c, what, "unknown exception");
    }
    return false;
  }
  // Delivers a trigger event to every component of o (used by physics and the console).
  void sendTrigger(GameObject& o, Collider& other, bool enter);

  size_t routineCount() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  struct Entry {
    int order;
    uint64_t seq;
    Component* c;
  };
  // Slots stay where they are (freed ones are reused), so the wait lists and the
  // owners' lists can name them by index.
  struct RoutineSlot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint64_t id = 0;
    bool stopped = false;
    bool running = false;
    int32_t prevOfOwner = -1, nextOfOwner = -1;  // the owner's routines, linked through the slots
  };
  struct Waiting {
    double due;  // clock reading when the wait ends (timed waits)
    uint64_t id;
    uint32_t slot;
  };
  struct Delayed {
    ObjectId id;
    double due;
  };

  static bool eligible(const GameObject& o, bool includeInactive) {
    return !o.destroying_ && (includeInactive || o.activeInHierarchy_);
  }

  void registerComponent(Component& c);
  void activate(Component& c);
  void deactivate(Component& c);
  void runActivation(Component& c);
  void flushActivations();
  void mergePending();

  template <class Fn>
  void runPhase(int list, Fn&& fn);
  void runStarts();
  void runRoutines();
  void resume(uint32_t slot);
  void schedule(uint32_t slot);
  void freeRoutine(uint32_t slot);
  RoutineId startRoutine(Component& owner, Routine r);
  void stopRoutine(Component& owner, RoutineId id);
  void stopRoutines(Component& owner);

  void endOfFrame();
  void flushDestroys();
  void unlist(Component& c);
  void markDestroy(GameObject& o);
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void eraseDead();
  void unloadScene();

  void reportFailure(Component& c, const char* what, std::string_view message,
                     const MissingReferenceError* missing = nullptr);

  Time time_;
  double fixedAccumulator_ = 0.0;
  bool droppingFixedSteps_ = false;  // the cap's log line is written once per run of capped frames
  Random random_;
  SceneManager scenes_{*this};
  std::vector<std::unique_ptr<GameObject>> objects_;
  enum { kFixedList, kUpdateList, kLateList, kStartList, kLists };
  std::vector<Entry> lists_[kLists];
  std::vector<Entry> pendingList_;
  std::vector<ObjectId> pendingActivation_;
  // Buffers kept between uses, so a spawn or a destruction does not allocate them anew.
  std::vector<ObjectId> activationBatch_;
  std::vector<Component*> activationSorting_;
  std::vector<GameObject*> subtreeScratch_, destroyScratch_;
  std::vector<std::unique_ptr<GameObject>> deadScratch_;
  int building_ = 0;
  bool flushing_ = false;  // the outermost build scope is waking its batch
  std::vector<std::function<void()>> afterBuild_;
  uint64_t nextSeq_ = 1;
  std::vector<RoutineSlot> routines_;
  std::vector<uint32_t> freeRoutines_;
  std::vector<Waiting> scaledWaits_, unscaledWaits_;  // min-heaps by due time
  std::vector<Waiting> frameWaits_;                   // the next frame, and routines that have not waited yet
  std::vector<Waiting> dueRoutines_;                  // this pass's candidates
  size_t staleWaits_ = 0;                             // entries left behind by stopped routines
  uint64_t nextRoutineId_ = 1;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ObjectId> destroyBatch_;
  std::vector<Delayed> delayed_;
  bool objectsDirty_ = false;
  std::vector<System*> systems_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<std::shared_ptr<void>> modules_;
  Runtime* previous_ = nullptr;
  FrameCost frameCost_;
  bool rendering_ = true;
};

// Shorthands for component code: the current runtime's clock and random source.
inline Time& gameTime() {
  return Runtime::current().time();
}
inline Random& gameRandom() {
  return Runtime::current().random();
}

}  // namespace yolka
