// The physics world on Bullet. Bullet types stay in this file.
//
// Every collider owns one Bullet object in a slot. Bodies are btRigidBody;
// everything else is a plain collision object moved to its transform before
// each step. Bullet itself only pairs solid objects (dynamic with anything);
// trigger overlaps are found here once per step, exactly, and diffed with the
// previous step's set, because Bullet has no enter / leave events.

#include <algorithm>
#include <cmath>
#include <memory>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMemory.h"

namespace yolka {
namespace {

// Broadphase groups: Bullet pairs a dynamic body with anything solid, and
// nothing else (static and kinematic pairs would only cost time; triggers are
// tested by the world itself).
constexpr int kGroupStatic = 1;
constexpr int kGroupKinematic = 2;
constexpr int kGroupDynamic = 4;
constexpr int kGroupTrigger = 8;
constexpr float kFarRay = 100000.0f;  // "unlimited" rays stop at 100 km

btVector3 bt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
btQuaternion bt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
glm::vec3 gl(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
glm::quat gl(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// A tuning value in range; one that is not a number falls back.
float tidy(float x, float lo, float hi, float fallback) {
  return std::isfinite(x) ? std::clamp(x, lo, hi) : fallback;
}

enum class Mode { Static, Kinematic, Dynamic, Character, Trigger };

struct Slot {
  Collider* collider = nullptr;  // null: a free slot
  uint64_t seq = 0;
  Mode mode = Mode::Static;
  Rigidbody* body = nullptr;  // the Rigidbody that drives a Dynamic slot
  ColliderShape key;
  glm::vec3 scale{1.0f};
  glm::vec3 offset{0.0f};  // centre in world units, in the object's rotated frame
  glm::vec3 lastPos{0.0f};
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool moved = false;        // has followed a moving transform: counts as moving for triggers
  bool movesItself = false;  // a body or a character: pairs with static triggers
  bool warnedEmpty = false;
  bool warnedBad = false;
  bool warnedConcave = false;
  // The character the collider belongs to, asked for every trigger candidate; kept until the structure
  // changes.
  uint64_t characterVersion = 0;
  const CharacterController* character = nullptr;
  std::vector<float> heights;  // Bullet reads terrain heights in place
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
};

struct Pair {
  uint64_t seqA, seqB;  // seqA < seqB
  Collider* a;
  Collider* b;
  bool announced;  // its enter was handed out, so it owes a leave
  bool operator<(const Pair& o) const { return seqA != o.seqA ? seqA < o.seqA : seqB < o.seqB; }
  bool same(const Pair& o) const { return seqA == o.seqA && seqB == o.seqB; }
};

struct Event {
  Ref<Collider> a, b;
  uint64_t seqA, seqB;
  bool enter;
};

Mode modeOf(const Collider& c, Rigidbody*& driver) {
  driver = nullptr;
  if (detail::componentCast<const CharacterController>(const_cast<Collider*>(&c))) return Mode::Character;
  if (c.isTrigger) return Mode::Trigger;
  Rigidbody* rb = c.attachedRigidbody();
  if (!rb) return Mode::Static;
  if (rb->isKinematic || &rb->gameObject() != &c.gameObject()) return Mode::Kinematic;
  const ColliderShape s = c.shape();
  if (s.kind == ColliderShape::Kind::Terrain || (s.kind == ColliderShape::Kind::Mesh && s.size.x == 0.0f)) {
    return Mode::Kinematic;  // concave shapes cannot be simulated (build says so)
  }
  // Only the body's first solid collider is simulated; others ride along.
  for (auto& comp : c.gameObject().components()) {
    auto* o = detail::componentCast<Collider>(comp.get());
    if (!o || o->destroying() || o->isTrigger || !o->isActiveAndEnabled() ||
        detail::componentCast<CharacterController>(comp.get()))
      continue;
    if (o != &c) return Mode::Kinematic;
    break;
  }
  driver = rb;
  return Mode::Dynamic;
}

// The character mover a collider belongs to: on its object or an ancestor.
const CharacterController* characterOf(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* cc = t->gameObject().get<CharacterController>(); cc && cc->enabled()) return cc;
  return nullptr;
}
const CharacterController* characterOf(Slot& s) {
  if (s.characterVersion != detail::gStructureVersion) {
    s.character = characterOf(*s.collider);
    s.characterVersion = detail::gStructureVersion;
  }
  return s.character;
}

// ---------------------------------------------------------------- callbacks

// A filter passed down into Bullet's queries without owning (or allocating) anything.
struct Accept {
  const void* context = nullptr;
  bool (*call)(const void*, const btCollisionObject*) = nullptr;
  template <class F>
  static Accept of(const F& f) {
    return {&f, [](const void* c, const btCollisionObject* o) { return (*static_cast<const F*>(c))(o); }};
  }
  bool operator()(const btCollisionObject* o) const { return call(context, o); }
};

// A ray against one object.
struct RayCallback : btCollisionWorld::RayResultCallback {
  const btCollisionObject* only = nullptr;
  btVector3 dir;
  btVector3 normal;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject == only; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A ray that starts inside a shape meets its far side from within: not a hit.
    if (n.dot(dir) > 0.0f) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = n.safeNormalize();
    return r.m_hitFraction;
  }
};

// Gathers the broadphase proxies inside a box.
struct BoxQuery : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Gathers the broadphase proxies along a ray.
struct RayGather : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*>* out;
  RayGather(const btVector3& dir, float length, std::vector<const btCollisionObject*>* o) : out(o) {
    for (int k = 0; k < 3; ++k) {
      m_rayDirectionInverse[k] = dir[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[k];
      m_signs[k] = m_rayDirectionInverse[k] < 0.0f;
    }
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// The part [t0, t1] of a ray (origin o, unit direction d, length len) inside a box.
bool clipRay(glm::vec3 o, glm::vec3 d, float len, const btVector3& lo, const btVector3& hi, float& t0,
             float& t1) {
  t0 = 0.0f;
  t1 = len;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-12f) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// True once any contact point goes below zero distance.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  bool hit = false;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < 0.0f) hit = true;
    return 0;
  }
};

// A sphere or capsule against the world: which objects it overlaps, and how to push it out.
struct ContactCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  Accept accept;
  std::vector<const btCollisionObject*>* touched = nullptr;  // when the caller wants them
  btVector3 push{0, 0, 0};
  float deepest = 0.0f;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const float d = cp.getDistance();
    if (d >= 0.0f) return 0;
    const bool selfIsA = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    if (touched && (touched->empty() || touched->back() != other)) touched->push_back(other);
    // The normal on B points towards A.
    const btVector3 n = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    push += n * (-d);
    deepest = std::min(deepest, d);
    return 0;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  Accept accept;
  btVector3 dir;
  btVector3 normal{0, 1, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching a surface we move away from (or along) does not stop us.
    if (n.dot(dir) >= -1e-4f) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = n.safeNormalize();
    }
    return r.m_hitFraction;
  }
};

