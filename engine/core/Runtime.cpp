#include "engine/core/Runtime.h"

#include "engine/core/Reflect.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace yolka {
namespace {
Runtime* gCurrent = nullptr;

constexpr uint32_t kPerFrameHooks = kHookStart | kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
// Slack for clocks summed from float frame times: sixty frames of 1/60 s end a one-second wait.
constexpr double kWaitSlack = 1e-6;

bool keyLess(int order, uint64_t seq, int order2, uint64_t seq2) {
  return order != order2 ? order < order2 : seq < seq2;
}
}  // namespace

// ---------------------------------------------------------------- lifetime

Runtime::Runtime() : previous_(gCurrent) {
  gCurrent = this;
}

Runtime::~Runtime() {
  Runtime* outer = gCurrent;
  gCurrent = this;
  // Tear the world down through the ordinary path so onDisable / onDestroy run.
  scenes_.pending_ = -1;
  for (auto& o : objects_) o->persistent_ = false;
  unloadScene();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  objects_.clear();
  while (!modules_.empty()) modules_.pop_back();
  systems_.clear();
  services_.clear();
  gCurrent = outer == this ? previous_ : outer;
}

Runtime& Runtime::current() {
  // A component reaching for the runtime outside of any is a programmer error.
  if (!gCurrent) throw std::logic_error("no Runtime exists: create one before building objects");
  return *gCurrent;
}
Runtime* Runtime::tryCurrent() {
  return gCurrent;
}

void Runtime::setTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    logWarning("time scale " + formatFloat(scale) + " refused: it must be 0 or more");
    return;
  }
  time_.timeScale = scale;
}

Runtime::BuildScope::BuildScope(Runtime& rt) : rt_(rt) {
  ++rt_.building_;
}
Runtime::BuildScope::~BuildScope() {
  if (--rt_.building_ != 0) return;
  // An awake that builds something (a prefab made in a hook) closes a scope of its
  // own in the middle of this flush: its copies wake at once, but the checks wait
  // for the outer flush, so they never run before the rest of the batch has woken.
  if (rt_.flushing_) {
    rt_.flushActivations();
    return;
  }
  struct Flushing {
    bool& f;
    explicit Flushing(bool& flag) : f(flag) { f = true; }
    ~Flushing() { f = false; }
  };
  {
    Flushing guard(rt_.flushing_);
    rt_.flushActivations();
  }
  // Checks queued by the builders run once every awake and onEnable has.
  auto checks = std::move(rt_.afterBuild_);
  rt_.afterBuild_.clear();
  for (auto& check : checks) check();
}

void Runtime::afterBuild(std::function<void()> check) {
  if (building_ == 0 && !flushing_) {
    check();
    return;
  }
  afterBuild_.push_back(std::move(check));
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::createObject(std::string name, Transform* parent) {
  if (objects_.size() == objects_.capacity()) {
    objects_.reserve(std::max<size_t>(64, objects_.capacity() * 2));
    // Every object may go in one pass: the destroy pass's lists get that room now, so
    // a busier pass than any before does not allocate in mid-game.
    destroyQueue_.reserve(objects_.capacity());
    destroyBatch_.reserve(objects_.capacity());
    deadScratch_.reserve(objects_.capacity());
  }
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& o = *objects_.back();
  o.sceneHandle_ = scenes_.active().handle;
  o.add<Transform>();
  if (parent) {
    o.transform().parent_ = parent;
    parent->addChild(o.transform());
  }
  o.refreshActive(false);
  if (o.activeInHierarchy_) activate(o.transform());
  return o;
}

GameObject& Runtime::instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                                 Transform* parent) {
  BuildScope scope(*this);
  GameObject& root = createObject(t.name, parent);
  root.transform().setPositionAndRotation(position, rotation);
  if (!t.build) {
    logError("template '" + t.name + "' has no build function: made an empty object");
  } else {
    try {
      t.build(root);
    } catch (const std::exception& e) {
      logError("template '" + t.name + "': build stopped: " + e.what());
    }
  }
  return root;
}

