/*
 * A dropping plays its sound and removes itself when Nastup is called, while a spawner lays a run
 * of them from one routine begun in start.
 */
#include "game/story/Dropping.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void kakashkaTrigger::Nastup() {
  AudioSource* aud = gameObject().get<AudioSource>();
  if (!aud) throw MissingReferenceError("missing component AudioSource on " + gameObject().path());
  aud->play();
  // The delay keeps the audio source alive while the sound plays.
  runtime().destroy(gameObject(), kLinger);
}

void kakashkaTrigger::reflect(Visitor& v) {
  Component::reflect(v);
  v.op("Nastup", this, &kakashkaTrigger::Nastup);
}

void kakaxaSpawn::start() {
  startRoutine(lay());
}

Routine kakaxaSpawn::lay() {
  // The test follows the laying, so a counter that starts above 14 still lays one.
  do {
    co_await wait(kInterval);
    runtime().instantiate(kaka, point->position(), point->rotation());
    ++x;
  } while (x <= kLastCount);
}

void kakaxaSpawn::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("x", x);
  v.readOnly("kaka", [this] { return Value::string(kaka.name); });
  v.field("point", point);
}

}  // namespace yolka
