/*
 * Models small props by appending coloured triangles, boxes and cones to a MeshBuilder owned by
 * the caller, so several props can share one mesh. A prop is built up from the point at, where it
 * meets the ground, and s scales its offsets and sizes alike. Round shapes come from a few
 * helpers: tube and hoop take their directions from across, while blob and dome walk a grid of
 * rings and columns. The helpers pass a point inside the solid along with each face, as the
 * reference for which side is out.
 */
#include "scenes/prefabs/kit/Props.h"

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshBuilder.h"

namespace yolka::kit::props {
namespace {

constexpr float kPi = 3.14159265f;
const glm::vec4 kWhite{0.96f, 0.95f, 0.9f, 1.0f};
const glm::vec4 kBark{0.36f, 0.22f, 0.12f, 1.0f};
const glm::vec4 kCutWood{0.88f, 0.7f, 0.45f, 1.0f};
const glm::vec4 kRings{0.7f, 0.5f, 0.3f, 1.0f};
const glm::vec4 kBrass{0.95f, 0.75f, 0.3f, 1.0f};
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
const glm::vec4 kIron{0.12f, 0.12f, 0.14f, 1.0f};

glm::vec4 shade(glm::vec4 c, float k) {
  // Alpha is kept. A factor above 1 brightens without clamping: the kettle's blue of 0.75 times
  // 1.15 gives 0.8625.
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// 0..1, the same for the same three numbers: lumps without a random generator.
float hash(int i, int j, unsigned seed) {
  // Unsigned arithmetic wraps by definition, so overflow and negative indices stay repeatable.
  // Three zeros give exactly 0.
  uint32_t h = uint32_t(i) * 73856093u ^ uint32_t(j) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffffu) / 65535.0f;
}

// Two unit vectors at right angles to axis and to each other.
void across(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
  // The axis must not have zero length, so a tube needs two distinct ends.
  axis = glm::normalize(axis);
  // A cross product with a nearly parallel vector shrinks towards zero, so an axis within about 26
  // degrees of vertical is crossed with x instead of y. For (0, 1, 0) this gives u = (0, 0, -1)
  // and v = (-1, 0, 0).
  const glm::vec3 t = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(axis, t));
  // Already of unit length, since axis and u are unit vectors at right angles.
  v = glm::cross(axis, u);
}

// A round (or tapered) tube between two points, its ends closed in their own colours.
void tube(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float r0, float r1, int segments, glm::vec4 side,
          glm::vec4 capFrom, glm::vec4 capTo) {
  glm::vec3 u, v;
  // One frame serves both ends, so the corners line up and the sides don't twist. Tubes with the
  // same axis and segment count also share their flats, which lets bands and rims sit evenly round
  // a body.
  across(to - from, u, v);
  const glm::vec3 mid = (from + to) * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * float(i) / float(segments),
                a1 = 2.0f * kPi * float(i + 1) / float(segments);
    const glm::vec3 d0 = u * std::cos(a0) + v * std::sin(a0), d1 = u * std::cos(a1) + v * std::sin(a1);
    const glm::vec3 p0 = from + d0 * r0, p1 = from + d1 * r0, q0 = to + d0 * r1, q1 = to + d1 * r1;
    b.quad(p0, p1, q1, q0, mid, side);
    // Each cap is a fan of triangles from the end's centre. A radius of 0 brings that end to a
    // point, which needs no cap.
    if (r0 > 0.0f) b.triangle(from, p1, p0, mid, capFrom, capFrom, capFrom);
    if (r1 > 0.0f) b.triangle(to, q0, q1, mid, capTo, capTo, capTo);
  }
}

void tube(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float r, int segments, glm::vec4 color) {
  tube(b, from, to, r, r, segments, color, color, color);
}

