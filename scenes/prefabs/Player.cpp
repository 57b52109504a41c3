// The player: a first-person body with its camera, hands, inventory, thrower
// and stamina, and the on-screen controls that drive it. Any layout places it:
//
//   place Player /Player at 0,0,-40
//
// Paths under the root (scripts and scenes use them): Body (tag "Player"),
// Target (tag "Player1", what creatures chase), Camera (tag "MainCamera", the
// pitch pivot with the interaction ray), Camera/Hand/<item>, Camera/ThrowPoint,
// HUD (the controls: LookArea, MoveStick, LookStick, Jump, Run, Use, Throw,
// Slots/Slot0..7, Hint).

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/localization/Localization.h"
#include "game/localization/TextLocalization.h"
#include "game/player/ControlSchemeLock.h"
#include "game/player/Crosshair.h"
#include "game/player/FirstPersonController.h"
#include "game/player/Footsteps.h"
#include "game/player/InputState.h"
#include "game/player/InteractionRay.h"
#include "game/player/InventoryScript.h"
#include "game/player/KeyRebinds.h"
#include "game/player/Poses.h"
#include "game/player/SlotRow.h"
#include "game/player/Stamina.h"
#include "game/player/TouchField.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/player/UIVirtualButton.h"
#include "game/player/UIVirtualJoystick.h"
#include "game/player/rotateRunning.h"
#include "game/story/DroppingTimers.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/Parts.h"
#include "scenes/prefabs/kit/Props.h"

