#pragma once
// The soak's player: picks what to do next at random (seeded) and writes it as
// scenario steps, as a player would do it: a skill of the skill bar with its gesture
// (tap, drag or a drawn path) at a random place of the map, the C4 trigger, a map
// reset, another map from the map chooser, the block editor (open, move a block,
// close), a settings change, the speed keys, saving and loading a user map, home and
// Play again. Before each action it answers what is in the way (the interstitial's
// confirmation popup, a shown ad, the main menu, a tutorial hint).
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScenarioHost.h"
#include "game/skills/SkillID.h"

namespace soak {

class SoakPlayer {
 public:
  explicit SoakPlayer(uint32_t seed) : rng_(seed) {}

  // The skills that have a button in the skill bar (read once the play scene is up).
  void readSkillBar();
  const std::vector<Dovrel::Kestrune::SkillID>& skills() const { return skills_; }

  // Steps that clear whatever is in the way of play (may be empty).
  nlohmann::json tidy(app::ScenarioHost& host);
  // The next action's steps; `what` names it for the log and the counts.
  nlohmann::json next(app::ScenarioHost& host, std::string& what);

  // Uses of each skill so far, by name.
  const std::map<std::string, int>& skillUses() const { return skillUses_; }

 private:
  nlohmann::json useSkill(std::string& what);
  nlohmann::json gesture(Dovrel::Kestrune::SkillID id);
  nlohmann::json useEditor();
  nlohmann::json changeSetting(std::string& what);
  nlohmann::json speedKeys();
  nlohmann::json userMap();

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(float p) { return uniform(0, 1) < p; }
  // A random place over the current map, and a camera step that shows it.
  std::vector<float> placeOnMap();
  nlohmann::json cameraOver(const std::vector<float>& p);

  std::mt19937 rng_;
  std::vector<Dovrel::Kestrune::SkillID> skills_;
  std::vector<Dovrel::Kestrune::SkillID> deck_;  // the skills still to come this round
  Dovrel::Kestrune::SkillID selected_ = Dovrel::Kestrune::SkillID::none;
  std::map<std::string, int> skillUses_;
};

}  // namespace soak