// A low-poly ellipsoid turned by q; jitter pushes its points in and out (a stone),
// stripes darkens every other column (a cucumber's skin).
void blob(MeshBuilder& b, glm::vec3 c, glm::vec3 r, int rings, int segments, glm::vec4 color,
          glm::quat q = glm::quat(1, 0, 0, 0), float jitter = 0.0f, unsigned seed = 0, float stripes = 0.0f) {
  auto at = [&](int i, int j) {
    // The column after the last is the first again. Without the wrap its hash would differ, and
    // jitter would tear the surface open at the seam.
    j %= segments;
    // Without this, jitter would move the pole by a different amount in each column and split it.
    if (i == 0 || i == rings) j = 0;  // the poles are one point
    const float t = kPi * float(i) / float(rings);
    const float a = 2.0f * kPi * float(j) / float(segments);
    // The factor is centred on 1: a jitter of 0.45 gives 0.775 to 1.225 of the radius.
    const float k = 1.0f + jitter * (hash(i, j, seed) - 0.5f);
    // Scaling and jitter come before the turn, so r is measured along the shape's own axes, with y
    // running from pole to pole.
    return c + q * (glm::vec3(std::sin(t) * std::cos(a) * r.x, std::cos(t) * r.y,
                              std::sin(t) * std::sin(a) * r.z) *
                    k);
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // Stripes need an even number of columns; with an odd number, the last and first would both
      // be plain and meet as one wide stripe.
      const glm::vec4 col = (j % 2) ? shade(color, 1.0f - stripes) : color;
      const glm::vec3 a = at(i, j), bb = at(i, j + 1), cc = at(i + 1, j + 1), d = at(i + 1, j);
      // In the first ring a and bb are both the pole, and in the last cc and d are, so the
      // triangle with no area is left out. Three rings of six columns make 24 triangles.
      if (i != 0) b.triangle(a, bb, cc, c, col, col, col);
      if (i != rings - 1) b.triangle(a, cc, d, c, col, col, col);
    }
}

// The upper half of an ellipsoid over a flat underside: a mushroom cap, a pie.
void dome(MeshBuilder& b, glm::vec3 base, glm::vec3 r, int rings, int segments, glm::vec4 top,
          glm::vec4 under) {
  auto at = [&](int i, int j) {
    // Runs over a quarter turn, from the top at i = 0 to the rim at i = rings, which lies level
    // with base.
    const float t = 0.5f * kPi * float(i) / float(rings);
    const float a = 2.0f * kPi * float(j) / float(segments);
    return base +
           glm::vec3(std::sin(t) * std::cos(a) * r.x, std::cos(t) * r.y, std::sin(t) * std::sin(a) * r.z);
  };
  // Raised off base, because base lies in the plane of the underside and could not tell its inner
  // side from its outer one.
  const glm::vec3 inside = base + glm::vec3(0, r.y * 0.3f, 0);
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const glm::vec3 a = at(i, j), bb = at(i, j + 1), cc = at(i + 1, j + 1), d = at(i + 1, j);
      if (i != 0) b.triangle(a, bb, cc, inside, top, top, top);
      b.triangle(a, cc, d, inside, top, top, top);
    }
  // A fan from the centre to the rim closes the flat underside.
  for (int j = 0; j < segments; ++j)
    b.triangle(base, at(rings, j), at(rings, j + 1), inside, under, under, under);
}

// A ring of boxes round centre in the plane across axis: a key's bow, a cage's hoop.
void hoop(MeshBuilder& b, glm::vec3 centre, glm::vec3 axis, float radius, float thickness, int pieces,
          glm::vec4 color) {
  glm::vec3 u, v;
  across(axis, u, v);
  // The distance between neighbouring corners, plus one thickness so the boxes overlap at the
  // joints. The key's bow at s = 1 has radius 0.035, eight pieces and thickness 0.016: 0.0268 +
  // 0.016 gives about 0.043.
  const float chord = 2.0f * radius * std::sin(kPi / float(pieces)) + thickness;
  for (int i = 0; i < pieces; ++i) {
    // The half step puts the pieces between the corners, so the joints of the cage's hoop fall at
    // its eight bars.
    const float a = 2.0f * kPi * (float(i) + 0.5f) / float(pieces);
    const glm::vec3 out = u * std::cos(a) + v * std::sin(a);
    // The order of this product matters: it makes along, out and axis a right-handed set, as a
    // rotation must be. Swapped, the matrix would be a mirror image and have no matching
    // quaternion.
    const glm::vec3 along = glm::cross(out, glm::normalize(axis));
    // x along the chord, y out from the centre, z along the axis.
    const glm::quat q = glm::quat_cast(glm::mat3(along, out, glm::normalize(axis)));
    b.box(centre + out * radius, {chord, thickness, thickness}, color, q);
  }
}

}  // namespace

