/*
 * Records the interface's shapes, texts and pictures into an ImGui background draw list and hands
 * the finished frame to the GL renderer. Fonts are registered at construction, but GL work waits
 * until the first beginFrame, which uploads the atlas. The draw calls do something only between a
 * successful beginFrame and endFrame, because list_ is null at other times. Coordinates are
 * flipped with the height given to beginFrame. Text measuring and glyph queries also work outside
 * a frame and put the previous ImGui context back afterwards.
 */
#include "engine/ui/gl/ImGuiUiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace yolka {

namespace {

// Ascending, since font() takes the first size that is large enough.
constexpr float kBakedSizes[] = {18.0f, 30.0f, 48.0f, 72.0f};

ImU32 packed(glm::vec4 c) {
  c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
  return IM_COL32(int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f),
                  int(c.a * 255.0f + 0.5f));
}

}  // namespace

ImGuiUiPainter::ImGuiUiPainter(std::string fontPath) {
  // The caller's ImGui context is restored at the end; if there was none, this one stays current.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.LogFilename = nullptr;
  // Our GL renderer draws from a vertex offset, so a list may pass 65,536 vertices (long texts).
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::StyleColorsDark();

  // Cyrillic lacks the em dash, the ellipsis and the numero sign that Russian texts use.
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
  builder.AddText("—…№«»„“”’•×°");
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  // The atlas keeps a pointer to these ranges until it is built, so they are copied out of the
  // local vector before any font is added and must not change afterwards.
  ranges_.assign(built.begin(), built.end());

  std::error_code ec;
  // The error_code overload reports a file system failure as "not there" instead of throwing,
  // which leads to the fallback font.
  if (std::filesystem::exists(fontPath, ec)) {
    for (float size : kBakedSizes) {
      ImFontConfig cfg;
      cfg.OversampleH = 2;
      cfg.OversampleV = 1;
      if (ImFont* f = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), size, &cfg, ranges_.data())) {
        fonts_.push_back(f);
        fontSizes_.push_back(size);
      }
    }
  }
  if (fonts_.empty()) {
    logWarning("interface: font " + fontPath +
               " not found; texts fall back to ImGui's built-in font without Cyrillic "
               "(install fonts-dejavu-core)");
    fonts_.push_back(io.Fonts->AddFontDefault());
    // fontSizes_ must stay parallel to fonts_, as font() uses one index for both.
    fontSizes_.push_back(13.0f);
  }
  io.FontDefault = font(18.0f);
  ImGui::SetCurrentContext(previous ? previous : context_);
}

ImGuiUiPainter::~ImGuiUiPainter() {
  // The context owns the font atlas, so the pointers in fonts_ die here. The GL objects go later,
  // when gl_ is destroyed.
  if (context_) ImGui::DestroyContext(context_);
}

// Makes this painter's context current and leaves it so.
ImGuiIO& ImGuiUiPainter::io() {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetIO();
}

void ImGuiUiPainter::setDeltaTime(float s) {
  // ImGui needs a positive time step, so zero, negative or tiny values become a sixtieth of a
  // second.
  io().DeltaTime = s > 1e-5f ? s : 1.0f / 60.0f;
}

// Prefers shrinking a larger font, but allows about 5% of enlargement: 31 needs 29.45 and gets the
// 30 font, 32 needs 30.4 and gets the 48 one. Sizes beyond the largest use the last font.
ImFont* ImGuiUiPainter::font(float sizePx) const {
  for (size_t k = 0; k < fonts_.size(); ++k)
    if (fontSizes_[k] >= sizePx * 0.95f) return fonts_[k];
  return fonts_.back();
}

bool ImGuiUiPainter::hasGlyph(char32_t c) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  if (!atlas.IsBuilt()) atlas.Build();
  bool all = true;
  for (ImFont* f : fonts_) all = all && f->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
  ImGui::SetCurrentContext(previous ? previous : context_);
  // ImWchar may hold only 16 bits, so the cast above could turn 0x10041 into 0x41 and find "A";
  // the range check rejects such characters.
  return all && c <= 0xFFFF;
}

