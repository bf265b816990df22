#pragma once
// Runs scenario steps on the engine at a fixed frame time.
#include "app/ScenarioHost.h"
#include "engine/app/Engine.h"

namespace engine {
class Node;
}

namespace app {

class EngineScenarioHost : public ScenarioHost {
 public:
  explicit EngineScenarioHost(engine::Engine& e);
  void frame() override;
  double frameSeconds() const override { return kFrame; }
  void touchBegin(engine::Vec2 screen) override;
  void touchMove(engine::Vec2 screen) override;
  void touchEnd(engine::Vec2 screen) override;
  void pinch(engine::Vec2 center, float scale, int frames) override;
  engine::Vec2 worldToScreen(engine::Vec2 world) override;
  bool uiControlCenter(const std::string& name, engine::Vec2& screen) override;
  std::string uiControlReady(const std::string& name, engine::Vec2& screen) override;
  bool screenshot(const std::string& file, int width, int height) override;
  nlohmann::json dump() override;
  bool key(const std::string& name) override;
  void settle() override;
  void keepForUndo(std::function<void()> call) override;
  bool recording() const override;
  void stepTimings(std::vector<double>& whole, std::vector<double>& library) override;

  // One frame per physics step: the simulation runs as fast as the machine allows.
  static constexpr double kFrame = 0.02;

 private:
  engine::Node* shownNode(const std::string& name);
  engine::Engine& engine_;
  std::string readyName_;  // the control last checked by uiControlReady, and where
  engine::Vec2 readyAt_;
};

}  // namespace app