// A short ray for the mover, against what its filter accepts.
struct ProbeRay : btCollisionWorld::ClosestRayResultCallback {
  Accept accept;
  ProbeRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(m_rayToWorld - m_rayFromWorld) > 0.0f) return m_closestHitFraction;  // from inside
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

}  // namespace

// ---------------------------------------------------------------- the world

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<Slot> slots;
  std::vector<int> freeSlots;
  std::vector<Pair> pairs;    // trigger pairs overlapping now, sorted
  std::vector<Pair> scratch;  // the next step's pairs
  std::vector<Event> events;  // waiting to be handed out
  std::vector<const btCollisionObject*> candidates;
  int dispatching = 0;
  uint64_t syncedFrame = ~0ull;
  btSphereShape probeShape{1.0f};
  btCollisionObject probe;

  Impl() {
    world.setForceUpdateAllAabbs(false);
    probe.setCollisionShape(&probeShape);
    // Room for a busy scene's triggers up front: the first overlap of a run then allocates nothing either.
    pairs.reserve(64);
    scratch.reserve(64);
    events.reserve(64);
    candidates.reserve(64);
  }

  std::vector<const btCollisionObject*> rayCandidates;
  std::vector<Slot*> foundSlots;
  std::vector<Collider*> bodyColliders;  // kept between bodyChanged calls

  // A ray against the objects rayFilter accepts, each tested only over the
  // stretch inside its box (a heightfield walks its cells along the whole ray).
  struct RayResult {
    const btCollisionObject* object = nullptr;
    float distance = INFINITY;
    glm::vec3 normal{0.0f};
  };
  void castOne(const btCollisionObject* o, glm::vec3 origin, glm::vec3 dir, float dist, RayResult& best);
  template <class F>
  RayResult castRay(glm::vec3 origin, glm::vec3 dir, float dist, const F& accept) {
    RayResult best;
    rayCandidates.clear();
    RayGather gather(bt(dir), dist, &rayCandidates);
    broadphase.rayTest(bt(origin), bt(origin + dir * dist), gather);
    for (const btCollisionObject* o : rayCandidates)
      if (accept(o)) castOne(o, origin, dir, std::min(dist, best.distance), best);
    return best;
  }

  void build(Slot& s, int index, glm::vec3 gravity);
  void unbuild(Slot& s);
  bool follow(Slot& s);
  void runEvents(Runtime& rt, const Collider* only);

  Slot* slotOf(const btCollisionObject* o) {
    const int i = o->getUserIndex();
    if (i < 0 || i >= static_cast<int>(slots.size())) return nullptr;
    Slot& s = slots[static_cast<size_t>(i)];
    return s.collider ? &s : nullptr;
  }
};

// Bullet's allocator goes in before the first Bullet object of the process is made.
PhysicsWorld::PhysicsWorld(Runtime& rt)
    : rt_(rt), impl_((detail::useBulletMemory(), std::make_unique<Impl>())) {
  std::fill(std::begin(layerMeets_), std::end(layerMeets_), kAllLayers);
  impl_->world.setGravity(bt(gravity_));
  rt_.addSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  rt_.removeSystem(*this);
  for (Slot& s : impl_->slots) {
    if (s.object) impl_->world.removeCollisionObject(s.object.get());
    if (s.collider) s.collider->slot_ = -1;
  }
  // A resting stack's contacts can outlive their pairs (5,000 stacked crates after 150
  // frames left 4,500); the dispatcher frees only its own pool of 4,096, and leaks the
  // rest, so whatever is left goes here.
  btCollisionDispatcher& d = impl_->dispatcher;
  while (d.getNumManifolds() > 0) d.releaseManifold(d.getManifoldByIndexInternal(d.getNumManifolds() - 1));
}

PhysicsWorld& PhysicsWorld::current() {
  return Runtime::current().module<PhysicsWorld>();
}

void PhysicsWorld::setGravity(glm::vec3 g) {
  if (!finite(g)) {
    logWarning("physics: a gravity that is not finite was ignored");
    return;
  }
  gravity_ = g;
  impl_->world.setGravity(bt(g));
}

void PhysicsWorld::ignoreLayerTriggers(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    logWarning("physics: layers are 0 to 31; the trigger rule for " + std::to_string(a) + " and " +
               std::to_string(b) + " was ignored");
    return;
  }
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  layerMeets_[a] = ignore ? layerMeets_[a] & ~bitB : layerMeets_[a] | bitB;
  layerMeets_[b] = ignore ? layerMeets_[b] & ~bitA : layerMeets_[b] | bitA;
}

bool PhysicsWorld::layerTriggersIgnored(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((layerMeets_[a] >> b) & 1u) == 0;
}

// ---------------------------------------------------------------- slots

