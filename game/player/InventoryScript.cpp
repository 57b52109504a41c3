/*
 * Keeps the slots, the hand and the throw button in step with the item counts, and throws the held
 * item. Counts are changed first and then drawn by connectInventory, while clearInventory resets
 * the hand and has to run before a new selection is made. RockDrop works on the same counts and
 * selection through the shared instance, and gets its template from selectObjectHand. The tray,
 * the trigger and the torch at the end are independent of the inventory and only switch objects on
 * or off.
 */
#include "game/player/InventoryScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace yolka {

namespace {
// The slot lists may be shorter than counts or hold empty handles; both cases give null, so the
// callers simply skip that part of the slot.
template <class T>
T* at(const std::vector<Ref<T>>& list, size_t k) {
  return k < list.size() ? list[k].get() : nullptr;
}
}  // namespace

bool InventoryScript::checkIndex(int index, const char* what) const {
  // With the default eight counts 0 to 7 pass, while -1, 8 and the empty-hand value 99 are logged
  // and refused.
  if (index >= 0 && index < static_cast<int>(counts.size())) return true;
  logWarning(std::string("InventoryScript.") + what + ": no slot " + std::to_string(index) + " (there are " +
             std::to_string(counts.size()) + ")");
  return false;
}

int InventoryScript::count(int index) const {
  return index >= 0 && index < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(index)] : 0;
}

void InventoryScript::start() {
  // The hand starts empty whatever currentIndex was set to before; the counts are kept and drawn.
  clearInventory();
  connectInventory();
}

void InventoryScript::update() {
  if (GameObject* icon = iconNoWater.get()) icon->setActive(!water);
}

void InventoryScript::selectObjectHand(int index) {
  if (!checkIndex(index, "selectObjectHand")) return;
  // Clears the previous model and red frame so that only one slot is selected. It also resets
  // currentIndex, which is why the new index is stored after it.
  clearInventory();
  currentIndex = index;
  const size_t k = static_cast<size_t>(index);
  if (Image* frame = at(imgsColors, k)) frame->color = kFrameRed;
  if (GameObject* model = at(handObj, k)) model->setActive(true);
  // Decided by the kind of item alone. A throwable kind with a count of 0 still shows the button,
  // and drop then refuses the throw.
  hitButton->setActive(item::isThrowable(index));
  if (k < hitPrefabs.size()) hit->bullet = hitPrefabs[k];
  audInvSelect->play();
}

void InventoryScript::clearInventory() {
  // The counts and the slot texts are not touched: emptying the hand does not use anything up.
  currentIndex = item::kEmptyHand;
  for (size_t k = 0; k < handObj.size(); ++k) {
    if (GameObject* model = handObj[k].get()) model->setActive(false);
    if (Image* frame = at(imgsColors, k)) frame->color = kFrameWhite;
  }
}

// Derives every text and icon from counts, so it can be called again at any time. A count of 3
// writes "3" and shows the icon; 0 writes "0" and hides it.
void InventoryScript::connectInventory() {
  for (size_t k = 0; k < counts.size(); ++k) {
    if (Text* t = at(txts, k)) t->text = std::to_string(counts[k]);
    if (Image* icon = at(imgs, k)) icon->gameObject().setActive(counts[k] > 0);
  }
}

void InventoryScript::addInventory(int index, int add) {
  if (!checkIndex(index, "addInventory")) return;
  counts[static_cast<size_t>(index)] += add;
  connectInventory();
  // The pickup sound is optional and comes from an AudioSource on this object, not from one of the
  // handles.
  if (AudioSource* pickup = gameObject().get<AudioSource>()) pickup->play();
}

void InventoryScript::useSound() {
  audUse->play();
  useAnim->play("use");
}

