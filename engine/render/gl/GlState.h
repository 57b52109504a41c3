#pragma once
// The GL state the device sets, remembered so that a call that would change nothing is never
// made: in a browser every GL call is a trip into the GPU process, and a read-back (glGet*)
// stalls it. Nothing here reads GL state; after code that sets state behind the cache's back
// (the interface renderer), invalidate() makes the next set of each one a real call.

#include <GLES3/gl3.h>

#include <cstdint>

namespace yolka::gl {

class GlState {
 public:
  void invalidate() { *this = GlState{}; }

  // GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_STENCIL_TEST, GL_POLYGON_OFFSET_FILL, GL_SCISSOR_TEST.
  void enable(GLenum cap, bool on) {
    const int i = capIndex(cap);
    if (i < 0) {
      on ? glEnable(cap) : glDisable(cap);
      return;
    }
    const int8_t v = on ? 1 : 0;
    if (caps_[i] == v) return;
    caps_[i] = v;
    on ? glEnable(cap) : glDisable(cap);
  }
  void depthFunc(GLenum f) {
    if (set(depthFunc_, f)) glDepthFunc(f);
  }
  void depthMask(bool on) {
    if (set(depthMask_, int8_t(on))) glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  void colorMask(bool on) {
    if (set(colorMask_, int8_t(on))) glColorMask(on, on, on, on);
  }
  void blendFunc(GLenum src, GLenum dst) {
    if (blendSrc_ == src && blendDst_ == dst) return;
    blendSrc_ = src;
    blendDst_ = dst;
    glBlendFunc(src, dst);
  }
  void cullFace(GLenum face) {
    if (set(cullFace_, face)) glCullFace(face);
  }
  void stencilFunc(GLenum f, GLint ref, GLuint mask) {
    if (stencilFunc_ == f && stencilRef_ == ref && stencilFuncMask_ == mask) return;
    stencilFunc_ = f;
    stencilRef_ = ref;
    stencilFuncMask_ = mask;
    glStencilFunc(f, ref, mask);
  }
  void stencilOp(GLenum fail, GLenum zfail, GLenum zpass) {
    if (stencilOps_[0] == fail && stencilOps_[1] == zfail && stencilOps_[2] == zpass) return;
    stencilOps_[0] = fail;
    stencilOps_[1] = zfail;
    stencilOps_[2] = zpass;
    glStencilOp(fail, zfail, zpass);
  }
  void stencilMask(GLuint m) {
    if (set(stencilMask_, int64_t(m))) glStencilMask(m);
  }
  void polygonOffset(float factor, float units) {
    if (offsetFactor_ == factor && offsetUnits_ == units) return;
    offsetFactor_ = factor;
    offsetUnits_ = units;
    glPolygonOffset(factor, units);
  }
  void useProgram(GLuint p) {
    if (set(program_, int64_t(p))) glUseProgram(p);
  }
  void bindVertexArray(GLuint v) {
    if (set(vao_, int64_t(v))) glBindVertexArray(v);
  }
  void bindArrayBuffer(GLuint b) {
    if (set(arrayBuffer_, int64_t(b))) glBindBuffer(GL_ARRAY_BUFFER, b);
  }
  void bindUniformBuffer(GLuint b) {
    if (set(uniformBuffer_, int64_t(b))) glBindBuffer(GL_UNIFORM_BUFFER, b);
  }
  // A 2D texture on unit 0..3.
  void bindTexture(int unit, GLuint t) {
    if (unit < 0 || unit >= kUnits) return;
    if (textures_[unit] == int64_t(t)) return;
    textures_[unit] = int64_t(t);
    activeTexture(unit);
    glBindTexture(GL_TEXTURE_2D, t);
  }
  void activeTexture(int unit) {
    if (set(activeUnit_, int64_t(unit))) glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  }
  void bindFramebuffer(GLuint f) {
    if (set(framebuffer_, int64_t(f))) glBindFramebuffer(GL_FRAMEBUFFER, f);
  }
  void viewport(int x, int y, int w, int h) {
    if (viewport_[0] == x && viewport_[1] == y && viewport_[2] == w && viewport_[3] == h) return;
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = w;
    viewport_[3] = h;
    glViewport(x, y, w, h);
  }
  void clearColor(float r, float g, float b, float a) {
    if (clear_[0] == r && clear_[1] == g && clear_[2] == b && clear_[3] == a) return;
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
    clear_[3] = a;
    glClearColor(r, g, b, a);
  }
  // A buffer, texture or program about to be deleted is forgotten, so a new one that gets its name is bound.
  void forget(GLuint name) {
    for (int64_t* v : {&program_, &vao_, &arrayBuffer_, &uniformBuffer_, &framebuffer_})
      if (*v == int64_t(name)) *v = -1;
    for (int64_t& t : textures_)
      if (t == int64_t(name)) t = -1;
  }

 private:
  static constexpr int kUnits = 4;
  static int capIndex(GLenum cap) {
    switch (cap) {
      case GL_DEPTH_TEST:
        return 0;
      case GL_BLEND:
        return 1;
      case GL_CULL_FACE:
        return 2;
      case GL_STENCIL_TEST:
        return 3;
      case GL_POLYGON_OFFSET_FILL:
        return 4;
      case GL_SCISSOR_TEST:
        return 5;
      default:
        return -1;
    }
  }
  template <class T, class U>
  static bool set(T& cached, U v) {
    if (cached == T(v)) return false;
    cached = T(v);
    return true;
  }

  // -1 (or ~0 for enums): not known, so the next set is made.
  int8_t caps_[6] = {-1, -1, -1, -1, -1, -1};
  GLenum depthFunc_ = ~0u, blendSrc_ = ~0u, blendDst_ = ~0u, cullFace_ = ~0u, stencilFunc_ = ~0u;
  int8_t depthMask_ = -1, colorMask_ = -1;
  GLint stencilRef_ = -1;
  GLuint stencilFuncMask_ = 0;
  GLenum stencilOps_[3] = {~0u, ~0u, ~0u};
  int64_t stencilMask_ = -1;
  float offsetFactor_ = -1e30f, offsetUnits_ = -1e30f;
  int64_t program_ = -1, vao_ = -1, arrayBuffer_ = -1, uniformBuffer_ = -1, framebuffer_ = -1,
          activeUnit_ = -1;
  int64_t textures_[kUnits] = {-1, -1, -1, -1};
  int viewport_[4] = {-1, -1, -1, -1};
  float clear_[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
};

}  // namespace yolka::gl
