/*
 * Keeps a chosen index and an open or closed list, and draws the box and the list from them. A
 * click opens a closed list; on an open one it finds the row under the pointer, closes the list
 * and then sets the value. overlayRect alone decides where the list lies, and both rowAt and
 * paintOverlay use it, so the rows drawn and the rows hit agree.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Ui.h"

namespace yolka {

// With no options the result is 0, which is then not a valid index; callers must check before
// using it.
int Dropdown::clampValue(int v) const {
  if (options.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

// Compares after clamping: with three options and value 2, setting 9 stores 2 again and notifies
// nobody. Options should be filled first, since with none of them any value is stored as 0.
void Dropdown::set(int v, bool notify) {
  const int before = value_;
  value_ = clampValue(v);
  if (notify && value_ != before) onValueChanged.emit(value_);
}

void Dropdown::setValue(int v) {
  set(v, true);
}
void Dropdown::setValueWithoutNotify(int v) {
  set(v, false);
}

const std::string& Dropdown::captionText() const {
  static const std::string kEmpty;
  // Clamped again because options is public and may have shrunk since value_ was stored.
  const int v = clampValue(value_);
  return v < static_cast<int>(options.size()) ? options[static_cast<size_t>(v)] : kEmpty;
}

// An empty list never opens.
void Dropdown::show() {
  if (isInteractable() && !options.empty()) expanded_ = true;
}
void Dropdown::hide() {
  expanded_ = false;
}
// Closes the list so that it is not still open when the component is enabled again.
void Dropdown::onDisable() {
  expanded_ = false;
  Selectable::onDisable();
}

void Dropdown::onPointerClick(const PointerEvent& e) {
  if (!isInteractable()) return;
  if (!expanded_) {
    show();
    return;
  }
  // rowAt reads only the rectangle from the context, so the rest keeps its defaults.
  UiPaintContext ctx;
  ScreenRect r;
  if (runtime().module<Ui>().screenRect(gameObject(), r)) {
    ctx.rect = r;
    // The row must be found before hide(), because a closed list has no rectangle and rowAt would
    // return -1. The list is closed before setValue(), so listeners already see it shut.
    const int row = rowAt(ctx, e.position);
    hide();
    if (row >= 0) setValue(row);
    return;
  }
  hide();
}

// The list opens below the box, or above it when the screen has no room below.
bool Dropdown::overlayRect(const UiPaintContext& ctx, ScreenRect& out) const {
  if (!expanded_ || options.empty()) return false;
  const ScreenRect& box = ctx.rect;
  const float rowH = box.size().y;
  const float listH = rowH * static_cast<float>(options.size());
  // Screen y grows upward here. A box 40 high with min.y 100 and three options needs 120 below,
  // which would end at -20, so the list goes above.
  if (box.min.y - listH >= 0.0f)
    out = {{box.min.x, box.min.y - listH}, {box.max.x, box.min.y}};
  else
    out = {{box.min.x, box.max.y}, {box.max.x, box.max.y + listH}};
  return true;
}

int Dropdown::rowAt(const UiPaintContext& ctx, glm::vec2 p) const {
  ScreenRect list;
  if (!overlayRect(ctx, list) || !list.contains(p)) return -1;
  const float rowH = ctx.rect.size().y;
  if (rowH <= 0.0f) return -1;
  // Counts down from the top edge: with list.max.y 200, rowH 40 and p.y 150, 50 / 40 truncates to
  // row 1. A point right on the bottom edge would give options.size(), hence the clamp below.
  const int row = static_cast<int>((list.max.y - p.y) / rowH);  // first option at the top
  return std::clamp(row, 0, static_cast<int>(options.size()) - 1);
}

namespace {
// Scales the colour's own alpha, then clamps, since a tint may push channels above 1.
glm::vec4 withAlpha(glm::vec4 c, float a) {
  c.a *= a;
  return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
}
}  // namespace

void Dropdown::paint(UiPainter& p, const UiPaintContext& ctx) {
  const ScreenRect& r = ctx.rect;
  const float h = r.size().y;
  p.rect(r, withAlpha(boxColor * currentTint(), ctx.alpha), h * 0.18f);
  const float pad = h * 0.3f;
  // The right end stays free for the arrow, in a square as wide as the box is high.
  const ScreenRect caption{{r.min.x + pad, r.min.y}, {r.max.x - h, r.max.y}};
  p.text(caption, captionText(), fontSize * ctx.scale, withAlpha(textColor, ctx.alpha), TextAlign::MiddleLeft,
         false);
  const glm::vec2 a = {r.max.x - h * 0.5f, r.center().y};
  const float s = h * 0.16f;
  const glm::vec4 arrow = withAlpha(textColor, ctx.alpha);
  if (expanded_)
    p.triangle(a + glm::vec2(-s, -s * 0.6f), a + glm::vec2(s, -s * 0.6f), a + glm::vec2(0, s * 0.7f), arrow);
  else
    p.triangle(a + glm::vec2(-s, s * 0.6f), a + glm::vec2(0, -s * 0.7f), a + glm::vec2(s, s * 0.6f), arrow);
}

void Dropdown::paintOverlay(UiPainter& p, const UiPaintContext& ctx) {
  ScreenRect list;
  if (!overlayRect(ctx, list)) return;
  const float rowH = ctx.rect.size().y;
  p.rect(list, withAlpha(listColor, ctx.alpha), rowH * 0.12f);
  for (size_t k = 0; k < options.size(); ++k) {
    // Row k spans from k to k + 1 row heights below the top edge, the same layout rowAt inverts.
    const ScreenRect row{{list.min.x, list.max.y - rowH * (k + 1)}, {list.max.x, list.max.y - rowH * k}};
    if (static_cast<int>(k) == value_) p.rect(row, withAlpha(rowHighlightColor, ctx.alpha), rowH * 0.12f);
    const ScreenRect label{{row.min.x + rowH * 0.3f, row.min.y}, {row.max.x - rowH * 0.3f, row.max.y}};
    p.text(label, options[k], fontSize * ctx.scale, withAlpha(textColor, ctx.alpha), TextAlign::MiddleLeft,
           false);
  }
}

void Dropdown::reflect(Visitor& v) {
  Selectable::reflect(v);
  v.field("options", options);
  v.field("fontSize", fontSize);
  v.field("boxColor", boxColor);
  v.field("textColor", textColor);
  v.field("listColor", listColor);
  v.field("rowHighlightColor", rowHighlightColor);
  // Writing goes through setValue, so it clamps and notifies like a user's choice. A value that is
  // not an integer, or that toInt32 turns down, is refused and leaves the choice as it was. Since
  // options is visited earlier, a visitor that writes as it goes clamps against the new list.
  v.property(
      "value", [this] { return Value::integer(value_); },
      [this](const Value& x) {
        const auto index = x.kind == Value::Kind::Int ? toInt32(x.i) : std::nullopt;
        if (!index) return false;
        setValue(*index);
        return true;
      });
  v.readOnly("expanded", [this] { return Value::boolean(expanded_); });
  v.readOnly("captionText", [this] { return Value::string(captionText()); });
  v.op("setValue", this, &Dropdown::setValue);
  v.op("setValueWithoutNotify", this, &Dropdown::setValueWithoutNotify);
  v.op("show", this, &Dropdown::show);
  v.op("hide", this, &Dropdown::hide);
}

}  // namespace yolka
