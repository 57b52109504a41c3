#include "engine/render/gl/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/GlQueries.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlState.h"

namespace yolka {
namespace {

// Each value is an index into litModes and is also written into that program's source as uMode, so
// the numbers must agree with the shader text and stay below kModes.
constexpr int kLit = 0, kUnlit = 1, kTerrain = 2, kOutlineMask = 3, kOutlineFill = 4;
// Floats per vertex: position 3, normal 3, colour 4, uv0 2, smoothed normal (uv3) 3.
constexpr int kVertexFloats = 15;
// GPU meshes unused this many frames are freed (their Mesh is most likely gone).
constexpr uint64_t kMeshIdleFrames = 300;

// The shader name must match exactly, case included; other names are drawn as lit.
int modeOf(const Material& m) {
  const std::string& s = m.shader;
  if (s == "Terrain") return kTerrain;
  if (s == "Unlit") return kUnlit;
  if (s == "Outline/Mask") return kOutlineMask;
  if (s == "Outline/Fill") return kOutlineFill;
  return kLit;
}

GLuint compile(GLenum type, const std::string& src) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  if (!glq::shaderInt(s, GL_COMPILE_STATUS)) {
    char log[2048] = {};
    glq::shaderLog(s, sizeof log, log);
    logError(std::string("GL shader did not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const std::string& header, const char* vs, const char* fs) {
  GLuint v = compile(GL_VERTEX_SHADER, header + vs);
  GLuint f = compile(GL_FRAGMENT_SHADER, header + fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  if (!glq::programInt(p, GL_LINK_STATUS)) {
    char log[2048] = {};
    glq::programLog(p, sizeof log, log);
    logError(std::string("GL program did not link: ") + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Renderers that draw on the processor, by the names their drivers give.
bool isSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  const std::string r = renderer;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  uint64_t lastFrame = 0;
  uintptr_t instanceOffset = 0;  // where its copies' attributes read the instance buffer, in bytes
  std::vector<std::pair<GLsizei, GLsizei>> submeshes;  // first index, index count
};

}  // namespace

struct GlDevice::Impl {
  bool gles = true;
  bool ok = false;
  int width = 1, height = 1;
  uint64_t frame = 0;
  gl::GlState st;

  // The 3D view below the screen's size: drawn into sceneFbo, then scaled up to the window in
  // endFrame, before the interface. targetW x targetH is what the cameras draw into this frame.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0, upscale = 0;
  GLint upscaleSize = -1, upscaleScale = -1;
  int sceneW = 0, sceneH = 0;
  bool sceneBroken = false;
  bool scaled = false;     // this frame's cameras draw into sceneFbo
  bool drewScene = false;  // and one of them did
  int targetW = 1, targetH = 1;
  GLuint targetFbo() const { return scaled ? sceneFbo : 0; }
  bool ensureSceneTarget(int w, int h);

  GLuint lit = 0, sky = 0, particles = 0, shadowProgram = 0;  // lit: the one of litModes in use
  static constexpr int kModes = 5;
  GLuint litModes[kModes] = {};
  GLuint instanceVbo = 0;
  GLuint skyVao = 0;
  GLuint particleVao = 0, quadVbo = 0, particleVbo = 0;

  struct LitUniforms {
    GLint viewProj, eye, mode, outlineWidth, color, emission, lightDir, lightColor, ambient, fogColor,
        fogDensity, pointPos, pointColor, pointCount, shadowMatrix, shadowMap, shadowStrength, shadowTexel,
        shadowSoft;
  } u{};  // of the lit program in use
  LitUniforms litUniforms[kModes]{};
  // The moonlight's shadow map, made at the first shadowed camera and resized with the quality level.
  // Two maps: the frame's, and the kept one of the casters that stand still, copied into the
  // frame's before the moving casters go over it (or read as it is when none move).
  GLuint shadowTex = 0, shadowFbo = 0, keptTex = 0, keptFbo = 0;
  GLuint readShadowTex = 0;  // the one this frame's camera reads
  int shadowSize = 0, keptSize = 0;
  bool keptValid = false;
  GLint shadowViewProj = -1;
  // Set when the driver refuses the framebuffer and not cleared again, so the attempt and its log
  // line are not repeated each frame.
  bool shadowBroken = false;
  bool inShadows = false;
  ObjectId shadowCamera;      // the camera the map was last drawn for
  bool shadowActive = false;  // the current camera reads the map
  float shadowStrength = 0.0f;
  struct SkyUniforms {
    GLint invViewProj, eye, horizon, zenith, moonDir, moonColor, stars;
  } su{};
  struct ParticleUniforms {
    GLint viewProj, model, right, up, color, eye, fogColor, fogDensity;
  } pu{};

  long flushTriangles = 0;  // 0: never flushed early
  long sinceFlush = 0;      // triangles sent since the last flush
  // The count restarts at zero without carrying the excess: with a limit of 1000, two draws of 600
  // flush after the second.
  void sent(long triangles) {
    if (flushTriangles <= 0) return;
    sinceFlush += triangles;
    if (sinceFlush < flushTriangles) return;
    sinceFlush = 0;
    glFlush();
  }

  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::vector<float> scratch;
  std::vector<float> particleScratch;
  CameraView view;
  glm::mat4 viewProj{1.0f};
  // Lit mode whose program is in use, -1 when none is known to be; draw calls useLit only when its
  // own mode differs.
  int boundMode = -1;
  bool skyPending = false;  // this camera's sky, drawn before the first draw that needs it below
  void drawSkyIfPending();
  bool frameClearPending = false;  // the window's clear at the start of a frame, not yet done
  void clearFrameIfPending();

  // The camera's point lights that reach a draw's box (all of them without one), bound when
  // they differ from the last set: each one left out is work saved on every pixel.
  int lightsBound = -1;  // bit mask of the set bound, -1 none yet
  // The draw's copies: from the pass's instance list when it names its place (the attribute
  // pointers moved only when the place differs from the mesh's last), else uploaded for it alone.
  void bindInstances(GpuMesh& g, const DrawItem& item) {
    uintptr_t offset = 0;
    if (item.firstInstance >= 0 && instancesSet) {
      offset = uintptr_t(item.firstInstance) * sizeof(glm::mat4);
      st.bindVertexArray(g.vao);
    } else {
      st.bindArrayBuffer(instanceVbo);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(item.count * sizeof(glm::mat4)), item.matrices,
                   GL_STREAM_DRAW);
      instancesSet = false;  // the list is gone
      st.bindVertexArray(g.vao);
    }
    if (g.instanceOffset == offset) return;
    g.instanceOffset = offset;
    st.bindArrayBuffer(instanceVbo);
    for (int c = 0; c < 4; ++c)
      glVertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(offset + uintptr_t(c * 16)));
  }
  bool instancesSet = false;

  void bindLights(const Bounds* box, bool any = true) {
    const SceneLighting& l = view.lighting;
    const int count = any ? std::clamp(l.pointLightCount, 0, 4) : 0;
    int mask = 0;
    for (int i = 0; i < count; ++i) {
      const PointLightInfo& p = l.pointLights[i];
      if (box) {
        const glm::vec3 out = glm::max(glm::abs(p.position - box->center) - box->extents, glm::vec3(0.0f));
        if (glm::dot(out, out) > p.range * p.range) continue;
      }
      mask |= 1 << i;
    }
    if (mask == lightsBound) return;
    lightsBound = mask;
    glm::vec4 pp[4]{};
    glm::vec3 pc[4]{};
    int n = 0;
    for (int i = 0; i < count; ++i)
      if (mask & (1 << i)) {
        pp[n] = glm::vec4(l.pointLights[i].position, l.pointLights[i].range);
        pc[n] = l.pointLights[i].color;
        ++n;
      }
    glUniform4fv(u.pointPos, 4, glm::value_ptr(pp[0]));
    glUniform3fv(u.pointColor, 4, glm::value_ptr(pc[0]));
    glUniform1i(u.pointCount, n);
  }

  void setupLitUniforms() {
    for (int m = 0; m < kModes; ++m) {
      const GLuint prog = litModes[m];
      auto L = [&](const char* n) { return glq::uniformLocation(prog, n); };
      litUniforms[m] = {L("uViewProj"),       L("uEye"),         L("uMode"),         L("uOutlineWidth"),
                        L("uColor"),          L("uEmission"),    L("uLightDir"),     L("uLightColor"),
                        L("uAmbient"),        L("uFogColor"),    L("uFogDensity"),   L("uPointPos"),
                        L("uPointColor"),     L("uPointCount"),  L("uShadowMatrix"), L("uShadowMap"),
                        L("uShadowStrength"), L("uShadowTexel"), L("uShadowSoft")};
      st.useProgram(prog);
      glUniform1i(litUniforms[m].shadowMap, 1);
    }
    lit = litModes[0];
    u = litUniforms[0];
    st.useProgram(0);
    shadowViewProj = glq::uniformLocation(shadowProgram, "uViewProj");
    auto S = [&](const char* n) { return glq::uniformLocation(sky, n); };
    su = {S("uInvViewProj"), S("uEye"),       S("uHorizon"), S("uZenith"),
          S("uMoonDir"),     S("uMoonColor"), S("uStars")};
    auto P = [&](const char* n) { return glq::uniformLocation(particles, n); };
    pu = {P("uViewProj"), P("uModel"), P("uRight"),    P("uUp"),
          P("uColor"),    P("uEye"),   P("uFogColor"), P("uFogDensity")};
  }

  GpuMesh* upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.serial()];
    g.lastFrame = frame;
    if (g.vao && g.version == mesh.version()) return &g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
    }
    const int n = mesh.vertexCount();
    const auto& pos = mesh.vertices();
    const auto& nrm = mesh.normals();
    const auto& col = mesh.colors();
    const auto& uv0 = mesh.uvs(0);
    const auto& uv3 = mesh.uvs(3);
    scratch.resize(size_t(n) * kVertexFloats);
    for (int i = 0; i < n; ++i) {
      float* v = &scratch[size_t(i) * kVertexFloats];
      glm::vec3 p = pos[i];
      glm::vec3 nn = nrm.empty() ? glm::vec3(0, 1, 0) : nrm[i];
      glm::vec4 c = col.empty() ? glm::vec4(1.0f) : col[i];
      glm::vec4 t = uv0.empty() ? glm::vec4(0.0f) : uv0[i];
      glm::vec4 s = uv3.empty() ? glm::vec4(0.0f) : uv3[i];
      const float data[kVertexFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, c.r, c.g,
                                         c.b, c.a, t.x, t.y,  s.x,  s.y,  s.z};
      std::memcpy(v, data, sizeof data);
    }
    std::vector<uint32_t> indices;
    g.submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      const auto& t = mesh.triangles(s);
      g.submeshes.emplace_back(GLsizei(indices.size()), GLsizei(t.size()));
      indices.insert(indices.end(), t.begin(), t.end());
    }
    st.bindVertexArray(g.vao);
    st.bindArrayBuffer(g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(float)), scratch.data(), GL_STATIC_DRAW);
    const GLsizei stride = kVertexFloats * sizeof(float);
    auto attr = [&](GLuint loc, int size, int offset) {
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(uintptr_t(offset * 4)));
    };
    attr(0, 3, 0);
    attr(1, 3, 3);
    attr(2, 4, 6);
    attr(3, 2, 10);
    attr(4, 3, 12);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    st.bindArrayBuffer(instanceVbo);
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(5 + c);
      glVertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(uintptr_t(c * 16)));
      glVertexAttribDivisor(5 + c, 1);
    }
    g.version = mesh.version();
    g.instanceOffset = 0;
    return &g;
  }

  // The lit program of a mode, with this camera's uniforms.
  void useLit(int mode) {
    lit = litModes[std::clamp(mode, 0, kModes - 1)];
    u = litUniforms[std::clamp(mode, 0, kModes - 1)];
    st.useProgram(lit);
    const SceneLighting& l = view.lighting;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.eye, 1, glm::value_ptr(view.position));
    glUniform3fv(u.lightDir, 1, glm::value_ptr(l.lightDirection));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(l.lightColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(l.ambientColor));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(l.fogColor));
    glUniform1f(u.fogDensity, l.fog ? l.fogDensity : 0.0f);
    lightsBound = -1;
    bindLights(nullptr);
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(view.shadow.lightViewProj));
    glUniform1f(u.shadowTexel, shadowSize > 0 ? 1.0f / float(shadowSize) : 0.0f);
    glUniform1f(u.shadowStrength, 0.0f);
    glUniform1i(u.shadowSoft, view.shadow.soft ? 1 : 0);
    lastColor = glm::vec4(-1.0f);
    lastEmission = glm::vec3(-1.0f);
    lastOutline = lastShadowStrength = -1.0f;
    bindShadowMap(shadowActive);
  }

  // Material values of the last draw in the bound program: set again only when they change.
  glm::vec4 lastColor{-1.0f};
  glm::vec3 lastEmission{-1.0f};
  float lastOutline = -1.0f, lastShadowStrength = -1.0f;
  void materialUniforms(const glm::vec4& color, const glm::vec3& emission, float outline, float shadow) {
    if (color != lastColor) glUniform4fv(u.color, 1, glm::value_ptr(color));
    if (emission != lastEmission) glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    if (outline != lastOutline) glUniform1f(u.outlineWidth, outline);
    if (shadow != lastShadowStrength) glUniform1f(u.shadowStrength, shadow);
    lastColor = color;
    lastEmission = emission;
    lastOutline = outline;
    lastShadowStrength = shadow;
  }

  // The map is bound only for draws that take shadows: a software renderer reads a bound
  // map on every pixel, whatever the shader's branch says.
  void bindShadowMap(bool on) { st.bindTexture(1, on ? readShadowTex : 0); }

  // A depth texture of side size with its framebuffer; false (once logged) when the driver refuses.
  bool ensureDepthMap(GLuint& tex, GLuint& fbo, int& have, int size) {
    if (shadowBroken) return false;
    if (tex && have == size) return true;
    if (!tex) {
      glGenTextures(1, &tex);
      glGenFramebuffers(1, &fbo);
    }
    st.bindTexture(0, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    st.bindTexture(0, 0);
    st.bindFramebuffer(fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glq::framebufferStatus(GL_FRAMEBUFFER);
    st.bindFramebuffer(targetFbo());
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      logError("GL device: the shadow map framebuffer is incomplete (status " + std::to_string(status) +
               "); the moonlight casts no shadows");
      shadowBroken = true;
      return false;
    }
    have = size;
    return true;
  }
  bool ensureShadowMap(int size) { return ensureDepthMap(shadowTex, shadowFbo, shadowSize, size); }
  bool ensureKeptMap(int size) {
    if (keptSize != size) keptValid = false;
    return ensureDepthMap(keptTex, keptFbo, keptSize, size);
  }

  void stateFor(int mode, const Material& m) {
    const bool transparent = m.renderQueue >= RenderQueue::Transparent;
    st.enable(GL_DEPTH_TEST, true);
    st.enable(GL_STENCIL_TEST, false);
    st.colorMask(true);
    if (mode == kOutlineMask) {
      // Mark the object's own pixels, wherever they are, without drawing them.
      st.enable(GL_CULL_FACE, false);
      st.enable(GL_STENCIL_TEST, true);
      st.stencilFunc(GL_ALWAYS, 1, 0xff);
      st.stencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
      st.stencilMask(0xff);
      st.depthFunc(GL_ALWAYS);
      st.depthMask(false);
      st.colorMask(false);
      st.enable(GL_BLEND, false);
      return;
    }
    if (mode == kOutlineFill) {
      // The pushed-out shell, only where the mask left the stencil clear.
      st.enable(GL_CULL_FACE, false);
      st.enable(GL_STENCIL_TEST, true);
      st.stencilFunc(GL_NOTEQUAL, 1, 0xff);
      st.stencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      st.stencilMask(0x00);
      st.depthFunc(GL_LEQUAL);
      st.depthMask(false);
      st.enable(GL_BLEND, true);
      st.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      return;
    }
    st.depthFunc(GL_LEQUAL);
    st.enable(GL_CULL_FACE, true);
    st.cullFace(GL_BACK);
    if (transparent) {
      st.depthMask(false);
      st.enable(GL_BLEND, true);
      st.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      st.depthMask(true);
      st.enable(GL_BLEND, false);
    }
  }

  // The plain state overlays start from: the window bound, nothing enabled, every mask open.
  void resetState() {
    st.bindFramebuffer(0);
    st.bindVertexArray(0);
    st.useProgram(0);
    st.bindArrayBuffer(0);
    st.bindTexture(1, 0);
    st.bindTexture(0, 0);
    st.activeTexture(0);
    st.enable(GL_DEPTH_TEST, false);
    st.depthMask(true);
    st.enable(GL_STENCIL_TEST, false);
    st.stencilMask(0xff);
    st.enable(GL_CULL_FACE, false);
    st.enable(GL_BLEND, false);
    st.enable(GL_POLYGON_OFFSET_FILL, false);
    st.colorMask(true);
    st.viewport(0, 0, width, height);
  }

  // Binds the frame's 3D target (the window, or the scaled scene) with its viewport.
  void bindTarget() {
    st.bindFramebuffer(targetFbo());
    st.viewport(0, 0, targetW, targetH);
  }
};