namespace yolka::prefabs {
namespace {

constexpr float kEyeHeight = 1.6f;
constexpr float kThrowForce = 650.0f;  // newtons over one fixed step: about 13 m/s for a 1 kg stone
constexpr float kThrownLife = 8.0f;

struct ItemLook {
  const char* name;
  const char* label;  // on its slot
  glm::vec4 color;
  const char* tag;  // of the thrown copy; empty: not thrown
};
// Index-aligned with the item numbers.
const std::array<ItemLook, item::kCount> kItems = {{
    {"Log", "log", {0.45f, 0.3f, 0.18f, 1.0f}, ""},
    {"Firewood", "wood", {0.7f, 0.5f, 0.3f, 1.0f}, ""},
    {"Flour", "flour", {0.95f, 0.95f, 0.9f, 1.0f}, ""},
    {"Pie", "pie", {0.9f, 0.6f, 0.25f, 1.0f}, "kamen"},
    {"Stone", "stone", {0.55f, 0.57f, 0.6f, 1.0f}, "kamen"},
    {"Kettle", "kettle", {0.3f, 0.35f, 0.45f, 1.0f}, ""},
    {"Mug", "tea", {0.85f, 0.2f, 0.2f, 1.0f}, "mug"},
    {"Key", "key", {0.95f, 0.8f, 0.2f, 1.0f}, ""},
}};

const glm::vec4 kControl{1.0f, 1.0f, 1.0f, 0.22f};
const glm::vec4 kControlStrong{1.0f, 1.0f, 1.0f, 0.45f};
const glm::vec4 kControlDisc{0.04f, 0.07f, 0.14f, 0.42f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};

std::shared_ptr<Material> painted() {
  static const auto m = std::make_shared<Material>("Standard", "PlayerPainted");
  return m;
}

void show(GameObject& o, const MeshBuilder& b, std::string name) {
  o.add<MeshFilter>().sharedMesh = b.build(std::move(name));
  auto& r = o.add<MeshRenderer>();
  r.sharedMaterials = {painted()};
  r.shadowCastingMode = ShadowCastingMode::Off;
}

using kit::child;

// An item's model about the hand's (or the thrown copy's) centre, s times its size
// in the hand: held things are drawn smaller than life, being so near the eye.
MeshBuilder itemShape(int index, float s) {
  namespace props = kit::props;
  MeshBuilder b;
  switch (index) {
    case item::kLog:
      props::log(b, glm::vec3(0, -0.035f, 0) * s, 0.32f * s, true);
      break;
    case item::kFirewood:
      props::firewood(b, glm::vec3(0, -0.03f, 0) * s, 0.55f * s);
      break;
    case item::kFlour:
      props::flourBag(b, glm::vec3(0, -0.08f, 0) * s, 0.3f * s);
      break;
    case item::kPies:
      props::pie(b, glm::vec3(0, -0.02f, 0) * s, 0.7f * s);
      break;
    case item::kThrowable:
      props::stone(b, glm::vec3(0, -0.03f, 0) * s, 0.6f * s, 5);
      break;
    case item::kKettle:
      props::kettle(b, glm::vec3(0, -0.05f, 0) * s, 0.45f * s);
      break;
    case item::kMugs:
      props::mug(b, glm::vec3(0, -0.04f, 0) * s, 0.75f * s);
      break;
    case item::kKey:
      props::key(b, glm::vec3(0, -0.07f, 0) * s, 0.8f * s);
      break;
    default:  // not an item of the table: a plain grey box rather than a read past its end
      b.box({0, 0, 0}, glm::vec3(0.14f, 0.1f, 0.14f) * s, glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
      break;
  }
  return b;
}

// ---------------------------------------------------------------- interface

// A label in the current language: text is what shows until the texts are applied.
// Unlike kit::keyed, the label is known to its localization from the start (some
// start hidden), and without the service (a test world) the labels keep their English.
Text& localized(Text& t, std::string key) {
  if (!Localization::tryInstance()) return t;
  auto& l = t.gameObject().add<TextLocalization>();
  l.text = t;  // known before the first enable: some of these start hidden
  l.Key(std::move(key));
  return t;
}

// The controls' captions: plain white text that touches pass through to the control.
kit::TextStyle caption(float size) {
  return {.size = size, .raycastTarget = false};
}

// A round press-and-release control with a caption: a dark disc with a light rim and shadowed
// white letters, so it reads over lit snow as well as over the night sky.
GameObject& roundButton(GameObject& hud, std::string name, std::string text, std::string key,
                        glm::vec2 anchor, glm::vec2 pos, float size) {
  GameObject& o = kit::node(hud, std::move(name), kit::at(anchor, pos, {size, size}));
  kit::image(o, kControlDisc, Icon::Circle);
  GameObject& rim = kit::node(o, "Rim", kit::at({0.5f, 0.5f}, {0, 0}, {size, size}));
  kit::image(rim, kControlStrong, Icon::Ring, 0.0f, false);
  localized(kit::label(o, "Label", std::move(text), kit::hudText(36.0f)), std::move(key));
  return o;
}

struct Hud {
  TouchField* look;
  UICanvasControllerInput* bridge;
  Image* staminaBar;
  GameObject* run;
  Button* use;
  Button* throwButton;
  GameObject* hint;
  GameObject* noWater;
  CrosshairFocus* crosshair;
  std::array<Button*, item::kCount> slots;
  std::array<Image*, item::kCount> icons;
  std::array<Image*, item::kCount> frames;
  std::array<Text*, item::kCount> counts;
};

void stick(VirtualJoystick& j, GameObject& o, float size) {
  GameObject& knob = kit::node(o, "Knob", kit::at({0.5f, 0.5f}, {0, 0}, {size * 0.42f, size * 0.42f}));
  kit::image(knob, kControlStrong, Icon::Circle, 0.0f, false);
  j.containerRect = *o.get<RectTransform>();
  j.handleRect = *knob.get<RectTransform>();
  j.joystickRange = size * 0.3f;
}

// The controls. The buttons that use, throw and pick a slot call the player's own
// parts, wired by buildPlayer once those exist.
Hud buildHud(GameObject& root, InputState& state) {
  Hud h{};
  // A phone held sideways: the height sets the size of everything.
  GameObject& hud = kit::canvas(root, 0, {.child = "HUD"});
  auto& bridge = hud.add<UICanvasControllerInput>();
  bridge.inputState = state;
  h.bridge = &bridge;
  const Ref<UICanvasControllerInput> to(bridge);

  // The look area lies under every other control, over the whole screen.
  GameObject& lookArea = kit::stretched(hud, "LookArea");
  kit::image(lookArea, glm::vec4(0.0f)).lookArea = true;
  auto& field = lookArea.add<TouchField>();
  field.cont = bridge;
  field.timerSmooth = 0.0f;
  h.look = &field;

  GameObject& crosshair = kit::node(hud, "Crosshair", kit::at({0.5f, 0.5f}, {0, 0}, {14, 14}));
  kit::image(crosshair, {1, 1, 1, 0.8f}, Icon::Circle, 0.0f, false);
  GameObject& focus = kit::node(crosshair, "Focus", kit::at({0.5f, 0.5f}, {0, 0}, {58, 58}));
  kit::image(focus, {1.0f, 0.85f, 0.3f, 0.95f}, Icon::Ring, 0.0f, false);
  focus.setActive(false);
  auto& aim = crosshair.add<CrosshairFocus>();
  aim.ring = focus;
  h.crosshair = &aim;

  GameObject& moveStick = kit::node(hud, "MoveStick", kit::at({0, 0}, {290, 290}, {340, 340}));
  kit::image(moveStick, kControl, Icon::Circle);
  auto& move = moveStick.add<UIVirtualJoystickMove>();
  stick(move, moveStick, 340);
  move.joystickOutputEvent.connect([to](glm::vec2 v) { to->VirtualMoveInput(v); });

  // Clear of JUMP below it and of the quest panel above it, also on a 19.5:9 phone.
  GameObject& lookStick = kit::node(hud, "LookStick", kit::at({1, 0}, {-335, 330}, {230, 230}));
  kit::image(lookStick, kControl, Icon::Circle);
  auto& lookJoy = lookStick.add<UIVirtualJoystickLook>();
  stick(lookJoy, lookStick, 230);
  lookJoy.touch = field;
  lookJoy.joystickOutputEvent.connect([to](glm::vec2 v) { to->VirtualLookInput(v); });

  // Wide enough for "ПРЫЖОК" inside the ring.
  GameObject& jump = roundButton(hud, "Jump", "JUMP", "player.jump", {1, 0}, {-115, 115}, 190);
  jump.add<UIVirtualButton>().buttonStateOutputEvent.connect([to](bool b) { to->VirtualJumpInput(b); });

  // The run control: sprint through the stamina's rules, and a drag on it turns the view too.
  GameObject& run = roundButton(hud, "Run", "RUN", "player.run", {1, 0}, {-560, 120}, 170);
  run.add<rotateRunning>().touch = field;
  run.add<UIVirtualButton>().buttonStateOutputEvent.connect([state = Ref<InputState>(state)](bool b) {
    state->sprint = b;
    Stamina& s = Stamina::instance();
    b ? s.Press() : s.Release();
  });
  run.add<ControlBinding>().keys = "LeftShift,RightShift";
  h.run = &run;

  GameObject& barFrame = kit::node(hud, "StaminaBar", kit::at({1, 0}, {-560, 240}, {200, 26}));
  kit::image(barFrame, kShade, Icon::None, 6.0f, false);
  h.staminaBar = &kit::bar(barFrame, "Fill", {0.35f, 0.85f, 0.45f, 1.0f},
                           {.fill = 1.0f, .inset = {4, 4}, .raycastTarget = false});

  // Left of the quest panel's column, above THROW.
  GameObject& use = roundButton(hud, "Use", "USE", "player.use", {1, 0}, {-490, 580}, 170);
  use.get<Image>()->color = {0.12f, 0.42f, 0.78f, 0.8f};
  h.use = &use.add<Button>();
  auto& useKeys = use.add<ControlBinding>();
  useKeys.keys = "E";
  useKeys.gamepadButtons = "West";
  use.setActive(false);

  GameObject& throwButton = roundButton(hud, "Throw", "THROW", "player.throw", {1, 0}, {-560, 360}, 170);
  throwButton.get<Image>()->color = {0.82f, 0.36f, 0.12f, 0.8f};
  h.throwButton = &throwButton.add<Button>();
  auto& throwKeys = throwButton.add<ControlBinding>();
  throwKeys.keys = "F,LookClick";
  throwKeys.gamepadButtons = "RightShoulder";
  throwButton.setActive(false);

  // The slots along the top: a ring (white, red in the hand) round the key that picks it, the
  // item and its count, and the item's name under the ring, clear of it. The row packs the
  // slots the player has something in from the left and numbers them 1, 2, 3 ... as they
  // stand; it starts where the needs' bars and their advert buttons end (664 from the left), so
  // the first slot never touches them, and at 16:9 a full row still ends before the coins.
  constexpr float kPitch = 118.0f;
  GameObject& slots =
      kit::node(hud, "Slots",
                {.anchor = {0, 1}, .position = {664, -95}, .size = {8 * kPitch, 150}, .pivot = {0, 0.5f}});
  auto& row = slots.add<SlotRow>();
  row.pitch = kPitch;
  for (int k = 0; k < item::kCount; ++k) {
    const size_t i = static_cast<size_t>(k);
    const ItemLook& look = kItems[i];
    GameObject& slot = kit::node(slots, "Slot" + std::to_string(k),
                                 kit::at({0, 0.5f}, {kPitch / 2 + kPitch * float(k), 0}, {112, 150}));
    h.icons[i] = &kit::image(slot, glm::vec4(0.0f));  // the pressable area; the ring is what shows
    GameObject& frame = kit::node(slot, "Frame", kit::at({0.5f, 1.0f}, {0, -56}, {112, 112}));
    kit::image(frame, kShade, Icon::Circle, 0.0f, false);
    GameObject& ring = kit::node(frame, "Ring", kit::at({0.5f, 0.5f}, {0, 0}, {112, 112}));
    h.frames[i] = &kit::image(ring, InventoryScript::kFrameWhite, Icon::Ring, 0.0f, false);
    GameObject& keyHint = kit::node(frame, "Key", kit::at({0.5f, 0.5f}, {0, 34}, {40, 26}));
    row.keyHints.push_back(kit::label(keyHint, "Label", "", caption(22.0f)));
    GameObject& swatch = kit::node(frame, "Item", kit::at({0.5f, 0.5f}, {0, 2}, {40, 40}));
    kit::image(swatch, look.color, Icon::Circle, 0.0f, false);
    GameObject& count = kit::node(frame, "Count", kit::at({0.5f, 0.5f}, {0, -32}, {56, 26}));
    h.counts[i] = &kit::label(count, "Label", "0", caption(24.0f));
    GameObject& name = kit::node(slot, "Name", kit::at({0.5f, 0.0f}, {0, 17}, {112, 30}));
    localized(kit::label(name, "Label", look.label, kit::hudText(22.0f)), "player.item." + std::to_string(k));
    h.slots[i] = &slot.add<Button>();
    slot.add<ControlBinding>().keys = std::to_string(k + 1);  // SlotRow renumbers by position
    row.slots.push_back(slot);
    if (k == item::kKettle) {
      GameObject& empty = kit::node(frame, "NoWater", kit::at({0.5f, 0.5f}, {0, 2}, {50, 50}));
      kit::image(empty, {0.9f, 0.2f, 0.2f, 0.9f}, Icon::Cross, 0.0f, false);
      h.noWater = &empty;
    }
  }

  GameObject& hint =
      kit::panel(hud, "Hint", kit::at({0.5f, 0.5f}, {0, -170}, {600, 100}), kShade, 12.0f, false);
  localized(kit::label(hint, "Label", "Locked. The key must be in your hand.", caption(34.0f)),
            "player.locked");
  hint.setActive(false);
  h.hint = &hint;
  return h;
}

// ---------------------------------------------------------------- body

// What a thrown item becomes: a small body with the tag the creatures react to.
Template thrownItem(int index) {
  if (index < 0 || index >= item::kCount || !*kItems[static_cast<size_t>(index)].tag) return {};
  // The builder holds the index alone: the hand copies this template at every change of slot, and a
  // builder that small is copied without the heap.
  return {std::string("Thrown") + kItems[static_cast<size_t>(index)].name, [index](GameObject& root) {
            const ItemLook& look = kItems[static_cast<size_t>(index)];
            root.setTag(look.tag);
            auto& box = root.add<BoxCollider>();
            box.size = glm::vec3(0.18f);
            auto& rb = root.add<Rigidbody>();
            rb.mass = 1.0f;
            rb.drag = 0.05f;
            // Every throw of a kind shares one mesh: a throw builds no geometry.
            static std::array<std::shared_ptr<Mesh>, item::kCount> meshes;
            std::shared_ptr<Mesh>& mesh = meshes[static_cast<size_t>(index)];
            if (!mesh) mesh = itemShape(index, 2.0f).build(std::string("Thrown") + look.name);
            root.add<MeshFilter>().sharedMesh = mesh;
            auto& r = root.add<MeshRenderer>();
            r.sharedMaterials = {painted()};
            r.shadowCastingMode = ShadowCastingMode::Off;
            root.add<destroyTimer>().timer = kThrownLife;
          }};
}

void buildPlayer(GameObject& root) {
  Runtime& rt = root.runtime();
  root.setTag("cont");
  // The player's own colliders are no ground to stand on and nothing to use:
  // out of the ray casts' and the ground check's way.
  root.setLayer(kIgnoreRaycastLayer);

  auto& mover = root.add<CharacterController>();
  mover.radius = 0.4f;
  mover.height = 1.8f;
  mover.center = {0.0f, 0.9f, 0.0f};
  auto& input = root.add<PlayerInput>();
  input.gamepadLookScale = 2.5f;  // degrees per frame at full stick, about 150 a second
  auto& state = root.add<InputState>();
  root.add<ControlSchemeLock>();

  // What creatures and triggers meet: the body, and the point they chase.
  GameObject& body = child(root, "Body");
  body.setTag("Player");
  body.setLayer(kIgnoreRaycastLayer);
  auto& capsule = body.add<CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  capsule.center = {0.0f, 0.9f, 0.0f};
  auto& bodyRb = body.add<Rigidbody>();
  bodyRb.isKinematic = true;
  bodyRb.useGravity = false;
  GameObject& target = child(root, "Target", {0.0f, 1.0f, 0.0f});
  target.setTag("Player1");
  target.setLayer(kIgnoreRaycastLayer);
  target.add<SphereCollider>().radius = 0.5f;
  auto& targetRb = target.add<Rigidbody>();
  targetRb.isKinematic = true;
  targetRb.useGravity = false;

  GameObject& eye = child(root, "Camera", {0.0f, kEyeHeight, 0.0f});
  eye.setTag("MainCamera");
  auto& cam = eye.add<Camera>();
  cam.fieldOfView = 65.0f;
  cam.nearClipPlane = 0.05f;
  cam.farClipPlane = 400.0f;
  eye.add<AudioListener>();
  auto& bobAnim = eye.add<Animator>();
  bobAnim.states = {{"idle"}, {"walk", 0.6f}, {"run", 0.35f}};
  bobAnim.transitions = {{"", "idle", "walk", AnimCondition::Equals, 0.0f},
                         {"", "walk", "walk", AnimCondition::Equals, 1.0f},
                         {"", "run", "walk", AnimCondition::Equals, 2.0f}};
  eye.add<CameraBob>().animator = bobAnim;
  auto& ray = eye.add<InteractionRay>();

  // The hands: one model per item, low and a little right of the crosshair, left of the run and
  // throw buttons (at 16:9 and wider).
  GameObject& hand = child(eye, "Hand", {0.08f, -0.28f, 0.62f});
  auto& useAnim = hand.add<Animator>();
  useAnim.states = {{"idle"}, {"use", 0.4f, false, "idle"}};
  {
    // The player's own mitten and sleeve under whatever the hand holds, so it reads as held.
    MeshBuilder m;
    const glm::vec4 knit{0.8f, 0.15f, 0.15f, 1.0f};
    m.box({0.0f, -0.045f, 0.0f}, {0.06f, 0.045f, 0.07f}, knit);
    m.box({0.03f, -0.035f, 0.03f}, {0.02f, 0.03f, 0.03f}, knit,
          glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));                                     // thumb
    m.box({0.0f, -0.05f, -0.05f}, {0.07f, 0.055f, 0.03f}, {0.95f, 0.95f, 0.95f, 1.0f});  // the cuff
    // The coat sleeve, running down and back out of the view.
    m.box({0.01f, -0.08f, -0.13f}, {0.075f, 0.07f, 0.16f}, {0.28f, 0.32f, 0.45f, 1.0f},
          glm::angleAxis(0.35f, glm::vec3(1, 0, 0)));
    show(child(hand, "Mitten"), m, "HandMitten");
  }
  std::array<GameObject*, item::kCount> models{};
  for (int k = 0; k < item::kCount; ++k) {
    GameObject& m = child(hand, kItems[static_cast<size_t>(k)].name);
    show(m, itemShape(k, 1.0f), std::string("Hand") + kItems[static_cast<size_t>(k)].name);
    m.setActive(false);
    models[static_cast<size_t>(k)] = &m;
  }
  GameObject& throwPoint = child(eye, "ThrowPoint", {0.15f, -0.1f, 0.7f});
  throwPoint.transform().setLocalEulerAngles({-6.0f, 0.0f, 0.0f});  // a little upwards, so it carries

  const Hud hud = buildHud(root, state);
  ray.interactionButton = hud.use->gameObject();
  hud.crosshair->useButton = hud.use->gameObject();
  hud.use->target = ray;
  hud.use->operation = "OnInteractionButtonClick";

  auto& controller = root.add<FirstPersonController>();
  controller.touch_panel = *hud.look;
  controller.CameraTarget = eye;
  controller.GroundLayers = static_cast<int>(kDefaultRaycastLayers);
  auto& steps = root.add<AudioSource>();
  steps.spatialBlend = 0.0f;
  steps.volume = 0.6f;
  controller.audioSource = steps;
  controller.stepsAudio = {Sounds::get("step_snow_1"), Sounds::get("step_snow_2"), Sounds::get("step_snow_3"),
                           Sounds::get("step_snow_4")};
  controller.anim_camera = bobAnim;
  // Boards sound different: indoors, on the bridge.
  auto& floorSteps = root.add<FootstepSurface>();
  floorSteps.controller = controller;
  floorSteps.woodSteps = {Sounds::get("step_wood_1"), Sounds::get("step_wood_2"), Sounds::get("step_wood_3"),
                          Sounds::get("step_wood_4")};

  GameObject& staminaObj = child(root, "Stamina");
  auto& stamina = staminaObj.add<Stamina>();
  stamina.speed_Stamina = 0.02f;         // about 4 s of sprint from full
  stamina.reload_speed_Stamina = 0.01f;  // about 7.5 s back to full
  stamina.timerImage = *hud.staminaBar;
  auto& out = staminaObj.add<AudioSource>();
  out.clip = Sounds::get("pain");
  stamina.aud = out;
  stamina.controller = controller;

  GameObject& invObj = child(root, "Inventory");
  auto& inv = invObj.add<InventoryScript>();
  invObj.add<AudioSource>().clip = Sounds::get("pickup");
  auto& thrower = invObj.add<RockDrop>();
  thrower.point = throwPoint;
  thrower.SpeedAim = kThrowForce;
  auto& select = child(invObj, "Select").add<AudioSource>();
  select.clip = Sounds::get("click");
  auto& use = child(invObj, "Use").add<AudioSource>();
  use.clip = Sounds::get("knock");
  for (int k = 0; k < item::kCount; ++k) {
    const size_t i = static_cast<size_t>(k);
    inv.imgs.push_back(*hud.icons[i]);
    inv.imgsColors.push_back(*hud.frames[i]);
    inv.txts.push_back(*hud.counts[i]);
    inv.handObj.push_back(*models[i]);
    inv.hitPrefabs.push_back(*kItems[i].tag ? thrownItem(k) : Template{});
  }
  for (int k = 0; k < item::kCount; ++k) {
    Button& slot = *hud.slots[static_cast<size_t>(k)];
    slot.target = inv;
    slot.operation = "selectObjectHand";
    slot.argument = Value::integer(k);
  }
  hud.throwButton->target = thrower;
  hud.throwButton->operation = "drop";
  inv.hit = thrower;
  inv.hitButton = hud.throwButton->gameObject();
  inv.audInvSelect = select;
  inv.audUse = use;
  inv.useAnim = useAnim;
  inv.controller = controller;
  inv.iconNoWater = *hud.noWater;

  // The keys the settings stored, onto the input and the bound controls.
  auto& rebinds = root.add<KeyRebinds>();
  rebinds.input = input;
  rebinds.run = *hud.run->get<ControlBinding>();
  rebinds.use = *hud.use->gameObject().get<ControlBinding>();
  rebinds.throwKeys = *hud.throwButton->gameObject().get<ControlBinding>();
  (void)rt;
}

Template player() {
  return {"Player", buildPlayer};
}

}  // namespace

YOLKA_PREFAB(Player, player);

}  // namespace yolka::prefabs
