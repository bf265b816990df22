/*
 * Makes skills scriptable by filling the command and section tables that Scenario keeps. Once
 * registered, selectSkill is checked by validateSelectSkill during parse and carried out by
 * runSelectSkill when its turn comes. The section functions are called anew for each dump or hash,
 * so they report the state of that moment. What they return is part of the world hash, so changing
 * a section's members changes the hashes as well.
 */
#include "app/SkillScenarioCommands.h"

#include "app/Scenario.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/TagSkillManager.h"
#include "game/skills/military/MilitaryScenarioState.h"
#include "game/skills/military/AH64ApacheManager.h"
#include "game/skills/military/C130HerculesManager.h"
#include "game/skills/military/C4Manager.h"
#include "game/skills/military/DroneBombManager.h"
#include "game/skills/military/K300PBastionManager.h"
#include "game/skills/military/RocketArtilleryManager.h"

namespace app {

using nlohmann::json;
using Dovrel::Kestrune::SkillID;
using Dovrel::Kestrune::SkillManager;
using Dovrel::Kestrune::SkillManagerCore;
using Dovrel::Kestrune::SkillManagerTable;
using Dovrel::Kestrune::TagSkillManager;

namespace {

std::string validateSelectSkill(const json& step) {
  // Only the lookup's success matters here; the id is looked up again when the step runs.
  SkillID id;
  if (!step.contains("skill") || !step["skill"].is_string() ||
      !Dovrel::Kestrune::skillIDFromName(step["skill"].get<std::string>(), id))
    return "\"skill\" must be a skill name such as \"atomBomb\"";
  return "";
}

std::string runSelectSkill(const json& step, ScenarioHost&) {
  // Asked for at run time, because parse happens before a scene is loaded.
  SkillManager* skills = SkillManager::instance.get();
  if (!skills) return "no SkillManager in the scene";
  SkillID id = SkillID::none;
  Dovrel::Kestrune::skillIDFromName(step["skill"].get<std::string>(), id);
  skills->ActiveSkill(id);
  return "";
}

json skillSection() {
  const SkillID id = SkillManager::skillID;
  const SkillManagerCore* manager = SkillManagerTable::Get(id);
  // These values stand when there is no skill bar: openTag stays -1 and highlight stays null. A
  // bar without a selected button also leaves highlight null.
  json out = {{"selected", Dovrel::Kestrune::nameOf(id)},
              {"managerActive", manager && manager->isActiveAndEnabled()},
              {"openTag", -1},
              {"highlight", nullptr},
              {"allTagsClosed", TagSkillManager::isCloseAllTag}};
  if (const TagSkillManager* bar = TagSkillManager::instance.get()) {
    out["openTag"] = bar->currenTagSelect;
    if (const engine::Button* b = bar->selectingSkillButton.get()) out["highlight"] = b->node()->name();
  }
  return out;
}

}  // namespace

// Each name below becomes a top-level member of the dump, so it must differ from the host's own
// members and from other sections.
void registerSkillScenarioCommands() {
  Scenario::addCommand("selectSkill", Scenario::Command{validateSelectSkill, runSelectSkill});
  Scenario::addDumpSection("skill", skillSection);
  Scenario::addDumpSection("military", [] { return Dovrel::Kestrune::MilitaryStateDump(); });
  Scenario::addDumpSection("c4", [] { return Dovrel::Kestrune::C4Manager::DumpState(); });
  Scenario::addDumpSection("artillery", [] { return Dovrel::Kestrune::RocketArtilleryManager::DumpState(); });
  Scenario::addDumpSection("apache", [] { return Dovrel::Kestrune::AH64ApacheManager::DumpState(); });
  Scenario::addDumpSection("c130", [] { return Dovrel::Kestrune::C130HerculesManager::DumpState(); });
  Scenario::addDumpSection("drones", [] { return Dovrel::Kestrune::DroneBombManager::DumpState(); });
  Scenario::addDumpSection("k300p", [] { return Dovrel::Kestrune::K300PBastionManager::DumpState(); });
}

}  // namespace app
