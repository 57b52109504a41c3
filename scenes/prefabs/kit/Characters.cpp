/*
 * Builds the bodies of the creatures and people out of simple solids. A builder makes child
 * objects under the one it is given, fills a MeshBuilder for a part and hangs the finished mesh on
 * it; where a FigureRig is passed, the transforms of the moving parts are stored in it for the
 * caller's animation. Shapes are sorted into submeshes for plain colour, painted details and glow,
 * and the renderer's materials are matched to them by position. The glowing and ghostly materials
 * are single shared objects, while Bumko's coat goes back to the caller.
 */
#include "scenes/prefabs/kit/Characters.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "game/story/CreaturePoses.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka::kit::characters {
namespace {

constexpr float kPi = 3.14159265f;
const glm::vec4 kWhite{1.0f};
const glm::vec4 kBlack{0.03f, 0.03f, 0.05f, 1.0f};

// Submeshes of a part: 0 its own colours (or the coat), 1 painted details, 2 glowing.
constexpr int kMain = 0, kDetail = 1, kGlow = 2;

// A low-poly ellipsoid; shade(ring) darkens alternate rings for a shaggy banding.
void blob(MeshBuilder& b, glm::vec3 c, glm::vec3 r, int rings, int segments, glm::vec4 color,
          float banding = 0.0f) {
  auto at = [&](int i, int j) {
    const float v = kPi * float(i) / float(rings);
    const float u = 2.0f * kPi * float(j) / float(segments);
    return c + glm::vec3(std::sin(v) * std::cos(u) * r.x, std::cos(v) * r.y, std::sin(v) * std::sin(u) * r.z);
  };
  for (int i = 0; i < rings; ++i) {
    const float shade = (i % 2) ? 1.0f - banding : 1.0f;
    const glm::vec4 col{color.r * shade, color.g * shade, color.b * shade, color.a};
    for (int j = 0; j < segments; ++j) {
      const glm::vec3 a = at(i, j), bb = at(i, j + 1), cc = at(i + 1, j + 1), d = at(i + 1, j);
      // At the poles two corners of the quad fall on one point, so the triangle that would have no
      // area is left out. With 8 rings and 14 segments that makes 196 triangles: 14 in each end
      // ring and 28 in each of the 6 between.
      if (i != 0) b.triangle(a, bb, cc, c, col, col, col);
      if (i != rings - 1) b.triangle(a, cc, d, c, col, col, col);
    }
  }
}

// Tufts standing out of an ellipsoid's surface: the silhouette reads as fur.
void tufts(MeshBuilder& b, glm::vec3 c, glm::vec3 r, int count, float size, glm::vec4 color,
           float minY = -1.0f) {
  for (int k = 0; k < count; ++k) {
    // A golden-angle spiral spreads them evenly without a random generator.
    const float y = 1.0f - 2.0f * (float(k) + 0.5f) / float(count);
    // minY is measured on the unit sphere, before scaling by r. The spacing comes from the full
    // count, so a cut-off lowers the number of tufts and does not crowd the rest: Bumko's body
    // asks for 70 above -0.6 and gets 56.
    if (y < minY) continue;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float a = 2.39996f * float(k);
    const glm::vec3 n{std::cos(a) * ring, y, std::sin(a) * ring};
    const glm::vec3 p = c + n * r;
    const glm::quat q(glm::vec3(0, 1, 0), glm::normalize(n));  // turns up onto n
    // The box is centred on the surface, so half of its length of 1.4 * size stands out: 0.154 for
    // the body's size of 0.22.
    b.box(p, {size * 0.6f, size * 1.4f, size * 0.6f}, color, q);
  }
}

GameObject& part(GameObject& parent, std::string name, glm::vec3 at) {
  return child(parent, std::move(name), at);
}

// The order of materials here is the order of submeshes, so it must stay in step with kMain,
// kDetail and kGlow. A shape goes to the submesh last selected on the builder. main is a parameter
// so that Bumko's parts can take his coat, while people and the deer pass the plain paint.
void draw(GameObject& o, const MeshBuilder& b, const std::string& name, std::shared_ptr<Material> main) {
  o.add<MeshFilter>().sharedMesh = b.build(name);
  o.add<MeshRenderer>().sharedMaterials = {std::move(main), painted(), glow()};
}

glm::vec4 shade(glm::vec4 c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

std::shared_ptr<Material> glow() {
  static const auto m = std::make_shared<Material>("Unlit", "Glow");
  return m;
}

std::shared_ptr<Material> ghostly() {
  static const auto m = [] {
    // These settings are made inside the initialiser, so they are applied once to the single
    // shared material. Alpha 0.62 goes with the transparent queue, which draws the ghost over what
    // lies behind it; the faint emission adds light that does not depend on the lamps around.
    auto g = std::make_shared<Material>("Standard", "Ghost");
    g->color = {1.0f, 1.0f, 1.0f, 0.62f};
    g->renderQueue = RenderQueue::Transparent;
    g->setColor("_EmissionColor", {0.16f, 0.2f, 0.28f, 0.0f});
    return g;
  }();
  return m;
}

// ---- Bumko

BumkoParts bumko(GameObject& model, FigureRig& rig, glm::vec4 coat) {
  BumkoParts out;
  // The coat's material is handed back so the caller can reach the fur's colour later. Brows and
  // feet do not follow such a change: their shade is worked out from coat now and stored in the
  // mesh.
  out.coat = standard("BumkoCoat", coat);
  const glm::vec4 fur{1.0f};  // the coat material gives the colour; rings and tufts give the fur
  const glm::vec4 belly{0.95f, 0.85f, 0.7f, 1.0f};
  const glm::vec4 mouth{0.45f, 0.03f, 0.05f, 1.0f};
  const glm::vec4 eye{1.0f, 0.92f, 0.45f, 1.0f};
  const glm::vec4 claw{0.95f, 0.92f, 0.85f, 1.0f};

  GameObject& root = part(model, "Rig", {});
  rig.rig = root.transform();

  // The round bulk with the face on it: eyes and mouth ride the body, as on a ball.
  GameObject& body = part(root, "Body", {0.0f, 0.7f, 0.0f});
  // The legs hang from Rig and not from Body, so moving the body leaves the feet where they are,
  // while head and arms go along. The bulk's lowest point is 0.7 + 1.05 - 1.25 = 0.5 above the
  // rig's origin.
  rig.body = body.transform();
  {
    MeshBuilder b;
    b.submesh(kMain);
    blob(b, {0, 1.05f, 0}, {1.15f, 1.25f, 1.0f}, 8, 14, fur, 0.12f);
    tufts(b, {0, 1.05f, 0}, {1.1f, 1.2f, 0.95f}, 70, 0.22f, shade(fur, 0.85f), -0.6f);
    b.submesh(kDetail);
    blob(b, {0, 0.7f, 0.62f}, {0.75f, 0.7f, 0.45f}, 6, 12, belly);  // the pale belly
    // The wide mouth, teeth top and bottom.
    b.box({0, 1.45f, 0.93f}, {1.3f, 0.32f, 0.16f}, mouth, glm::angleAxis(-0.25f, glm::vec3(1, 0, 0)));
    for (int k = 0; k < 7; ++k) {
      // Seven upper teeth run from -0.54 to 0.54 in steps of 0.18; the four lower ones sit half a
      // step on, at -0.45, -0.09, 0.27 and 0.63.
      const float x = -0.54f + 0.18f * float(k);
      b.box({x, 1.57f, 1.0f}, {0.11f, 0.12f, 0.05f}, kWhite);
      if (k % 2 == 0) b.box({x + 0.09f, 1.33f, 1.03f}, {0.1f, 0.11f, 0.05f}, kWhite);
    }
    // Pupils in front of the glowing eyes, and heavy brows.
    for (float x : {-0.38f, 0.38f}) {
      // The glowing eyes reach forward to z 1.04 and a pupil spans 1.015 to 1.065, so it shows in
      // front of them.
      b.box({x * 1.05f, 2.0f, 1.04f}, {0.17f, 0.2f, 0.05f}, kBlack);
      b.box({x, 2.27f, 0.93f}, {0.42f, 0.1f, 0.12f}, shade(coat, 0.5f),
            glm::angleAxis(x < 0 ? -0.25f : 0.25f, glm::vec3(0, 0, 1)));
    }
    b.submesh(kGlow);
    for (float x : {-0.38f, 0.38f}) blob(b, {x, 2.0f, 0.88f}, {0.26f, 0.3f, 0.16f}, 5, 10, eye);
    draw(body, b, "BumkoBody", out.coat);
    // The slots of fur are fixed: 0 the body, 1 the head, 2 and 3 the arms on the -x and +x side.
    // The legs are not in it.
    out.fur[0] = &body;
  }
  // The head is the top of the ball: only the ears and a tuft move with it.
  GameObject& head = part(body, "Head", {0.0f, 2.1f, 0.0f});
  rig.head = head.transform();
  {
    MeshBuilder b;
    b.submesh(kMain);
    b.cone({-0.55f, 0.05f, 0}, 0.22f, 0.45f, 6, fur, shade(fur, 0.8f));
    b.cone({0.55f, 0.05f, 0}, 0.22f, 0.45f, 6, fur, shade(fur, 0.8f));
    tufts(b, {0, 0.1f, 0}, {0.25f, 0.1f, 0.25f}, 9, 0.2f, fur, 0.2f);
    draw(head, b, "BumkoHead", out.coat);
    out.fur[1] = &head;
  }
  GameObject& stars = part(head, "Stars", {0.0f, 0.7f, 0.0f});
  {
    MeshBuilder b;
    for (int k = 0; k < 5; ++k) {
      // The cubes stand on a ring of radius 0.7 with every other one raised by 0.12. They hang
      // from the head and follow it, and stay hidden until something turns them on through stars.
      const float a = 2.0f * kPi * float(k) / 5.0f;
      const glm::vec3 p{std::cos(a) * 0.7f, 0.12f * float(k % 2), std::sin(a) * 0.7f};
      b.box(p, glm::vec3(0.2f), {1.0f, 0.9f, 0.3f, 1.0f}, glm::angleAxis(0.785f, glm::vec3(0, 0, 1)));
    }
    stars.add<MeshFilter>().sharedMesh = b.build("BumkoStars");
    stars.add<MeshRenderer>().sharedMaterials = {glow()};
    stars.setActive(false);
    out.stars = &stars;
  }

  // Long arms hanging from the shoulders down to the knees.
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f;
    GameObject& arm = part(body, side == 0 ? "ArmL" : "ArmR", {sx * 1.05f, 1.35f, 0.1f});
    (side == 0 ? rig.armL : rig.armR) = arm.transform();
    MeshBuilder b;
    b.submesh(kMain);
    blob(b, {sx * 0.15f, -0.75f, 0}, {0.26f, 0.85f, 0.26f}, 6, 8, fur, 0.1f);
    tufts(b, {sx * 0.15f, -0.75f, 0}, {0.24f, 0.8f, 0.24f}, 14, 0.14f, shade(fur, 0.85f));
    blob(b, {sx * 0.18f, -1.65f, 0.08f}, {0.3f, 0.22f, 0.32f}, 5, 8, fur);
    b.submesh(kDetail);
    for (float dx : {-0.12f, 0.0f, 0.12f})
      b.box({sx * 0.18f + dx, -1.85f, 0.3f}, {0.06f, 0.16f, 0.08f}, claw);
    draw(arm, b, side == 0 ? "BumkoArmL" : "BumkoArmR", out.coat);
    out.fur[2 + side] = &arm;
  }
  // Short stumpy legs with big feet (they share the coat through the body's material).
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f;
    GameObject& leg = part(root, side == 0 ? "LegL" : "LegR", {sx * 0.5f, 0.75f, 0.0f});
    (side == 0 ? rig.legL : rig.legR) = leg.transform();
    MeshBuilder b;
    b.submesh(kMain);
    blob(b, {0, -0.35f, 0}, {0.32f, 0.42f, 0.34f}, 5, 8, fur, 0.1f);
    b.submesh(kDetail);
    // The sole ends at 0.75 - 0.68 - 0.08 = -0.01, just under the rig's origin, so the figure
    // stands at the height it is placed at.
    b.box({0, -0.68f, 0.15f}, {0.55f, 0.16f, 0.75f}, shade(coat, 0.45f));
    draw(leg, b, side == 0 ? "BumkoLegL" : "BumkoLegR", out.coat);
  }
  return out;
}