void mushroom(MeshBuilder& b, glm::vec3 at, float s) {
  const glm::vec4 red{0.9f, 0.1f, 0.07f, 1.0f};
  // The stem ends at 0.13 while the cap starts at 0.12, so its top is hidden inside the cap.
  tube(b, at, at + glm::vec3(0, 0.13f, 0) * s, 0.03f * s, 0.022f * s, 6, kWhite, kWhite, kWhite);
  b.box(at + glm::vec3(0, 0.09f, 0) * s, glm::vec3(0.05f, 0.012f, 0.05f) * s,
        kWhite);  // the ring on the stem
  const glm::vec3 cap = at + glm::vec3(0, 0.12f, 0) * s;
  const glm::vec3 r = glm::vec3(0.085f, 0.065f, 0.085f) * s;
  dome(b, cap, r, 3, 9, red, {0.9f, 0.82f, 0.7f, 1.0f});
  // The white spots that make it the one from the tales, standing just proud of the cap.
  for (int k = 0; k < 6; ++k) {
    // The first spot sits on the very top. The others lie 0.8 radians down from it, stepped round
    // by the golden angle, about 137.5 degrees, so they spread out without lining up.
    const float a = 2.39996f * float(k), t = k == 0 ? 0.0f : 0.8f;
    // A direction on the unit sphere; multiplying it by r below carries it onto the flattened cap,
    // and the quaternion turns the spot's y axis to it.
    const glm::vec3 n = glm::vec3(std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a));
    b.box(cap + n * r * 1.04f, glm::vec3(0.024f, 0.01f, 0.024f) * s, kWhite,
          glm::quat(glm::vec3(0, 1, 0), n));
  }
}

void parrotCage(MeshBuilder& b, glm::vec3 at, float s) {
  const glm::vec4 post = kBark;
  const glm::vec4 green{0.15f, 0.8f, 0.25f, 1.0f};
  const glm::vec4 wing{0.05f, 0.5f, 0.6f, 1.0f};
  const glm::vec4 beak{1.0f, 0.72f, 0.1f, 1.0f};
  // The post it hangs on, so it stands up out of the snow.
  b.box(at + glm::vec3(0, 0.22f, 0) * s, glm::vec3(0.1f, 0.44f, 0.1f) * s, post);
  // Level with the top of the post, whose centre is at 0.22 and whose height is 0.44.
  const glm::vec3 floor = at + glm::vec3(0, 0.44f, 0) * s;
  const float r = 0.22f * s, h = 0.5f * s;
  tube(b, floor, floor + glm::vec3(0, 0.04f * s, 0), r + 0.02f * s, 8, shade(kBrass, 0.8f));
  for (int k = 0; k < 8; ++k) {
    const float a = 2.0f * kPi * float(k) / 8.0f;
    b.box(floor + glm::vec3(std::cos(a) * r, h * 0.5f, std::sin(a) * r), glm::vec3(0.015f * s, h, 0.015f * s),
          kBrass);
  }
  hoop(b, floor + glm::vec3(0, h * 0.55f, 0), {0, 1, 0}, r, 0.015f * s, 8, kBrass);
  b.cone(floor + glm::vec3(0, h, 0), r + 0.01f * s, 0.14f * s, 8, kBrass, kBrass);
  // The ring's lowest piece is centred 0.135 above the bars and the roof's tip is at 0.14, so the
  // two meet.
  hoop(b, floor + glm::vec3(0, h + 0.17f * s, 0), {0, 0, 1}, 0.035f * s, 0.012f * s, 5, kBrass);
  // The perch and the bird on it, looking out along -z.
  const glm::vec3 perch = floor + glm::vec3(0, 0.2f, 0) * s;
  // As long as the cage is wide, so its ends reach the two bars on the x axis.
  b.box(perch, glm::vec3(2.0f * r, 0.018f * s, 0.018f * s), kBark);
  // The body's lowest point is 0.005 above the perch's centre line, inside its half thickness of
  // 0.009, so the bird touches the perch.
  blob(b, perch + glm::vec3(0, 0.09f, 0) * s, glm::vec3(0.055f, 0.085f, 0.055f) * s, 4, 6, green);
  blob(b, perch + glm::vec3(0, 0.2f, -0.01f) * s, glm::vec3(0.05f) * s, 3, 6, green);
  b.box(perch + glm::vec3(0, 0.185f, -0.065f) * s, glm::vec3(0.035f, 0.045f, 0.05f) * s, beak,
        glm::angleAxis(0.5f, glm::vec3(1, 0, 0)));
  for (float side : {-1.0f, 1.0f}) {
    b.box(perch + glm::vec3(side * 0.05f, 0.09f, 0.005f) * s, glm::vec3(0.015f, 0.11f, 0.06f) * s, wing);
    b.box(perch + glm::vec3(side * 0.028f, 0.215f, -0.045f) * s, glm::vec3(0.02f) * s, kIron);  // eyes
  }
  b.box(perch + glm::vec3(0, -0.03f, 0.05f) * s, glm::vec3(0.04f, 0.12f, 0.015f) * s,
        {0.9f, 0.15f, 0.1f, 1.0f}, glm::angleAxis(-0.4f, glm::vec3(1, 0, 0)));  // the tail, red
}

