/*
 * Adds the game's own steps and dump sections to the scenario runner. A step has a checker, which
 * looks at the JSON, and a runner, which acts on the game; both return an empty text for success
 * or a message. The runners read members without testing their types again, so they depend on the
 * checker having passed. Conditions of the running game, such as an open editor, are left to the
 * runner. Dump sections are handed over as functions, not as ready values.
 */
#include "app/GameScenarioCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Scenario.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameScenario.h"
#include "game/core/GameServices.h"
#include "game/fire/FireScenarioState.h"
#include "game/skills/disasters/BlackHoleScenarioState.h"
#include "game/skills/disasters/GravityEffectScenarioState.h"
#include "game/skills/disasters/MeteoriteScenarioState.h"
#include "game/skills/creatures/WormScenarioState.h"
#include "game/skills/creatures/DragonScenarioState.h"
#include "game/skills/creatures/VinesScenarioState.h"
#include "game/world/machines/MachinesScenarioState.h"
#include "game/map/BlockPalette.h"
#include "game/map/MapManager.h"
#include "game/map/SetBlockManager.h"
#include "game/people/CarsScenarioState.h"
#include "game/skills/disasters/DisastersScenarioState.h"
#include "game/people/PeopleScenarioState.h"
#include "game/skills/special/SpecialScenarioState.h"
#include "game/ui/RewindControl.h"
#include "game/ui/MapLibraryPanel.h"
#include "game/ui/PalettePanel.h"
#include "game/ui/UIScenarioState.h"
#include "game/ui/tutorial/TutorialManager.h"