void pie(GameObject& o) {
  const glm::vec4 crust{0.92f, 0.62f, 0.25f, 1.0f};
  MeshBuilder b;
  // The origin is in the middle of the crust, so a holder's tilt turns the pie in place; the lid
  // rises from 0.06 to 0.16.
  b.cylinder({0, -0.06f, 0}, 0.28f, 0.12f, 10, crust);
  b.cone({0, 0.06f, 0}, 0.27f, 0.1f, 10, crust, {1.0f, 0.82f, 0.5f, 1.0f});
  paint(o, b, "HeldPie");
}

// ---- Dovan

Transform& dovan(GameObject& look) {
  const glm::vec4 pale{0.82f, 0.9f, 1.0f, 1.0f};
  const glm::vec4 eye{0.45f, 1.0f, 0.95f, 1.0f};
  MeshBuilder b;
  b.submesh(kMain);
  blob(b, {0, 0.35f, 0}, {0.62f, 0.68f, 0.58f}, 8, 12, pale);  // head
  blob(b, {0, -0.25f, 0}, {0.8f, 0.45f, 0.7f}, 6, 12, pale);   // shoulders
  // Wispy arms reaching forwards.
  for (float sx : {-1.0f, 1.0f})
    b.box({sx * 0.75f, -0.2f, 0.35f}, {0.22f, 0.22f, 0.8f}, pale,
          glm::angleAxis(sx * 0.35f, glm::vec3(0, 1, 0)));
  b.submesh(kDetail);
  b.box({0, 0.08f, 0.55f}, {0.22f, 0.3f, 0.05f}, {0.05f, 0.08f, 0.15f, 1.0f});  // an "oo" mouth
  b.submesh(kGlow);
  for (float x : {-0.22f, 0.22f}) blob(b, {x, 0.48f, 0.5f}, {0.13f, 0.17f, 0.08f}, 4, 8, eye);
  look.add<MeshFilter>().sharedMesh = b.build("DovanLook");
  auto& r = look.add<MeshRenderer>();
  r.sharedMaterials = {ghostly(), painted(), glow()};
  r.shadowCastingMode = ShadowCastingMode::Off;

  // The tail is an object of its own and its transform is what the function returns, so the caller
  // can sway it apart from the look.
  GameObject& tail = part(look, "Tail", {0.0f, -0.45f, 0.0f});
  // A negative height points a cone down. The long one runs from 0.1 to -2.2 and its tip has alpha
  // 0, so it thins out to nothing; the short one stops at -1.35 and keeps its full alpha.
  MeshBuilder t;
  // One long taper curling back to a wisp, a shorter one over it for a ragged hem.
  t.cone({0, 0.1f, 0}, 0.72f, -2.3f, 14, pale, {0.75f, 0.85f, 1.0f, 0.0f});
  t.cone({0, 0.05f, -0.1f}, 0.6f, -1.4f, 9, pale, pale);
  tail.add<MeshFilter>().sharedMesh = t.build("DovanTail");
  auto& tr = tail.add<MeshRenderer>();
  tr.sharedMaterials = {ghostly()};
  tr.shadowCastingMode = ShadowCastingMode::Off;
  return tail.transform();
}