void key(MeshBuilder& b, glm::vec3 at, float s) {
  // Bow at the top, bit at the bottom, flat towards z.
  const glm::vec3 bow = at + glm::vec3(0, 0.16f, 0) * s;
  hoop(b, bow, {0, 0, 1}, 0.035f * s, 0.016f * s, 8, kGold);
  // The shaft runs from 0.005 to 0.135 and overlaps the lower edge of the bow, joining the two.
  b.box(at + glm::vec3(0, 0.07f, 0) * s, glm::vec3(0.018f, 0.13f, 0.018f) * s, kGold);
  b.box(at + glm::vec3(0.022f, 0.02f, 0) * s, glm::vec3(0.03f, 0.02f, 0.016f) * s, kGold);
  b.box(at + glm::vec3(0.018f, 0.05f, 0) * s, glm::vec3(0.022f, 0.016f, 0.016f) * s, kGold);
  b.box(at + glm::vec3(0, 0.125f, 0) * s, glm::vec3(0.034f, 0.012f, 0.02f) * s, kGold);  // the collar
  // A red tag on a string through the bow: it catches the eye on the snow.
  b.box(bow + glm::vec3(-0.05f, 0.03f, 0) * s, glm::vec3(0.035f, 0.05f, 0.006f) * s,
        {0.9f, 0.12f, 0.1f, 1.0f}, glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));
}

void fuse(MeshBuilder& b, glm::vec3 at, float s) {
  // Already carries the scale, so heights along it are plain numbers while the radii are still
  // multiplied by s.
  const glm::vec3 up{0, s, 0};
  tube(b, at, at + up * 0.035f, 0.022f * s, 8, kBrass);  // the thread
  // Two ribs, 0.004 wider than the thread in radius so that they show on it.
  for (float y : {0.01f, 0.024f})
    tube(b, at + up * y, at + up * (y + 0.006f), 0.026f * s, 8, shade(kBrass, 0.8f));
  tube(b, at + up * 0.035f, at + up * 0.1f, 0.04f * s, 0.036f * s, 8, kWhite, kWhite, kWhite);
  b.box(at + up * 0.07f, glm::vec3(0.082f, 0.012f, 0.03f) * s, shade(kWhite, 0.85f));  // the grip
  tube(b, at + up * 0.1f, at + up * 0.12f, 0.02f * s, 0.016f * s, 8, {0.95f, 0.15f, 0.1f, 1.0f}, kWhite,
       {1.0f, 0.4f, 0.3f, 1.0f});
}

void log(MeshBuilder& b, glm::vec3 at, float s, bool acrossX) {
  const float r = 0.11f * s, half = 0.25f * s;
  // Raised by its radius, so the log lies on the ground instead of being half sunk in it.
  const glm::vec3 c = at + glm::vec3(0, r, 0);
  const glm::vec3 along = acrossX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
  tube(b, c - along * half, c + along * half, r, r, 8, kBark, kCutWood, kCutWood);
  // The year rings on both cut faces, and the stub of a branch.
  for (float side : {-1.0f, 1.0f})
    tube(b, c + along * (side * half), c + along * (side * (half + 0.003f * s)), r * 0.55f, 6, kRings);
  // The stub begins inside the log, 0.077 above its axis at s = 1, and ends at 0.137. The bark is
  // at 0.11, so about 0.027 sticks out and no gap shows at its root.
  const glm::vec3 stub = c + along * (0.05f * s) + glm::vec3(0, r * 0.7f, 0);
  tube(b, stub, stub + along * (0.03f * s) + glm::vec3(0, 0.06f * s, 0), 0.02f * s, 5, shade(kBark, 0.8f));
}