// Only stores the pixels, so no GL context is needed; sprite() uploads them at first use. Adding a
// name again replaces its picture and resets the texture to 0.
void ImGuiUiPainter::addSprite(const std::string& name, int w, int h, std::vector<uint8_t> rgba) {
  if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * size_t(h) * 4) {
    logWarning("interface: sprite " + name + " has " + std::to_string(rgba.size()) + " bytes, not " +
               std::to_string(w) + "x" + std::to_string(h) + " RGBA; not added");
    return;
  }
  sprites_[name] = Sprite{w, h, std::move(rgba), 0};
}

bool ImGuiUiPainter::ensureGl() {
  if (gl_.ready()) return true;
  if (glFailed_) return false;
  if (!gl_.init()) {
    // Remembered so that a failed setup is not tried, and logged, again each frame.
    glFailed_ = true;
    return false;
  }
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Builds the atlas if nothing has done so yet. Fonts cannot be added usefully after this upload.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  const unsigned tex = gl_.createTexture(w, h, pixels);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)));
  io.Fonts->ClearTexData();  // the GL copy is the one we draw from
  return true;
}

void ImGuiUiPainter::beginFrame(glm::vec2 screen) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(screen.x, screen.y);
  if (io.DeltaTime <= 0.0f) io.DeltaTime = 1.0f / 60.0f;
  // Must come before NewFrame, which expects a built atlas. On failure list_ stays null and
  // inFrame_ false, so the draw calls and endFrame do nothing.
  if (!ensureGl()) return;
  height_ = screen.y;
  ImGui::NewFrame();
  list_ = ImGui::GetBackgroundDrawList();
  inFrame_ = true;
}

void ImGuiUiPainter::endFrame() {
  if (!inFrame_) return;
  // Widgets have to be submitted before Render, which closes the ImGui frame. Their windows appear
  // over the background list.
  if (widgets_) widgets_();
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  // The display size doubles as the framebuffer size, so the renderer's scale is 1.
  if (data) gl_.render(*data, static_cast<int>(data->DisplaySize.x), static_cast<int>(data->DisplaySize.y));
  list_ = nullptr;
  inFrame_ = false;
}

// Our screen is y-up from the bottom-left; ImGui's is y-down from the top-left.
#define YOLKA_PT(p) ImVec2((p).x, height_ - (p).y)

void ImGuiUiPainter::rect(const ScreenRect& r, glm::vec4 color, float rounding) {
  if (!list_) return;
  // Corners cannot be rounder than half the shorter side: a 40x10 rectangle allows at most 5.
  const float maxRound = std::min(r.size().x, r.size().y) * 0.5f;
  // The flip swaps the edges: at height 600, a rectangle with y 100..150 spans 450..500, so max.y
  // supplies the top.
  list_->AddRectFilled(ImVec2(r.min.x, height_ - r.max.y), ImVec2(r.max.x, height_ - r.min.y), packed(color),
                       std::clamp(rounding, 0.0f, maxRound));
}

void ImGuiUiPainter::rectOutline(const ScreenRect& r, glm::vec4 color, float rounding, float thickness) {
  if (!list_) return;
  list_->AddRect(ImVec2(r.min.x, height_ - r.max.y), ImVec2(r.max.x, height_ - r.min.y), packed(color),
                 rounding, 0, thickness);
}

void ImGuiUiPainter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
  if (list_) list_->AddTriangleFilled(YOLKA_PT(a), YOLKA_PT(b), YOLKA_PT(c), packed(color));
}

void ImGuiUiPainter::circle(glm::vec2 c, float radius, glm::vec4 color) {
  // Zero segments lets ImGui choose the count from the radius.
  if (list_) list_->AddCircleFilled(YOLKA_PT(c), radius, packed(color), 0);
}

void ImGuiUiPainter::ring(glm::vec2 c, float radius, float thickness, glm::vec4 color) {
  if (list_) list_->AddCircle(YOLKA_PT(c), radius, packed(color), 0, thickness);
}

void ImGuiUiPainter::line(glm::vec2 a, glm::vec2 b, glm::vec4 color, float thickness) {
  if (list_) list_->AddLine(YOLKA_PT(a), YOLKA_PT(b), packed(color), thickness);
}

