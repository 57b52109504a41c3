#pragma once
// The interface and input of the desktop game: SDL events feed the input module,
// the interface paints over every finished 3D frame with the ImGui painter, and
// the backquote key (the one left of 1) opens an overlay of the console.
//
//   DesktopInterface ui(rt, &console);   // before runDesktop
//   runDesktop(rt, options);

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace yolka {

class Console;
class Runtime;

class DesktopInterface {
 public:
  // console may be null: no console overlay then.
  DesktopInterface(Runtime& rt, Console* console);
  ~DesktopInterface();
  DesktopInterface(const DesktopInterface&) = delete;
  DesktopInterface& operator=(const DesktopInterface&) = delete;

  bool consoleOpen() const;
  // The console's lines: each typed line as "> line", then what it printed.
  const std::vector<std::string>& consoleHistory() const;
  // A replay being watched: keys, mouse and touches no longer reach the game (F3 still shows the cost).
  void watchOnly();
  // F9 calls it (keeps a recording of the session).
  void setSaveRecording(std::function<void()> save);
  // Opens the inspector (F2) with the object at path selected (none when empty or missing).
  void openInspector(const std::string& path);
  // A line shown over the game for a few seconds.
  void notify(std::string text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace yolka