namespace app {

using nlohmann::json;
using Dovrel::Kestrune::AudioManager;

namespace {

// A setting is stored either as int or as float, and the member's name picks the type; 3 under
// "float" is therefore accepted and stored as a float.
std::string validateSetting(const json& step) {
  if (!step.contains("key") || !step["key"].is_string() || step["key"].get<std::string>().empty())
    return "\"key\" must be a setting name";
  const bool hasInt = step.contains("int"), hasFloat = step.contains("float");
  // Equal flags mean both members or neither, and both cases are errors.
  if (hasInt == hasFloat) return "exactly one of \"int\" or \"float\"";
  if (hasInt) {
    const json& v = step["int"];
    // Reads as 64 bits so that the range can be tested before narrowing: 2147483647 passes,
    // 2147483648 does not. A number written 3.0 is a float to the JSON library and is refused.
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max())
      return "\"int\" must be a 32-bit integer";
    return "";
  }
  const json& v = step["float"];
  // The limit lies just under the largest float, about 3.4028e38, so the later get<float>() stays
  // finite; 1e39 is refused. The negated comparison turns down NaN as well, for which <= is false.
  if (!v.is_number() || !(std::abs(v.get<double>()) <= 3.4e38)) return "\"float\" must be a finite 32-bit number";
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

// Lists the sound entries with their player counts, then the clips started. Asking for the section
// takes the started clips from the manager, so two dumps in a row split the list between them.
json audioSection() {
  // The three members exist from the outset, so a reader finds the same shape, empty, when there
  // is no AudioManager.
  json out = {{"entries", json::object()}, {"started", json::array()}, {"startedDropped", 0}};
  AudioManager* audio = AudioManager::instance.get();
  if (!audio) return out;
  for (const auto& [id, info] : audio->soundList)
    out["entries"][nameOf(id)] = {{"players", info.audioSource.size()}, {"playing", info.PlayingCount()}};
  int dropped = 0;
  for (const auto& r : audio->TakeStartedClips(&dropped))
    out["started"].push_back({{"clip", nameOf(r.clip)}, {"time", r.time}, {"delay", r.delay}});
  out["startedDropped"] = dropped;
  // These two members are missing when there is no audio device.
  if (const engine::AudioDevice* device = engine::AudioDevice::current()) {
    out["worldSpeed"] = device->worldSpeed();  // the rate world sounds play at
    out["worldPaused"] = device->paused();
  }
  return out;
}

// A step with one integer member `key` in lo..hi.
std::function<std::string(const json&)> needsInt(const char* key, int64_t lo, int64_t hi) {
  return [key, lo, hi](const json& step) -> std::string {
    // Compares as double so that a huge unsigned value stays huge: 18446744073709551615 would turn
    // into -1 as int64_t, while as a double it is far above hi. Both ends are included, and 2.0 is
    // refused, since the JSON library holds it as a float.
    if (step.contains(key) && step[key].is_number_integer() && step[key].get<double>() >= static_cast<double>(lo) &&
        step[key].get<double>() <= static_cast<double>(hi))
      return "";
    return std::string("\"") + key + "\" must be an integer in " + std::to_string(lo) + ".." + std::to_string(hi);
  };
}

// User map file numbers the scenario may use.
constexpr int64_t kMaxUserMapNumber = 9999;

using Dovrel::Kestrune::GameScenario;

// {"pick": entry name or ""}, {"rotate": degrees} or {"remove": true/false}: one of them.
std::string validatePalette(const json& s) {
  // Each contains() adds 0 or 1: a step with "pick" and "rotate" gives 2 and is refused, as is one
  // with none, which gives 0.
  const int given = s.contains("pick") + s.contains("rotate") + s.contains("remove");
  if (given != 1) return "exactly one of \"pick\", \"rotate\" or \"remove\"";
  if (s.contains("pick")) {
    if (!s["pick"].is_string()) return "\"pick\" must be a palette entry name or \"\"";
    const std::string name = s["pick"].get<std::string>();
    // The empty name skips the lookup and is passed on to Pick as it is.
    if (!name.empty() && !Dovrel::Kestrune::BlockPalette::Find(name))
      return "\"pick\": no palette entry \"" + name + "\"";
  }
  if (s.contains("rotate") && !(s["rotate"].is_number() && std::abs(s["rotate"].get<double>()) <= 360))
    return "\"rotate\" must be degrees within +-360";
  if (s.contains("remove") && !s["remove"].is_boolean()) return "\"remove\" must be true or false";
  return "";
}

std::string runPalette(const json& s, ScenarioHost& host) {
  auto* editor = Dovrel::Kestrune::SetBlockManager::instance.get();
  // Tested here and not in the checker, since the editor can open or close while the script runs.
  if (!editor || !editor->isOpen()) return "the block editor is not open";
  if (s.contains("pick")) editor->Pick(s["pick"].get<std::string>());
  if (s.contains("rotate")) editor->Rotate(s["rotate"].get<float>());
  if (s.contains("remove")) editor->SetRemoveTool(s["remove"].get<bool>());
  // One frame, so that the game runs with the change before the next step.
  host.frame();
  return "";
}

}  // namespace

void registerGameScenarioCommands() {
  Scenario::addCommand("setting", Scenario::Command{validateSetting, runSetting});
  // Indices are 0-based, so the last one accepted is MAX_MAP_INDEX - 1. What LoadMap returns
  // becomes the step's result, as with the two user map steps below.
  Scenario::addCommand("loadMap", Scenario::Command{needsInt("index", 0, Dovrel::Kestrune::MapManager::MAX_MAP_INDEX - 1), [](const json& s, ScenarioHost&) {
                                                      return GameScenario::LoadMap(s["index"].get<int>());
                                                    }});
  Scenario::addCommand("saveMap", Scenario::Command{needsInt("number", 0, kMaxUserMapNumber), [](const json& s, ScenarioHost&) {
                                                      return GameScenario::SaveMap(s["number"].get<int>());
                                                    }});
  Scenario::addCommand("loadUserMap", Scenario::Command{needsInt("number", 0, kMaxUserMapNumber), [](const json& s, ScenarioHost&) {
                                                          return GameScenario::LoadUserMap(s["number"].get<int>());
                                                        }});
  Scenario::addCommand(
      "damage", Scenario::Command{[](const json& s) -> std::string {
                                    if (!s.contains("name") || !s["name"].is_string()) return "\"name\" must be a node name";
                                    // Negative amounts pass, down to -1e9. Whether a node of that
                                    // name exists is not tested here, as nodes come and go during
                                    // a run; the name goes to Damage, whose answer becomes the
                                    // step's.
                                    if (!s.contains("amount") || !s["amount"].is_number() || !(std::abs(s["amount"].get<double>()) <= 1e9))
                                      return "\"amount\" must be a number within +-1e9";
                                    return "";
                                  },
                                  [](const json& s, ScenarioHost&) {
                                    return GameScenario::Damage(s["name"].get<std::string>(), s["amount"].get<float>());
                                  }});
  Scenario::addCommand("editor", Scenario::Command{[](const json& s) -> std::string {
                                                     return s.contains("open") && s["open"].is_boolean()
                                                                ? ""
                                                                : "\"open\" must be true or false";
                                                   },
                                                   [](const json& s, ScenarioHost&) {
                                                     return Dovrel::Kestrune::PressEditorButton(s["open"].get<bool>());
                                                   }});
  Scenario::addCommand("palette", Scenario::Command{validatePalette, runPalette});
  Scenario::addCommand("type", Scenario::Command{[](const json& s) -> std::string {
                                                   // size() counts bytes, not letters: a two-byte UTF-8
                                                   // letter such as é uses two, so 2048 of them fill
                                                   // the limit.
                                                   return s.contains("text") && s["text"].is_string() &&
                                                                  s["text"].get<std::string>().size() <= 4096
                                                              ? ""
                                                              : "\"text\" must be a text of at most 4096 bytes";
                                                 },
                                                 [](const json& s, ScenarioHost& host) {
                                                   engine::Input::current().injectText(s["text"].get<std::string>());
                                                   // The frame gives the game a chance to take the
                                                   // injected text before the next step.
                                                   host.frame();
                                                   return std::string();
                                                 }});
  // Wrapping the call in a lambda means the state is read when a dump asks for it and not at
  // registration. The names given here and below are the keys a dump's reader looks up, so
  // changing one breaks scripts that compare it.
  Scenario::addDumpSection("ui", [] { return Dovrel::Kestrune::UIStateDump(); });
  Scenario::addDumpSection("library", [] { return Dovrel::Kestrune::MapLibraryStateDump(); });
  Scenario::addDumpSection("palette", [] { return Dovrel::Kestrune::PaletteStateDump(); });
  Scenario::addDumpSection("audio", audioSection);
  Scenario::addDumpSection("world", [] { return GameScenario::DumpWorldState(); });
  Scenario::addDumpSection("fire", [] { return Dovrel::Kestrune::FireStateDump(); });
  Scenario::addDumpSection("special", [] { return Dovrel::Kestrune::SpecialStateDump(); });
  Scenario::addDumpSection("cars", [] { return Dovrel::Kestrune::CarsStateDump(); });
  Scenario::addDumpSection("meteorite", [] { return Dovrel::Kestrune::MeteoriteStateDump(); });
  Scenario::addDumpSection("blackHole", [] { return Dovrel::Kestrune::BlackHoleStateDump(); });
  // The section name and the function's name differ: GravityEffectStateDump fills "gravityWeapon".
  Scenario::addDumpSection("gravityWeapon", [] { return Dovrel::Kestrune::GravityEffectStateDump(); });
  Scenario::addDumpSection("worm", [] { return Dovrel::Kestrune::WormStateDump(); });
  Scenario::addDumpSection("vines", [] { return Dovrel::Kestrune::VinesStateDump(); });
  Scenario::addDumpSection("machines", [] { return Dovrel::Kestrune::MachinesStateDump(); });
  Scenario::addDumpSection("dragon", [] { return Dovrel::Kestrune::DragonStateDump(); });
  Scenario::addDumpSection("tornado", [] { return Dovrel::Kestrune::TornadoStateDump(); });
  Scenario::addDumpSection("quake", [] { return Dovrel::Kestrune::QuakeStateDump(); });
  Scenario::addDumpSection("volcano", [] { return Dovrel::Kestrune::VolcanoStateDump(); });
  Scenario::addDumpSection("thunder", [] { return Dovrel::Kestrune::ThunderStateDump(); });
  Scenario::addDumpSection("ice", [] { return Dovrel::Kestrune::IceStateDump(); });
  Scenario::addDumpSection("people", [] { return Dovrel::Kestrune::PeopleStateDump(); });
  Scenario::addDumpSection("tutorial", [] { return Dovrel::Kestrune::TutorialManager::DumpState(); });
  Scenario::addDumpSection("rewind", [] { return Dovrel::Kestrune::RewindControl::DumpState(); });
}

}  // namespace app