void firewood(MeshBuilder& b, glm::vec3 at, float s) {
  // A quarter of a round: the split faces meet at the heart, bark round the outside.
  const float r = 0.14f * s, half = 0.2f * s;
  // Shifted so the wedge sits roughly centred over at, from -0.45 to 0.55 of the radius.
  const glm::vec3 heart = at + glm::vec3(-r * 0.45f, 0, 0);
  constexpr int kArc = 3;
  // Three strips of bark need four edge points, at 0, 30, 60 and 90 degrees.
  glm::vec3 arc[kArc + 1];
  for (int i = 0; i <= kArc; ++i) {
    const float a = 0.5f * kPi * float(i) / float(kArc);
    arc[i] = heart + glm::vec3(std::cos(a) * r, std::sin(a) * r, 0);
  }
  const glm::vec3 back{0, 0, -half}, front{0, 0, half};
  const glm::vec3 inside = heart + glm::vec3(r * 0.35f, r * 0.35f, 0);
  // The first split face lies flat on the ground and the second stands upright from the heart.
  b.quad(heart + back, heart + front, arc[0] + front, arc[0] + back, inside, kCutWood);
  b.quad(heart + back, heart + front, arc[kArc] + front, arc[kArc] + back, inside, kCutWood);
  for (int i = 0; i < kArc; ++i) {
    b.quad(arc[i] + back, arc[i + 1] + back, arc[i + 1] + front, arc[i] + front, inside, kBark);
    // The same vertex order serves both ends, though they face opposite ways; the inside point
    // tells them apart. The darker colour at the heart blends out to cut wood at the bark.
    for (const glm::vec3& end : {back, front})
      b.triangle(heart + end, arc[i] + end, arc[i + 1] + end, inside, kRings, kCutWood, kCutWood);
  }
}

void stone(MeshBuilder& b, glm::vec3 at, float s, unsigned seed) {
  const glm::vec3 r = glm::vec3(0.08f, 0.055f, 0.07f) * s;
  // The seed varies the brightness from 0.9 to 1.1 as well as the shape and the turn, so one seed
  // gives the same stone again.
  const glm::vec4 grey = shade({0.55f, 0.57f, 0.62f, 1.0f}, 0.9f + 0.2f * hash(0, 0, seed));
  // Centred at 0.9 of its half height, so before jitter the stone sinks slightly into the ground
  // instead of balancing on a point.
  blob(b, at + glm::vec3(0, r.y * 0.9f, 0), r, 3, 6, grey,
       glm::angleAxis(float(seed) * 1.3f, glm::vec3(0, 1, 0)), 0.45f, seed);
}

void pie(MeshBuilder& b, glm::vec3 at, float s, bool baked) {
  // Baking changes colours alone, so a raw pie and a baked one have the same shape. The seam's
  // five pieces follow the curve of the crust, at heights 0.05, 0.047 and 0.038 from the middle
  // outwards, and tilt alternately to look pinched.
  const glm::vec4 crust = baked ? glm::vec4(0.92f, 0.6f, 0.22f, 1.0f) : glm::vec4(0.96f, 0.88f, 0.7f, 1.0f);
  const glm::vec4 seam = baked ? glm::vec4(0.7f, 0.38f, 0.12f, 1.0f) : shade(crust, 0.85f);
  dome(b, at, glm::vec3(0.085f, 0.05f, 0.05f) * s, 3, 8, crust, shade(crust, 0.75f));
  // The pinched seam along the top.
  for (int k = -2; k <= 2; ++k)
    b.box(at + glm::vec3(0.026f * float(k), 0.05f - 0.003f * float(k * k), 0) * s,
          glm::vec3(0.02f, 0.016f, 0.012f) * s, seam,
          glm::angleAxis(0.6f * float(k % 2 ? 1 : -1), glm::vec3(0, 0, 1)));
}

void mug(MeshBuilder& b, glm::vec3 at, float s) {
  const glm::vec4 enamel{0.88f, 0.14f, 0.12f, 1.0f};
  const glm::vec3 up{0, s, 0};
  tube(b, at, at + up * 0.09f, 0.045f * s, 0.045f * s, 8, enamel, enamel,
       {0.55f, 0.3f, 0.1f, 1.0f});  // tea on top
  // The rim is a closed tube, slightly wider than the mug, so its upper cap hides the one below
  // and has to be tea-coloured too.
  tube(b, at + up * 0.088f, at + up * 0.1f, 0.048f * s, 0.048f * s, 8, kWhite, kWhite,
       {0.55f, 0.3f, 0.1f, 1.0f});
  b.box(at + glm::vec3(0.065f, 0.045f, 0) * s, glm::vec3(0.012f, 0.05f, 0.014f) * s, kWhite);
  for (float y : {0.02f, 0.07f})
    b.box(at + glm::vec3(0.055f, y, 0) * s, glm::vec3(0.03f, 0.012f, 0.014f) * s, kWhite);
}

