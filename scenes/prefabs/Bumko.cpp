// Bumko: the huge hungry one. His navigation body, reach, voice, the pie he
// shows while eating and his belly's noises are wired here; the layout links
// his toilet seat and the death screens.
#include "engine/anim/Animator.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/story/BumkoAI.h"
#include "game/story/BumkoStandOff.h"
#include "game/story/BumkoVoice.h"
#include "game/story/CreaturePoses.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

// The shop's skins: brown, frost blue, orange, night purple.
constexpr glm::vec4 kCoats[] = {{0.55f, 0.38f, 0.25f, 1.0f},
                                {0.6f, 0.85f, 1.0f, 1.0f},
                                {1.0f, 0.55f, 0.1f, 1.0f},
                                {0.38f, 0.3f, 0.7f, 1.0f}};

Template bumko() {
  return {"Bumko", [](GameObject& root) {
            root.setTag("mob");
            auto& agent = root.add<NavMeshAgent>();
            agent.speed = 2.0f;  // ambling until the night's tick sets his chase speed
            agent.radius = 0.6f;
            agent.height = 2.5f;
            agent.acceleration = 20.0f;
            // Where he halts short of the player: BumkoStandOff sets it, frame by frame.
            agent.stoppingDistance = 2.4f;
            kit::kinematicBody(root);
            auto& body = root.add<CapsuleCollider>();
            body.radius = 0.6f;
            body.height = 2.5f;
            body.center = {0.0f, 1.25f, 0.0f};
            auto& reach = root.add<SphereCollider>();  // what he touches and what hits him
            reach.isTrigger = true;
            reach.radius = 1.3f;
            reach.center = {0.0f, 1.25f, 0.0f};
            AudioSource& own = kit::sound(root, "growl");

            auto& voice = root.add<randomVoiceLizard>();
            voice.aud = own;
            voice.voices = {Sounds::get("growl"), Sounds::get("munch")};
            voice.voices_kick = {Sounds::get("pain")};
            voice.timer = 7.0f;

            GameObject& model = kit::child(root, "Model");
            auto& anim = model.add<Animator>();
            anim.states = {{"run"}, {"kick", 0.8f, false, "run"}};
            auto& pose = root.add<BumkoPose>();
            const kit::characters::BumkoParts looks = kit::characters::bumko(model, pose.parts, kCoats[0]);
            pose.stars = *looks.stars;
            // The coat follows the worn skin, in the shop's order.
            auto& skin = root.add<BumkoSkin>();
            skin.colours.assign(std::begin(kCoats), std::end(kCoats));
            for (GameObject* f : looks.fur)
              if (f) skin.fur.push_back(*f->get<MeshRenderer>());

            GameObject& pie = kit::child(root, "Pirog", {0.0f, 2.0f, 0.6f});
            auto& pieAnim = pie.add<Animator>();
            pieAnim.states = {{"hidden"}, {"shown"}};
            pieAnim.transitions = {{"hidden", "shown", "pirog", AnimCondition::IsTrue},
                                   {"shown", "hidden", "pirog", AnimCondition::IsFalse}};
            AudioSource& pieSound = kit::sound(pie, "munch");
            GameObject& pieLook = kit::child(pie, "Look", {0.0f, 0.1f, 0.6f});  // held out at his mouth
            kit::characters::pie(pieLook);
            pieLook.setActive(false);

            auto& ai = root.add<AI>();
            ai.pirogAnimator = pieAnim;
            ai.distPirozhok = 12.0f;
            ai.anim = anim;
            ai.voice = voice;
            ai.audPerd = kit::sound(kit::child(root, "Belly", {0.0f, 1.0f, 0.0f}), "fart");
            ai.pirogAud = pieSound;
            auto& standOff = root.add<BumkoStandOff>();
            standOff.ai = ai;
            standOff.agent = agent;
            pose.ai = ai;
            pose.anim = anim;
            pose.pie = pieAnim;
            pose.agent = agent;
            pose.pieLook = pieLook;
          }};
}

}  // namespace
YOLKA_PREFAB(Bumko, bumko);
}  // namespace yolka
