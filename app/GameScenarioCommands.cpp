#include "app/GameScenarioCommands.h"

#include <cmath>
#include <limits>

#include "app/Scenario.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameServices.h"

namespace app {

using nlohmann::json;
using Dovrel::Kestrune::AudioManager;

namespace {

std::string validateSetting(const json& step) {
  if (!step.contains("key") || !step["key"].is_string() || step["key"].get<std::string>().empty())
    return "\"key\" must be a setting name";
  const bool hasInt = step.contains("int"), hasFloat = step.contains("float");
  if (hasInt == hasFloat) return "exactly one of \"int\" or \"float\"";
  if (hasInt) {
    const json& v = step["int"];
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max())
      return "\"int\" must be a 32-bit integer";
    return "";
  }
  const json& v = step["float"];
  if (!v.is_number() || !std::isfinite(v.get<double>())) return "\"float\" must be a number";
  return "";
}

std::string runSetting(const json& step, ScenarioHost&) {
  engine::SettingsStore& store = Dovrel::Kestrune::gameSettings();
  const std::string key = step["key"].get<std::string>();
  if (step.contains("int")) {
    store.setInt(key, static_cast<int32_t>(step["int"].get<int64_t>()));
  } else {
    store.setFloat(key, step["float"].get<float>());
  }
  return "";
}

json audioSection() {
  json out = {{"entries", json::object()}, {"started", json::array()}, {"startedDropped", 0}};
  AudioManager* audio = AudioManager::instance.get();
  if (!audio) return out;
  for (const auto& [id, info] : audio->soundList)
    out["entries"][nameOf(id)] = {{"players", info.audioSource.size()}, {"playing", info.PlayingCount()}};
  int dropped = 0;
  for (const auto& r : audio->TakeStartedClips(&dropped))
    out["started"].push_back({{"clip", nameOf(r.clip)}, {"time", r.time}, {"delay", r.delay}});
  out["startedDropped"] = dropped;
  return out;
}

}  // namespace

void registerGameScenarioCommands() {
  Scenario::addCommand("setting", Scenario::Command{validateSetting, runSetting});
  Scenario::addDumpSection("audio", audioSection);
}

}  // namespace app
