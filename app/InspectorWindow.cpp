/*
 * Draws the inspector over the game and turns clicks, drags and typing into edits. Each frame
 * draw() outlines the selection, then shows the object tree, where a click selects an object or
 * answers a waiting pick, and then the selected object's components, whose reflect() hands their
 * members to a FieldWidgets visitor. Field edits go through Inspector, which records them; the
 * time scale, the camera's pose and the active flag are changed directly here and record their own
 * console lines. Flying the camera needs the game paused, and resuming puts back both the time
 * scale and the camera.
 */
#include "app/InspectorWindow.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/Inspector.h"
#include "app/Recorder.h"
#include "engine/core/FieldPath.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace yolka {

// Local values, so that a camera under a parent returns to its place relative to that parent.
struct InspectorWindow::CameraPose {
  Ref<GameObject> camera;
  glm::vec3 localPosition;
  glm::vec3 localEulerAngles;
};

namespace {

// One row a field: the widget that fits its value; a change is written through the inspector.
class FieldWidgets final : public Visitor {
 public:
  FieldWidgets(Inspector& in, std::string prefix, std::string& error)
      : in_(in), prefix_(std::move(prefix)), error_(error) {}

  void visitField(std::string_view name, const FieldRef& f) override {
    // Without a name there is no address to write to, so there is no row.
    if (name.empty()) return;
    const std::string path = prefix_ + std::string(name);
    if (f.kind == FieldKind::Ref) {
      const Value v = f.get();
      // The buttons of different rows share one label, and ImGui tells widgets apart by ID, so the
      // path is pushed to keep them separate.
      ImGui::PushID(path.c_str());
      // The visitor is built anew each frame, so the waiting field is remembered in the inspector
      // by its path. A second press on the same button cancels it.
      const bool picking = in_.picking() == path;
      if (ImGui::SmallButton(picking ? "click an object" : "pick")) {
        if (picking)
          in_.stopPicking();
        else
          in_.startPicking(path);
      }
      ImGui::SameLine();
      ImGui::Text("%.*s: %s", int(name.size()), name.data(), v.obj ? v.s.c_str() : "(none)");
      ImGui::PopID();
      return;
    }
    widget(name, path, f.get(), true);
  }
  void visitProperty(std::string_view name, const Property& p) override {
    widget(name, prefix_ + std::string(name), p.get(), static_cast<bool>(p.set));
  }
  void visitNested(std::string_view name, const Nested& n) override {
    const std::string path = prefix_ + std::string(name);
    if (ImGui::TreeNode(path.c_str(), "%.*s", int(name.size()), name.data())) {
      // A second visitor with a longer prefix draws the members, so "range" inside "falloff" is
      // addressed as "falloff.range". It shares the error text with the outer one.
      FieldWidgets inner(in_, path + ".", error_);
      n.reflect(n.object, inner);
      ImGui::TreePop();
    }
  }
  void visitList(std::string_view name, const ListRef& l) override {
    ImGui::TextDisabled("%.*s: %zu item(s)", int(name.size()), name.data(), l.size);
  }
  void visitOperation(std::string_view name, const Operation& op) override {
    // A button has no way to supply arguments, so operations that take some are left out.
    if (op.arity != 0) return;
    ImGui::PushID((prefix_ + std::string(name)).c_str());
    if (ImGui::SmallButton(std::string(name).c_str())) {
      try {
        op.call({});
      } catch (const std::exception& x) {
        // As a button's would: said, and the game goes on.
        logError("inspector: " + prefix_ + std::string(name) + " failed: " + x.what());
      }
    }
    ImGui::PopID();
    // Keeps the next button on the same row. The row stays open until end() breaks it.
    ImGui::SameLine();
    operations_ = true;
  }
  // Call once after reflect(). Without the new line, whatever is drawn next would land beside the
  // last button.
  void end() {
    if (operations_) ImGui::NewLine();
  }

