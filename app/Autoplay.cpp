#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "app/Recorder.h"

#include "engine/core/FrameCost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"
#include "game/common/StoredKeys.h"
#include "game/household/KolodecInteract.h"
#include "game/household/Lepka.h"
#include "game/household/Pechka.h"
#include "game/household/QuestChecks.h"
#include "game/household/addGrib.h"
#include "game/localization/Localization.h"
#include "game/player/Door.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InputState.h"
#include "game/player/InteractionRay.h"
#include "game/player/InventoryScript.h"
#include "game/player/Stamina.h"
#include "game/story/BumkoAI.h"
#include "game/story/GameController.h"
#include "game/story/Ghost.h"
#include "game/story/GhostTrig.h"
#include "game/story/NightTriggers.h"
#include "game/story/timerGame.h"
#include "game/village/ObjectiveTrail.h"
#include "scenes/components/ItemPickup.h"

namespace yolka {
namespace {

constexpr float kThrowSpeed = 13.0f;  // what the thrower gives a 1 kg stone
constexpr float kThrowLift = 6.0f;    // the throw point looks this many degrees above the view
constexpr float kGravity = 9.81f;
constexpr float kBumkoRange = 9.0f;  // throw when he is this close
constexpr float kDovanRange = 12.0f;
constexpr float kDodgeDovan = 12.0f;    // metres at which it steps out of Dovan's way
constexpr float kAimTolerance = 2.0f;   // degrees, yaw and pitch
constexpr float kTurnPerFrame = 12.0f;  // degrees: a quick flick of the mouse, not a snap
constexpr float kRepathEvery = 0.5f;    // seconds
constexpr float kArrive = 1.2f;         // metres from a place (not a pickup) that count as there
constexpr float kStuckSeconds = 2.5f;
constexpr float kGiveUpOnStop = 40.0f;  // seconds on one stop before it is left as unreachable
constexpr float kAmmoDetour = 30.0f;    // metres it goes out of its way for something to throw

constexpr float kUseFrom = 2.0f;         // metres from a station it stands to use it
constexpr float kGiveUpOnChore = 45.0f;  // seconds before a chore is left undone
constexpr float kNoLineSeconds = 60.0f;  // guided: this long with no objective on screen, it stops

// One piece of housework: the thing, the item to hold (-1: whatever the hand
// has), and when it is done. A pickup is done by standing in it, a station by
// using it, a button by pressing it.
struct Chore {
  enum class Act { Pick, Use, Press };
  Act act;
  std::string what;
  std::function<GameObject*()> where;
  int item;
  std::function<bool()> done;
};

float wrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}

float yawOf(glm::vec3 forward) {
  return glm::degrees(std::atan2(forward.x, forward.z));
}

float horizontal(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool hasComponentNamed(const GameObject& o, std::string_view name) {
  std::vector<Component*> all;
  o.getAllInChildren(all, true);
  return std::any_of(all.begin(), all.end(), [&](Component* c) { return c->typeName() == name; });
}

// The upward angle (degrees) that carries a throw at speed v over d metres
// across and h up; the flat line when it cannot reach.
float launchAngle(float d, float h) {
  const float v2 = kThrowSpeed * kThrowSpeed;
  const float disc = v2 * v2 - kGravity * (kGravity * d * d + 2.0f * h * v2);
  if (d < 0.01f) return h > 0.0f ? 45.0f : -45.0f;
  if (disc < 0.0f) return 45.0f;
  return glm::degrees(std::atan((v2 - std::sqrt(disc)) / (kGravity * d)));
}

class Bot {
 public:
  Bot(Runtime& rt, uint64_t seed, AutoplayReport& report, bool guided)
      : rt_(rt), random_(seed), report_(report), guided_(guided) {
    if (!guided)
      if (ObjectiveTrail* trail = rt.findObjectOfType<ObjectiveTrail>()) stops_ = trail->stops;
    report_.stops = static_cast<int>(stops_.size());
    if (GameObject* root = rt.findWithTag("cont")) player_ = *root;
    readTables();
  }

  bool ready() const { return (guided_ || !stops_.empty()) && player_.get(); }

  // Decides the input of the next frame; false once the night is over.
  bool beforeFrame(float dt) {
    GameObject* root = player_.get();
    if (!root || !root->activeSelf()) {
      report_.end = AutoplayReport::End::Died;
      return false;
    }
    if (finished()) {
      report_.end = AutoplayReport::End::Finished;
      return false;
    }
    FirstPersonController* fpc = root->get<FirstPersonController>();
    InputState* in = root->get<InputState>();
    InventoryScript* inv = InventoryScript::tryInstance();
    if (!fpc || !in || !inv) {
      report_.note = "the player has no controller, input state or inventory";
      report_.end = AutoplayReport::End::NoNight;
      return false;
    }
    cooldown_ -= dt;
    repath_ -= dt;
    countHits();
    readScreen();
    // The how-to card: read, then tapped away.
    if (screen_.card) {
      in->move = glm::vec2(0.0f);
      in->deviceLook = glm::vec2(0.0f);
      if (cooldown_ <= 0.0f && pressButton(*screen_.card)) cooldown_ = 0.5f;
      return true;
    }
    if (guided_) return guidedFrame(dt, *root, *fpc, *in, *inv);

    GameObject* goal = currentGoal(*root);
    const glm::vec3 me = root->transform().position();
    Chore* chore = currentChore(*inv);
    if (!chore) onStop_ += dt;  // the trail's patience is for the trail
    GameObject* station = nullptr;
    if (chore) {
      goal = chore->where();
      // Low on things to throw: the nearest stones first, the housework after.
      if (GameObject* extra = ammoNearby(me)) {
        goal = extra;
        chore = nullptr;
      } else if (chore->act == Chore::Act::Use && goal &&
                 horizontal(me, goal->transform().position()) < kUseFrom) {
        station = goal;
      }
    }
    glm::vec3 aimAt(0.0f);
    int ammo = -1;
    const bool aiming = pickThreat(me, *inv, aimAt, ammo);

    // Feet: along the path to the goal, whichever way the view faces.
    glm::vec3 walk(0.0f);
    if (goal && !station && !(chore && chore->act == Chore::Act::Press))
      walk = pathDirection(me, goalPoint(*goal));
    const glm::vec3 fwd = root->transform().forward(), right = root->transform().right();
    in->move =
        glm::length(walk) > 0.0f ? glm::vec2(glm::dot(walk, right), glm::dot(walk, fwd)) : glm::vec2(0.0f);
    if (glm::length(in->move) > 1.0f) in->move = glm::normalize(in->move);
    // Bumko close and standing, something in hand for him: step back while the throw goes.
    if (aiming && ammo != item::kMugs) {
      if (const AI* bumko = AI::tryInstance();
          bumko && horizontal(me, bumko->transform().position()) < 6.0f) {
        glm::vec3 away = me - bumko->transform().position();
        away.y = 0.0f;
        if (glm::length(away) > 0.01f) {
          away = glm::normalize(away);
          in->move = glm::vec2(glm::dot(away, right), glm::dot(away, fwd));
        }
      }
    }
    const bool dodging = dodgeDovan(me, fwd, right, *in);
    unstick(dt, me, *in);
    run(*in, me, dodging);

    // Eyes: on the creature to throw at, else where the feet go, level.
    float wantYaw = yawOf(fwd), wantPitch = 0.0f;
    if (aiming) {
      // Turn about the body's own axis (the throw point swings with the view), and
      // lift the throw from the throw point's height.
      const glm::vec3 eye = eyeOf(*root), from = throwPoint(*root);
      wantYaw = yawOf(aimAt - eye);
      wantPitch = -(launchAngle(horizontal(aimAt, eye), aimAt.y - from.y) - kThrowLift);
    } else if (station) {
      const glm::vec3 eye = eyeOf(*root), at = aimPointOf(*station);
      wantYaw = yawOf(at - eye);
      wantPitch = -glm::degrees(std::atan2(at.y - eye.y, horizontal(at, eye)));
    } else if (glm::length(walk) > 0.0f) {
      wantYaw = yawOf(walk);
    }
    const float yawError = wrapDegrees(wantYaw - yawOf(fwd));
    const float pitchError = wantPitch - fpc->_targetPitch;
    const float turnYaw = std::clamp(yawError, -kTurnPerFrame, kTurnPerFrame);
    const float turnPitch = std::clamp(pitchError, -kTurnPerFrame, kTurnPerFrame);
    // The captured mouse's path: the controller turns by it times the stored sensitivity.
    const float sens = fpc->RotationSpeed != 0.0f ? fpc->RotationSpeed : 1.0f;
    if (std::abs(turnYaw) > 0.05f || std::abs(turnPitch) > 0.05f)
      in->deviceLook = glm::vec2(turnYaw / sens, -turnPitch / sens);

    // Hands: the right slot, then the throw button once the aim is good.
    if (aiming) {
      if (inv->currentIndex != ammo) {
        press(*root, "HUD/Slots/Slot" + std::to_string(ammo));
      } else if (std::abs(yawError) < kAimTolerance && std::abs(pitchError) < kAimTolerance &&
                 cooldown_ <= 0.0f) {
        if (press(*root, "HUD/Throw")) {
          ++report_.throws;
          cooldown_ = 0.8f;
        }
      }
    }
    if (!aiming && chore) work(*root, *chore, *inv, station);
    openDoorAhead(*root);
    return true;
  }

  void finish(GameObject* root) {
    if (!root) root = player_.get();
    if (InputState* in = root ? root->get<InputState>() : nullptr) {
      in->move = glm::vec2(0.0f);
      in->deviceLook = glm::vec2(0.0f);
    }
    if (guided_) {
      report_.stops = report_.stopsPassed = static_cast<int>(seenKeys_.size());
      if (report_.end != AutoplayReport::End::Finished && !lastKey_.empty()) report_.stoppedAt = lastKey_;
      return;
    }
    // The record panel is the last stop's doing.
    if (report_.end == AutoplayReport::End::Finished) next_ = stops_.size();
    report_.stopsPassed = static_cast<int>(next_);
    if (next_ < stops_.size()) report_.stoppedAt = name(next_);
  }

 private:
  // ---------------------------------------------------------------- guided
  // What the screen shows this frame: the objective line (as its text key), the
  // marker's arrow with its distance, the how-to card, the tray button, and
  // whether the stove says the pies or the tea are ready.
  struct Screen {
    std::string key;
    bool marker = false;
    glm::vec2 markerAt{0.0f};
    float distance = 0.0f;
    GameObject* card = nullptr;
    GameObject* tray = nullptr;
    bool baked = false, boiled = false;
  };

  // The line's texts in the language being played, to know a line when it shows.
  void readTables() {
    if (!Localization::Instance()) return;
    for (const std::string& key : Localization::Keys())
      if (key.rfind("guide.", 0) == 0) lines_.push_back({Localization::Find(key), key});
    closeText_ = Localization::Find("howto.close");
    trayText_ = Localization::Find("dough.tray");
    bakedText_ = Localization::Find("stove.baked");
    boiledText_ = Localization::Find("stove.boiled");
  }

  static bool isDistance(const std::string& t) {
    // "12.3M", as the marker writes it
    if (t.size() < 4 || t.back() != 'M') return false;
    const size_t dot = t.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 2 != t.size() - 1) return false;
    for (size_t k = 0; k + 1 < t.size(); ++k)
      if (k != dot && !std::isdigit(static_cast<unsigned char>(t[k]))) return false;
    return true;
  }

  void readScreen() {
    screen_ = Screen{};
    Ui& ui = rt_.module<Ui>();
    ui.shown(shown_);
    for (const Ui::Shown& e : shown_) {
      const auto* label = dynamic_cast<const Label*>(e.component);
      if (!label || label->text.empty() || e.alpha * label->color.a <= 0.0f) continue;
      const std::string& t = label->text;
      if (!closeText_.empty() && t == closeText_) {
        screen_.card = ui.raycast(ui.screenSize() * 0.5f);
      } else if (t == trayText_) {
        if (const Transform* up = e.object->transform().parent()) screen_.tray = &up->gameObject();
      } else if (t == bakedText_) {
        screen_.baked = true;
      } else if (t == boiledText_) {
        screen_.boiled = true;
      } else if (isDistance(t)) {
        // The distance sits under the marker's arrow: the arrow is where the target is.
        const Transform* up = e.object->transform().parent();
        const Image* arrow = up ? up->gameObject().get<Image>() : nullptr;
        ScreenRect at;
        if (arrow && arrow->icon == Icon::ArrowDown && arrow->enabled() &&
            ui.screenRect(up->gameObject(), at)) {
          screen_.marker = true;
          screen_.markerAt = at.center();
          screen_.distance = std::stof(t.substr(0, t.size() - 1));
        }
      } else if (screen_.key.empty()) {
        for (const auto& [text, key] : lines_)
          if (t == text) screen_.key = key;
      }
    }
  }

  // Where the marker's arrow stands in the world: along the view's ray through
  // it, at the distance it reads from the player.
  bool markerPoint(GameObject& root, glm::vec3& out) {
    GameObject* eye = rt_.findPath(root.path() + "/Camera");
    const Camera* view = eye ? eye->get<Camera>() : nullptr;
    if (!view || !screen_.marker) return false;
    const glm::vec2 size = rt_.module<Ui>().screenSize();
    const glm::vec2 ndc = screen_.markerAt / size * 2.0f - 1.0f;
    const glm::mat4 toWorld =
        glm::inverse(view->projectionMatrix(view->aspect()) * view->worldToCameraMatrix());
    glm::vec4 far = toWorld * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 from = eye->transform().position();
    const glm::vec3 dir = glm::normalize(glm::vec3(far) / far.w - from);
    const glm::vec3 o = from - root.transform().position();
    const float b = glm::dot(o, dir), c = glm::dot(o, o) - screen_.distance * screen_.distance;
    const float disc = b * b - c;
    const float t = disc > 0.0f ? -b + std::sqrt(disc) : screen_.distance;
    out = from + dir * t;
    return true;
  }

  struct Reading {
    const char* key;
    enum Kind { Walk, Use, Press, Throw } kind;
    int item;                // to hold; -1 whatever the hand has
    const char* ready = "";  // a use waits for this: "baked" or "boiled"
  };

  static const Reading& actOf(const std::string& key) {
    using K = Reading::Kind;
    static const Reading kActs[] = {
        {"guide.load", K::Use, item::kFlour},
        {"guide.sculpt", K::Use, -1},
        {"guide.tray", K::Press, -1},
        {"guide.oven", K::Use, -1},
        {"guide.well", K::Use, item::kKettle},
        {"guide.takepies", K::Use, -1, "baked"},
        {"guide.boil", K::Use, item::kKettle},
        {"guide.taketea", K::Use, -1, "boiled"},
        {"guide.bumko.stone", K::Throw, item::kThrowable},
        {"guide.bumko.pie", K::Throw, item::kPies},
        {"guide.bumko.feed", K::Throw, -1},
        {"guide.bumko.tea", K::Throw, item::kMugs},
        {"guide.dovan", K::Throw, item::kMugs},
    };
    static const Reading kWalk{"", K::Walk, -1};
    for (const Reading& a : kActs)
      if (key == a.key) return a;
    return kWalk;  // the rest: go to where the arrow points
  }

  bool guidedFrame(float dt, GameObject& root, FirstPersonController& fpc, InputState& in,
                   InventoryScript& inv) {
    const glm::vec3 me = root.transform().position();
    const glm::vec3 fwd = root.transform().forward(), right = root.transform().right();
    if (screen_.key.empty()) {
      noLine_ += dt;
      in.move = glm::vec2(0.0f);
      in.deviceLook = glm::vec2(0.0f);
      if (noLine_ > kNoLineSeconds) {
        report_.note = "nothing on the screen says what to do";
        report_.end = AutoplayReport::End::OutOfTime;
        return false;
      }
      return true;
    }
    noLine_ = 0.0f;
    if (screen_.key != lastKey_) {
      lastKey_ = screen_.key;
      haveGoal_ = false;
      repath_ = 0.0f;
      onChore_ = 0.0f;
      if (std::find(seenKeys_.begin(), seenKeys_.end(), lastKey_) == seenKeys_.end())
        seenKeys_.push_back(lastKey_);
    }
    glm::vec3 seen(0.0f);
    if (markerPoint(root, seen)) {
      if (haveGoal_)
        goalVelocity_ = glm::mix(goalVelocity_, (seen - goal_) / std::max(dt, 1e-4f), 0.3f);
      else
        goalVelocity_ = glm::vec3(0.0f);
      goal_ = seen;
      haveGoal_ = true;
    }
    const Reading& act = actOf(screen_.key);
    using Act = Reading;

    // The step the line gave before an alert took it: kept on with while the danger is still far.
    if (act.kind != Act::Throw && haveGoal_) {
      stepGoal_ = goal_;
      stepAct_ = &act;
    }
    const bool bumko = screen_.key.rfind("guide.bumko.", 0) == 0 && act.kind == Act::Throw;
    int ammo = act.item;
    if (act.kind == Act::Throw && ammo < 0)
      ammo = inv.count(item::kThrowable) > 0 ? item::kThrowable : item::kPies;
    const float d = haveGoal_ ? horizontal(me, goal_) : 1e9f;

    // Feet
    glm::vec3 walk(0.0f);
    bool atStation = false;
    if (haveGoal_) {
      if (act.kind == Act::Walk) {
        walk = pathDirection(me, goal_);
      } else if (act.kind == Act::Use || act.kind == Act::Press) {
        atStation = d < kUseFrom;
        if (!atStation) walk = pathDirection(me, goal_);
      } else if (bumko && d < 6.0f) {
        glm::vec3 away = me - goal_;
        away.y = 0.0f;
        if (glm::length(away) > 0.01f) walk = glm::normalize(away);
      } else if (d > (bumko ? kBumkoRange : kDovanRange) && stepAct_ &&
                 (stepAct_->kind == Act::Walk || horizontal(me, stepGoal_) > kUseFrom)) {
        walk = pathDirection(me, stepGoal_);
      }
    }
    in.move =
        glm::length(walk) > 0.0f ? glm::vec2(glm::dot(walk, right), glm::dot(walk, fwd)) : glm::vec2(0.0f);
    const bool dodging = dodgeDovan(me, fwd, right, in);
    unstick(dt, me, in);
    run(in, me, dodging);

    // Eyes: look for the arrow when it is not on screen; else on the thing to throw at
    // or to use, or where the feet go.
    float wantYaw = yawOf(fwd), wantPitch = 0.0f;
    const bool aiming = act.kind == Act::Throw && haveGoal_;
    if (!screen_.marker && (!haveGoal_ || (act.kind == Act::Walk && d < kArrive))) {
      // Where the arrow was is reached and it is not on screen: look round for it.
      wantYaw = yawOf(fwd) + 90.0f;
    } else if (aiming) {
      const glm::vec3 eye = eyeOf(root), from = throwPoint(root);
      glm::vec3 p = goal_ + glm::vec3(0.0f, bumko ? 1.25f : 0.0f, 0.0f);
      const glm::vec3 base = p;
      for (int k = 0; k < 2; ++k) {
        const float d2 = horizontal(p, me);
        const float angle = glm::radians(launchAngle(d2, p.y - me.y - 1.5f));
        p = base + glm::vec3(goalVelocity_.x, 0.0f, goalVelocity_.z) *
                       (d2 / std::max(1.0f, kThrowSpeed * std::cos(angle)));
      }
      wantYaw = yawOf(p - eye);
      wantPitch = -(launchAngle(horizontal(p, eye), p.y - from.y) - kThrowLift);
    } else if (atStation) {
      // The arrow stands at the thing's foot: look up it, a level at a time, for what the ray can use.
      static constexpr float kLevels[] = {0.9f, 0.4f, 1.5f};
      const float lift = kLevels[static_cast<int>(onChore_ / 0.6f) % 3];
      const glm::vec3 eye = eyeOf(root), at = goal_ + glm::vec3(0.0f, lift, 0.0f);
      wantYaw = yawOf(at - eye);
      wantPitch = -glm::degrees(std::atan2(at.y - eye.y, horizontal(at, eye)));
    } else if (glm::length(walk) > 0.0f) {
      wantYaw = yawOf(walk);
    }
    const float yawError = wrapDegrees(wantYaw - yawOf(fwd));
    const float pitchError = wantPitch - fpc._targetPitch;
    const float turnYaw = std::clamp(yawError, -kTurnPerFrame, kTurnPerFrame);
    const float turnPitch = std::clamp(pitchError, -kTurnPerFrame, kTurnPerFrame);
    const float sens = fpc.RotationSpeed != 0.0f ? fpc.RotationSpeed : 1.0f;
    if (std::abs(turnYaw) > 0.05f || std::abs(turnPitch) > 0.05f)
      in.deviceLook = glm::vec2(turnYaw / sens, -turnPitch / sens);

    // Hands
    if (aiming) {
      const float range = bumko ? kBumkoRange : kDovanRange;
      if (inv.currentIndex != ammo) {
        if (cooldown_ <= 0.0f && press(root, "HUD/Slots/Slot" + std::to_string(ammo))) cooldown_ = 0.2f;
      } else if (d < range && std::abs(yawError) < kAimTolerance && std::abs(pitchError) < kAimTolerance &&
                 cooldown_ <= 0.0f) {
        if (press(root, "HUD/Throw")) {
          ++report_.throws;
          cooldown_ = 0.8f;
        }
      }
    } else if (act.kind == Act::Press) {
      if (screen_.tray && cooldown_ <= 0.0f && pressButton(*screen_.tray)) cooldown_ = 0.5f;
      if (!screen_.tray && atStation) walk = glm::vec3(0.0f);
    } else if (act.kind == Act::Use && atStation) {
      onChore_ += dt;
      const bool ready = std::string_view(act.ready).empty() ||
                         (std::string_view(act.ready) == "baked" ? screen_.baked : screen_.boiled);
      if (act.item >= 0 && inv.currentIndex != act.item) {
        if (cooldown_ <= 0.0f && press(root, "HUD/Slots/Slot" + std::to_string(act.item))) cooldown_ = 0.2f;
      } else if (ready && cooldown_ <= 0.0f) {
        // What the ray outlines, when it is the thing under the arrow.
        const InteractionRay* ray = InteractionRay::tryInstance();
        const Interactive* outlined = ray && ray->hasHit ? ray->lastInteractive.get() : nullptr;
        if (outlined && horizontal(aimPointOf(outlined->gameObject()), goal_) < 1.6f &&
            press(root, "HUD/Use"))
          cooldown_ = 0.6f;
      }
    }
    openDoorAhead(root);
    return true;
  }

  // The housework, once the night has started: pies from the flour, tea from the
  // kettle, both done at the stove while the fire the start put in burns.
  Chore* currentChore(const InventoryScript& inv) {
    if (!choresPlanned_) {
      const GameController* night = GameController::tryInstance();
      if (!night || next_ == 0 || !passedStart()) return nullptr;
      planChores();
      choresPlanned_ = true;
    }
    while (nextChore_ < chores_.size()) {
      Chore& c = chores_[nextChore_];
      if (c.done()) {
        ++nextChore_;
        onChore_ = 0.0f;
        repath_ = 0.0f;
        continue;
      }
      if (!c.where() && c.act != Chore::Act::Use) {
        logWarning("autoplay: nothing to " + c.what + " in this scene");
        ++nextChore_;
        continue;
      }
      if (onChore_ > kGiveUpOnChore) {
        logWarning("autoplay: gave up trying to " + c.what + " after " + std::to_string(int(kGiveUpOnChore)) +
                   " s");
        ++nextChore_;
        onChore_ = 0.0f;
        continue;
      }
      (void)inv;
      return &c;
    }
    return nullptr;
  }

  bool passedStart() const {
    for (size_t k = 0; k < next_ && k < stops_.size(); ++k) {
      const GameObject* o = stops_[k].get();
      if (o && o->get<gamestartscript>()) return true;
    }
    return false;
  }

  template <class T>
  static T* live(Runtime& rt) {
    T* t = rt.findObjectOfType<T>();
    return t && t->gameObject().activeInHierarchy() ? t : nullptr;
  }

  // The nearest pickup that stands in for an item (the kettle, a bag of flour).
  GameObject* pickupOf(int id) {
    std::vector<addGrib*> all;
    rt_.findObjectsOfType(all);
    GameObject* best = nullptr;
    float bestDistance = 1e9f;
    const GameObject* root = player_.get();
    for (addGrib* a : all) {
      GameObject* thing = a->osnova.get();
      if (a->id != id || !thing || thing->destroying() || !root) continue;
      const float d = glm::distance(thing->transform().position(), root->transform().position());
      if (d < bestDistance) {
        best = thing;
        bestDistance = d;
      }
    }
    return best;
  }

  void planChores() {
    Runtime& rt = rt_;
    auto table = [&rt] { return live<Lepka>(rt); };
    auto stove = [&rt] { return live<Pechka>(rt); };
    auto inv = [] { return InventoryScript::tryInstance(); };
    auto object = [](Component* c) { return c ? &c->gameObject() : nullptr; };
    using Act = Chore::Act;
    chores_ = {
        {Act::Pick, "pick up the kettle", [this] { return pickupOf(item::kKettle); }, -1,
         [inv] { return inv() && inv()->count(item::kKettle) > 0; }},
        {Act::Pick, "pick up a bag of flour", [this] { return pickupOf(item::kFlour); }, -1,
         [inv, table] {
           return (inv() && inv()->count(item::kFlour) > 0) || (table() && table()->mukaTrue);
         }},
        {Act::Use, "load the dough table with flour", [=] { return object(table()); }, item::kFlour,
         [table] { return !table() || table()->mukaTrue; }},
        {Act::Use, "sculpt the pies", [=] { return object(table()); }, -1,
         [table] { return !table() || !table()->mukaTrue || table()->givePodnos; }},
        {Act::Press, "take the tray", [table] { return table() ? table()->buttonStop.get() : nullptr; }, -1,
         [table] { return !table() || table()->givePodnos || table()->pirogCount == 0; }},
        {Act::Use, "put the tray in the stove", [=] { return object(stove()); }, -1,
         [table] { return !table() || !table()->givePodnos; }},
        {Act::Use, "fill the kettle at the well", [&rt, object] { return object(live<KolodecInteract>(rt)); },
         item::kKettle, [inv] { return !inv() || inv()->water || inv()->count(item::kKettle) == 0; }},
        {Act::Use, "take the pies out", [stove] { return stove() ? stove()->giveTrigger.get() : nullptr; },
         -1,
         [stove] {
           const Pechka* p = stove();
           return !p || (p->completeBake && !(p->giveTrigger.get() && p->giveTrigger->activeSelf()));
         }},
        {Act::Use, "put the kettle on", [=] { return object(stove()); }, item::kKettle,
         [inv] { return !inv() || inv()->count(item::kKettle) == 0; }},
        {Act::Use, "take the tea", [stove] { return stove() ? stove()->giveTriggerWater.get() : nullptr; },
         -1,
         [stove] {
           const Pechka* p = stove();
           return !p ||
                  (p->completeWater && !(p->giveTriggerWater.get() && p->giveTriggerWater->activeSelf()));
         }},
    };
  }

  // Hands for a chore: the slot, then the use button once the ray rests on the station.
  void work(GameObject& root, Chore& c, InventoryScript& inv, GameObject* station) {
    onChore_ += rt_.time().deltaTime;
    if (c.act == Chore::Act::Press) {
      // The tray takes both hands: nothing can be thrown until it is in the stove, so
      // it is taken up only while Bumko lies or is far off.
      if (const AI* bumko = AI::tryInstance();
          bumko && bumko->gameObject().activeInHierarchy() &&
          glm::distance(bumko->transform().position(), root.transform().position()) < 15.0f) {
        const bool justFell = bumko->isLay && rt_.time().time - knockedAt_ < 1.0;
        if (!justFell) return;
      }
      GameObject* button = c.where();
      if (button && button->activeInHierarchy() && cooldown_ <= 0.0f && pressButton(*button))
        cooldown_ = 0.5f;
      return;
    }
    if (c.act != Chore::Act::Use || !station) return;
    if (c.item >= 0 && inv.currentIndex != c.item) {
      if (cooldown_ <= 0.0f && press(root, "HUD/Slots/Slot" + std::to_string(c.item))) cooldown_ = 0.2f;
      return;
    }
    const InteractionRay* ray = InteractionRay::tryInstance();
    const Interactive* selected = ray ? ray->lastInteractive.get() : nullptr;
    if (!selected || cooldown_ > 0.0f) return;
    const GameObject* hit = &selected->gameObject();
    bool onIt = false;
    for (const Transform* t = &hit->transform(); t; t = t->parent())
      onIt = onIt || &t->gameObject() == station;
    if (onIt && press(root, "HUD/Use")) cooldown_ = 0.6f;
  }

  glm::vec3 eyeOf(GameObject& root) {
    if (GameObject* eye = rt_.findPath(root.path() + "/Camera")) return eye->transform().position();
    return root.transform().position() + glm::vec3(0.0f, 1.6f, 0.0f);
  }

  // The middle of what the interaction ray meets on a station.
  static glm::vec3 aimPointOf(GameObject& station) {
    std::vector<Collider*> cs;
    station.getAllInChildren(cs);
    for (Collider* c : cs)
      if (!c->isTrigger && c->enabled()) return c->bounds().center;
    for (Collider* c : cs) return c->bounds().center;
    return station.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  }

  bool finished() const {
    const timerGame* clock = timerGame::tryInstance();
    const GameObject* panel = clock ? clock->recordObj.get() : nullptr;
    return panel && panel->activeInHierarchy();
  }

  std::string name(size_t k) const {
    const GameObject* o = stops_[k].get();
    return o ? o->path() : "a stop that is gone";
  }

  // The stop it heads for, passing those that are done. A pickup is done when it
  // is gone; a place when it is reached; the gate when it stands open.
  GameObject* currentGoal(GameObject& root) {
    const glm::vec3 me = root.transform().position();
    while (next_ < stops_.size()) {
      GameObject* stop = stops_[next_].get();
      bool done = !stop || !stop->activeInHierarchy();
      if (!done && onStop_ > kGiveUpOnStop) {
        ++report_.unreached;
        logWarning("autoplay: left " + stop->path() + " unreached after " +
                   std::to_string(int(kGiveUpOnStop)) + " s");
        done = true;
      }
      if (!done) {
        const bool pickup = hasComponentNamed(*stop, "CountPickup") ||
                            hasComponentNamed(*stop, "ItemPickup") || hasComponentNamed(*stop, "addGrib");
        if (const DoorManager* gate = stop->get<DoorManager>()) {
          const GameObject* shut = gate->door1.get();
          done = !shut || !shut->activeSelf();
        } else if (stop->get<stopGameTrigger>()) {
          done = false;  // the record panel ends the night
        } else if (!pickup) {
          done = horizontal(me, goalPoint(*stop)) < kArrive;
        }
      }
      if (!done) break;
      ++next_;
      onStop_ = 0.0f;
      repath_ = 0.0f;
    }
    if (next_ >= stops_.size()) return nullptr;
    // Low on things to throw: fetch the nearest stones or pies on the way.
    if (GameObject* extra = ammoNearby(me)) return extra;
    return stops_[next_].get();
  }

  GameObject* ammoNearby(glm::vec3 me) {
    const InventoryScript* inv = InventoryScript::tryInstance();
    if (!inv || inv->count(item::kThrowable) + inv->count(item::kPies) >= 3) return nullptr;
    GameObject* best = nullptr;
    float bestDistance = kAmmoDetour;
    for (auto& o : rt_.objects()) {
      if (!o->activeInHierarchy() || o->destroying()) continue;
      const ItemPickup* pickup = o->get<ItemPickup>();
      if (!pickup || (pickup->item != item::kThrowable && pickup->item != item::kPies)) continue;
      const float d = horizontal(me, o->transform().position());
      if (d < bestDistance) {
        best = o.get();
        bestDistance = d;
      }
    }
    if (best != detour_.get()) {
      detour_ = best ? Ref<GameObject>(*best) : Ref<GameObject>();
      repath_ = 0.0f;
    }
    return best;
  }

  // Where to stand for a stop: its own position (the navigation path ends on the
  // nearest walkable point).
  static glm::vec3 goalPoint(GameObject& stop) { return stop.transform().position(); }

  glm::vec3 pathDirection(glm::vec3 me, glm::vec3 goal) {
    if (repath_ <= 0.0f || glm::distance(goal, pathGoal_) > 0.5f) {
      repath_ = kRepathEvery;
      pathGoal_ = goal;
      corners_.clear();
      if (!NavWorld::current().findPath(me, goal, corners_)) corners_ = {goal};
    }
    // The first corner not yet reached; the last one is the goal itself.
    while (corners_.size() > 1 && horizontal(me, corners_.front()) < 0.4f) corners_.erase(corners_.begin());
    if (corners_.empty()) return glm::vec3(0.0f);
    glm::vec3 to = corners_.front() - me;
    to.y = 0.0f;
    if (corners_.size() == 1 && glm::length(to) < 0.15f) {
      // Standing on the path's end: a pickup sits a little off the walkable mesh, so go straight on.
      to = goal - me;
      to.y = 0.0f;
      if (glm::length(to) < 0.15f) return glm::vec3(0.0f);
    }
    return glm::normalize(to);
  }

  // Bumko when he comes close standing (stones first, then pies, then tea), Dovan
  // when he closes in (tea only). False with no threat or nothing to throw.
  bool pickThreat(glm::vec3 me, const InventoryScript& inv, glm::vec3& at, int& ammo) {
    float best = 1e9f;
    // A hungry Bumko is fed while he lies too: every stone or pie that lands feeds him.
    const GameController* night = GameController::tryInstance();
    const Image* hunger = night ? night->barGolod.get() : nullptr;
    const bool hungry = hunger && !night->perekorm && hunger->fill() < 0.6f;
    if (AI* bumko = AI::tryInstance(); bumko && bumko->gameObject().activeInHierarchy() &&
                                       (!bumko->isLay || (hungry && cooldown_ <= -0.7f))) {
      glm::vec3 p = bumko->transform().position() + glm::vec3(0.0f, 1.25f, 0.0f);
      const float d = glm::distance(me, p);
      // Lead him by the throw's flight time: he comes on at up to 15 m/s.
      if (const NavMeshAgent* nav = bumko->nav.get()) {
        glm::vec3 v = nav->velocity();
        v.y = 0.0f;
        for (int k = 0; k < 2; ++k) {
          const float d2 = horizontal(p, me);
          const float angle = glm::radians(launchAngle(d2, p.y - me.y - 1.5f));
          const float t = d2 / std::max(1.0f, kThrowSpeed * std::cos(angle));
          p = bumko->transform().position() + glm::vec3(0.0f, 1.25f, 0.0f) + v * t;
        }
      }
      const int pick = inv.count(item::kThrowable) > 0 ? item::kThrowable
                       : inv.count(item::kPies) > 0    ? item::kPies
                       // the last mug is kept for Dovan, unless Bumko is upon us
                       : inv.count(item::kMugs) > 1 || (inv.count(item::kMugs) > 0 && d < 5.0f) ? item::kMugs
                                                                                                : -1;
      const bool feedOnly = bumko->isLay;  // only food makes sense then
      if (d < (feedOnly ? 9.0f : kBumkoRange) && pick >= 0 && !(feedOnly && pick == item::kMugs)) {
        best = d;
        at = p;
        ammo = pick;
      }
    }
    if (GhostTrig* dovan = rt_.findObjectOfType<GhostTrig>()) {
      glm::vec3 p = dovan->transform().position();
      const float d = glm::distance(me, p);
      // He flies straight along his nose at his speed: lead him by the flight time.
      if (const Ghost* flight = rt_.findObjectOfType<Ghost>()) {
        const glm::vec3 v = dovan->transform().forward() * flight->ghostSpeed;
        for (int k = 0; k < 2; ++k) {
          const float d2 = horizontal(p, me);
          const float angle = glm::radians(launchAngle(d2, p.y - me.y - 1.5f));
          p = dovan->transform().position() + v * (d2 / std::max(1.0f, kThrowSpeed * std::cos(angle)));
        }
      }
      // Tea only quenches him (it does not turn him away): thrown when he is thirsty.
      const Image* thirst = night ? night->barZhazhda.get() : nullptr;
      const bool thirsty = thirst && thirst->fill() < 0.6f;
      if (d < kDovanRange && d < best && thirsty && inv.count(item::kMugs) > 0) {
        best = d;
        at = p;
        ammo = item::kMugs;
      }
    }
    return ammo >= 0;
  }

  void countHits() {
    if (AI* bumko = AI::tryInstance()) {
      if (bumko->isLay && !wasLying_) {
        ++report_.hits;
        knockedAt_ = rt_.time().time;
      }
      wasLying_ = bumko->isLay;
    }
  }

  glm::vec3 throwPoint(GameObject& root) {
    if (GameObject* p = rt_.findPath(root.path() + "/Camera/ThrowPoint")) return p->transform().position();
    return root.transform().position() + glm::vec3(0.0f, 1.6f, 0.0f);
  }

  // Dovan turns slowly: a step across his line, at a run, lets him fly past.
  bool dodgeDovan(glm::vec3 me, glm::vec3 fwd, glm::vec3 right, InputState& in) {
    const GhostTrig* dovan = rt_.findObjectOfType<GhostTrig>();
    if (!dovan || !dovan->gameObject().activeInHierarchy()) return false;
    const GameController* night = GameController::tryInstance();
    if (night && night->slozhnost == 0) return false;  // he cannot kill: no need to step aside
    const glm::vec3 at = dovan->transform().position();
    if (glm::distance(me + glm::vec3(0.0f, 1.0f, 0.0f), at) > kDodgeDovan) return false;
    glm::vec3 heading = dovan->transform().forward();
    heading.y = 0.0f;
    glm::vec3 r = me - at;
    r.y = 0.0f;
    if (glm::length(heading) < 0.01f) heading = -r;
    heading = glm::normalize(heading);
    if (glm::dot(heading, r) < 0.0f && glm::length(r) > 3.0f) return false;  // flying away
    glm::vec3 across = r - heading * glm::dot(r, heading);
    if (glm::length(across) < 0.3f) across = glm::vec3(heading.z, 0.0f, -heading.x);
    // Aside, and still on the way where the way allows.
    const glm::vec3 way(glm::dot(glm::vec2(in.move), glm::vec2(1.0f, 0.0f)) * right +
                        glm::dot(glm::vec2(in.move), glm::vec2(0.0f, 1.0f)) * fwd);
    glm::vec3 go = glm::normalize(across) + way * 0.5f;
    go.y = 0.0f;
    if (glm::length(go) < 0.01f) go = across;
    go = glm::normalize(go);
    in.move = glm::vec2(glm::dot(go, right), glm::dot(go, fwd));
    return true;
  }

  // Runs while Bumko is about and standing, or from Dovan, through the stamina's rules
  // as the run key does.
  void run(InputState& in, glm::vec3 me, bool fleeing) {
    bool want = fleeing;
    if (AI* bumko = AI::tryInstance(); bumko && bumko->gameObject().activeInHierarchy() && !bumko->isLay)
      want = want || glm::distance(me, bumko->transform().position()) < 25.0f;
    want = want && glm::length(in.move) > 0.0f;
    Stamina* stamina = Stamina::tryInstance();
    if (!stamina) return;
    if (want && !running_) {
      {
        const AllocationsCounted game;  // the stamina's run is the game's
        stamina->Press();
      }
      if (Recorder* r = Recorder::of(rt_)) r->action("call @Stamina.Press");
      in.sprint = true;
      running_ = true;
    } else if (!want && running_) {
      {
        const AllocationsCounted game;
        stamina->Release();
      }
      if (Recorder* r = Recorder::of(rt_)) r->action("call @Stamina.Release");
      in.sprint = false;
      running_ = false;
    }
  }

  // Caught on a corner or a fence post: a jump and a side step, then on again.
  void unstick(float dt, glm::vec3 me, InputState& in) {
    if (sidestep_ > 0.0f) {
      sidestep_ -= dt;
      in.move = glm::vec2(sidestepDir_, 0.3f);
      return;
    }
    stuckTimer_ += dt;
    if (glm::length(in.move) < 0.01f || horizontal(me, stuckFrom_) > 0.6f) {
      stuckTimer_ = 0.0f;
      stuckFrom_ = me;
      return;
    }
    if (stuckTimer_ > kStuckSeconds) {
      stuckTimer_ = 0.0f;
      stuckFrom_ = me;
      sidestep_ = 0.8f;
      sidestepDir_ = random_.value() < 0.5f ? -1.0f : 1.0f;
      in.jump = true;
      repath_ = 0.0f;
    }
  }

  // A shut door the view rests on is opened with the use button.
  void openDoorAhead(GameObject& root) {
    InteractionRay* ray = InteractionRay::tryInstance();
    if (!ray || !ray->hasHit) return;
    const Interactive* selected = ray->lastInteractive.get();
    const Door* door = dynamic_cast<const Door*>(selected);
    if (!door || door->openBool || cooldown_ > 0.0f) return;
    if (press(root, "HUD/Use")) cooldown_ = 0.8f;
  }

  bool press(GameObject& root, const std::string& relative) {
    GameObject* button = rt_.findPath(root.path() + "/" + relative);
    if (!button || !button->activeInHierarchy()) return false;
    return pressButton(*button);
  }

  bool pressButton(GameObject& button) {
    if (Recorder* r = Recorder::of(rt_)) r->action("press " + button.path());
    const AllocationsCounted game;  // the press and what it calls are the game's
    return rt_.module<Ui>().press(button);
  }

  Runtime& rt_;
  Random random_;
  AutoplayReport& report_;
  bool guided_ = false;
  Screen screen_;
  std::vector<Ui::Shown> shown_;
  std::vector<std::pair<std::string, std::string>> lines_;  // text, key
  std::string closeText_, trayText_, bakedText_, boiledText_;
  std::string lastKey_;
  std::vector<std::string> seenKeys_;
  glm::vec3 goal_{0.0f}, goalVelocity_{0.0f};
  bool haveGoal_ = false;
  glm::vec3 stepGoal_{0.0f};
  const Reading* stepAct_ = nullptr;
  float noLine_ = 0.0f;
  Ref<GameObject> player_;
  std::vector<Ref<GameObject>> stops_;
  size_t next_ = 0;
  float onStop_ = 0.0f;
  Ref<GameObject> detour_;
  std::vector<glm::vec3> corners_;
  glm::vec3 pathGoal_{1e9f};
  float repath_ = 0.0f;
  float cooldown_ = 0.0f;
  bool running_ = false;
  bool wasLying_ = false;
  double knockedAt_ = -1e9;  // when Bumko last went down
  float stuckTimer_ = 0.0f;
  glm::vec3 stuckFrom_{0.0f};
  float sidestep_ = 0.0f;
  float sidestepDir_ = 1.0f;
  std::vector<Chore> chores_;
  size_t nextChore_ = 0;
  bool choresPlanned_ = false;
  float onChore_ = 0.0f;
};

}  // namespace