// ---- people

void person(GameObject& model, FigureRig& rig, const PersonLook& look) {
  // h scales positions as well as sizes, so a new number here needs it too. At height 1.8 it is 1,
  // and the boots end at 0.9 - 0.84 - 0.06 = 0, the ground; the ushanka's tip reaches 2.0, above
  // the height given.
  const float h = look.height / 1.8f;  // everything below is for a 1.8 m person
  const glm::vec4 skin{1.0f, 0.83f, 0.7f, 1.0f};
  const glm::vec4 boots{0.15f, 0.1f, 0.08f, 1.0f};
  const glm::vec4 mitten = look.scarf;

  GameObject& root = part(model, "Rig", {});
  rig.rig = root.transform();
  GameObject& body = part(root, "Body", {0.0f, 0.9f * h, 0.0f});
  rig.body = body.transform();
  {
    MeshBuilder b;
    if (look.skirt) b.cone({0, -0.45f * h, 0}, 0.42f * h, 1.1f * h, 10, look.coat, shade(look.coat, 0.9f));
    b.box({0, 0.3f * h, 0}, {0.5f * h, 0.62f * h, 0.3f * h}, look.coat);                     // the coat
    b.box({0, -0.02f * h, 0}, {0.54f * h, 0.08f * h, 0.34f * h}, shade(look.coat, 0.5f));    // belt
    b.box({0, 0.58f * h, 0}, {0.36f * h, 0.1f * h, 0.34f * h}, look.scarf);                  // scarf
    b.box({0.12f * h, 0.35f * h, 0.16f * h}, {0.08f * h, 0.4f * h, 0.04f * h}, look.scarf);  // its end
    draw(body, b, "PersonBody", painted());
  }
  GameObject& head = part(body, "Head", {0.0f, 0.78f * h, 0.0f});
  rig.head = head.transform();
  {
    MeshBuilder b;
    blob(b, {0, 0.02f * h, 0}, glm::vec3(0.17f * h), 6, 10, skin);
    b.box({0, -0.02f * h, 0.17f * h}, {0.06f * h, 0.06f * h, 0.05f * h},
          {0.95f, 0.55f, 0.5f, 1.0f});  // red nose
    b.box({0, -0.1f * h, 0.155f * h}, {0.08f * h, 0.02f * h, 0.02f * h}, {0.6f, 0.2f, 0.2f, 1.0f});  // smile
    if (look.kokoshnik) {
      b.box({0, 0.2f * h, -0.02f * h}, {0.42f * h, 0.28f * h, 0.06f * h}, look.hat);
      b.box({0, 0.2f * h, 0.015f * h}, {0.34f * h, 0.18f * h, 0.02f * h}, look.scarf);
    } else {
      b.cylinder({0, 0.1f * h, 0}, 0.19f * h, 0.14f * h, 10, look.hat);  // ushanka
      b.cone({0, 0.24f * h, 0}, 0.19f * h, 0.08f * h, 10, look.hat, look.hat);
      b.box({-0.18f * h, 0.02f * h, 0}, {0.06f * h, 0.16f * h, 0.14f * h}, look.hat);  // ear flaps
      b.box({0.18f * h, 0.02f * h, 0}, {0.06f * h, 0.16f * h, 0.14f * h}, look.hat);
    }
    b.submesh(kGlow);
    for (float x : {-0.06f, 0.06f}) b.box({x * h, 0.05f * h, 0.16f * h}, glm::vec3(0.045f * h), kWhite);
    // The white's front face is at 0.1825 h and the pupil spans 0.18 h to 0.19 h, so it stands out
    // by a hair and the two faces do not fight for the same depth.
    b.submesh(kDetail);
    for (float x : {-0.06f, 0.06f})
      b.box({x * h, 0.05f * h, 0.185f * h}, {0.022f * h, 0.03f * h, 0.01f * h}, kBlack);
    head.add<MeshFilter>().sharedMesh = b.build("PersonHead");
    head.add<MeshRenderer>().sharedMaterials = {painted(), painted(), glow()};
  }
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f;
    GameObject& arm = part(body, side == 0 ? "ArmL" : "ArmR", {sx * 0.3f * h, 0.55f * h, 0.0f});
    (side == 0 ? rig.armL : rig.armR) = arm.transform();
    MeshBuilder b;
    b.box({0, -0.27f * h, 0}, {0.14f * h, 0.55f * h, 0.14f * h}, look.coat);
    b.box({0, -0.58f * h, 0}, {0.13f * h, 0.12f * h, 0.13f * h}, mitten);
    draw(arm, b, "PersonArm", painted());
  }
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f;
    GameObject& leg = part(root, side == 0 ? "LegL" : "LegR", {sx * 0.12f * h, 0.9f * h, 0.0f});
    (side == 0 ? rig.legL : rig.legR) = leg.transform();
    MeshBuilder b;
    b.box({0, -0.4f * h, 0}, {0.17f * h, 0.8f * h, 0.18f * h}, look.trousers);
    b.box({0, -0.84f * h, 0.04f * h}, {0.19f * h, 0.12f * h, 0.28f * h}, boots);
    draw(leg, b, "PersonLeg", painted());
  }
}