void InventoryScript::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("counts", counts);
  v.field("currentIndex", currentIndex);
  v.field("imgs", imgs);
  v.field("imgsColors", imgsColors);
  v.field("txts", txts);
  v.field("handObj", handObj);
  v.readOnly("hitPrefabs", [this] {
    std::string names;
    // An empty template is listed as "-", so the position in the text still matches the item
    // index.
    for (const Template& t : hitPrefabs)
      names += (names.empty() ? "" : ",") + (t ? t.name : std::string("-"));
    return Value::string(names);
  });
  v.field("hit", hit);
  v.field("hitButton", hitButton);
  v.field("audInvSelect", audInvSelect);
  v.field("audUse", audUse);
  v.field("useAnim", useAnim);
  v.field("controller", controller);
  v.field("water", water);
  v.field("iconNoWater", iconNoWater);
  v.op("selectObjectHand", this, &InventoryScript::selectObjectHand);
  v.op("clearInventory", this, &InventoryScript::clearInventory);
  v.op("connectInventory", this, &InventoryScript::connectInventory);
  v.op("addInventory", this, &InventoryScript::addInventory);
  v.op("useSound", this, &InventoryScript::useSound);
}

// ---------------------------------------------------------------- thrower

void RockDrop::drop() {
  InventoryScript& inv = InventoryScript::instance();
  const int held = inv.currentIndex;
  // count gives 0 for an index outside the counts, so whatever passes here can index counts
  // directly below.
  if (held == item::kEmptyHand || inv.count(held) <= 0) return;
  inv.counts[static_cast<size_t>(held)] -= 1;
  inv.connectInventory();
  // Throwing the last one empties the hand: a count of 1 drops to 0, currentIndex becomes
  // kEmptyHand, and the next click ends at the check above.
  if (inv.counts[static_cast<size_t>(held)] == 0) {
    inv.clearInventory();
    inv.connectInventory();
  }
  if (!bullet) {
    logWarning("RockDrop.drop: no template to throw for item " + std::to_string(held));
    return;
  }
  const Transform& from = point->transform();
  GameObject& copy = runtime().instantiate(bullet, from.position(), from.rotation());
  Rigidbody* body = copy.get<Rigidbody>();
  if (!body) {
    logWarning("RockDrop.drop: " + bullet.name + " has no Rigidbody to throw");
    return;
  }
  // The force acts for a single step, so with the same SpeedAim a heavier body leaves more slowly.
  body->addForce(from.forward() * SpeedAim, ForceMode::Force);
}

void RockDrop::reflect(Visitor& v) {
  Component::reflect(v);
  v.readOnly("bullet", [this] { return Value::string(bullet ? bullet.name : std::string()); });
  v.field("point", point);
  v.field("SpeedAim", SpeedAim);
  v.optionalField("aud", aud);  // the throw plays no sound of its own
  v.field("index", index);
  v.op("drop", this, &RockDrop::drop);
}

// ---------------------------------------------------------------- tray, pickup hider, torch

void trayConnect::connectPirog(int n) {
  // All pies are hidden first, so a smaller n than last time leaves no extra ones showing. On a
  // tray of 5, n = 7 is logged and shows 5, and n = 0 shows none.
  for (auto& pie : pirozhki) pie->setActive(false);
  if (n > static_cast<int>(pirozhki.size())) {
    logWarning("trayConnect.connectPirog: " + std::to_string(n) + " pies for a tray of " +
               std::to_string(pirozhki.size()));
    n = static_cast<int>(pirozhki.size());
  }
  for (int k = 0; k < n; ++k) pirozhki[static_cast<size_t>(k)]->setActive(true);
}

void trayConnect::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("pirozhki", pirozhki);
  v.op("connectPirog", this, &trayConnect::connectPirog);
}

void podbor::onTriggerEnter(Collider& other) {
  // Only an object tagged Player hides the list, and nothing here shows it again.
  if (!other.gameObject().compareTag("Player")) return;
  for (auto& o : obj) o->setActive(false);
}

void podbor::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("obj", obj);
}

void FlashLight::flashLight() {
  // The state is read back from the light object itself, so the switch stays right when other code
  // turns the light on or off.
  sLight->setActive(!sLight->activeSelf());
}

void FlashLight::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("sLight", sLight);
  v.op("flashLight", this, &FlashLight::flashLight);
}

}  // namespace yolka