AutoplayReport runAutoplay(Runtime& rt, float dt, double maxMinutes, uint64_t seed, bool guided) {
  AutoplayReport report;
  report.level = Prefs::getInt(keys::kSl, keys::kSlDefault);
  Bot bot(rt, seed, report, guided);
  if (!bot.ready()) {
    report.note =
        guided ? "the scene has no player" : "the scene has no objective trail or no player to follow it";
    return report;
  }
  const double start = rt.time().time;
  const long long frames = static_cast<long long>(std::ceil(maxMinutes * 60.0 / dt - 1e-6));
  report.end = AutoplayReport::End::OutOfTime;
  // Nobody watches: the frames skip drawing, which is most of their cost with the village's forest.
  const bool rendering = rt.rendering();
  rt.setRendering(false);
  Recorder* recorder = Recorder::of(rt);
  for (long long k = 0; k < frames; ++k) {
    // What the bot writes into the player's input goes into the recording as the console would set it.
    GameObject* root = rt.findWithTag("cont");
    InputState* in = root ? root->get<InputState>() : nullptr;
    struct Held {
      glm::vec2 move{0.0f}, deviceLook{0.0f};
      bool sprint = false;
    };
    const Held was = in ? Held{in->move, in->deviceLook, in->sprint} : Held{};
    // The bot's own deciding (its paths, lists and names) is set aside; its presses and calls, and the
    // step, are the game's.
    const long before = detail::gHeapAllocations.load(std::memory_order_relaxed);
    const AllocationsAside botsOwn;
    if (!bot.beforeFrame(dt)) break;
    if (recorder && in && rt.findWithTag("cont") == root) {
      auto vec = [](glm::vec2 v) { return Value::vector(glm::vec4(v, 0.0f, 0.0f), 2).format(); };
      if (in->move != was.move) recorder->action("set #cont@InputState.move " + vec(in->move));
      if (in->deviceLook != was.deviceLook)
        recorder->action("set #cont@InputState.deviceLook " + vec(in->deviceLook));
      if (in->sprint != was.sprint) {
        // The bot writes the flag alone; the console's setter also starts the stamina's run, so put that
        // back.
        recorder->action(std::string("set #cont@InputState.sprint ") + (in->sprint ? "true" : "false"));
        if (const Stamina* stamina = Stamina::tryInstance())
          recorder->action(std::string("set @Stamina.isrunning ") + (stamina->isrunning ? "true" : "false"));
      }
    }
    {
      const AllocationsCounted game;
      rt.step(dt);
    }
    const long taken = detail::gHeapAllocations.load(std::memory_order_relaxed) - before;
    if (detail::gCountingAllocations && rt.time().time - start >= AutoplayReport::kWarmSeconds) {
      if (report.allocations < 0) report.allocations = 0;
      if (taken > 0 && report.firstAllocationAt < 0.0) report.firstAllocationAt = rt.time().time - start;
      report.allocations += taken;
      report.allocatingFrames += taken > 0 ? 1 : 0;
    }
  }
  if (report.end == AutoplayReport::End::Died) {
    // The death screens and the panel come in their own time.
    for (int k = 0; k < static_cast<int>(3.5f / dt); ++k) rt.step(dt);
  }
  rt.setRendering(rendering);
  bot.finish(nullptr);
  report.gameSeconds = rt.time().time - start;
  if (const timerGame* clock = timerGame::tryInstance()) {
    report.clockMinutes = clock->minutes;
    report.clockSeconds = clock->second;
  }
  if (const GameController* night = GameController::tryInstance()) {
    if (const Image* bar = night->barGolod.get()) report.hunger = bar->fill();
    if (const Image* bar = night->barZhazhda.get()) report.thirst = bar->fill();
  }
  return report;
}

void printAutoplayReport(std::ostream& out, const AutoplayReport& r) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", r.clockMinutes, r.clockSeconds);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", r.gameSeconds);
  out << "autoplay: ";
  switch (r.end) {
    case AutoplayReport::End::Finished:
      out << "finished the night in " << clock;
      break;
    case AutoplayReport::End::Died:
      out << "died at " << clock;
      break;
    case AutoplayReport::End::OutOfTime:
      out << "ran out of time at " << clock;
      break;
    case AutoplayReport::End::NoNight:
      out << "no night to play";
      break;
  }
  out << " on level " << r.level << " (" << seconds << " s of game time); " << r.stopsPassed << " of "
      << r.stops << " stops";
  if (r.unreached > 0) out << " (" << r.unreached << " left unreached)";
  out << ", " << r.throws << " throws, " << r.hits << " knock-downs";
  if (r.hunger >= 0.0f) {
    char bars[64];
    std::snprintf(bars, sizeof bars, "; hunger %.2f, thirst %.2f", r.hunger, r.thirst);
    out << bars;
  }
  if (!r.stoppedAt.empty()) out << "; heading for " << r.stoppedAt;
  if (!r.note.empty()) out << "; " << r.note;
  out << "\n";
}

}  // namespace yolka