 private:
  void widget(std::string_view name, const std::string& path, const Value& v, bool writable) {
    // ImGui shows the part before "##" and uses the whole text as the ID, so two components with a
    // field of the same name keep separate widgets.
    const std::string label = std::string(name) + "##" + path;
    if (!writable || v.kind == Value::Kind::None || v.kind == Value::Kind::Object) {
      ImGui::TextDisabled("%.*s: %s", int(name.size()), name.data(), v.format().c_str());
      return;
    }
    // Stays empty until the user changes the widget. Otherwise each row would write its field
    // every frame and fill the edits and the recording.
    std::optional<Value> changed;
    switch (v.kind) {
      case Value::Kind::Bool: {
        bool b = v.b;
        if (ImGui::Checkbox(label.c_str(), &b)) changed = Value::boolean(b);
        break;
      }
      case Value::Kind::Int: {
        int i = static_cast<int>(v.i);
        if (ImGui::DragInt(label.c_str(), &i)) changed = Value::integer(i);
        break;
      }
      case Value::Kind::Float: {
        float x = static_cast<float>(v.f);
        if (ImGui::DragFloat(label.c_str(), &x, 0.01f)) changed = Value::real(x, true);
        break;
      }
      case Value::Kind::Vector: {
        float a[4] = {v.v.x, v.v.y, v.v.z, v.v.w};
        // Draws two to four boxes, as many as the vector has parts. The value written back keeps
        // the original size, so a vector of three stays one.
        if (ImGui::DragScalarN(label.c_str(), ImGuiDataType_Float, a, std::clamp(v.size, 2, 4), 0.01f))
          changed = Value::vector(glm::vec4(a[0], a[1], a[2], a[3]), v.size);
        break;
      }
      case Value::Kind::String: {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s", v.s.c_str());
        // The text is written when Enter is pressed, not at each key, so half-typed words do not
        // reach the game.
        if (ImGui::InputText(label.c_str(), buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue))
          changed = Value::string(buf);
        break;
      }
      default:
        break;
    }
    if (changed && !in_.setField(path, *changed, error_)) logWarning("inspector: " + error_);
  }

  Inspector& in_;
  std::string prefix_;
  std::string& error_;
  bool operations_ = false;
};

// Looks for the filter anywhere in the path and ignores case: "LAMP" finds "Yard/Lamp". An empty
// filter matches everything.
bool matches(const GameObject& o, const char* filter) {
  if (!*filter) return true;
  std::string a = o.path(), b = filter;
  std::transform(a.begin(), a.end(), a.begin(), ::tolower);
  std::transform(b.begin(), b.end(), b.begin(), ::tolower);
  return a.find(b) != std::string::npos;
}

}  // namespace

InspectorWindow::InspectorWindow(Runtime& rt, Inspector& inspector) : rt_(rt), inspector_(inspector) {}
// Defined here because destroying the unique_ptr needs the full CameraPose type, which the header
// just declares.
InspectorWindow::~InspectorWindow() = default;

// Closing also cancels a waiting pick and resumes the game, since the controls for both are inside
// the window.
void InspectorWindow::setOpen(bool open) {
  open_ = open;
  reveal_ = open;
  if (!open) {
    inspector_.stopPicking();
    setPaused(false);
  }
}

void InspectorWindow::setPaused(bool paused) {
  // Pausing twice would store the zero as the scale to return to, and the game would stay stopped
  // after resuming.
  if (paused == paused_) return;
  paused_ = paused;
  Recorder* recorder = Recorder::of(rt_);
  if (paused) {
    timeScaleBefore_ = rt_.timeScale();
    rt_.setTimeScale(0.0f);
    if (recorder) recorder->action("timescale 0");
    return;
  }
  // Goes back to the scale found when pausing, so a game running at 0.5 resumes at 0.5 and not at
  // 1.
  rt_.setTimeScale(timeScaleBefore_);
  if (recorder) recorder->action("timescale " + formatFloat(timeScaleBefore_));
  // The camera goes back to where the game had it.
  if (cameraPose_) {
    // The camera may have been destroyed during the pause. The pose is dropped either way, so the
    // next flight remembers a new one.
    if (GameObject* cam = cameraPose_->camera.get()) {
      setPose(*cam, cameraPose_->localPosition, cameraPose_->localEulerAngles);
    }
    cameraPose_.reset();
  }
}

void InspectorWindow::moveSelection(glm::vec3 by) {
  std::string error;
  if (!inspector_.moveSelected(by, error)) logWarning("inspector: " + error);
}

void InspectorWindow::flyCamera(glm::vec3 move, glm::vec2 turn, float seconds) {
  Camera* cam = paused_ ? Camera::main() : nullptr;
  if (!cam) return;
  Transform& t = cam->transform();
  // Taken once in a pause, before the camera is first moved. Later calls find it set and leave it,
  // or resuming would return to a flown place.
  if (!cameraPose_)
    cameraPose_ =
        std::make_unique<CameraPose>(CameraPose{cam->gameObject(), t.localPosition(), t.localEulerAngles()});
  if (move == glm::vec3(0.0f) && turn == glm::vec2(0.0f)) return;
  glm::vec3 e = t.eulerAngles();
  // A turn of 100 units is 15 degrees.
  e.y += turn.x * 0.15f;
  // An angle may be read as 350 where -10 is meant, so values over 180 are shifted down first.
  // Clamping 350 as it stands would throw the view to 89.
  e.x = std::clamp(e.x > 180.0f ? e.x - 360.0f : e.x, -89.0f, 89.0f) + turn.y * 0.15f;
  e.z = 0.0f;
  t.setEulerAngles(e);
  // Sideways and forward follow the camera, but up is the world's, so rising is straight up
  // whatever the pitch. The speed is 8 units a second: half a second of full forward moves 4.
  t.setPosition(t.position() +
                (t.right() * move.x + glm::vec3(0, 1, 0) * move.y + t.forward() * move.z) * 8.0f * seconds);
  // The move was made in world space. Its local result is read back and set again through setPose,
  // so the live pose equals the recorded text.
  setPose(cam->gameObject(), t.localPosition(), t.localEulerAngles());
}