// Builds the Bullet shape and object for a slot from its collider's current state.
void PhysicsWorld::Impl::build(Slot& s, int index, glm::vec3 gravity) {
  Impl& w = *this;
  Collider& c = *s.collider;
  Rigidbody* driver = nullptr;
  s.mode = modeOf(c, driver);
  s.body = driver;
  s.key = c.shape();
  const bool character = s.mode == Mode::Character;
  const glm::vec3 scale = character ? glm::vec3(1.0f) : glm::abs(c.transform().lossyScale());
  s.scale = character ? glm::vec3(1.0f) : c.transform().lossyScale();
  s.offset = c.center * scale;
  Rigidbody* attached = c.attachedRigidbody();
  s.movesItself = attached || character || characterOf(c);

  // Bad numbers in scene data would poison Bullet's trees: such a collider stays out until mended.
  const glm::quat objRot = c.transform().rotation();
  const bool sane = finite(s.key.size) && std::isfinite(s.key.radius) && std::isfinite(s.key.height) &&
                    finite(scale) && finite(c.center) && finite(c.transform().position()) &&
                    std::isfinite(objRot.x + objRot.y + objRot.z + objRot.w);
  if (!sane) {
    if (!s.warnedBad)
      logWarning(std::string(c.typeName()) + " on " + c.gameObject().path() +
                 " has a size, scale or pose that is not a number: it collides with nothing until mended");
    s.warnedBad = true;
    return;
  }
  if (s.mode == Mode::Kinematic && attached && &attached->gameObject() == &c.gameObject() &&
      !attached->isKinematic &&
      (s.key.kind == ColliderShape::Kind::Terrain || s.key.kind == ColliderShape::Kind::Mesh) &&
      !s.warnedConcave) {
    logWarning(std::string(c.typeName()) + " on " + c.gameObject().path() +
               " cannot be moved by its Rigidbody (only convex shapes can); it follows its transform. "
               "Consider a BoxCollider or convex = true");
    s.warnedConcave = true;
  }
  constexpr float kMin = 0.001f;
  switch (s.key.kind) {
    case ColliderShape::Kind::Box:
      s.shape = std::make_unique<btBoxShape>(bt(glm::max(s.key.size * scale * 0.5f, glm::vec3(kMin))));
      break;
    case ColliderShape::Kind::Sphere:
      s.shape = std::make_unique<btSphereShape>(
          std::max(s.key.radius * std::max({scale.x, scale.y, scale.z}), kMin));
      break;
    case ColliderShape::Kind::Capsule: {
      const float r = std::max(s.key.radius * std::max(scale.x, scale.z), kMin);
      const float h = std::max(s.key.height * scale.y, 2.0f * r);
      s.shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      auto& m = static_cast<const MeshCollider&>(c);
      if (m.indices().empty()) break;  // nothing yet; the step warns if it stays so
      if (m.convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (auto& p : m.vertices()) hull->addPoint(bt(p), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(bt(scale));
        s.shape = std::move(hull);
      } else {
        s.mesh = std::make_unique<btTriangleMesh>();
        auto& vs = m.vertices();
        auto& is = m.indices();
        for (size_t k = 0; k + 2 < is.size(); k += 3)
          s.mesh->addTriangle(bt(vs[is[k]]), bt(vs[is[k + 1]]), bt(vs[is[k + 2]]));
        auto tri = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
        tri->setLocalScaling(bt(scale));
        s.shape = std::move(tri);
      }
      break;
    }
    case ColliderShape::Kind::Terrain: {
      auto& t = static_cast<const TerrainCollider&>(c);
      if (t.heights().empty()) break;
      s.heights = t.heights();
      auto hf = std::make_unique<btHeightfieldTerrainShape>(t.samplesX(), t.samplesZ(), s.heights.data(),
                                                            t.minHeight(), t.maxHeight(), 1, true);
      hf->setLocalScaling(btVector3(t.size().x / static_cast<float>(t.samplesX() - 1), 1.0f,
                                    t.size().y / static_cast<float>(t.samplesZ() - 1)));
      // The shape is centred on its box; place it so sample (0, 0) sits at the object.
      s.offset = glm::vec3(t.size().x * 0.5f, (t.minHeight() + t.maxHeight()) * 0.5f, t.size().y * 0.5f);
      s.shape = std::move(hf);
      break;
    }
  }
  if (s.key.kind != ColliderShape::Kind::Terrain && s.key.kind != ColliderShape::Kind::Mesh)
    s.shape->setMargin(std::min(0.04f, s.shape->getMargin()));
  if (!s.shape) {
    s.object.reset();
    return;
  }

  Transform& tr = c.transform();
  const bool terrain = s.key.kind == ColliderShape::Kind::Terrain;
  const glm::quat rot = terrain || character ? glm::quat(1, 0, 0, 0) : tr.rotation();
  const glm::vec3 pos = tr.position();
  s.lastPos = pos;
  s.lastRot = rot;
  btTransform pose(bt(rot), bt(pos + rot * s.offset));

  int group = kGroupStatic, mask = kGroupDynamic;
  if (s.mode == Mode::Dynamic) {
    Rigidbody& rb = *s.body;
    const float mass = tidy(rb.mass, 0.001f, 1e6f, 0.001f);
    btVector3 inertia(0, 0, 0);
    s.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    auto body = std::make_unique<btRigidBody>(info);
    body->setLinearVelocity(bt(rb.velocity_));
    body->setAngularVelocity(bt(rb.angularVelocity_));
    body->setDamping(tidy(rb.drag, 0.0f, 1.0f, 0.0f), tidy(rb.angularDrag, 0.0f, 1.0f, 0.05f));
    body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    body->setRestitution(tidy(c.bounciness, 0.0f, 1.0f, 0.0f));
    body->setFriction(tidy(c.friction, 0.0f, 10.0f, 0.6f));
    if (s.key.kind == ColliderShape::Kind::Sphere || s.key.kind == ColliderShape::Kind::Capsule)
      body->setRollingFriction(0.02f);  // so a thrown ball comes to rest
    // Thrown things are small and fast: sweep them so they cannot pass through walls.
    const Bounds lb = c.localBounds();
    const float extent =
        std::max(0.01f, std::min({lb.extents.x * scale.x, lb.extents.y * scale.y, lb.extents.z * scale.z}));
    body->setCcdMotionThreshold(extent);
    body->setCcdSweptSphereRadius(extent * 0.8f);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb.useGravity ? bt(gravity) : btVector3(0, 0, 0));
    body->setUserIndex(index);
    w.world.addRigidBody(body.get(), kGroupDynamic, kGroupStatic | kGroupKinematic | kGroupDynamic);
    s.object = std::move(body);
    rb.velocityDirty_ = false;
    return;
  }

  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(s.shape.get());
  obj->setWorldTransform(pose);
  obj->setUserIndex(index);
  // Static surfaces pass the full bounce of the body that hits them.
  obj->setRestitution(1.0f);
  obj->setFriction(tidy(c.friction, 0.0f, 10.0f, 0.6f));
  switch (s.mode) {
    case Mode::Static:
      obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
      break;
    case Mode::Kinematic:
    case Mode::Character:
      obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      obj->setActivationState(DISABLE_DEACTIVATION);
      group = kGroupKinematic;
      break;
    case Mode::Trigger:
      obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             btCollisionObject::CF_STATIC_OBJECT);
      group = kGroupTrigger;
      mask = 0;
      break;
    case Mode::Dynamic:
      break;
  }
  w.world.addCollisionObject(obj.get(), group, mask);
  s.object = std::move(obj);
}