GameObject& Runtime::buildInactive(const Template& t) {
  BuildScope scope(*this);
  GameObject& root = createObject(t.name);
  root.setActive(false);
  if (t.build) {
    try {
      t.build(root);
    } catch (const std::exception& e) {
      logError("template '" + t.name + "': build stopped: " + e.what());
    }
  }
  return root;
}

void Runtime::destroy(GameObject& o, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    delayed_.push_back({o.id(), time_.time + delaySeconds});
    return;
  }
  markDestroy(o);
}

void Runtime::destroy(Component& c) {
  if (&c == &c.gameObject().transform()) {
    logWarning("a Transform cannot be destroyed alone (" + c.gameObject().path() +
               "); destroy its game object instead");
    return;
  }
  if (c.destroying_) return;
  c.destroying_ = true;
  detail::structureChanged();
  destroyQueue_.push_back(c.id());
}

void Runtime::dontDestroyOnLoad(GameObject& o) {
  o.transform().root().gameObject().persistent_ = true;
}

void Runtime::markDestroy(GameObject& o) {
  if (o.destroying_) return;
  destroyQueue_.push_back(o.id());  // the subtree goes with its root
  detail::structureChanged();
  // No hook runs here, so the shared buffer cannot be taken from under this walk.
  std::vector<GameObject*>& subtree = subtreeScratch_;
  subtree.clear();
  subtree.push_back(&o);
  for (size_t k = 0; k < subtree.size(); ++k) {
    GameObject& g = *subtree[k];
    g.destroying_ = true;
    for (auto& c : g.components_) {
      c->destroying_ = true;
      c->ownerActive_ = false;
    }
    for (Transform* t : g.transform().children())
      if (!t->gameObject().destroying_) subtree.push_back(&t->gameObject());
  }
  subtree.clear();
}

// ---------------------------------------------------------------- components

void Runtime::registerComponent(Component& c) {
  c.seq_ = nextSeq_++;
  if (c.hooks_ & kPerFrameHooks) {
    pendingList_.push_back({c.order_, c.seq_, &c});
    c.inList_ = true;
  }
  if (c.owner_->activeInHierarchy_) activate(c);
}

void Runtime::activate(Component& c) {
  if (building_ > 0) {
    pendingActivation_.push_back(c.id());
    return;
  }
  runActivation(c);
}

void Runtime::runActivation(Component& c) {
  auto live = [&] { return !c.destroying_ && c.owner_->activeInHierarchy_; };
  if (!live()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    if (c.hooks_ & kHookAwake) guard(c, "awake", [&] { c.awake(); });
  }
  if (c.enabled_ && !c.enabledCalled_ && live()) {
    c.enabledCalled_ = true;
    if (c.hooks_ & kHookOnEnable) guard(c, "onEnable", [&] { c.onEnable(); });
  }
}

void Runtime::deactivate(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    if (c.hooks_ & kHookOnDisable) guard(c, "onDisable", [&] { c.onDisable(); });
  }
  stopRoutines(c);
}

void Runtime::flushActivations() {
  // A batch runs by execution order, then creation order, like every phase.
  // An awake that builds flushes a batch of its own meanwhile: the outer one keeps its
  // list to itself, and the buffers are handed back for the next batch (a spawn reuses them).
  std::vector<Component*> batch;
  std::vector<ObjectId> ids;
  batch.swap(activationSorting_);
  ids.swap(activationBatch_);
  batch.clear();
  ids.clear();
  for (ObjectId id : pendingActivation_)
    if (auto* c = dynamic_cast<Component*>(Object::resolve(id))) batch.push_back(c);
  pendingActivation_.clear();
  // Creation indices are unique, so the order is total and std::sort (which needs no buffer) is enough.
  std::sort(batch.begin(), batch.end(),
            [](Component* a, Component* b) { return keyLess(a->order_, a->seq_, b->order_, b->seq_); });
  for (Component* c : batch) ids.push_back(c->id());
  for (ObjectId id : ids)  // a hook may destroy a later one of the batch
    if (auto* c = dynamic_cast<Component*>(Object::resolve(id))) runActivation(*c);
  if (batch.capacity() > activationSorting_.capacity()) batch.swap(activationSorting_);
  if (ids.capacity() > activationBatch_.capacity()) ids.swap(activationBatch_);
}

