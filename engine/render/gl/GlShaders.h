#pragma once
// GLSL sources of the GL device, written once for ES 3.0; the device puts the
// version line in front (ES 3.0 or desktop 3.3 core).

namespace yolka::gl {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;
}  // namespace yolka::gl
