#pragma once
// Draws Dear ImGui's draw data with our own small GL ES 3.0 code (Debian's
// ImGui GL back-end is built for desktop GL and raises errors in an ES
// context). Also works in a 3.3 core context. Needs a current context for
// every call; create it lazily inside the frame.

#include <cstdint>
#include <vector>

struct ImDrawData;

namespace yolka {

class GlUiRenderer {
 public:
  GlUiRenderer() = default;
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Compiles the shader and makes the buffers; false (with a log line) on failure.
  bool init();
  bool ready() const { return program_ != 0; }
  // An RGBA texture with bilinear filtering; 0 on failure.
  unsigned createTexture(int width, int height, const uint8_t* rgba);
  // Draws over the finished frame; reads no GL state: it starts from the state the 3D device
  // leaves at the end of its frame and leaves that state again.
  void render(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

 private:
  void release();
  unsigned program_ = 0;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  int projLocation_ = -1, texLocation_ = -1;
  std::vector<unsigned> textures_;
};

}  // namespace yolka