// ---- the lurker

void lurker(GameObject& figure) {
  const glm::vec4 dark{0.06f, 0.06f, 0.08f, 1.0f};
  // The whole figure is one mesh with no rig, so it can move just as a piece. It stands from the
  // coat's hem at 0 to the hat's tip at 2.82.
  MeshBuilder b;
  b.cone({0, 0, 0}, 0.45f, 2.3f, 8, dark, dark);            // a long coat
  b.box({0, 1.7f, 0}, {0.5f, 0.7f, 0.3f}, dark);            // shoulders
  blob(b, {0, 2.35f, 0}, {0.2f, 0.28f, 0.2f}, 5, 8, dark);  // head
  b.cone({0, 2.5f, 0}, 0.32f, 0.05f, 8, dark, dark);        // a wide hat brim
  b.cone({0, 2.52f, 0}, 0.17f, 0.3f, 8, dark, dark);
  for (float sx : {-1.0f, 1.0f})  // arms down past the knees
    b.box({sx * 0.32f, 1.05f, 0.05f}, {0.1f, 1.4f, 0.1f}, dark,
          glm::angleAxis(sx * 0.08f, glm::vec3(0, 0, 1)));
  b.submesh(kGlow);
  // Large for a face, so they still show as two sparks from 40 m.
  for (float x : {-0.09f, 0.09f}) b.box({x, 2.36f, 0.19f}, {0.13f, 0.07f, 0.03f}, {1.0f, 0.7f, 0.15f, 1.0f});
  GameObject& look = part(figure, "Look", {});
  look.add<MeshFilter>().sharedMesh = b.build("Lurker");
  look.add<MeshRenderer>().sharedMaterials = {painted(), glow()};
}