namespace {
// The hook each per-frame list is for; the start list holds every per-frame component until it starts.
constexpr uint32_t kListHook[] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate, kPerFrameHooks};
}  // namespace

// New components join the lists of the hooks they have, in execution then creation order.
void Runtime::mergePending() {
  if (pendingList_.empty()) return;
  std::erase_if(pendingList_, [](const Entry& e) { return e.c == nullptr; });
  std::sort(pendingList_.begin(), pendingList_.end(),
            [](const Entry& a, const Entry& b) { return keyLess(a.order, a.seq, b.order, b.seq); });
  // Merged from the back into the list's grown tail: std::inplace_merge would take a
  // buffer from the heap each time.
  for (int l = 0; l < kLists; ++l) {
    std::vector<Entry>& list = lists_[l];
    size_t joining = 0;
    for (const Entry& e : pendingList_) joining += (e.c->hooks_ & kListHook[l]) != 0;
    if (joining == 0) continue;
    size_t old = list.size(), out = old + joining;
    list.resize(out);
    for (size_t p = pendingList_.size(); p-- > 0;) {
      const Entry& e = pendingList_[p];
      if (!(e.c->hooks_ & kListHook[l])) continue;
      while (old > 0 && keyLess(e.order, e.seq, list[old - 1].order, list[old - 1].seq))
        list[--out] = list[--old];
      list[--out] = e;
    }
  }
  pendingList_.clear();
}

// A list per hook: a phase walks only the components that have its hook.
template <class Fn>
void Runtime::runPhase(int list, Fn&& fn) {
  // Additions wait in pendingList_ and removals only null an entry, so the list
  // holds still while we walk it.
  const std::vector<Entry>& entries = lists_[list];
  const size_t n = entries.size();
  // Components lie all over the heap: ask for the ones a few steps ahead, so a big
  // world is not a wait on memory per component.
  constexpr size_t kAhead = 32;
  for (size_t k = 0; k < n; ++k) {
    if (k + kAhead < n && entries[k + kAhead].c) __builtin_prefetch(entries[k + kAhead].c, 1);
    Component* c = entries[k].c;
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    fn(*c);
  }
}

void Runtime::runStarts() {
  std::vector<Entry>& entries = lists_[kStartList];
  bool started = false;
  for (size_t k = 0; k < entries.size(); ++k) {
    Component* c = entries[k].c;
    if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    entries[k].c = nullptr;  // started once: off this list
    started = true;
    if (c->hooks_ & kHookStart) guard(*c, "start", [c] { c->start(); });
  }
  if (started) std::erase_if(lists_[kStartList], [](const Entry& e) { return e.c == nullptr; });
}

void Runtime::sendTrigger(GameObject& o, Collider& other, bool enter) {
  if (!o.activeInHierarchy_ || o.destroying_) return;
  for (size_t k = 0; k < o.components_.size(); ++k) {
    Component& c = *o.components_[k];
    if (!(c.hooks_ & kHookTrigger) || !c.isActiveAndEnabled()) continue;
    if (enter)
      guard(c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
    else
      guard(c, "onTriggerExit", [&] { c.onTriggerExit(other); });
  }
}

namespace {
// "yolka::Routine yolka::GameController::tick()" -> "routine GameController::tick": the class and the
// function.
std::string routineLabel(const char* function) {
  std::string_view f = function ? function : "";
  f = f.substr(0, f.rfind('('));
  size_t from = f.rfind("::");
  if (from != std::string_view::npos && from > 0) from = f.rfind("::", from - 1);
  f = from == std::string_view::npos ? f.substr(f.rfind(' ') + 1) : f.substr(from + 2);
  return "routine " + std::string(f);
}

// Whether c lists a reference field of that name (so the fix can name the component's field).
bool listsReference(Component& c, std::string_view field) {
  struct Finder final : Visitor {
    std::string_view name;
    bool found = false;
    bool wantsCallables() const override { return false; }
    void visitField(std::string_view n, const FieldRef& f) override {
      if (f.kind == FieldKind::Ref && n == name) found = true;
    }
  } finder;
  finder.name = field;
  c.reflect(finder);
  return finder.found;
}
}  // namespace

void Runtime::reportFailure(Component& c, const char* what, std::string_view message,
                            const MissingReferenceError* missing) {
  std::string line =
      std::string(c.typeName()) + " on " + c.gameObject().path() + ", " + what + ": " + std::string(message);
  if (missing && !missing->fix().empty()) {
    line += "; " + missing->fix();
  } else if (missing && !missing->field().empty()) {
    const std::string type(c.typeName());
    if (listsReference(c, missing->field()))
      line += "; assign " + type + "." + missing->field() + " in the scene (link " + c.gameObject().path() +
              "@" + type + "." + missing->field() + " PATH)";
    else
      line += "; assign " + missing->field() + " in the scene";
  }
  logError(line);
}

// ---------------------------------------------------------------- routines

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  const Time& t = Runtime::current().time();
  p.wait = kind;
  p.seconds = seconds;
  p.from = kind == WaitKind::Unscaled ? t.unscaledTime : t.time;
  p.frame = t.frameCount;
}

