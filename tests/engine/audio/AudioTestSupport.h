#pragma once
// Back-ends the source tests run on: the silent one always, the OpenAL loopback
// device when OpenAL is built.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/null/NullAudioBackend.h"
#ifdef YOLKA_HAVE_OPENAL
#include "engine/audio/openal/OpenAlBackend.h"
#endif

namespace yolka::test {

inline std::unique_ptr<AudioBackend> makeBackend(const std::string& name) {
  if (name == "null") return std::make_unique<NullAudioBackend>();
#ifdef YOLKA_HAVE_OPENAL
  if (name == "loopback") return OpenAlBackend::openLoopback(44100);
#endif
  return nullptr;
}

inline std::vector<std::string> backendNames() {
#ifdef YOLKA_HAVE_OPENAL
  return {"null", "loopback"};
#else
  return {"null"};
#endif
}

}  // namespace yolka::test