void PhysicsWorld::Impl::unbuild(Slot& s) {
  if (s.object) world.removeCollisionObject(s.object.get());
  s.object.reset();
  s.shape.reset();
  s.mesh.reset();
  s.heights.clear();
}

void PhysicsWorld::add(Collider& c) {
  if (c.slot_ >= 0) return;
  Impl& w = *impl_;
  int index;
  if (!w.freeSlots.empty()) {
    index = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    index = static_cast<int>(w.slots.size());
    w.slots.emplace_back();
  }
  Slot& s = w.slots[static_cast<size_t>(index)];
  s = Slot{};
  s.collider = &c;
  s.seq = c.creationIndex();
  w.build(s, index, gravity_);
  c.slot_ = index;
}

void PhysicsWorld::shapeChanged(Collider& c) {
  if (c.slot_ < 0) return;
  Impl& w = *impl_;
  Slot& s = w.slots[static_cast<size_t>(c.slot_)];
  if (s.mode == Mode::Dynamic && s.object && s.body) {
    auto* body = static_cast<btRigidBody*>(s.object.get());
    s.body->velocity_ = gl(body->getLinearVelocity());
    s.body->angularVelocity_ = gl(body->getAngularVelocity());
  }
  const bool moved = s.moved, warned = s.warnedEmpty, warnedBad = s.warnedBad;
  const bool warnedConcave = s.warnedConcave;
  w.unbuild(s);
  s.warnedBad = warnedBad;
  s.warnedConcave = warnedConcave;
  w.build(s, c.slot_, gravity_);
  s.moved = moved;
  s.warnedEmpty = warned && !s.object;
  if (s.object) s.warnedBad = false;
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
  // Moved out while in use, so a nested call cannot change the list under the loop.
  std::vector<Collider*> cs = std::move(impl_->bodyColliders);
  cs.clear();
  rb.gameObject().getAllInChildren<Collider>(cs, true);
  for (Collider* c : cs) shapeChanged(*c);
  impl_->bodyColliders = std::move(cs);
}

void PhysicsWorld::pushVelocity(Rigidbody& rb) {
  for (Slot& s : impl_->slots) {
    if (s.body != &rb || s.mode != Mode::Dynamic || !s.object) continue;
    auto* body = static_cast<btRigidBody*>(s.object.get());
    body->setLinearVelocity(bt(rb.velocity_));
    body->setAngularVelocity(bt(rb.angularVelocity_));
    body->activate(true);
    rb.velocityDirty_ = false;
    rb.sleeping_ = false;
  }
}

// ---------------------------------------------------------------- triggers

namespace {

void deliver(Runtime& rt, Collider& self, Collider& other, bool enter) {
  GameObject& o = self.gameObject();
  rt.sendTrigger(o, other, enter);
  // The body's object hears about its child colliders too.
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &o)
    rt.sendTrigger(rb->gameObject(), other, enter);
}

}  // namespace

// Hands out queued events; handlers may queue more (a collider switched off
// inside an enter leaves at once), which this loop picks up too.
void PhysicsWorld::Impl::runEvents(Runtime& rt, const Collider* only) {
  Impl& w = *this;
  ++w.dispatching;
  for (size_t k = 0; k < w.events.size(); ++k) {
    Event e = w.events[k];
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (only && a != only && b != only) continue;
    w.events[k].seqA = 0;  // handed out
    if (!a || !b) continue;
    if (e.enter) {
      // Skipped if the pair broke up before its turn (then it owes no leave either).
      Pair key{e.seqA, e.seqB, a, b, false};
      auto it = std::lower_bound(w.pairs.begin(), w.pairs.end(), key);
      if (it == w.pairs.end() || !it->same(key)) continue;
      it->announced = true;
    }
    deliver(rt, *a, *b, e.enter);
    deliver(rt, *b, *a, e.enter);
  }
  std::erase_if(w.events, [](const Event& e) { return e.seqA == 0; });
  --w.dispatching;
}