RoutineId Runtime::startRoutine(Component& owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return {};
  if (owner.destroying_ || !owner.owner_->activeInHierarchy_) {
    h.destroy();
    logWarning(std::string(owner.typeName()) + " on " + owner.gameObject().path() +
               ": routine not started, the object is inactive or being destroyed");
    return {};
  }
  const uint64_t id = nextRoutineId_++;
  uint32_t i;
  if (!freeRoutines_.empty()) {
    i = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    i = static_cast<uint32_t>(routines_.size());
    routines_.emplace_back();
    // Every slot may come to be free at once: room for that now, not when one ends.
    freeRoutines_.reserve(routines_.capacity());
  }
  // Linked at the front of the owner's list: stopping an owner's routines walks only its own.
  routines_[i] = {h, &owner, id, false, false, -1, owner.firstRoutine_};
  if (owner.firstRoutine_ >= 0) routines_[static_cast<size_t>(owner.firstRoutine_)].prevOfOwner = int32_t(i);
  owner.firstRoutine_ = int32_t(i);
  resume(i);
  return RoutineId{id};
}

void Runtime::freeRoutine(uint32_t i) {
  RoutineSlot& s = routines_[i];
  if (s.handle) s.handle.destroy();
  s.handle = {};
  if (s.prevOfOwner >= 0)
    routines_[static_cast<size_t>(s.prevOfOwner)].nextOfOwner = s.nextOfOwner;
  else
    s.owner->firstRoutine_ = s.nextOfOwner;
  if (s.nextOfOwner >= 0) routines_[static_cast<size_t>(s.nextOfOwner)].prevOfOwner = s.prevOfOwner;
  s.owner = nullptr;
  freeRoutines_.push_back(i);
  ++staleWaits_;  // its entry in a wait list stays until that list is next read
}

// After a resume: files the routine under what it now waits for.
void Runtime::schedule(uint32_t i) {
  const RoutineSlot& s = routines_[i];
  const auto& p = s.handle.promise();
  const Waiting w{p.from + p.seconds, s.id, i};
  auto later = [](const Waiting& a, const Waiting& b) { return a.due > b.due; };
  switch (p.wait) {
    case WaitKind::Scaled:
      scaledWaits_.push_back(w);
      std::push_heap(scaledWaits_.begin(), scaledWaits_.end(), later);
      break;
    case WaitKind::Unscaled:
      unscaledWaits_.push_back(w);
      std::push_heap(unscaledWaits_.begin(), unscaledWaits_.end(), later);
      break;
    case WaitKind::None:
    case WaitKind::Frame:
      frameWaits_.push_back(w);
      break;
  }
}

void Runtime::resume(uint32_t i) {
  Routine::Handle h = routines_[i].handle;
  routines_[i].running = true;
  h.promise().wait = WaitKind::None;
  h.resume();
  RoutineSlot& s = routines_[i];  // the vector may have grown meanwhile
  s.running = false;
  if (auto error = h.promise().error) {
    h.promise().error = nullptr;
    const std::string what = routineLabel(h.promise().name);
    try {
      std::rethrow_exception(error);
    } catch (const MissingReferenceError& e) {
      reportFailure(*s.owner, what.c_str(), e.what(), &e);
    } catch (const std::exception& e) {
      reportFailure(*s.owner, what.c_str(), e.what());
    } catch (...) {
      reportFailure(*s.owner, what.c_str(), "unknown exception");
    }
    s.stopped = true;
  }
  if (h.done() || s.stopped)
    freeRoutine(i);
  else
    schedule(i);
}

