/*
 * Adds the "app" and "ad" steps and the "ads" dump section to the scenario runner. Each step pairs
 * a checker, made by oneOf, with a runner that acts on the current engine and then runs one frame.
 * Both hand back an empty string for success and otherwise the text of the problem.
 */
#include "app/AdsScenarioCommands.h"

#include "app/Scenario.h"
#include "engine/app/Engine.h"
#include "engine/kits/AdKit.h"
#include "game/ads/AdsScenarioState.h"

namespace app {

using nlohmann::json;

namespace {

// A step whose string member `key` is one of `values`.
std::function<std::string(const json&)> oneOf(const char* key, std::vector<std::string> values) {
  // Captures by value: the checker outlives this call, so the list is copied into it. For key just
  // the pointer is kept, so the text has to outlive the checker, as a string literal does.
  return [key, values](const json& step) -> std::string {
    if (step.contains(key) && step[key].is_string())
      for (const std::string& v : values)
        if (step[key].get<std::string>() == v) return "";
    // Reached for a missing, non-text or unlisted value; for the first command the text reads
    // "event" must be one of pause, resume.
    std::string list;
    for (const std::string& v : values) list += (list.empty() ? "" : ", ") + v;
    return std::string("\"") + key + "\" must be one of " + list;
  };
}

}  // namespace

void registerAdsScenarioCommands() {
  Scenario::addCommand("app", Scenario::Command{oneOf("event", {"pause", "resume"}),
                                                [](const json& s, ScenarioHost& host) -> std::string {
                                                  engine::Engine* e = engine::Engine::currentOrNull();
                                                  if (!e) return "no engine";
                                                  // The checker admits two values, so anything other
                                                  // than pause is resume here.
                                                  if (s["event"] == "pause")
                                                    e->pause();
                                                  else
                                                    e->resume();
                                                  host.frame();
                                                  return "";
                                                }});
  Scenario::addCommand("ad", Scenario::Command{oneOf("action", {"close", "clickBanner"}),
                                               [](const json& s, ScenarioHost& host) -> std::string {
                                                 engine::Engine* e = engine::Engine::currentOrNull();
                                                 if (!e) return "no engine";
                                                 engine::AdKit& kit = e->ads();
                                                 if (s["action"] == "close") {
                                                   // Closing with no ad up is reported as an error, and
                                                   // no frame is run.
                                                   if (kit.showingUnit().empty()) return "no ad on screen";
                                                   kit.closeShowing();
                                                 } else {
                                                   if (!kit.bannerVisible()) return "no banner on screen";
                                                   kit.clickBanner();
                                                 }
                                                 host.frame();
                                                 return "";
                                               }});
  Scenario::addDumpSection("ads", [] { return QVRFramework::AdsStateDump(); });
}

}  // namespace app