// The flown camera's pose, set as the console would set it (the same text, so the same
// bits) and kept in a session's recording that way.
void InspectorWindow::setPose(GameObject& camera, glm::vec3 localPosition, glm::vec3 localEulerAngles) {
  Recorder* recorder = Recorder::of(rt_);
  const std::pair<const char*, glm::vec3> fields[] = {{"localPosition", localPosition},
                                                      {"localEulerAngles", localEulerAngles}};
  for (const auto& [field, v] : fields) {
    const std::string path = camera.path() + "@Transform." + field;
    const std::string text = Value::vector(glm::vec4(v, 0.0f), 3).format();
    std::string error;
    auto slot = resolveField(rt_, path, error);
    auto value = Value::parse(text);
    // A field that cannot be resolved, parsed or assigned is skipped and not recorded. This does
    // not go through Inspector::setField, so a flight is not noted as a layout edit.
    if (!slot || !value || !slot->assign(*value, error)) continue;
    if (recorder) recorder->action("set " + path + " " + text);
  }
}

void InspectorWindow::draw() {
  if (!open_) return;
  const ImGuiIO& io = ImGui::GetIO();
  drawOutline();
  // Each a quarter of the width at most, so the view between them stays seen.
  const float width = std::min(380.0f, io.DisplaySize.x * 0.27f);
  // On a display 1000 wide the panels take 270, and at 1920 they stop at 380. Place and size are
  // suggested for the first use, so a window the user has moved stays there.
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(width, io.DisplaySize.y * 0.8f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Objects")) drawTree();
  // ImGui needs End() after each Begin(), even when Begin() returns false for a collapsed window.
  ImGui::End();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - width - 8.0f, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(width, io.DisplaySize.y * 0.8f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) drawSelected();
  ImGui::End();
}

void InspectorWindow::drawTree() {
  // The checkbox works on a copy. If it changed paused_ itself, setPaused would see no difference
  // and return at once.
  bool paused = paused_;
  if (ImGui::Checkbox("Pause (fly: WASD, Q / E, right drag)", &paused)) setPaused(paused);
  if (ImGui::Button("Save")) inspector_.save();
  ImGui::SameLine();
  ImGui::TextWrapped("%s", inspector_.status().empty() ? "edits go back into the scene's layout file"
                                                       : inspector_.status().c_str());
  ImGui::SetNextItemWidth(-1.0f);
  ImGui::InputTextWithHint("##filter", "filter by path", filter_, sizeof filter_);
  if (!inspector_.picking().empty())
    ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "click the object for %s",
                       inspector_.picking().c_str());
  ImGui::BeginChild("tree");
  std::vector<GameObject*> roots;
  rt_.rootObjects(roots);
  auto clicked = [this](GameObject& o) {
    if (!inspector_.picking().empty()) {
      std::string error;
      if (!inspector_.pick(inspector_.picking(), o, error)) logWarning("inspector: " + error);
      // The pick ends whether or not the object fitted. It is cleared after pick() is done,
      // because picking() hands out a reference to the very string being cleared.
      inspector_.stopPicking();
      return;
    }
    inspector_.select(&o);
  };
  if (*filter_) {
    // A filter lists the matching objects flat, by path.
    int shown = 0;
    for (auto& o : rt_.objects()) {
      if (o->destroying() || !matches(*o, filter_)) continue;
      // Limits the rows built in one frame: the 501st match becomes a hint and ends the list.
      if (++shown > 500) {
        ImGui::TextDisabled("... more: narrow the filter");
        break;
      }
      // Objects may share a path, so the id's index is added after "##" to keep their rows apart.
      if (ImGui::Selectable((o->path() + "##" + std::to_string(o->id().index)).c_str(),
                            inspector_.selected() == o.get()))
        clicked(*o);
    }
  } else {
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(GameObject&)> node = [&](GameObject& o) {
      ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
      if (o.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
      if (inspector_.selected() == &o) flags |= ImGuiTreeNodeFlags_Selected;
      // Opens the ancestors of the selection. The added slash makes "Yard/Lamp" match
      // "Yard/Lamp/Bulb" but not "Yard/Lamp2".
      if (reveal_ && inspector_.selected() && inspector_.selected() != &o &&
          inspector_.selected()->path().rfind(o.path() + "/", 0) == 0)
        ImGui::SetNextItemOpen(true);
      if (!o.activeSelf()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
      const bool openNode = ImGui::TreeNodeEx(&o, flags, "%s", o.name().c_str());
      // Has to match the push above. Nothing between the two changes activeSelf, as clicks are
      // handled afterwards.
      if (!o.activeSelf()) ImGui::PopStyleColor();
      // Asks about the row just drawn, so it must come before the children. A click that opens or
      // closes the node does not select it.
      if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) clicked(o);
      if (openNode) {
        for (Transform* t : o.transform().children()) node(t->gameObject());
        ImGui::TreePop();
      }
    };
    for (GameObject* r : roots) node(*r);
    // Cleared after one pass, so that the user can close the opened nodes again. While a filter is
    // set this is not reached and the request waits.
    reveal_ = false;
  }
  ImGui::EndChild();
}

void InspectorWindow::drawSelected() {
  GameObject* o = inspector_.selected();
  if (!o) {
    ImGui::TextWrapped(
        "Click an object in the tree. Its fields can be dragged, ticked and typed; arrow keys and "
        "Page Up / Down move it (Shift: by a metre).");
    return;
  }
  ImGui::TextUnformatted(o->path().c_str());
  bool active = o->activeSelf();
  if (ImGui::Checkbox("active", &active)) {
    o->setActive(active);
    if (Recorder* recorder = Recorder::of(rt_))
      recorder->action("set " + o->path() + ".active " + (active ? "true" : "false"));
  }
  std::string error;
  for (auto& c : o->components()) {
    if (c->destroying()) continue;
    const std::string type(c->typeName());
    // The component's index keeps two headers of the same type from opening and closing together.
    if (!ImGui::CollapsingHeader((type + "##" + std::to_string(c->id().index)).c_str(),
                                 ImGuiTreeNodeFlags_DefaultOpen))
      continue;
    FieldWidgets widgets(inspector_, o->path() + "@" + type + ".", error);
    c->reflect(widgets);
    widgets.end();
  }
}

// Projects the eight corners of a box around the selection onto the screen and frames them with an
// upright rectangle.
void InspectorWindow::drawOutline() {
  GameObject* o = inspector_.selected();
  Camera* cam = Camera::main();
  if (!o || !cam) return;
  const ImGuiIO& io = ImGui::GetIO();
  // The selection's drawn bounds, or a marker at its place when it draws nothing.
  std::vector<Renderer*> renderers;
  o->getAllInChildren(renderers);
  // Starts inside out, so the first bounds replace both corners.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (Renderer* r : renderers) {
    const Bounds b = r->worldBounds();
    lo = glm::min(lo, b.min());
    hi = glm::max(hi, b.max());
  }
  // The box shrinks to a point, which is widened to a small square further down.
  if (renderers.empty()) lo = hi = o->transform().position();
  const float aspect = io.DisplaySize.x / std::max(io.DisplaySize.y, 1.0f);
  const glm::mat4 vp = cam->projectionMatrix(aspect) * cam->worldToCameraMatrix();
  ImVec2 a(1e30f, 1e30f), b(-1e30f, -1e30f);
  int inFront = 0;
  // The three bits of k choose the corner: k = 5 is binary 101 and takes hi.x, lo.y and hi.z.
  for (int k = 0; k < 8; ++k) {
    const glm::vec3 p((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
    const glm::vec4 c = vp * glm::vec4(p, 1.0f);
    // Corners at or behind the camera cannot be divided by w sensibly: they would come out
    // mirrored or far away. The frame is built from the others.
    if (c.w <= 0.01f) continue;
    ++inFront;
    // Maps -1..1 to pixels, with y turned over because the screen's y grows downwards. On 800 by
    // 600, the point (0.5, 0.5) lands at x = 600, y = 150.
    const ImVec2 s((c.x / c.w * 0.5f + 0.5f) * io.DisplaySize.x,
                   (0.5f - c.y / c.w * 0.5f) * io.DisplaySize.y);
    a = ImVec2(std::min(a.x, s.x), std::min(a.y, s.y));
    b = ImVec2(std::max(b.x, s.x), std::max(b.y, s.y));
  }
  if (inFront == 0) return;
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  const ImU32 colour = IM_COL32(255, 200, 60, 255);
  // Sides under 6 pixels grow by 6 at both ends, so a single point becomes a square of 12.
  if (b.x - a.x < 6.0f) a.x -= 6.0f, b.x += 6.0f;
  if (b.y - a.y < 6.0f) a.y -= 6.0f, b.y += 6.0f;
  draw->AddRect(a, b, colour, 0.0f, 0, 2.0f);
  draw->AddText(ImVec2(a.x, a.y - 16.0f), colour, o->name().c_str());
}

}  // namespace yolka
