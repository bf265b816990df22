#pragma once
// What a scripted scenario needs of the running program.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace app {

class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;
  // Runs one frame of the game at the scenario's fixed frame time.
  virtual void frame() = 0;
  virtual double frameSeconds() const = 0;
  // Touch injection in screen pixels (bottom-left origin).
  virtual void touchBegin(engine::Vec2 screen) = 0;
  virtual void touchMove(engine::Vec2 screen) = 0;
  virtual void touchEnd(engine::Vec2 screen) = 0;
  // A two-finger pinch about a screen point over `frames` frames (runs them);
  // scale > 1 spreads the fingers (zoom in).
  virtual void pinch(engine::Vec2 center, float scale, int frames) = 0;
  virtual engine::Vec2 worldToScreen(engine::Vec2 world) = 0;
  // Screen centre of the UI control with that node name; false when none is visible.
  virtual bool uiControlCenter(const std::string& name, engine::Vec2& screen) = 0;
  virtual bool screenshot(const std::string& file, int width, int height) = 0;
  virtual nlohmann::json dump() = 0;
  // A key by its SDL name, pressed and released over two frames; "ctrl+z" holds Ctrl
  // (also "shift+", "alt+") around it.
  virtual bool key(const std::string& name) = 0;
  // Plays frames until an undo that is playing has finished (a player waits for it).
  virtual void settle() {}
  // A step that called the game directly: kept with the input so that an undo plays it
  // again at the same frame.
  virtual void keepForUndo(std::function<void()> call) { (void)call; }
  // The engine records its input (--record): steps that call the game directly are not
  // on the recording.
  virtual bool recording() const { return false; }
  // Per-step timings collected since the start (ms): whole physics step and the
  // physics library's own step.
  virtual void stepTimings(std::vector<double>& whole, std::vector<double>& library) = 0;
  // "" when the control can take a press now (shown, interactable, the control under
  // its centre), with its centre; else why not ("is not shown", ...).
  virtual std::string uiControlReady(const std::string& name, engine::Vec2& screen) {
    return uiControlCenter(name, screen) ? "" : "is not shown";
  }
};

}  // namespace app