// Only the routines whose wait may have ended are looked at: sleeping ones cost
// nothing per frame. Those due run in the order they were started, as they
// would if every routine were checked in turn.
void Runtime::runRoutines() {
  auto later = [](const Waiting& a, const Waiting& b) { return a.due > b.due; };
  if (staleWaits_ > 64 &&
      staleWaits_ * 2 > scaledWaits_.size() + unscaledWaits_.size() + frameWaits_.size()) {
    auto gone = [this](const Waiting& w) {
      return !routines_[w.slot].handle || routines_[w.slot].id != w.id;
    };
    for (auto* list : {&scaledWaits_, &unscaledWaits_, &frameWaits_}) std::erase_if(*list, gone);
    std::make_heap(scaledWaits_.begin(), scaledWaits_.end(), later);
    std::make_heap(unscaledWaits_.begin(), unscaledWaits_.end(), later);
    staleWaits_ = 0;
  }
  dueRoutines_.clear();
  for (auto* heap : {&scaledWaits_, &unscaledWaits_}) {
    const double now = heap == &scaledWaits_ ? time_.time : time_.unscaledTime;
    // A little past the slack: the exact test below decides, this only finds the candidates.
    while (!heap->empty() && heap->front().due <= now + 2 * kWaitSlack) {
      std::pop_heap(heap->begin(), heap->end(), later);
      dueRoutines_.push_back(heap->back());
      heap->pop_back();
    }
  }
  dueRoutines_.insert(dueRoutines_.end(), frameWaits_.begin(), frameWaits_.end());
  frameWaits_.clear();
  std::sort(dueRoutines_.begin(), dueRoutines_.end(),
            [](const Waiting& a, const Waiting& b) { return a.id < b.id; });
  for (const Waiting& w : dueRoutines_) {
    RoutineSlot& s = routines_[w.slot];
    if (!s.handle || s.id != w.id) continue;  // stopped since it was filed
    const auto& p = s.handle.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None:
        ready = true;
        break;
      case WaitKind::Scaled:
        ready = p.frame < time_.frameCount && time_.time - p.from + kWaitSlack >= p.seconds;
        break;
      case WaitKind::Unscaled:
        ready = p.frame < time_.frameCount && time_.unscaledTime - p.from + kWaitSlack >= p.seconds;
        break;
      case WaitKind::Frame:
        ready = p.frame < time_.frameCount;
        break;
    }
    if (ready && !s.stopped && !s.running && !s.owner->destroying_)
      resume(w.slot);
    else if (!s.stopped)
      schedule(w.slot);  // not yet, or its owner is on the way out: filed again as it was
  }
}

void Runtime::stopRoutine(Component& owner, RoutineId id) {
  for (int32_t i = owner.firstRoutine_; i >= 0; i = routines_[static_cast<size_t>(i)].nextOfOwner) {
    RoutineSlot& s = routines_[static_cast<size_t>(i)];
    if (s.id != id.value) continue;
    if (s.running)
      s.stopped = true;  // ends when it next suspends
    else
      freeRoutine(uint32_t(i));
    return;
  }
}

void Runtime::stopRoutines(Component& owner) {
  for (int32_t i = owner.firstRoutine_; i >= 0;) {
    RoutineSlot& s = routines_[static_cast<size_t>(i)];
    const int32_t next = s.nextOfOwner;
    if (s.running)
      s.stopped = true;
    else
      freeRoutine(uint32_t(i));
    i = next;
  }
}

size_t Runtime::routineCount() const {
  size_t n = 0;
  for (auto& s : routines_)
    if (s.handle && !s.stopped) ++n;
  return n;
}

// ---------------------------------------------------------------- frame

void Runtime::addSystem(System& s) {
  if (std::find(systems_.begin(), systems_.end(), &s) == systems_.end()) systems_.push_back(&s);
}
void Runtime::removeSystem(System& s) {
  std::erase(systems_, &s);
}

