#pragma once
// A skill used on the largest built-in map as a player would: Play on the menu with
// that map selected, the skill selected, then taps at given world points (the camera
// moved over each first), then timed frames. Shared by the creature skills' rows.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SkillRun {
  std::string error;            // set when the scenario could not run
  std::vector<double> tick;     // game tick per timed frame (ms)
  std::vector<double> box2d;    // Box2D's own step within it (ms)
};

// `taps` gets the loaded map and returns the points to tap (an empty list taps
// nothing: the same map and camera moves without the skill); `during` runs after every
// timed frame.
SkillRun runSkillOnLargestMap(unsigned seed, const std::string& skill,
                              const std::function<std::vector<engine::Vec2>()>& taps, int timedFrames,
                              const std::function<void()>& during = {});
