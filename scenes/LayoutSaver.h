#pragma once
// Saving edits back into a scene's layout files. The console's `set` and the
// inspector tell LayoutEdits what they changed; `save` then rewrites the lines
// that hold those values (the place line of a moved object, the set or link line
// of a field) in place, keeps every other line, comment and blank as it was,
// and adds a line at the end for an edit no line holds yet.
//
//   LayoutEdits::of(rt).edited("/Yarel@Transform.localPosition");
//   std::string report, error;
//   saveLayouts(rt, "", report, error);   // back into the scene's own files

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace yolka {

class Runtime;

class LayoutEdits {
 public:
  explicit LayoutEdits(Runtime& rt);
  ~LayoutEdits();
  LayoutEdits(const LayoutEdits&) = delete;
  LayoutEdits& operator=(const LayoutEdits&) = delete;

  static LayoutEdits& of(Runtime& rt);

  // TARGET.FIELD as the console takes it; kept in the canonical form PATH@Type.FIELD.
  // False (and nothing kept) when it does not resolve.
  bool edited(std::string_view targetAndField);
  // The canonical TARGET.FIELD of every edit since the scene loaded, first edit first.
  const std::vector<std::string>& edits() const { return edits_; }
  void clear() { edits_.clear(); }

  // The local yaw and scale an object had when the scene became active: a place
  // line's yaw and scale are written relative to the prefab's own. False when unknown.
  bool loadedPose(const std::string& path, float& yaw, float& scale) const;

 private:
  void snapshot();

  struct Pose {
    float yaw;
    float scale;
  };
  Runtime& rt_;
  int connection_ = 0;
  std::vector<std::string> edits_;
  std::unordered_map<std::string, Pose> poses_;
};

// The canonical form of a TARGET.FIELD ("@AI.speed" -> "/Bumko@AI.speed"), or "" when it does not resolve.
std::string canonicalField(const Runtime& rt, std::string_view targetAndField);

// Rewrites layout text with the current values of the edits. Edits no line of
// this text holds are left in `unsaved` (in order) for the caller to append.
std::string rewriteLayout(const Runtime& rt, const LayoutEdits& loaded, std::string_view text,
                          const std::vector<std::string>& edits, std::vector<std::string>& unsaved);
// The layout line that sets an edit's current value: set, or link for references.
std::string editLine(const Runtime& rt, const std::string& edit);

// Saves the edits of the active scene. file empty: into the scene's own layout
// files (lines where they stand, new lines at the end of the last file); else
// the scene's last layout file, edited, goes to file. report lists what was
// written; false with error when a file cannot be read or written.
bool saveLayouts(Runtime& rt, const std::string& file, std::string& report, std::string& error);

}  // namespace yolka