void PhysicsWorld::remove(Collider& c) {
  if (c.slot_ < 0) return;
  Impl& w = *impl_;
  Slot& s = w.slots[static_cast<size_t>(c.slot_)];
  w.unbuild(s);
  s.collider = nullptr;
  s.body = nullptr;
  w.freeSlots.push_back(c.slot_);
  c.slot_ = -1;
  // Every zone it was in owes both sides one leave.
  bool queued = false;
  for (const Pair& p : w.pairs) {
    if (p.a != &c && p.b != &c) continue;
    if (p.announced) {
      w.events.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b), p.seqA, p.seqB, false});
      queued = true;
    }
  }
  std::erase_if(w.pairs, [&](const Pair& p) { return p.a == &c || p.b == &c; });
  // Queued enters for it are dropped by runEvents (the pair is gone).
  if (!queued || w.dispatching) return;
  // A collider on its way out will not be there at the next step: tell the other side now.
  if (c.destroying() || c.gameObject().destroying()) w.runEvents(rt_, &c);
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  Impl& w = *impl_;
  if (c.slot_ >= 0) remove(c);
  if (!w.dispatching && !w.events.empty()) w.runEvents(rt_, &c);
  // Nothing may keep pointing at it.
  for (Event& e : w.events)
    if (e.a.get() == &c || e.b.get() == &c) e.seqA = 0;
  std::erase_if(w.events, [](const Event& e) { return e.seqA == 0; });
}

// ---------------------------------------------------------------- the step

// Moves a transform-driven object to its transform; true when it moved.
bool PhysicsWorld::Impl::follow(Slot& s) {
  Impl& w = *this;
  Transform& tr = s.collider->transform();
  const bool terrain = s.key.kind == ColliderShape::Kind::Terrain;
  const bool upright = terrain || s.mode == Mode::Character;
  const glm::vec3 pos = tr.position();
  const glm::quat rot = upright ? glm::quat(1, 0, 0, 0) : tr.rotation();
  if (pos == s.lastPos && rot == s.lastRot) return false;
  if (!finite(pos) || !std::isfinite(rot.x + rot.y + rot.z + rot.w)) return false;  // stays where it was
  s.lastPos = pos;
  s.lastRot = rot;
  if (!s.object) return true;
  s.object->setWorldTransform(btTransform(bt(rot), bt(pos + rot * s.offset)));
  w.world.updateSingleAabb(s.object.get());
  return true;
}

void PhysicsWorld::sync() {
  Impl& w = *impl_;
  w.syncedFrame = rt_.time().frameCount;
  for (size_t i = 0; i < w.slots.size(); ++i) {
    Slot& s = w.slots[i];
    if (!s.collider) continue;
    Collider& c = *s.collider;
    Rigidbody* driver = nullptr;
    const Mode mode = modeOf(c, driver);
    const glm::vec3 scale = s.mode == Mode::Character ? glm::vec3(1.0f) : c.transform().lossyScale();
    if (!(c.shape() == s.key) || mode != s.mode || driver != s.body || scale != s.scale ||
        c.center * glm::abs(scale) != s.offset) {
      if (s.key.kind != ColliderShape::Kind::Terrain || !(c.shape() == s.key) || mode != s.mode)
        shapeChanged(c);
    }
    if (!s.object && !s.warnedEmpty && rt_.time().inFixedStep) {
      logWarning(std::string(c.typeName()) + " on " + c.gameObject().path() +
                 (s.key.kind == ColliderShape::Kind::Terrain ? " has no heights" : " has no triangles") +
                 ": it collides with nothing");
      s.warnedEmpty = true;
    }
    if (s.mode != Mode::Dynamic) {
      if (w.follow(s)) s.moved = true;
      continue;
    }
    if (!s.object || !s.body) continue;
    auto* body = static_cast<btRigidBody*>(s.object.get());
    Transform& tr = c.transform();
    // Game code moved the object: the body jumps there.
    if ((tr.position() != s.lastPos || tr.rotation() != s.lastRot) && finite(tr.position())) {
      const glm::quat rot = tr.rotation();
      body->setWorldTransform(btTransform(bt(rot), bt(tr.position() + rot * s.offset)));
      body->setInterpolationWorldTransform(body->getWorldTransform());
      w.world.updateSingleAabb(body);
      body->activate(true);
      s.lastPos = tr.position();
      s.lastRot = rot;
    }
  }
}

void PhysicsWorld::syncForQuery() {
  if (impl_->syncedFrame != rt_.time().frameCount) sync();
}

void PhysicsWorld::frameBegin() {
  sync();
}