// Walks the text once and stores byte ranges, so the results are valid only for that same text.
// "a\n\nb" gives three lines, the middle one empty; "a\n" gives one, as a final newline opens no
// extra line.
void ImGuiUiPainter::layoutText(std::string_view s, float sizePx, float width, bool wrap,
                                std::vector<TextLine>& out) {
  out.clear();
  if (s.empty() || sizePx <= 0.0f) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (!ImGui::GetIO().Fonts->IsBuilt()) ImGui::GetIO().Fonts->Build();
  ImFont* f = font(sizePx);
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  const float scale = sizePx / f->FontSize;
  // The next newline is found once, not again from every wrapped line of a long paragraph.
  const char* nl = begin;
  for (const char* p = begin; p < end;) {
    if (nl < p) nl = p;
    if (nl < end && *nl != '\n') nl = std::find(nl, end, '\n');
    const char* stop = nl;
    if (wrap && width > 0.0f) {
      const char* cut = f->CalcWordWrapPositionA(scale, p, nl, width);
      // A cut that makes no progress is ignored and the line runs on to the newline, so the loop
      // cannot stall.
      if (cut > p && cut < nl) stop = cut;
    }
    const char* e = stop;
    while (e > p && e[-1] == ' ') --e;
    // Trailing spaces are left out of the range and the width, so they do not shift centred or
    // right-aligned lines.
    out.push_back({size_t(p - begin), size_t(e - begin), f->CalcTextSizeA(sizePx, FLT_MAX, 0.0f, p, e).x});
    // Spaces at the break are swallowed, then one newline. Spaces after a newline survive as
    // indentation.
    p = stop;
    while (p < end && *p == ' ') ++p;
    if (p < end && *p == '\n') ++p;
  }
  ImGui::SetCurrentContext(previous ? previous : context_);
}

void ImGuiUiPainter::text(const ScreenRect& r, std::string_view s, float sizePx, glm::vec4 color,
                          TextAlign align, bool wrap) {
  if (!list_ || s.empty() || sizePx <= 0.0f) return;
  ImFont* f = font(sizePx);
  const float width = r.size().x;
  // lines_ is scratch storage, overwritten by each text() call.
  layoutText(s, sizePx, width, wrap, lines_);
  const float lineH = sizePx;
  const float total = lineH * static_cast<float>(lines_.size());
  // Relies on the order of TextAlign, three columns per row: MiddleRight is 5, so column 2, row 1.
  const int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  const float top = height_ - r.max.y;  // ImGui's y of the rectangle's top
  // Two 20 pixel lines centred in a height of 100 start 30 below the top. Text taller than the
  // rectangle sticks out; nothing is clipped to r here.
  float y = row == 0 ? top : row == 1 ? top + (r.size().y - total) * 0.5f : top + r.size().y - total;
  const float clipTop = list_->GetClipRectMin().y, clipBottom = list_->GetClipRectMax().y;
  const ImU32 c = packed(color);
  for (const TextLine& l : lines_) {
    // Lines out of sight cost nothing to draw.
    if (y + lineH >= clipTop && y <= clipBottom) {
      const float x = col == 0 ? r.min.x : col == 1 ? r.min.x + (width - l.width) * 0.5f : r.max.x - l.width;
      // Whole-pixel positions keep glyphs from being blurred by the bilinear filter.
      list_->AddText(f, sizePx, ImVec2(std::round(x), std::round(y)), c, s.data() + l.begin,
                     s.data() + l.end);
    }
    y += lineH;
  }
}

void ImGuiUiPainter::sprite(const ScreenRect& r, std::string_view name, glm::vec4 color) {
  if (!list_) return;
  auto it = sprites_.find(std::string(name));
  if (it == sprites_.end()) return;
  Sprite& s = it->second;
  // Uploaded on first draw, when a context is current; the id is kept for later frames.
  if (!s.texture) s.texture = gl_.createTexture(s.width, s.height, s.rgba.data());
  if (!s.texture) return;
  // The first row of pixels is the top one and ImGui's y runs down, so the picture needs no
  // flipped coordinates.
  list_->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(s.texture)),
                  ImVec2(r.min.x, height_ - r.max.y), ImVec2(r.max.x, height_ - r.min.y), ImVec2(0, 0),
                  ImVec2(1, 1), packed(color));
}

void ImGuiUiPainter::pushClip(const ScreenRect& r) {
  if (list_)
    list_->PushClipRect(ImVec2(r.min.x, height_ - r.max.y), ImVec2(r.max.x, height_ - r.min.y), true);
}

void ImGuiUiPainter::popClip() {
  if (list_) list_->PopClipRect();
}

#undef YOLKA_PT

}  // namespace yolka
