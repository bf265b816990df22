#include "tools/bench/machines_idle.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "game/map/MapManager.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

constexpr int kLargestMap = 19;  // map 20: 363 interactive blocks
constexpr int kSettleFrames = 250;
constexpr int kStretchFrames = 125;  // 2.5 s at 0.02 s per frame
constexpr int kStretches = 8;

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

BenchResult benchMachinesIdle() {
  BenchResult r;
  r.name = "machines-idle";
  std::string dir = (std::filesystem::temp_directory_path() / "kestrune-bench").string();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  EngineOptions o;
  o.headless = true;
  o.seed = 19;
  o.seedGiven = true;
  o.dataDir = dir + "/data";
  o.offline = true;
  Engine e(o);
  app::registerGameScenarioCommands();
  app::registerSkillScenarioCommands();
  app::registerCameraScenarioCommands();
  if (!e.scene().hasScene("ZenthoScene")) {
    r.error = "no play scene";
    return r;
  }
  e.scene().loadScene("ZenthoScene");
  e.scene().applyPendingLoad();
  app::EngineScenarioHost host(e);
  app::Scenario s;
  std::string error;
  s.parse(R"({"steps": [{"do": "setting", "key": "map_Select", "int": )" + std::to_string(kLargestMap) +
              R"(}, {"do": "wait", "seconds": 1.5}, {"do": "press", "ui": "PlayButton"}, {"do": "wait", "seconds": 1}]})",
          error);
  if (!error.empty() || s.run(host, dir) != 0) {
    r.error = "Play did not start the map";
    return r;
  }
  for (int i = 0; i < kSettleFrames; ++i) e.tick(app::EngineScenarioHost::kFrame, false);

  // The machines running now, switched by the player's tap in turns.
  std::vector<IMachineStatus*> all, running;
  if (auto* maps = MapManager::instance.get(); maps && maps->LoadFromFile)
    maps->LoadFromFile->getComponentsInChildren(all, false);
  for (IMachineStatus* m : all)
    if (m->IsRunning() && dynamic_cast<IClickableToTurnOnBlock*>(m)) running.push_back(m);
  auto tapAll = [&] {
    for (IMachineStatus* m : running) dynamic_cast<IClickableToTurnOnBlock*>(m)->ClickOn();
  };
  std::vector<double> on, off;
  int switchedOff = 0;
  for (int stretch = 0; stretch < kStretches; ++stretch) {
    const bool machinesOn = stretch % 2 == 0;
    if (!machinesOn) {
      tapAll();
      for (IMachineStatus* m : running) switchedOff += !m->IsRunning();
    }
    for (int i = 0; i < kStretchFrames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      e.tick(app::EngineScenarioHost::kFrame, false);
      (machinesOn ? on : off).push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (!machinesOn) tapAll();  // back on for the next stretch
  }
  if (running.empty() || switchedOff == 0) {
    r.error = "no machine ran or none switched off (" + std::to_string(all.size()) + " machines)";
    return r;
  }
  r.medianMs = medianOf(on);
  r.p99Ms = percentileOf(on, 0.99);
  r.maxMs = maxOf(on);
  r.baselineMs = medianOf(off);
  r.note = std::to_string(all.size()) + " machines, " + std::to_string(running.size()) + " running; switched off median " +
           fmt(r.baselineMs) + " ms, p99 " + fmt(percentileOf(off, 0.99)) + " ms";
  return r;
}