void kettle(MeshBuilder& b, glm::vec3 at, float s) {
  const glm::vec4 enamel{0.25f, 0.4f, 0.75f, 1.0f};
  const glm::vec3 up{0, s, 0};
  tube(b, at, at + up * 0.12f, 0.1f * s, 0.085f * s, 10, enamel, shade(enamel, 0.6f), enamel);
  // The lid's tip reaches 0.155, while the knob's underside is at 0.1475, so they overlap.
  b.cone(at + up * 0.12f, 0.07f * s, 0.035f * s, 10, shade(enamel, 1.15f), kWhite);
  b.box(at + up * 0.16f, glm::vec3(0.025f) * s, kIron);  // the knob
  // The spout starts inside the body, which is about 0.095 in radius at that height, so the joint
  // is covered.
  tube(b, at + glm::vec3(0.08f, 0.04f, 0) * s, at + glm::vec3(0.16f, 0.13f, 0) * s, 0.022f * s, 0.011f * s, 6,
       enamel, enamel, kIron);
  // The handle arching over the lid.
  b.box(at + glm::vec3(0, 0.21f, 0) * s, glm::vec3(0.12f, 0.014f, 0.018f) * s, kIron);
  for (float side : {-1.0f, 1.0f})
    b.box(at + glm::vec3(side * 0.065f, 0.17f, 0) * s, glm::vec3(0.014f, 0.08f, 0.018f) * s, kIron,
          glm::angleAxis(side * 0.3f, glm::vec3(0, 0, 1)));
}

void flourBag(MeshBuilder& b, glm::vec3 at, float s) {
  const glm::vec4 sack{0.93f, 0.9f, 0.8f, 1.0f};
  const glm::vec3 up{0, s, 0};
  tube(b, at, at + up * 0.34f, 0.17f * s, 0.15f * s, 7, sack, shade(sack, 0.8f), sack);
  // The neck narrows to 0.04 where the tie grips it, and the last tube flares out again to 0.06 as
  // the gathered top.
  tube(b, at + up * 0.34f, at + up * 0.42f, 0.15f * s, 0.04f * s, 7, sack, sack, sack);
  // The printed band follows the taper of the sack about 0.005 outside it, so the two surfaces
  // don't flicker through each other.
  tube(b, at + up * 0.12f, at + up * 0.19f, 0.168f * s, 0.164f * s, 7, {0.2f, 0.35f, 0.8f, 1.0f}, sack, sack);
  tube(b, at + up * 0.41f, at + up * 0.44f, 0.045f * s, 7, {0.7f, 0.5f, 0.3f, 1.0f});  // the tie
  tube(b, at + up * 0.44f, at + up * 0.5f, 0.035f * s, 0.06f * s, 7, sack, sack, shade(sack, 0.9f));
}

void cucumber(MeshBuilder& b, glm::vec3 at, float s) {
  const glm::vec3 r = glm::vec3(0.11f, 0.035f, 0.035f) * s;
  // Lifted by its half thickness, so the skin just touches the ground.
  const glm::vec3 c = at + glm::vec3(0, r.y, 0);
  // Long along x: the ellipsoid's own axis, y, turned onto x.
  blob(b, c, {r.y, r.x, r.z}, 5, 8, {0.2f, 0.55f, 0.15f, 1.0f},
       glm::angleAxis(0.5f * kPi, glm::vec3(0, 0, 1)), 0.0f, 0, 0.35f);
  // The bumps step along the length from -0.075 to 0.075 at s = 1, while the golden angle carries
  // them round the skin.
  for (int k = 0; k < 6; ++k) {
    const float a = 2.39996f * float(k);
    b.box(c + glm::vec3((float(k) - 2.5f) * 0.03f * s, std::cos(a) * r.y, std::sin(a) * r.z),
          glm::vec3(0.012f) * s, {0.5f, 0.75f, 0.3f, 1.0f});
  }
}

}  // namespace yolka::kit::props