void PhysicsWorld::fixedStep() {
  Impl& w = *impl_;
  const float dt = rt_.time().fixedDeltaTime;

  // 1. Shapes that changed, transforms that moved, forces that were added.
  sync();
  for (Slot& s : w.slots) {
    if (!s.collider || s.mode != Mode::Dynamic || !s.object || !s.body) continue;
    auto* body = static_cast<btRigidBody*>(s.object.get());
    Rigidbody& rb = *s.body;
    if (rb.velocityDirty_) {
      body->setLinearVelocity(bt(rb.velocity_));
      body->setAngularVelocity(bt(rb.angularVelocity_));
      rb.velocityDirty_ = false;
      body->activate(true);
    }
    const btVector3 g = rb.useGravity ? bt(gravity_) : btVector3(0, 0, 0);
    if (body->getGravity() != g) {
      body->setGravity(g);
      body->activate(true);
    }
    body->setDamping(tidy(rb.drag, 0.0f, 1.0f, 0.0f), tidy(rb.angularDrag, 0.0f, 1.0f, 0.05f));
    // Tuning set after the body was made (a builder sets fields after adding it).
    const float mass = tidy(rb.mass, 0.001f, 1e6f, 0.001f);
    if (std::abs(body->getInvMass() - 1.0f / mass) > 1e-6f * (1.0f / mass)) {
      btVector3 inertia(0, 0, 0);
      s.shape->calculateLocalInertia(mass, inertia);
      body->setMassProps(mass, inertia);
      body->updateInertiaTensor();
    }
    body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    body->setFriction(tidy(s.collider->friction, 0.0f, 10.0f, 0.6f));
    body->setRestitution(tidy(s.collider->bounciness, 0.0f, 1.0f, 0.0f));
    if (rb.pendingForce_ != glm::vec3(0.0f)) {
      body->activate(true);
      body->applyCentralForce(bt(rb.pendingForce_));
      rb.pendingForce_ = glm::vec3(0.0f);
    }
  }

  // 2. One step of exactly the fixed length: the same inputs give the same run.
  if (dt > 0.0f) w.world.stepSimulation(dt, 0, dt);

  // 3. Bodies write their poses back.
  for (Slot& s : w.slots) {
    if (!s.collider || s.mode != Mode::Dynamic || !s.object || !s.body) continue;
    auto* body = static_cast<btRigidBody*>(s.object.get());
    const btTransform& t = body->getWorldTransform();
    const glm::quat rot = glm::normalize(gl(t.getRotation()));
    const glm::vec3 pos = gl(t.getOrigin()) - rot * s.offset;
    if (finite(pos)) {
      s.collider->transform().setPositionAndRotation(pos, rot);
      s.lastPos = s.collider->transform().position();
      s.lastRot = s.collider->transform().rotation();
    }
    s.body->velocity_ = gl(body->getLinearVelocity());
    s.body->angularVelocity_ = gl(body->getAngularVelocity());
    s.body->sleeping_ = !body->isActive();
  }

  // 4. Trigger overlaps, exactly, then the difference with the last step.
  w.scratch.clear();
  for (Slot& t : w.slots) {
    if (!t.collider || t.mode != Mode::Trigger || !t.object) continue;
    btVector3 lo, hi;
    t.object->getCollisionShape()->getAabb(t.object->getWorldTransform(), lo, hi);
    w.candidates.clear();
    BoxQuery q;
    q.out = &w.candidates;
    w.broadphase.aabbTest(lo, hi, q);
    for (const btCollisionObject* o : w.candidates) {
      Slot* other = w.slotOf(o);
      if (!other || other == &t || !other->object) continue;
      Collider& a = *t.collider;
      Collider& b = *other->collider;
      if (&a.gameObject() == &b.gameObject()) continue;
      if (((layerMeets_[a.gameObject().layer() & 31] >> (b.gameObject().layer() & 31)) & 1u) == 0) continue;
      // Two triggers meet once, from the older one's side.
      if (other->mode == Mode::Trigger && other->seq < t.seq) continue;
      // Two things that never move never meet.
      if (!(t.movesItself || t.moved || other->movesItself || other->moved)) continue;
      // The parts of one body, or of one character, do not meet each other.
      Rigidbody* ra = a.attachedRigidbody();
      if (ra && ra == b.attachedRigidbody()) continue;
      if (const CharacterController* ca = characterOf(t); ca && ca == characterOf(*other)) continue;
      OverlapCallback hit;
      w.world.contactPairTest(t.object.get(), other->object.get(), hit);
      if (!hit.hit) continue;
      if (t.seq < other->seq)
        w.scratch.push_back({t.seq, other->seq, &a, &b, false});
      else
        w.scratch.push_back({other->seq, t.seq, &b, &a, false});
    }
  }
  std::sort(w.scratch.begin(), w.scratch.end());
  w.scratch.erase(
      std::unique(w.scratch.begin(), w.scratch.end(), [](const Pair& x, const Pair& y) { return x.same(y); }),
      w.scratch.end());
  // Leaves first, then enters, each in pair order.
  const size_t firstNew = w.events.size();
  size_t i = 0, j = 0;
  while (i < w.pairs.size() || j < w.scratch.size()) {
    if (j == w.scratch.size() || (i < w.pairs.size() && w.pairs[i] < w.scratch[j])) {
      const Pair& p = w.pairs[i++];
      if (p.announced) w.events.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b), p.seqA, p.seqB, false});
    } else if (i == w.pairs.size() || w.scratch[j] < w.pairs[i]) {
      ++j;
    } else {
      w.scratch[j].announced = w.pairs[i].announced;
      ++i;
      ++j;
    }
  }
  for (const Pair& p : w.scratch) {
    auto it = std::lower_bound(w.pairs.begin(), w.pairs.end(), p);
    if (it == w.pairs.end() || !it->same(p))
      w.events.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b), p.seqA, p.seqB, true});
  }
  (void)firstNew;
  w.pairs.swap(w.scratch);
  if (!w.events.empty()) w.runEvents(rt_, nullptr);
}

void PhysicsWorld::sceneUnloaded() {
  Impl& w = *impl_;
  std::erase_if(w.events, [](const Event& e) { return !e.a.get() || !e.b.get(); });
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::Impl::castOne(const btCollisionObject* o, glm::vec3 origin, glm::vec3 dir, float dist,
                                 RayResult& best) {
  btVector3 lo, hi;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
  float t0, t1;
  if (!clipRay(origin, dir, dist, lo - btVector3(0.01f, 0.01f, 0.01f), hi + btVector3(0.01f, 0.01f, 0.01f),
               t0, t1))
    return;
  if (t0 >= best.distance) return;
  // Bullet's convex ray test misses a surface the ray starts within its margin of: start well before.
  t0 = std::max(0.0f, t0 - 0.5f);
  RayCallback cb;
  cb.only = o;
  cb.dir = bt(dir);
  // Triangles are one-sided, like closed shapes: a mesh is not met from behind, the
  // ground not from below (Bullet winds heightfield triangles its own way for rays).
  if (o->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
    if (dir.y > 0.0f) return;
  } else {
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  const btTransform from(btQuaternion::getIdentity(), bt(origin + dir * t0));
  const btTransform to(btQuaternion::getIdentity(), bt(origin + dir * t1));
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                  o->getWorldTransform(), cb);
  if (!cb.hasHit()) return;
  const float d = t0 + cb.m_closestHitFraction * (t1 - t0);
  if (d >= best.distance) return;
  best.object = o;
  best.distance = d;
  best.normal = gl(cb.normal);
}

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !finite(origin) || !finite(direction) || !(maxDistance > 0.0f)) return false;
  syncForQuery();
  const glm::vec3 dir = direction / len;
  const float dist = std::min(maxDistance, kFarRay);
  Impl& w = *impl_;
  const bool seeTriggers =
      triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
  auto accept = [&](const btCollisionObject* o) {
    Slot* s = w.slotOf(o);
    if (!s || (s->mode == Mode::Trigger && !seeTriggers)) return false;
    return ((layerMask >> s->collider->gameObject().layer()) & 1u) != 0;
  };
  const Impl::RayResult r = w.castRay(origin, dir, dist, accept);
  if (!r.object) return false;
  Slot* s = w.slotOf(r.object);
  if (!s) return false;
  hit.distance = r.distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = r.normal;
  hit.collider = s->collider;
  Rigidbody* rb = s->collider->attachedRigidbody();
  hit.rigidbodyObject = rb ? &rb->gameObject() : nullptr;
  return true;
}