GlDevice::GlDevice(bool gles) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.gles = gles;
  const std::string header =
      gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  bool litOk = true;
  for (int m = 0; m < Impl::kModes; ++m) {
    d.litModes[m] =
        link(header + "#define uMode " + std::to_string(m) + "\n", gl::kLitVertex, gl::kLitFragment);
    litOk = litOk && d.litModes[m];
  }
  d.lit = d.litModes[0];
  d.sky = link(header, gl::kSkyVertex, gl::kSkyFragment);
  d.particles = link(header, gl::kParticleVertex, gl::kParticleFragment);
  d.shadowProgram = link(header, gl::kShadowVertex, gl::kShadowFragment);
  d.upscale = link(header, gl::kUpscaleVertex, gl::kUpscaleFragment);
  d.ok = litOk && d.sky && d.particles && d.shadowProgram;
  if (!d.ok) return;
  d.setupLitUniforms();
  if (d.upscale) {
    d.st.useProgram(d.upscale);
    glUniform1i(glq::uniformLocation(d.upscale, "uScene"), 0);
    d.upscaleSize = glq::uniformLocation(d.upscale, "uSceneSize");
    d.upscaleScale = glq::uniformLocation(d.upscale, "uScale");
    d.st.useProgram(0);
  } else {
    d.sceneBroken = true;  // logged by link(): the 3D view keeps the screen's size
  }
  glGenBuffers(1, &d.instanceVbo);
  glGenVertexArrays(1, &d.skyVao);

  glGenVertexArrays(1, &d.particleVao);
  glGenBuffers(1, &d.quadVbo);
  glGenBuffers(1, &d.particleVbo);
  d.st.bindVertexArray(d.particleVao);
  const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  d.st.bindArrayBuffer(d.quadVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  d.st.bindArrayBuffer(d.particleVbo);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  d.st.bindVertexArray(0);
  // Meshes are clockwise seen from the front, and a left-handed view keeps them so on screen.
  glFrontFace(GL_CW);
  const bool software = isSoftwareRenderer(glq::string(GL_RENDERER));
  d.flushTriangles = software ? kSoftwareFlushTriangles : 0;
  logInfo(std::string("GL device ready: ") + glq::string(GL_VERSION) +
          (software
               ? "; a software renderer, flushed every " + std::to_string(d.flushTriangles) + " triangles"
               : std::string()));
}

