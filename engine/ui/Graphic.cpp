/*
 * Turns images and labels into painter calls. Both start from drawColor, which folds the tint and
 * group alpha into one clamped colour. An image chooses sprite, then icon, then rectangle; a
 * partial linear fill clips that shape, while a radial fill builds its own triangles around the
 * centre. Angles are radians counter-clockwise from the right with y pointing up, so a clockwise
 * sweep is negative.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace yolka {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 polar(glm::vec2 c, float radius, float angle) {
  return c + radius * glm::vec2(std::cos(angle), std::sin(angle));
}

// Where a ray from the centre at angle leaves the rectangle.
glm::vec2 rectEdge(const ScreenRect& r, float angle) {
  // The ray meets a vertical edge at h.x / |cos| and a horizontal one at h.y / |sin|, and the
  // nearer hit is the border. In a 200 by 100 rectangle, angle 0 gives t = 100. A near-zero
  // component is skipped to avoid dividing by it; a unit direction always leaves the other one.
  const glm::vec2 c = r.center();
  const glm::vec2 h = r.size() * 0.5f;
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  float t = 1e30f;
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, h.x / std::fabs(d.x));
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, h.y / std::fabs(d.y));
  return c + d * t;
}

float startAngle(int origin) {
  // The mask wraps any integer into 0..3, so 5 acts as 1 and -1 as 3.
  switch (origin & 3) {
    case 1:
      return 0.0f;  // right
    case 2:
      return kPi * 0.5f;  // top
    case 3:
      return kPi;  // left
    default:
      return -kPi * 0.5f;  // bottom
  }
}

// The rectangle's part swept from the origin: a fan from the centre whose rim
// follows the edges, with the corners as extra rim points so the edges stay straight.
void radialRect(UiPainter& p, const ScreenRect& r, float a0, float sweep, glm::vec4 color) {
  const glm::vec2 h = r.size() * 0.5f;
  const float corner = std::atan2(h.y, h.x);
  const float corners[4] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
  // Positions along the sweep, 0..1: the two ends and up to five turns of each corner (on the stack).
  std::array<float, 2 + 4 * 5> ts{0.0f, 1.0f};
  size_t n = 2;
  for (float c : corners)
    for (int turn = -2; turn <= 2; ++turn) {
      // Whole turns are added because a0 + sweep can leave the 0..2 pi range of the corner angles,
      // and dividing by a signed sweep makes t grow in the sweep's direction. Half a square
      // clockwise from the bottom (a0 = -pi/2, sweep = -pi) meets the lower left corner at t =
      // 0.25 and the upper left at 0.75. The sweep must not be zero; paint returns early for an
      // empty fill.
      const float t = (c + turn * 2.0f * kPi - a0) / sweep;
      if (t > 0.0f && t < 1.0f) ts[n++] = t;
    }
  // Corners were found in corner order, not sweep order; unsorted, neighbouring points would span
  // overlapping triangles.
  std::sort(ts.begin(), ts.begin() + static_cast<std::ptrdiff_t>(n));
  const glm::vec2 c = r.center();
  for (size_t k = 0; k + 1 < n; ++k)
    p.triangle(c, rectEdge(r, a0 + sweep * ts[k]), rectEdge(r, a0 + sweep * ts[k + 1]), color);
}

void radialDisc(UiPainter& p, glm::vec2 c, float inner, float outer, float a0, float sweep, glm::vec4 color) {
  // One step covers at most about six degrees, so a half turn takes about 30; tiny sweeps still
  // get two.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 30.0f))));
  for (int k = 0; k < steps; ++k) {
    const float x0 = a0 + sweep * k / steps, x1 = a0 + sweep * (k + 1) / steps;
    // Without a hole each step is one triangle from the centre; with one it is a four-sided piece
    // split into two.
    if (inner <= 0.0f) {
      p.triangle(c, polar(c, outer, x0), polar(c, outer, x1), color);
    } else {
      p.triangle(polar(c, inner, x0), polar(c, outer, x0), polar(c, outer, x1), color);
      p.triangle(polar(c, inner, x0), polar(c, outer, x1), polar(c, inner, x1), color);
    }
  }
}

void paintIcon(UiPainter& p, Icon icon, const ScreenRect& r, glm::vec4 color) {
  const glm::vec2 c = r.center();
  // Half the shorter side, so an icon keeps its proportions in a rectangle that is not square.
  const float s = std::min(r.size().x, r.size().y) * 0.5f;
  const float th = std::max(1.0f, s * 0.2f);
  switch (icon) {
    case Icon::None:
      break;
    case Icon::Circle:
      p.circle(c, s, color);
      break;
    case Icon::Ring:
      p.ring(c, s - th * 0.5f, th, color);
      break;
    case Icon::Cross: {
      const float k = s * 0.7f;
      p.line(c + glm::vec2(-k, -k), c + glm::vec2(k, k), color, th);
      p.line(c + glm::vec2(-k, k), c + glm::vec2(k, -k), color, th);
      break;
    }
    case Icon::Check:
      p.line(c + glm::vec2(-0.7f, 0.0f) * s, c + glm::vec2(-0.2f, -0.5f) * s, color, th);
      p.line(c + glm::vec2(-0.2f, -0.5f) * s, c + glm::vec2(0.75f, 0.55f) * s, color, th);
      break;
    case Icon::ArrowUp:
      p.triangle(c + glm::vec2(-0.8f, -0.5f) * s, c + glm::vec2(0.8f, -0.5f) * s,
                 c + glm::vec2(0.0f, 0.6f) * s, color);
      break;
    case Icon::ArrowDown:
      p.triangle(c + glm::vec2(-0.8f, 0.5f) * s, c + glm::vec2(0.0f, -0.6f) * s,
                 c + glm::vec2(0.8f, 0.5f) * s, color);
      break;
    case Icon::ArrowLeft:
      p.triangle(c + glm::vec2(0.5f, 0.8f) * s, c + glm::vec2(-0.6f, 0.0f) * s,
                 c + glm::vec2(0.5f, -0.8f) * s, color);
      break;
    case Icon::ArrowRight:
      p.triangle(c + glm::vec2(-0.5f, 0.8f) * s, c + glm::vec2(-0.5f, -0.8f) * s,
                 c + glm::vec2(0.6f, 0.0f) * s, color);
      break;
    case Icon::Pause:
      p.rect({c + glm::vec2(-0.6f, -0.7f) * s, c + glm::vec2(-0.15f, 0.7f) * s}, color);
      p.rect({c + glm::vec2(0.15f, -0.7f) * s, c + glm::vec2(0.6f, 0.7f) * s}, color);
      break;
    case Icon::Star:
      for (int k = 0; k < 10; ++k) {
        // Rim points alternate between tip and notch every 36 degrees, starting with a tip at the
        // top: k = 0 runs from the tip at 90 degrees to the notch at 126.
        const float a0 = kPi * 0.5f + k * kPi / 5.0f, a1 = a0 + kPi / 5.0f;
        const float r0 = (k % 2 == 0) ? s : s * 0.42f, r1 = (k % 2 == 0) ? s * 0.42f : s;
        p.triangle(c, polar(c, r0, a0), polar(c, r1, a1), color);
      }
      break;
  }
}

}  // namespace

bool Image::drawsSomething(const UiPaintContext& ctx) const {
  return drawColor(ctx).a > 0.01f && fill_ > 0.0f;
}

bool Label::drawsSomething(const UiPaintContext& ctx) const {
  // Text made only of spaces and line breaks counts as drawing nothing.
  return drawColor(ctx).a > 0.01f && text.find_first_not_of(" \n") != std::string::npos;
}

glm::vec4 Graphic::drawColor(const UiPaintContext& ctx) const {
  glm::vec4 c = color * tint_;
  c.a *= ctx.alpha;
  // Clamped after multiplying, so a colour channel of 2 under a tint of 0.5 still comes out as 1.
  return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
}

void Graphic::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("color", color);
  v.field("raycastTarget", raycastTarget);
  v.field("lookArea", lookArea);
}

void Image::setFill(float f) {
  // std::clamp lets NaN through, and once stored it would survive each later addFill, so the old
  // value stays.
  if (std::isnan(f)) {
    logWarning("Image " + gameObject().path() + ": fill set to NaN, kept at " + formatFloat(fill_));
    return;
  }
  fill_ = std::clamp(f, 0.0f, 1.0f);
}

void Image::paint(UiPainter& p, const UiPaintContext& ctx) {
  const glm::vec4 c = drawColor(ctx);
  if (c.a <= 0.0f || fill_ <= 0.0f) return;
  const ScreenRect& r = ctx.rect;
  auto shape = [&](const ScreenRect& area) {
    if (!sprite.empty())
      p.sprite(area, sprite, c);
    else if (icon != Icon::None)
      paintIcon(p, icon, area, c);
    else
      p.rect(area, c, cornerRadius * ctx.scale);
  };
  // A full image needs neither clip nor fan, whatever its fill method.
  if (fill_ >= 1.0f) {
    shape(r);
    return;
  }
  if (fillMethod == FillMethod::Radial360) {
    // A quarter fill clockwise from the bottom runs from -pi/2 to -pi, which is the lower left
    // part.
    const float sweep = fill_ * 2.0f * kPi * (fillClockwise ? -1.0f : 1.0f);
    const float a0 = startAngle(fillOrigin);
    const float s = std::min(r.size().x, r.size().y) * 0.5f;
    // The inner radius of 0.8 s matches the stroke of a fifth of s that paintIcon uses for a full
    // ring, except in tiny icons where the one-pixel minimum applies.
    if (icon == Icon::Circle)
      radialDisc(p, r.center(), 0.0f, s, a0, sweep, c);
    else if (icon == Icon::Ring)
      radialDisc(p, r.center(), s * 0.8f, s, a0, sweep, c);
    else
      radialRect(p, r, a0, sweep, c);
    return;
  }
  // Linear fills show the same picture cut off, not squeezed.
  ScreenRect cut = r;
  // With x from 0 to 200 and a fill of 0.25, origin 1 keeps 150..200 and any other origin keeps
  // 0..50. Vertical fills work the same way from the top or bottom.
  const glm::vec2 sz = r.size();
  if (fillMethod == FillMethod::Horizontal) {
    if (fillOrigin == 1)
      cut.min.x = r.max.x - sz.x * fill_;
    else
      cut.max.x = r.min.x + sz.x * fill_;
  } else {
    if (fillOrigin == 1)
      cut.min.y = r.max.y - sz.y * fill_;
    else
      cut.max.y = r.min.y + sz.y * fill_;
  }
  // The shape still gets the full rectangle and only the clip shrinks. The pop must follow, or the
  // clip would stay on the painter after this image.
  p.pushClip(cut);
  shape(r);
  p.popClip();
}

void Image::reflect(Visitor& v) {
  Graphic::reflect(v);
  // Goes through the setter, so a value written by reflection is clamped and checked for NaN too.
  v.property("fill", this, &Image::fill, &Image::setFill);
  v.field("sprite", sprite);
  v.field("icon", icon);
  v.field("cornerRadius", cornerRadius);
  v.field("fillMethod", fillMethod);
  v.field("fillOrigin", fillOrigin);
  v.field("fillClockwise", fillClockwise);
  v.op("setFill", this, &Image::setFill);
  v.op("addFill", this, &Image::addFill);
}

void Label::paint(UiPainter& p, const UiPaintContext& ctx) {
  if (text.empty()) return;
  const glm::vec4 c = drawColor(ctx);
  if (c.a <= 0.0f) return;
  const float px = fontSize * ctx.scale;
  if (shadowColor.a > 0.0f) {
    // Right and down by 6% of the text size, at least one pixel: 50 px text moves its shadow by 3.
    const glm::vec2 off = glm::vec2(1.0f, -1.0f) * std::max(1.0f, px * 0.06f);
    glm::vec4 sc = shadowColor;
    // Scaled by the label's final alpha, so the shadow fades along with the text and its canvas
    // groups.
    sc.a *= c.a;
    p.text({ctx.rect.min + off, ctx.rect.max + off}, text, px, sc, alignment, wrap);
  }
  // Drawn after the shadow so that the text lies on top of it.
  p.text(ctx.rect, text, px, c, alignment, wrap);
}

void Label::reflect(Visitor& v) {
  Graphic::reflect(v);
  v.field("text", text);
  v.field("fontSize", fontSize);
  v.field("alignment", alignment);
  v.field("wrap", wrap);
  v.field("shadowColor", shadowColor);
}

}  // namespace yolka
