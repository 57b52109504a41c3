/*
 * Turns ImGui's draw data into GL draw calls on top of a frame that is already finished. Setup
 * compiles one shader pair for either desktop GL or GL ES and creates one vertex array with a
 * vertex and an index buffer. Each render call refills those buffers for one draw list after
 * another, then issues one clipped draw per command. Texture ids handed out along the way are
 * remembered, so teardown can delete them together with the program and buffers.
 */
#include "engine/ui/gl/GlUiRenderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlQueries.h"

namespace yolka {

namespace {

// Carries no version line, because the header chosen in init goes in front of it. The attribute
// locations must match the indices used by the glVertexAttribPointer calls in init and render.
const char* kVertexBody = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so one shader serves text, pictures and solid
// shapes; ImGui points the solid ones at a white texel of its font atlas.
const char* kFragmentBody = R"(
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor * texture(uTex, vUV); }
)";

// Returns 0 after logging the driver's message; the failed shader object is already deleted by
// then.
unsigned compile(GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  if (!glq::shaderInt(s, GL_COMPILE_STATUS)) {
    char log[1024] = {};
    glq::shaderLog(s, sizeof log, log);
    logError(std::string("interface: shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// ES contexts must begin their version string with "OpenGL ES", while desktop ones begin with the
// number. A null string counts as desktop.
bool contextIsCurrentEs() {
  const char* v = glq::string(GL_VERSION);
  return v && std::strncmp(v, "OpenGL ES", 9) == 0;
}

}  // namespace

GlUiRenderer::~GlUiRenderer() {
  release();
}

void GlUiRenderer::release() {
  // After the window closed there is no context left to delete from; the driver freed it all.
  if (!glq::string(GL_VERSION)) return;
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  // Zeroed ids make ready() false and a second release harmless.
  program_ = vao_ = vbo_ = ebo_ = 0;
  textures_.clear();
}

bool GlUiRenderer::init() {
  // A repeated call keeps the existing program and buffers.
  if (program_) return true;
  // GLSL wants the version directive first, and ES fragment shaders have no default float
  // precision, so the ES header declares one.
  const std::string header =
      contextIsCurrentEs() ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  const unsigned vs = compile(GL_VERTEX_SHADER, header + kVertexBody);
  const unsigned fs = compile(GL_FRAGMENT_SHADER, header + kFragmentBody);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here and disappear with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!glq::programInt(program_, GL_LINK_STATUS)) {
    logError("interface: shader does not link");
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  projLocation_ = glq::uniformLocation(program_, "uProj");
  texLocation_ = glq::uniformLocation(program_, "uTex");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The element buffer binding is recorded in the vertex array, so this has to happen while vao_
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  // Colours arrive as four bytes; GL_TRUE maps 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

unsigned GlUiRenderer::createTexture(int w, int h, const uint8_t* rgba) {
  if (w <= 0 || h <= 0 || !rgba) return 0;
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps bilinear filtering from blending in texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glBindTexture(GL_TEXTURE_2D, 0);  // as the 3D device leaves it
  // The renderer keeps ownership: callers hold the id only for drawing, and release() deletes it.
  textures_.push_back(t);
  return t;
}

void GlUiRenderer::render(const ImDrawData& data, int fbW, int fbH) {
  // Leaves before any state is touched, so there is nothing to put back on this path.
  if (!program_ || fbW <= 0 || fbH <= 0 || data.CmdListsCount == 0) return;

  // Nothing is read back (each read waits for the GPU): the 3D device ends its frame in a
  // known state (GlDevice::endFrame), this sets what the interface needs over it and puts
  // that state back after.
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over destination 1
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);  // and so no depth is written either
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbW, fbH);

  const float L = data.DisplayPos.x, R = data.DisplayPos.x + data.DisplaySize.x;
  const float T = data.DisplayPos.y, B = data.DisplayPos.y + data.DisplaySize.y;
  // Column-major orthographic matrix that also turns ImGui's y-down space over. For an 800x600
  // display at the origin, x 0..800 maps to -1..1 and y 0..600 maps to 1..-1.
  const float proj[16] = {2.0f / (R - L),    0, 0, 0, 0, 2.0f / (T - B), 0, 0, 0, 0, -1, 0, (R + L) / (L - R),
                          (T + B) / (B - T), 0, 1};
  glUseProgram(program_);
  glUniformMatrix4fv(projLocation_, 1, GL_FALSE, proj);
  glUniform1i(texLocation_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);

  // Framebuffer pixels per display unit, needed because clip rectangles come in display units and
  // glScissor takes pixels.
  const float sx = fbW / data.DisplaySize.x, sy = fbH / data.DisplaySize.y;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // Each list replaces the whole contents of the same two buffers, so its draws must be issued
    // before the next upload.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    // A list past 65,536 vertices goes on at a vertex offset; 16-bit indices count from it.
    // GLES 3.0 has no base-vertex draw, so the attributes start there instead.
    unsigned boundOffset = ~0u;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // The reset value is a marker and not a function, so it must not be called.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - L) * sx, y0 = (cmd.ClipRect.y - T) * sy;
      const float x1 = (cmd.ClipRect.z - L) * sx, y1 = (cmd.ClipRect.w - T) * sy;
      // An empty clip draws nothing, and a negative size would be a GL error.
      if (x1 <= x0 || y1 <= y0) continue;
      // Scissor boxes are measured from the bottom-left. With a 600 pixel framebuffer and scale 1,
      // a clip from (10, 20) to (110, 70) becomes x 10, y 530, 100 by 50.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(fbH - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.TextureId)));
      if (cmd.VtxOffset != boundOffset) {
        boundOffset = cmd.VtxOffset;
        const size_t base = size_t(cmd.VtxOffset) * sizeof(ImDrawVert);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
      }
      // The index type follows how ImGui was configured, and the last argument is a byte offset
      // into the bound element buffer, not a pointer.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
    }
  }

  // The device's end-of-frame state: no program or arrays, blending and scissor off
  // (its blending, when on, is the plain alpha blend).
  glBindVertexArray(0);
  // The element buffer needs no unbinding of its own: its binding went away with the vertex array
  // above.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace yolka