bool PhysicsWorld::raycast(const Collider& c, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance) {
  if (c.slot_ < 0) return false;
  Impl& w = *impl_;
  Slot& s = w.slots[static_cast<size_t>(c.slot_)];
  if (!(c.shape() == s.key) || c.isTrigger != (s.mode == Mode::Trigger))
    shapeChanged(const_cast<Collider&>(c));
  const float len = glm::length(direction);
  if (!s.object || !(len > 1e-8f) || !finite(origin) || !finite(direction) || !(maxDistance > 0.0f))
    return false;
  w.follow(s);  // it may have moved since the last step
  const glm::vec3 dir = direction / len;
  const float dist = std::min(maxDistance, kFarRay);
  Impl::RayResult r;
  w.castOne(s.object.get(), origin, dir, dist, r);
  if (!r.object) return false;
  hit.distance = r.distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = r.normal;
  hit.collider = const_cast<Collider*>(&c);
  Rigidbody* rb = c.attachedRigidbody();
  hit.rigidbodyObject = rb ? &rb->gameObject() : nullptr;
  return true;
}

int PhysicsWorld::overlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>* out,
                                uint32_t layerMask, QueryTriggers triggers) {
  if (!finite(centre) || !(radius > 0.0f) || !std::isfinite(radius)) return 0;
  syncForQuery();
  Impl& w = *impl_;
  const bool seeTriggers =
      triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
  w.probeShape.setUnscaledRadius(radius);
  w.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(centre)));
  ContactCallback cb;
  cb.self = &w.probe;
  auto accept = [&](const btCollisionObject* o) {
    Slot* s = w.slotOf(o);
    if (!s) return false;
    if (s->mode == Mode::Trigger && !seeTriggers) return false;
    return ((layerMask >> s->collider->gameObject().layer()) & 1u) != 0;
  };
  cb.accept = Accept::of(accept);
  w.candidates.clear();
  cb.touched = &w.candidates;
  w.world.contactTest(&w.probe, cb);
  auto& found = w.foundSlots;
  found.clear();
  for (const btCollisionObject* o : w.candidates)
    if (Slot* s = w.slotOf(o)) found.push_back(s);
  std::sort(found.begin(), found.end(), [](Slot* a, Slot* b) { return a->seq < b->seq; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (out)
    for (Slot* s : found) out->push_back(s->collider);
  return static_cast<int>(found.size());
}

void PhysicsWorld::colliders(std::vector<Collider*>& out) const {
  const size_t first = out.size();
  for (const Slot& s : impl_->slots)
    if (s.collider) out.push_back(s.collider);
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](Collider* a, Collider* b) { return a->creationIndex() < b->creationIndex(); });
}

size_t PhysicsWorld::colliderCount() const {
  return impl_->slots.size() - impl_->freeSlots.size();
}
size_t PhysicsWorld::overlapCount() const {
  return impl_->pairs.size();
}

// ---------------------------------------------------------------- the capsule mover

