/*
 * Keeps an interface marker over a world target by projecting the target's position through the
 * camera each frame. start finds the icon and label, and update then runs follow through
 * everyFrame. follow deals with a hidden player first, then sets the fade, tests for arrival and
 * only then places the marker. The icon and label are switched as a pair, apart from the group's
 * alpha.
 */
#include "game/household/Waypoint.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/household/EveryFrame.h"

namespace yolka {

std::string Waypoint::distanceLabel(float metres) {
  char buf[32];
  // snprintf cuts a text too long for the buffer instead of writing past it.
  std::snprintf(buf, sizeof buf, "%.1fM", static_cast<double>(metres));
  return buf;
}

void Waypoint::start() {
  iconImg = gameObject().get<Image>();
  distanceText = gameObject().getInChildren<Text>(true);
}

void Waypoint::update() {
  everyFrame(*this, warned_, [this] { follow(); });
}

void Waypoint::follow() {
  // A death hides the player's controller root; the arrow must not sit over the death screen.
  if (!player->gameObject().activeInHierarchy()) {
    iconImg->setEnabled(false);
    distanceText->setEnabled(false);
    return;
  }
  // The target may be empty, so it is read once as a pointer and tested; a null skips to the destr
  // test at the end.
  Transform* goal = target.get();
  if (search && goal) {
    const float d = glm::distance(player->position(), goal->position());
    CanvasGroup* group = gameObject().get<CanvasGroup>();
    if (!group)
      throw MissingReferenceError("missing CanvasGroup on the marker (it fades the marker by distance)");
    // A step, not a gradual fade: at exactly 130 m the marker is fully visible, just beyond it
    // fully transparent.
    group->alpha = d > kVisibleRange ? 0.0f : 1.0f;
  }
  if (goal) {
    const glm::vec3 at = goal->position();
    const float d = glm::distance(player->position(), at);
    distanceText->text = distanceLabel(d);
    if (d < closeEnoughDist) {
      runtime().destroy(gameObject());
      return;
    }
    Camera& view = *cam;
    const glm::vec3 from = view.transform().position();
    glm::vec3 dir = at - from;
    const float len = glm::length(dir);
    // A target at the camera's own position has no direction. The zero vector avoids dividing by
    // zero and gives a dot product of 0, which counts as not ahead.
    dir = len > 1e-5f ? dir / len : glm::vec3(0.0f);
    const bool ahead = glm::dot(dir, view.transform().forward()) > 0.0f;
    iconImg->setEnabled(ahead);
    distanceText->setEnabled(ahead);
    // Dividing by clip.w would mirror a point behind the camera onto the screen, so only points in
    // front are projected.
    if (ahead) {
      const glm::vec4 clip =
          view.projectionMatrix(view.aspect()) * view.worldToCameraMatrix() * glm::vec4(at, 1.0f);
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      auto* rect = gameObject().get<RectTransform>();
      if (!rect) throw MissingReferenceError("missing RectTransform on the marker");
      const Canvas* canvas = rect->canvas();
      const glm::vec2 size = canvas ? canvas->size() : glm::vec2(0.0f);
      rect->anchor({0.0f, 0.0f});
      // Moves the range -1..1 to 0..1, then scales it to canvas units: (0, 0.5) on a 1920 by 1080
      // canvas gives (960, 810).
      rect->anchoredPosition = (ndc * 0.5f + 0.5f) * size;
    }
  }
  if (destr && !goal) runtime().destroy(gameObject());
}

void Waypoint::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("search", search);
  v.optionalField("iconImg", iconImg);  // its own image and label, taken at start
  v.optionalField("distanceText", distanceText);
  v.field("player", player);
  v.field("target", target);
  v.field("cam", cam);
  v.field("destr", destr);
  v.field("closeEnoughDist", closeEnoughDist);
}

}  // namespace yolka