GlDevice::~GlDevice() {
  Impl& d = *impl_;
  for (auto& [k, g] : d.meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  }
  GLuint buffers[] = {d.instanceVbo, d.quadVbo, d.particleVbo};
  glDeleteBuffers(3, buffers);
  GLuint arrays[] = {d.skyVao, d.particleVao};
  glDeleteVertexArrays(2, arrays);
  for (GLuint p : d.litModes)
    if (p) glDeleteProgram(p);
  for (GLuint p : {d.sky, d.particles, d.shadowProgram, d.upscale})
    if (p) glDeleteProgram(p);
  for (GLuint t : {d.shadowTex, d.keptTex})
    if (t) glDeleteTextures(1, &t);
  for (GLuint f : {d.shadowFbo, d.keptFbo})
    if (f) glDeleteFramebuffers(1, &f);
  if (d.sceneColor) glDeleteTextures(1, &d.sceneColor);
  if (d.sceneDepth) glDeleteRenderbuffers(1, &d.sceneDepth);
  if (d.sceneFbo) glDeleteFramebuffers(1, &d.sceneFbo);
}

bool GlDevice::ok() const {
  return impl_->ok;
}
bool GlDevice::gles() const {
  return impl_->gles;
}
const char* GlDevice::name() const {
  return impl_->gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}