void Runtime::step(float dt) {
  const auto began = std::chrono::steady_clock::now();
  const long allocationsBefore = detail::gHeapAllocations.load(std::memory_order_relaxed);
  const long glQueriesBefore = detail::gGlQueries.load(std::memory_order_relaxed);
  Runtime* outer = gCurrent;
  gCurrent = this;
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;

  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  const float scaled = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;

  mergePending();
  for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->frameBegin();

  fixedAccumulator_ += scaled;
  if (time_.fixedDeltaTime > 0.0f) {
    const double due = std::floor((fixedAccumulator_ + kWaitSlack) / time_.fixedDeltaTime);
    if (due > time_.maximumFixedSteps) {
      // Drop the steps beyond the cap, keeping the fraction of a step already begun.
      const double dropped = due - std::max(time_.maximumFixedSteps, 0);
      fixedAccumulator_ = std::fmod(fixedAccumulator_, static_cast<double>(time_.fixedDeltaTime)) +
                          std::max(time_.maximumFixedSteps, 0) * static_cast<double>(time_.fixedDeltaTime);
      if (!droppingFixedSteps_)
        logWarning("frame " + std::to_string(time_.frameCount) + " needed " + formatDouble(due) +
                   " fixed steps at time scale " + formatFloat(time_.timeScale) + "; ran " +
                   std::to_string(time_.maximumFixedSteps) + " and dropped " + formatDouble(dropped) +
                   " (said once until frames catch up again)");
      droppingFixedSteps_ = true;
    } else {
      droppingFixedSteps_ = false;
    }
    while (fixedAccumulator_ + kWaitSlack >= time_.fixedDeltaTime) {
      fixedAccumulator_ -= time_.fixedDeltaTime;
      time_.fixedTime += time_.fixedDeltaTime;
      time_.inFixedStep = true;
      time_.deltaTime = time_.fixedDeltaTime;
      runPhase(kFixedList, [this](Component& c) { guard(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
      for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->fixedStep();
      time_.inFixedStep = false;
      time_.deltaTime = scaled;
    }
  }

  mergePending();
  runStarts();
  runPhase(kUpdateList, [this](Component& c) { guard(c, "update", [&] { c.update(); }); });
  runRoutines();
  for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->afterUpdate();
  runPhase(kLateList, [this](Component& c) { guard(c, "lateUpdate", [&] { c.lateUpdate(); }); });
  if (rendering_)
    for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->render();
  endOfFrame();
  gCurrent = outer ? outer : this;
  frameCost_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  frameCost_.allocations = detail::gCountingAllocations
                               ? detail::gHeapAllocations.load(std::memory_order_relaxed) - allocationsBefore
                               : -1;
  frameCost_.glQueries = detail::gGlQueries.load(std::memory_order_relaxed) - glQueriesBefore;
}

void Runtime::endOfFrame() {
  if (!delayed_.empty()) {
    for (auto& d : delayed_) {
      if (d.due > time_.time) continue;
      if (auto* o = dynamic_cast<GameObject*>(Object::resolve(d.id))) markDestroy(*o);
      d.id = {};
    }
    std::erase_if(delayed_, [](const Delayed& d) { return !d.id; });
  }
  flushDestroys();
  scenes_.applyPending();
}

// Hooks of the destroyed may destroy more: run until the queue stays empty.
void Runtime::flushDestroys() {
  while (!destroyQueue_.empty()) {
    destroyBatch_.swap(destroyQueue_);
    for (ObjectId id : destroyBatch_) {
      Object* o = Object::resolve(id);
      if (auto* g = dynamic_cast<GameObject*>(o))
        destroyNow(*g);
      else if (auto* c = dynamic_cast<Component*>(o))
        destroyComponentNow(*c);
    }
    destroyBatch_.clear();
    eraseDead();
  }
}

// Takes a component out of the per-frame lists; its entry is nulled, and erased after the pass.
void Runtime::unlist(Component& c) {
  if (!c.inList_) return;
  c.inList_ = false;
  for (int l = 0; l < kLists; ++l) {
    std::vector<Entry>& list = lists_[l];
    auto it = std::lower_bound(list.begin(), list.end(), &c, [](const Entry& e, Component* x) {
      return keyLess(e.order, e.seq, x->order_, x->seq_);
    });
    // A started component's start entry is gone already, and an entry may be nulled: look at the key.
    if (it != list.end() && it->order == c.order_ && it->seq == c.seq_) it->c = nullptr;
  }
  // The waiting ones were added in creation order.
  auto it = std::lower_bound(pendingList_.begin(), pendingList_.end(), c.seq_,
                             [](const Entry& e, uint64_t seq) { return e.seq < seq; });
  if (it != pendingList_.end() && it->seq == c.seq_) it->c = nullptr;
}

void Runtime::destroyNow(GameObject& root) {
  if (root.dead_) return;  // went with an ancestor earlier in this pass
  // Hooks first, while the whole subtree still exists: onDisable, then onDestroy.
  // (Hooks may destroy more, which only queues: the next pass reuses this buffer.)
  std::vector<GameObject*> subtree;
  subtree.swap(destroyScratch_);
  subtree.clear();
  subtree.push_back(&root);
  for (size_t k = 0; k < subtree.size(); ++k)
    for (Transform* t : subtree[k]->transform().children()) subtree.push_back(&t->gameObject());
  for (GameObject* o : subtree)
    for (size_t k = 0; k < o->components_.size(); ++k) deactivate(*o->components_[k]);
  for (GameObject* o : subtree)
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      if (c.awoken_ && (c.hooks_ & kHookOnDestroy)) guard(c, "onDestroy", [&] { c.onDestroy(); });
    }
  // Hooks may have added components or routines; clear them all out.
  for (GameObject* o : subtree) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) c->ownerActive_ = false;
    for (auto& c : o->components_) {
      stopRoutines(*c);
      unlist(*c);
    }
  }
  if (Transform* p = root.transform().parent()) std::erase(p->children_, &root.transform());
  root.transform().parent_ = nullptr;
  detail::structureChanged();
  root.transform().markDirty();
  for (GameObject* o : subtree) o->dead_ = true;
  objectsDirty_ = true;
  subtree.clear();
  if (subtree.capacity() > destroyScratch_.capacity()) subtree.swap(destroyScratch_);
}

