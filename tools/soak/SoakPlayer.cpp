/*
 * Plays the game at random by planning, not by acting: it looks at what is on screen and returns
 * lists of JSON steps, such as presses, taps, drags and waits, for a scenario host to carry out.
 * readSkillBar must run first to learn which skills the bar offers, as skill use is drawn from
 * that list. tidy returns the steps that clear an ad, popup or tutorial hint, and an empty list
 * when nothing is in the way. next picks one weighted action and names it in its output argument,
 * leaving the details to a helper. The chosen skill, the shuffled deck and the use counts carry
 * over from one call to the next.
 */
#include "tools/soak/SoakPlayer.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/kits/AdKit.h"
#include "engine/scene/Node.h"
#include "game/core/GroundLayer.h"
#include "game/map/MapManager.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/TagSkillManager.h"
#include "game/ui/tutorial/TutorialManager.h"
#include "game/world/ObjectBase.h"

namespace soak {

using nlohmann::json;
using Dovrel::Kestrune::MapManager;
using Dovrel::Kestrune::SkillID;
using Dovrel::Kestrune::SkillManagerCore;
using Dovrel::Kestrune::SkillManagerTable;

namespace {

constexpr int kUserMapSlots = 3;  // user map files 1..3

json wait(float seconds) { return {{"do", "wait"}, {"seconds", seconds}}; }
json press(const std::string& ui) { return {{"do", "press"}, {"ui", ui}}; }
json point(const std::vector<float>& p) { return json::array({p[0], p[1]}); }

// The host's answer to the position query serves as the visibility test; the position itself is
// thrown away.
bool shown(app::ScenarioHost& host, const std::string& name) {
  engine::Vec2 at;
  return host.uiControlCenter(name, at);
}

}  // namespace

// Rebuilds the list from skills that have both a button and a manager. Id 0 is skipped, and
// without a bar the list stays empty. A deck that useSkill is still dealing from is left as it is.
void SoakPlayer::readSkillBar() {
  skills_.clear();
  const auto* bar = Dovrel::Kestrune::TagSkillManager::instance.get();
  for (int i = 1; i < Dovrel::Kestrune::kSkillIDCount; ++i) {
    const SkillID id = static_cast<SkillID>(i);
    if (bar && bar->FindSkillButton(id) && SkillManagerTable::Has(id)) skills_.push_back(id);
  }
}

// Plans at most one answer to a popup, the Play button or a hint, checked in that order, after
// closing an ad if one is showing. What remains is left for a later call, when the screen has
// changed.
json SoakPlayer::tidy(app::ScenarioHost& host) {
  json steps = json::array();
  engine::Engine* e = engine::Engine::currentOrNull();
  if (e && !e->ads().showingUnit().empty()) steps.push_back({{"do", "ad"}, {"action", "close"}});
  const auto* tutorial = Dovrel::Kestrune::TutorialManager::instance.get();
  if (shown(host, "confirmChangerItemButton")) {
    // Mostly confirms, but sometimes declines so that the cancel path is used too.
    steps.push_back(press(chance(0.7f) ? "confirmChangerItemButton" : "closeWarringButton"));
  } else if (shown(host, "PlayButton")) {
    steps.push_back(press("PlayButton"));
  } else if (tutorial && tutorial->activeHint() != Dovrel::Kestrune::TutorialManager::Hint::none) {
    // A hint's overlay takes every touch: press the fake buttons it shows, else end it
    // (or the first hint's last step) with a tap on the map.
    if (shown(host, "CaterogyExplosivesFake")) {
      steps.push_back(press("CaterogyExplosivesFake"));
    } else if (shown(host, "GBU57SkillButtonFake")) {
      steps.push_back(press("GBU57SkillButtonFake"));
    } else if (shown(host, "fakeSkillButton")) {
      steps.push_back(press("fakeSkillButton"));  // the C4 hint's trigger
    } else {
      const std::vector<float> at = placeOnMap();
      steps.push_back(cameraOver(at));
      steps.push_back({{"do", "tap"}, {"world", point(at)}});
    }
  }
  // The pause is added only after a real step, so an empty list still means that nothing was in
  // the way.
  if (!steps.empty()) steps.push_back(wait(1));
  return steps;
}

// Picks a point between the map's outer blocks, from 0.5 to 35 units above the ground. Without a
// map manager, x runs from -20 to 20.
std::vector<float> SoakPlayer::placeOnMap() {
  const MapManager* maps = MapManager::instance.get();
  float lo = maps ? maps->minBlocksX() : -20, hi = maps ? maps->maxBlockX() : 20;
  // Written as a negation so that it also catches NaN. An empty range such as 0 to 0 becomes 0 to
  // 1.
  if (!(hi > lo)) hi = lo + 1;
  const float ground = Dovrel::Kestrune::GroundLayer::GroundYPos;
  return {uniform(lo, hi), uniform(ground + 0.5f, ground + 35)};
}

// Puts the point off centre by up to 0.3 of the view size on each axis, so at size 20 by at most 6
// units. Callers place this step before the touch it prepares.
json SoakPlayer::cameraOver(const std::vector<float>& p) {
  const float size = uniform(15, 40);
  return {{"do", "camera"}, {"center", json::array({p[0] + uniform(-0.3f, 0.3f) * size, p[1] + uniform(-0.3f, 0.3f) * size})},
          {"size", size}};
}

json SoakPlayer::next(app::ScenarioHost& host, std::string& what) {
  // One draw is compared with rising limits, so each share is the gap between two of them: 70%
  // skills, 6% reset, 6% chooser, 5% editor, 5% settings, 3% speed keys, 3% user maps and 2% home.
  // An open chooser or a C4 trigger comes before all of these.
  const float r = uniform(0, 1);
  // The map chooser is open (the confirmation popup may have come first).
  std::vector<std::string> maps;
  for (int i = 1; i <= MapManager::MAX_MAP_INDEX; ++i)
    if (shown(host, "MapButton" + std::to_string(i))) maps.push_back("MapButton" + std::to_string(i));
  if (!maps.empty()) {
    what = "map change";
    return json::array({press(maps[static_cast<size_t>(pick(static_cast<int>(maps.size())))]), wait(uniform(1.5f, 3))});
  }
  if (shown(host, "TriggerC4Button") && chance(0.3f)) {
    what = "C4 trigger";
    return json::array({press("TriggerC4Button"), wait(uniform(0.5f, 3))});
  }
  // With no skills the draw falls through to the next test, which raises the share of map resets
  // from 6% to 76%.
  if (r < 0.70f && !skills_.empty()) return useSkill(what);
  if (r < 0.76f) {
    what = "map reset";
    return json::array({press("ResetMapButton"), wait(uniform(1, 3))});
  }
  if (r < 0.82f) {
    what = "map chooser";
    // Only opens the chooser; a later call finds its map buttons and presses one.
    return json::array({press("ChangerMapButton"), wait(0.5f)});
  }
  if (r < 0.87f) {
    what = "editor";
    return useEditor();
  }
  if (r < 0.92f) return changeSetting(what);
  if (r < 0.95f) {
    what = "speed keys";
    return speedKeys();
  }
  if (r < 0.98f) {
    what = "user map";
    return userMap();
  }
  what = "home and Play";
  return json::array({press("HomeButton"), wait(1), press("PlayButton"), wait(2)});
}

// Needs a filled skills_ list, which next checks before calling; with an empty one there would be
// no card to draw.
json SoakPlayer::useSkill(std::string& what) {
  // Every skill of the bar in turn, in a shuffled order, sometimes the same one again;
  // a map load deselects it.
  if (selected_ == SkillID::none || !chance(0.25f)) {
    // A new deck is shuffled only once the old one is used up, so each skill gets its turn before
    // any is dealt again.
    if (deck_.empty()) {
      deck_ = skills_;
      std::shuffle(deck_.begin(), deck_.end(), rng_);
    }
    selected_ = deck_.back();
    deck_.pop_back();
  }
  const std::string name = Dovrel::Kestrune::nameOf(selected_);
  what = "skill " + name;
  ++skillUses_[name];
  json steps = json::array();
  // The selection step is left out when the game already has this skill selected, for instance on
  // a repeat.
  if (Dovrel::Kestrune::SkillManager::skillID != selected_) steps.push_back({{"do", "selectSkill"}, {"skill", name}});
  for (json& s : gesture(selected_)) steps.push_back(std::move(s));
  steps.push_back(wait(uniform(0.3f, 3)));
  return steps;
}

// Turns the skill's type into a touch near a random place, with the camera moved there first. A
// skill without a manager is treated as a click.
json SoakPlayer::gesture(SkillID id) {
  const SkillManagerCore* manager = SkillManagerTable::Get(id);
  const auto type = manager ? manager->skillType : SkillManagerCore::SkillType::click;
  const std::vector<float> at = placeOnMap();
  json steps = json::array({cameraOver(at)});
  if (type == SkillManagerCore::SkillType::click) {
    steps.push_back({{"do", "tap"}, {"world", point(at)}});
  } else if (type == SkillManagerCore::SkillType::drag) {
    const std::vector<float> to = {at[0] + uniform(-15, 15), at[1] + uniform(-10, 10)};
    steps.push_back({{"do", "drag"}, {"from", point(at)}, {"to", point(to)}, {"seconds", uniform(0.1f, 1.2f)}});
  } else {
    // A drawn path: from high over the place down to it, wandering.
    json path = json::array();
    const int n = 3 + pick(5);
    // Counts down to 0 so that the path ends exactly on the chosen place. For n = 3 the heights
    // above it are 7.5, 5, 2.5 and 0, and the sideways spread shrinks from 12 units to none.
    for (int i = n; i >= 0; --i)
      path.push_back(json::array({at[0] + uniform(-4, 4) * static_cast<float>(i), at[1] + 2.5f * static_cast<float>(i)}));
    steps.push_back({{"do", "drag"}, {"path", path}, {"seconds", uniform(0.4f, 2)}});
  }
  return steps;
}

json SoakPlayer::useEditor() {
  // Open, move one block of the map by hand, close.
  json steps = json::array({{{"do", "editor"}, {"open", true}}, wait(0.5f)});
  const MapManager* maps = MapManager::instance.get();
  std::vector<Dovrel::Kestrune::ObjectBase*> blocks;
  // Block positions are read while the plan is made, before the step that opens the editor has
  // run.
  if (maps && maps->LoadFromFile) maps->LoadFromFile->getComponentsInChildren(blocks, false);
  if (!blocks.empty()) {
    const engine::Vec2 p = blocks[static_cast<size_t>(pick(static_cast<int>(blocks.size())))]->node()->position2();
    const std::vector<float> from = {p.x, p.y}, to = {p.x + uniform(-6, 6), p.y + uniform(-3, 6)};
    steps.push_back(cameraOver(from));
    steps.push_back({{"do", "drag"}, {"from", point(from)}, {"to", point(to)}, {"seconds", uniform(0.3f, 1)}});
    steps.push_back(wait(0.5f));
  }
  // Stands outside the block test, so the editor is closed again even when the map has no block to
  // move.
  steps.push_back({{"do", "editor"}, {"open", false}});
  steps.push_back(wait(uniform(0.5f, 2)));
  return steps;
}

json SoakPlayer::changeSetting(std::string& what) {
  static const char* kFloats[] = {"effect_Volume", "button_Volume", "ui_Scale"};
  static const char* kSwitches[] = {"effect_IsOn", "fire_IsOn", "sound_State"};
  json step = {{"do", "setting"}};
  // The key that carries the value, "float" or "int", has to match the kind of setting, so each
  // kind has its own list of names.
  if (chance(0.5f)) {
    step["key"] = kFloats[pick(3)];
    step["float"] = uniform(0, 100);
  } else {
    step["key"] = kSwitches[pick(3)];
    step["int"] = pick(2);
  }
  what = "setting " + step["key"].get<std::string>();
  return json::array({step, wait(0.2f)});
}

json SoakPlayer::speedKeys() {
  // Slow motion, fast-forward or a pause with single steps, then normal speed.
  static const char* kSpeeds[] = {"1", "2", "4"};
  json steps = json::array();
  if (chance(0.3f)) {
    steps.push_back({{"do", "key"}, {"key", "Space"}});
    // Runs down to and including 0, so there is at least one single step between the two Space
    // presses.
    for (int i = pick(4); i >= 0; --i) steps.push_back({{"do", "key"}, {"key", "."}});
    steps.push_back({{"do", "key"}, {"key", "Space"}});
  } else {
    steps.push_back({{"do", "key"}, {"key", kSpeeds[pick(3)]}});
    steps.push_back(wait(uniform(0.5f, 3)));
    steps.push_back({{"do", "key"}, {"key", "3"}});
  }
  return steps;
}

json SoakPlayer::userMap() {
  // Slots are numbered from 1, hence the offset.
  const int n = 1 + pick(kUserMapSlots);
  if (chance(0.5f)) return json::array({{{"do", "saveMap"}, {"number", n}}, wait(0.2f)});
  // Loading gets a longer pause than saving, to let the new map run for a while.
  return json::array({{{"do", "loadUserMap"}, {"number", n}}, wait(uniform(1, 3))});
}

}  // namespace soak