// ---- the deer

void deer(GameObject& model, FigureRig& rig) {
  const glm::vec4 fur{0.55f, 0.36f, 0.2f, 1.0f};
  const glm::vec4 belly{0.92f, 0.85f, 0.75f, 1.0f};
  const glm::vec4 antler{0.88f, 0.8f, 0.62f, 1.0f};
  const glm::vec4 hoof{0.15f, 0.1f, 0.08f, 1.0f};
  // The deer faces -z, with its head at -0.72 and its tail at 0.68, while the other figures here
  // face +z, so code that turns it has to allow for that. It fills just rig, body and head: the
  // legs are part of the body's mesh and cannot move by themselves.
  GameObject& root = part(model, "Rig", {});
  rig.rig = root.transform();
  GameObject& body = part(root, "Body", {0.0f, 1.1f, 0.0f});
  rig.body = body.transform();
  {
    MeshBuilder b;
    blob(b, {0, 0, 0}, {0.32f, 0.34f, 0.72f}, 6, 10, fur);
    blob(b, {0, -0.14f, 0}, {0.26f, 0.22f, 0.6f}, 5, 10, belly);
    blob(b, {0, 0.1f, 0.68f}, {0.1f, 0.12f, 0.08f}, 4, 6, kWhite);  // the tail
    b.box({0, 0.3f, -0.55f}, {0.2f, 0.5f, 0.22f}, fur, glm::angleAxis(-0.5f, glm::vec3(1, 0, 0)));  // neck
    b.box({0, 0.15f, -0.52f}, {0.3f, 0.14f, 0.2f}, {0.8f, 0.15f, 0.15f, 1.0f});  // a red scarf
    for (float x : {-0.18f, 0.18f})
      for (float z : {-0.48f, 0.48f}) {
        b.box({x, -0.62f, z}, {0.1f, 0.8f, 0.1f}, fur);
        b.box({x, -1.04f, z}, {0.11f, 0.1f, 0.12f}, hoof);
      }
    draw(body, b, "DeerBody", painted());
  }
  // This is just past the upper end of the tilted neck, which lies near y 0.52 and z -0.67, so the
  // head turns where it meets the neck.
  GameObject& head = part(body, "Head", {0.0f, 0.55f, -0.72f});
  rig.head = head.transform();
  {
    MeshBuilder b;
    blob(b, {0, 0, -0.05f}, {0.16f, 0.17f, 0.26f}, 5, 8, fur);
    for (float sx : {-1.0f, 1.0f}) {
      b.box({sx * 0.16f, 0.12f, 0.05f}, {0.14f, 0.07f, 0.04f}, fur);  // ears
      // Antlers: a main beam with three tines.
      b.box({sx * 0.1f, 0.38f, 0.05f}, {0.05f, 0.5f, 0.05f}, antler,
            glm::angleAxis(sx * -0.35f, glm::vec3(0, 0, 1)));
      // The right-hand turn applies first: a tine leans 0.3 rad back about x, then 0.5 rad in
      // towards the middle. Going up the beam, the centres move from x 0.16, y 0.4 to x 0.3, y
      // 0.64.
      for (int k = 0; k < 3; ++k)
        b.box({sx * (0.16f + 0.07f * float(k)), 0.4f + 0.12f * float(k), 0.0f}, {0.04f, 0.22f, 0.04f}, antler,
              glm::angleAxis(sx * 0.5f, glm::vec3(0, 0, 1)) * glm::angleAxis(0.3f, glm::vec3(1, 0, 0)));
    }
    b.submesh(kDetail);
    for (float x : {-0.1f, 0.1f}) b.box({x, 0.06f, -0.2f}, {0.03f, 0.04f, 0.03f}, kBlack);
    b.submesh(kGlow);
    for (float x : {-0.1f, 0.1f})
      b.box({x, 0.06f, -0.185f}, {0.06f, 0.07f, 0.03f}, {0.95f, 0.95f, 0.8f, 1.0f});
    blob(b, {0, -0.04f, -0.33f}, glm::vec3(0.06f), 4, 6, {1.0f, 0.15f, 0.1f, 1.0f});  // the glowing nose
    draw(head, b, "DeerHead", painted());
  }
}

}  // namespace yolka::kit::characters