void Runtime::destroyComponentNow(Component& c) {
  GameObject& o = c.gameObject();
  deactivate(c);
  if (c.awoken_ && (c.hooks_ & kHookOnDestroy)) guard(c, "onDestroy", [&] { c.onDestroy(); });
  stopRoutines(c);
  unlist(c);
  std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  detail::structureChanged();
}

void Runtime::eraseDead() {
  for (auto& list : lists_) std::erase_if(list, [](const Entry& e) { return e.c == nullptr; });
  if (!objectsDirty_) return;
  objectsDirty_ = false;
  // Routine frames of these objects were destroyed above; now the objects go. They are
  // taken out of the list first, so a destructor never sees a half-erased one.
  std::vector<std::unique_ptr<GameObject>> dead;
  dead.swap(deadScratch_);
  for (auto& o : objects_)
    if (o->dead_) dead.push_back(std::move(o));
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  dead.clear();
  if (dead.capacity() > deadScratch_.capacity()) dead.swap(deadScratch_);
}

void Runtime::unloadScene() {
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->persistent_) markDestroy(*o);
  delayed_.clear();
  flushDestroys();
  for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->sceneUnloaded();
}

// ---------------------------------------------------------------- finding

GameObject* Runtime::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (eligible(*o, false) && o->tag_ == tag) return o.get();
  return nullptr;
}

void Runtime::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (auto& o : objects_)
    if (eligible(*o, false) && o->tag_ == tag) out.push_back(o.get());
}

Component* Runtime::findComponentByType(std::string_view typeName, bool includeInactive) const {
  for (auto& o : objects_) {
    if (!eligible(*o, includeInactive)) continue;
    for (auto& c : o->components_)
      if (!c->destroying_ && c->typeName() == typeName) return c.get();
  }
  return nullptr;
}

GameObject* Runtime::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->transform().parent() || o->name_ != rootName || o->dead_) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Runtime::rootObjects(std::vector<GameObject*>& out) const {
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->dead_) out.push_back(o.get());
}

}  // namespace yolka
