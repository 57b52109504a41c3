#pragma once
// Every read of GL state or status, for both GL renderers (the 3D device and the
// interface's), goes through here and is counted into the frame's cost (`stats`).
// A read-back waits for the GPU to finish all that is queued (in a browser, for
// its GPU process, a whole round trip): setting up objects may ask, a frame may not.
// scripts/check-gl-queries.sh keeps raw glGet* calls out of the rest of the code.

#include <GLES3/gl3.h>

#include "engine/core/FrameCost.h"

namespace yolka::glq {

inline void counted() {
  detail::gGlQueries.fetch_add(1, std::memory_order_relaxed);
}

inline GLenum error() {
  counted();
  return glGetError();
}
inline const char* string(GLenum name) {
  counted();
  return reinterpret_cast<const char*>(glGetString(name));
}
inline GLenum framebufferStatus(GLenum target) {
  counted();
  return glCheckFramebufferStatus(target);
}
inline GLint shaderInt(GLuint shader, GLenum name) {
  counted();
  GLint v = 0;
  glGetShaderiv(shader, name, &v);
  return v;
}
inline void shaderLog(GLuint shader, GLsizei size, char* log) {
  counted();
  glGetShaderInfoLog(shader, size, nullptr, log);
}
inline GLint programInt(GLuint program, GLenum name) {
  counted();
  GLint v = 0;
  glGetProgramiv(program, name, &v);
  return v;
}
inline void programLog(GLuint program, GLsizei size, char* log) {
  counted();
  glGetProgramInfoLog(program, size, nullptr, log);
}
inline GLint uniformLocation(GLuint program, const char* name) {
  counted();
  return glGetUniformLocation(program, name);
}
inline GLuint uniformBlockIndex(GLuint program, const char* name) {
  counted();
  return glGetUniformBlockIndex(program, name);
}
inline GLint integer(GLenum name) {
  counted();
  GLint v = 0;
  glGetIntegerv(name, &v);
  return v;
}
// The frame's pixels: a read-back too (screenshots, never a played frame).
inline void pixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* out) {
  counted();
  glReadPixels(x, y, w, h, format, type, out);
}

}  // namespace yolka::glq
