#pragma once
// Scripted scenarios: {"seed": N, "steps": [{"do": "wait", "seconds": 1}, ...]}.
// Steps: wait (seconds | frames), tap (world | screen), drag (from, to | path, seconds, space),
// pinch (center, scale, seconds), press (ui, within), screenshot (file, size), dump (file), key.
// Games add commands with Scenario::addCommand.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScenarioHost.h"

namespace app {

class Scenario {
 public:
  // Bounds of step numbers; a step outside them is an error in the scenario file.
  static constexpr double kMaxCoordinate = 1e6;       // world or screen points
  static constexpr double kMaxWaitSeconds = 3600;     // wait, press "within"
  static constexpr int kMaxWaitFrames = 216000;       // one hour at 60 frames per second
  static constexpr double kMaxGestureSeconds = 60;    // drag, pinch
  static constexpr size_t kMaxPathPoints = 1000;      // points of a drag "path"
  static constexpr double kDefaultPressWaitSeconds = 5;

  // A command validates its step (return an error text naming the field, or "") and
  // runs it (return an error text, or "").
  struct Command {
    std::function<std::string(const nlohmann::json& step)> validate;
    std::function<std::string(const nlohmann::json& step, ScenarioHost& host)> run;
  };
  static void addCommand(const std::string& name, Command c);
  // Adds a member to every dump ({"do": "dump"}): name -> what fn returns then.
  static void addDumpSection(const std::string& name, std::function<nlohmann::json()> fn);
  static nlohmann::json dumpSections();
  // The host's dump with every section: the state a "dump" step writes.
  static nlohmann::json worldState(ScenarioHost& host);
  // Fingerprint of that state (positions, velocities, health, pools, fire, the random
  // generator...) without the sound players and the places of hidden nodes: equal
  // worlds give equal hashes, headless or in a window.
  static std::string worldHash(ScenarioHost& host);

  // Parses and validates; false with `error` naming the step index and field.
  bool parse(const std::string& text, std::string& error);
  uint32_t seed() const { return seed_; }
  bool hasSeed() const { return hasSeed_; }

  // Runs every step; writes outputs under `outDir`. Returns 0 when every step ran,
  // 1 on a failure while running. Writes report.json.
  int run(ScenarioHost& host, const std::string& outDir);

 private:
  std::string runStep(size_t index, const nlohmann::json& step, ScenarioHost& host, const std::string& outDir);
  std::vector<nlohmann::json> steps_;
  uint32_t seed_ = 0;
  bool hasSeed_ = false;
  uint64_t frames_ = 0;
  nlohmann::json hashes_;  // {"do": "hash", "name": N}: the world hash then, by name
};

}  // namespace app