int PhysicsWorld::moveCharacter(CharacterController& cc, glm::vec3 motion) {
  Impl& w = *impl_;
  Slot& s = w.slots[static_cast<size_t>(cc.slot_)];
  if (!(cc.shape() == s.key)) shapeChanged(cc);
  if (!s.object) return cc.flags_;
  auto* capsule = static_cast<btConvexShape*>(s.shape.get());
  Transform& tr = cc.transform();

  // Solid things that are not part of this character.
  auto accept = [&](const btCollisionObject* o) {
    Slot* other = w.slotOf(o);
    return other && other != &s && other->mode != Mode::Trigger &&
           !other->collider->transform().isChildOf(tr);
  };
  auto place = [&](glm::vec3 p) {
    s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(p)));
  };

  const float skin = tidy(cc.skinWidth, 0.001f, 0.2f, 0.02f);
  const float cosLimit = std::cos(glm::radians(tidy(cc.slopeLimit, 0.0f, 90.0f, 45.0f)));
  const float stepOffset = tidy(cc.stepOffset, 0.0f, 2.0f, 0.3f);
  const auto walkable = [&](glm::vec3 n) { return n.y >= cosLimit - 1e-4f; };

  // Sweeps the capsule from p along d; the travelled fraction (1 without a hit).
  auto sweep = [&](glm::vec3 p, glm::vec3 d, glm::vec3& normal) -> float {
    if (glm::length(d) < 1e-6f) return 1.0f;
    SweepCallback cb;
    cb.accept = Accept::of(accept);
    cb.dir = bt(glm::normalize(d));
    w.world.convexSweepTest(capsule, btTransform(btQuaternion::getIdentity(), bt(p)),
                            btTransform(btQuaternion::getIdentity(), bt(p + d)), cb, 0.0f);
    if (!cb.hasHit()) return 1.0f;
    normal = gl(cb.normal);
    return cb.m_closestHitFraction;
  };

  int flags = CharacterController::None;
  // Slides along what it meets, up to four times; walls are vertical for a
  // horizontal move, so a steep slope cannot be climbed by sliding.
  auto slide = [&](glm::vec3 p, glm::vec3 motionPart, bool horizontal) -> glm::vec3 {
    glm::vec3 remaining = motionPart;
    for (int pass = 0; pass < 4; ++pass) {
      const float len = glm::length(remaining);
      if (len < 1e-5f) break;
      const glm::vec3 dir = remaining / len;
      glm::vec3 n;
      const float f = sweep(p, remaining, n);
      if (f >= 1.0f) {
        p += remaining;
        break;
      }
      const float travel = std::max(0.0f, f * len - skin);
      p += dir * travel;
      if (walkable(n))
        flags |= CharacterController::Below;
      else if (n.y < -0.5f)
        flags |= CharacterController::Above;
      else
        flags |= CharacterController::Sides;
      if (horizontal && !walkable(n)) {
        n.y = 0.0f;
        if (glm::length(n) < 1e-4f) break;
        n = glm::normalize(n);
      }
      remaining = dir * (len - travel);
      remaining -= glm::dot(remaining, n) * n;
      if (glm::dot(remaining, motionPart) <= 0.0f) break;
    }
    return p;
  };

  glm::vec3 p = tr.position() + cc.center;
  place(p);
  // Pushed out of anything it stands in (spawned inside, or something moved into it).
  for (int pass = 0; pass < 4; ++pass) {
    ContactCallback cb;
    cb.self = s.object.get();
    cb.accept = Accept::of(accept);
    w.world.contactTest(s.object.get(), cb);
    if (cb.deepest > -1e-3f) break;
    glm::vec3 push = gl(cb.push);
    const float pl = glm::length(push);
    if (pl > cc.radius) push *= cc.radius / pl;
    p += push;
    place(p);
  }
  const glm::vec3 start = p;
  const bool wasGrounded = cc.grounded_;
  const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
  const float vertical = motion.y;

  // The rounded bottom meets a step's edge with a slanted normal: what counts is
  // the surface just past the contact, looked at with a short ray.
  const float bottomOffset = s.key.height * 0.5f - s.key.radius;
  auto standsOnEdge = [&](glm::vec3 centre, glm::vec3 n) -> bool {
    if (n.y <= 0.0f) return false;
    const glm::vec3 contact = centre - glm::vec3(0.0f, bottomOffset, 0.0f) - n * s.key.radius;
    // An edge above the step height is a wall's top, not ground.
    if (contact.y > start.y - bottomOffset - s.key.radius + stepOffset + 0.01f) return false;
    glm::vec3 inward(-n.x, 0.0f, -n.z);
    if (glm::length(inward) < 1e-4f) return false;
    const glm::vec3 from = contact + glm::normalize(inward) * 0.01f + glm::vec3(0.0f, 0.15f, 0.0f);
    const glm::vec3 to = from - glm::vec3(0.0f, 0.25f, 0.0f);
    ProbeRay ray(bt(from), bt(to));
    ray.accept = Accept::of(accept);
    w.world.rayTest(bt(from), bt(to), ray);
    return ray.hasHit() && walkable(gl(ray.m_hitNormalWorld.safeNormalize()));
  };

  auto attempt = [&](float stepUp, bool& grounded) -> glm::vec3 {
    flags = CharacterController::None;
    glm::vec3 q = start;
    float climbed = 0.0f;
    glm::vec3 n;
    if (stepUp > 0.0f) {
      const float f = sweep(q, {0.0f, stepUp, 0.0f}, n);
      climbed = f >= 1.0f ? stepUp : std::max(0.0f, f * stepUp - skin);
      q.y += climbed;
    }
    q = slide(q, horizontal, true);
    if (vertical > 0.0f) q = slide(q, {0.0f, vertical, 0.0f}, false);
    // Down: back off the step, plus the fall, plus a short probe for the ground.
    const float need = climbed + std::max(0.0f, -vertical);
    const float probe = 2.0f * skin;
    grounded = false;
    if (vertical > 0.0f && climbed == 0.0f) return q;
    const float f = sweep(q, {0.0f, -(need + probe), 0.0f}, n);
    if (f >= 1.0f) {
      q.y -= need;
      return q;
    }
    const float drop = std::max(0.0f, f * (need + probe) - skin);
    q.y -= std::min(drop, need + probe);
    if (walkable(n) || standsOnEdge(q, n)) {
      grounded = true;
      flags |= CharacterController::Below;
    } else {
      // Steep ground: slide down along it with what is left of the fall.
      flags |= CharacterController::Sides;
      const float left = need - std::min(drop, need);
      if (left > 0.0f) {
        glm::vec3 d(0.0f, -left, 0.0f);
        d -= glm::dot(d, n) * n;
        q = slide(q, d, false);
      }
    }
    return q;
  };

  bool grounded = false;
  const bool tryStep =
      wasGrounded && vertical <= 0.0f && stepOffset > 0.0f && glm::length(horizontal) > 1e-5f;
  glm::vec3 end = attempt(tryStep ? stepOffset : 0.0f, grounded);
  // A step that lands on steep ground is a slope too steep to walk: walk without it.
  if (tryStep && !grounded) end = attempt(0.0f, grounded);

  place(end);
  w.world.updateSingleAabb(s.object.get());
  tr.setPosition(end - cc.center);
  s.lastPos = tr.position();
  s.lastRot = glm::quat(1, 0, 0, 0);
  s.moved = true;
  const float dt = rt_.time().deltaTime;
  cc.velocity_ = dt > 0.0f ? (end - start) / dt : glm::vec3(0.0f);
  cc.grounded_ = grounded;
  cc.flags_ = flags;
  return flags;
}

}  // namespace yolka