int GlDevice::width() const {
  return impl_->width;
}
int GlDevice::height() const {
  return impl_->height;
}
// Negative limits count as 0, which turns early flushing off. The running count starts again under
// the new limit.
void GlDevice::setFlushTriangles(long triangles) {
  impl_->flushTriangles = std::max(triangles, 0L);
  impl_->sinceFlush = 0;
}
void GlDevice::setSize(int w, int h) {
  impl_->width = std::max(w, 1);
  impl_->height = std::max(h, 1);
}

// A colour texture and a depth-stencil buffer (the outline's mask needs the stencil) of the 3D
// view's size; false (once logged) when the driver refuses, and the view keeps the screen's size.
bool GlDevice::Impl::ensureSceneTarget(int w, int h) {
  if (sceneBroken) return false;
  if (sceneFbo && sceneW == w && sceneH == h) return true;
  if (!sceneFbo) {
    glGenFramebuffers(1, &sceneFbo);
    glGenTextures(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
  }
  st.bindTexture(0, sceneColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Bilinear: the scaling up shader decides where the blend between two texels falls.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  st.bindTexture(0, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  st.bindFramebuffer(sceneFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  const GLenum status = glq::framebufferStatus(GL_FRAMEBUFFER);
  st.bindFramebuffer(0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    logError("GL device: the scaled 3D view's framebuffer is incomplete (status " + std::to_string(status) +
             "); the view is drawn at the screen's size");
    sceneBroken = true;
    return false;
  }
  sceneW = w;
  sceneH = h;
  return true;
}

void GlDevice::beginFrame() {
  Impl& d = *impl_;
  ++d.frame;
  // The interface drew between frames behind the cache's back.
  d.st.invalidate();
  const int rw = renderWidth(), rh = renderHeight();
  d.scaled = d.ok && (rw < d.width || rh < d.height) && d.ensureSceneTarget(rw, rh);
  d.targetW = d.scaled ? rw : d.width;
  d.targetH = d.scaled ? rh : d.height;
  d.drewScene = false;
  // Cleared when first drawn to: a software renderer that switches to the shadow map's
  // framebuffer with a clear waiting here pays for a whole extra pass over the window.
  d.frameClearPending = true;
}

void GlDevice::Impl::clearFrameIfPending() {
  if (!frameClearPending) return;
  frameClearPending = false;
  bindTarget();
  st.depthMask(true);
  st.stencilMask(0xff);
  st.colorMask(true);
  st.clearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlDevice::beginCamera(const CameraView& view) {
  Impl& d = *impl_;
  d.view = view;
  d.viewProj = view.projection * view.view;
  d.boundMode = -1;
  d.skyPending = false;
  d.shadowActive =
      view.shadow.resolution > 0 && d.shadowCamera == view.camera && d.readShadowTex && !d.shadowBroken;
  d.shadowStrength = view.shadow.strength;
  if (view.offscreen) return;  // render textures are not drawn by this device
  // A camera that clears everything stands in for the frame's own clear.
  if (view.clearColor) d.frameClearPending = false;
  d.clearFrameIfPending();
  d.drewScene = true;
  d.bindTarget();
  d.st.depthMask(true);
  d.st.stencilMask(0xff);
  if (view.clearColor) {
    glm::vec4 c = view.backgroundColor;
    d.st.colorMask(true);
    d.st.clearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // The sky goes in after the opaque draws, only where they left the far depth: on a
  // software renderer every pixel it does not shade is time saved.
  d.skyPending = view.drawSky && d.ok;
}

void GlDevice::Impl::drawSkyIfPending() {
  if (!skyPending) return;
  skyPending = false;
  st.enable(GL_DEPTH_TEST, true);
  st.depthFunc(GL_LEQUAL);
  st.depthMask(false);
  st.enable(GL_STENCIL_TEST, false);
  st.enable(GL_BLEND, false);
  st.enable(GL_CULL_FACE, false);
  st.colorMask(true);
  st.useProgram(sky);
  boundMode = -1;
  glm::mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(su.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(su.eye, 1, glm::value_ptr(view.position));
  glUniform3fv(su.horizon, 1, glm::value_ptr(view.lighting.fogColor));
  glm::vec3 zenith = glm::vec3(view.backgroundColor);
  glUniform3fv(su.zenith, 1, glm::value_ptr(zenith));
  glm::vec3 moon = -glm::normalize(view.lighting.lightDirection);
  glUniform3fv(su.moonDir, 1, glm::value_ptr(moon));
  glm::vec3 moonColor = glm::min(view.lighting.lightColor * 1.5f + 0.3f, glm::vec3(1.0f));
  glUniform3fv(su.moonColor, 1, glm::value_ptr(moonColor));
  glUniform1f(su.stars, 1.0f);
  st.bindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  st.depthMask(true);
}

void GlDevice::draw(const DrawItem& item) {
  Impl& d = *impl_;
  if (!d.ok || d.view.offscreen || !item.mesh || !item.material || item.count <= 0) return;
  const Mesh& mesh = *item.mesh;
  if (mesh.vertexCount() == 0 || item.submesh < 0 || item.submesh >= mesh.subMeshCount()) return;
  GpuMesh* g = d.upload(mesh);
  auto [first, count] = g->submeshes[item.submesh];
  if (count == 0) return;
  const Material& m = *item.material;
  const int mode = modeOf(m);
  // Blended draws and outlines need the sky behind them.
  if (mode == kOutlineMask || mode == kOutlineFill || m.renderQueue >= RenderQueue::Transparent)
    d.drawSkyIfPending();
  if (d.boundMode != mode) {
    d.useLit(mode);
    d.boundMode = mode;
  }
  d.stateFor(mode, m);
  const bool shaded = d.shadowActive && item.receiveShadows;
  d.materialUniforms(m.color * item.tint, glm::vec3(m.getColor("_EmissionColor")),
                     m.getFloat("_OutlineWidth", 0.03f), shaded ? d.shadowStrength : 0.0f);
  d.bindShadowMap(shaded);
  d.bindLights(item.bounds, item.pointLights);
  d.bindInstances(*g, item);
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(uintptr_t(first) * sizeof(uint32_t)), item.count);
  d.sent(long(count / 3) * item.count);
}

void GlDevice::beginShadows(const CameraView& view, ShadowPass pass) {
  Impl& d = *impl_;
  d.shadowCamera = {};
  d.inShadows = false;
  if (!d.ok || view.offscreen) return;
  const int size = view.shadow.resolution;
  if (pass == ShadowPass::Still) {
    if (!d.ensureKeptMap(size)) return;
    d.st.bindFramebuffer(d.keptFbo);
    d.keptValid = true;
  } else {
    if (!d.ensureShadowMap(size)) return;
    if (pass == ShadowPass::Moving && !(d.keptValid && d.keptSize == size)) return;
    d.st.bindFramebuffer(d.shadowFbo);
  }
  d.inShadows = true;
  d.shadowCamera = view.camera;
  d.readShadowTex = pass == ShadowPass::Still ? d.keptTex : d.shadowTex;
  d.st.viewport(0, 0, size, size);
  d.st.enable(GL_STENCIL_TEST, false);
  d.st.enable(GL_BLEND, false);
  d.st.enable(GL_DEPTH_TEST, true);
  d.st.depthFunc(GL_LEQUAL);
  d.st.depthMask(true);
  d.st.colorMask(false);
  if (pass == ShadowPass::Moving) {
    // The still casters' depths, then the moving ones over them.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.keptFbo);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.shadowFbo);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Both faces: thin parts (roof planes, branches) must block the moon from either side.
  d.st.enable(GL_CULL_FACE, false);
  d.st.enable(GL_POLYGON_OFFSET_FILL, true);
  d.st.polygonOffset(1.5f, 3.0f);
  d.st.useProgram(d.shadowProgram);
  d.boundMode = -1;
  glUniformMatrix4fv(d.shadowViewProj, 1, GL_FALSE, glm::value_ptr(view.shadow.lightViewProj));
}

void GlDevice::useKeptShadows(const CameraView& view) {
  Impl& d = *impl_;
  d.shadowCamera = {};
  if (!d.ok || view.offscreen || !d.keptValid || d.keptSize != view.shadow.resolution) return;
  d.shadowCamera = view.camera;
  d.readShadowTex = d.keptTex;
}

void GlDevice::drawShadowCaster(const DrawItem& item) {
  Impl& d = *impl_;
  if (!d.inShadows || !item.mesh || !item.matrices || item.count <= 0) return;
  const Mesh& mesh = *item.mesh;
  if (mesh.vertexCount() == 0 || item.submesh < 0 || item.submesh >= mesh.subMeshCount()) return;
  GpuMesh* g = d.upload(mesh);
  // Submeshes lie one after another in the index buffer.
  const GLsizei first = g->submeshes[item.submesh].first;
  GLsizei count = 0;
  for (int s = item.submesh; s < std::min(item.submesh + std::max(item.submeshCount, 1), mesh.subMeshCount());
       ++s)
    count += g->submeshes[s].second;
  if (count == 0) return;
  d.bindInstances(*g, item);
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(uintptr_t(first) * sizeof(uint32_t)), item.count);
  d.sent(long(count / 3) * item.count);
}

void GlDevice::setInstances(std::span<const glm::mat4> matrices) {
  Impl& d = *impl_;
  d.instancesSet = false;
  if (!d.ok || matrices.empty()) return;
  d.st.bindArrayBuffer(d.instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(matrices.size_bytes()), matrices.data(), GL_STREAM_DRAW);
  d.instancesSet = true;
}

void GlDevice::endShadows() {
  Impl& d = *impl_;
  if (!d.inShadows) return;
  d.inShadows = false;
  d.st.enable(GL_POLYGON_OFFSET_FILL, false);
  d.st.colorMask(true);
  d.bindTarget();
}

void GlDevice::drawParticles(const ParticleDraw& p) {
  Impl& d = *impl_;
  if (!d.ok || d.view.offscreen || p.count <= 0 || !p.particles) return;
  d.particleScratch.resize(size_t(p.count) * 8);
  int n = 0;
  for (int i = 0; i < p.count; ++i) {
    const Particle& q = p.particles[i];
    if (q.remainingLifetime <= 0.0f) continue;
    float age = q.startLifetime - q.remainingLifetime;
    // Fade in and out so flakes never pop.
    float fade = std::min({1.0f, q.remainingLifetime / 0.6f, age / 0.4f + 0.05f});
    float* v = &d.particleScratch[size_t(n) * 8];
    v[0] = q.position.x;
    v[1] = q.position.y;
    v[2] = q.position.z;
    v[3] = q.startSize;
    v[4] = q.startColor.r;
    v[5] = q.startColor.g;
    v[6] = q.startColor.b;
    v[7] = q.startColor.a * std::max(fade, 0.0f);
    ++n;
  }
  if (n == 0) return;
  d.drawSkyIfPending();
  d.st.useProgram(d.particles);
  d.boundMode = -1;
  glUniformMatrix4fv(d.pu.viewProj, 1, GL_FALSE, glm::value_ptr(d.viewProj));
  glUniformMatrix4fv(d.pu.model, 1, GL_FALSE, glm::value_ptr(p.localToWorld));
  // Camera axes in world space: rows of the view matrix.
  glm::vec3 right(d.view.view[0][0], d.view.view[1][0], d.view.view[2][0]);
  glm::vec3 up(d.view.view[0][1], d.view.view[1][1], d.view.view[2][1]);
  glUniform3fv(d.pu.right, 1, glm::value_ptr(right));
  glUniform3fv(d.pu.up, 1, glm::value_ptr(up));
  glm::vec4 color = p.material ? p.material->color : glm::vec4(1.0f);
  glUniform4fv(d.pu.color, 1, glm::value_ptr(color));
  glUniform3fv(d.pu.eye, 1, glm::value_ptr(d.view.position));
  glUniform3fv(d.pu.fogColor, 1, glm::value_ptr(d.view.lighting.fogColor));
  glUniform1f(d.pu.fogDensity, d.view.lighting.fog ? d.view.lighting.fogDensity : 0.0f);
  d.st.enable(GL_DEPTH_TEST, true);
  d.st.depthFunc(GL_LEQUAL);
  d.st.depthMask(false);
  d.st.enable(GL_STENCIL_TEST, false);
  d.st.enable(GL_CULL_FACE, false);
  d.st.enable(GL_BLEND, true);
  d.st.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  d.st.bindArrayBuffer(d.particleVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(n) * 8 * sizeof(float)), d.particleScratch.data(),
               GL_STREAM_DRAW);
  d.st.bindVertexArray(d.particleVao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, n);
  d.st.depthMask(true);
  d.sent(2L * n);
}

void GlDevice::endCamera() {
  // A camera whose draws were all opaque, or that drew nothing, gets its sky here.
  impl_->drawSkyIfPending();
  impl_->boundMode = -1;
}

void GlDevice::endFrame() {
  Impl& d = *impl_;
  if (d.scaled && d.drewScene) {
    // The 3D view up to the window: every pixel is written, so the window needs no clear.
    d.st.bindFramebuffer(0);
    d.st.viewport(0, 0, d.width, d.height);
    d.st.enable(GL_DEPTH_TEST, false);
    d.st.enable(GL_STENCIL_TEST, false);
    d.st.enable(GL_BLEND, false);
    d.st.enable(GL_CULL_FACE, false);
    d.st.colorMask(true);
    d.st.useProgram(d.upscale);
    glUniform2f(d.upscaleSize, float(d.sceneW), float(d.sceneH));
    glUniform2f(d.upscaleScale, float(d.width) / float(d.sceneW), float(d.height) / float(d.sceneH));
    d.st.bindTexture(0, d.sceneColor);
    d.st.bindVertexArray(d.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The window's depth and stencil are not the scene's: cleared for what the interface may test.
    d.st.depthMask(true);
    d.st.stencilMask(0xff);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    d.scaled = false;  // no camera drew: the window itself is cleared for the interface
    d.targetW = d.width;
    d.targetH = d.height;
    d.clearFrameIfPending();
  }
  d.resetState();
  if (d.frame % 60 == 0) {
    for (auto it = d.meshes.begin(); it != d.meshes.end();) {
      if (d.frame - it->second.lastFrame > kMeshIdleFrames) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        d.st.forget(it->second.vao);
        it = d.meshes.erase(it);
      } else {
        ++it;
      }
    }
  }
}

bool GlDevice::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
  w = impl_->width;
  h = impl_->height;
  std::vector<uint8_t> raw(size_t(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glq::pixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glq::error() != GL_NO_ERROR) return false;
  rgba.resize(raw.size());
  const size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(h - 1 - y) * row], row);
  return true;
}

}  // namespace yolka
