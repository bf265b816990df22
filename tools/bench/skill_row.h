#pragma once
// One bench row for a skill: the largest built-in map played from the menu (PlayedMap),
// the skill used there as a player would (scenario steps), then the game tick of every
// frame for `seconds` (or until `done` says the work is over), against Box2D's own step of
// the same frames. The row fails when `check` finds that the skill did not do its work.
#include <functional>
#include <string>

#include "tools/bench/BenchResult.h"

struct SkillRow {
  std::string name;
  unsigned seed = 11;
  // Steps (a JSON array body, without brackets) run before the timed frames. "{mid}"
  // is replaced by the map's middle x; `prepare`, when set, writes them instead.
  std::string steps;
  std::function<std::string(float midX)> prepare;
  // Runs between the steps and `use` (e.g. to note what the steps placed).
  std::function<void()> armed;
  // Steps that set the skill off (a press, a tap; "{mid}" as above); their frames are
  // not timed.
  std::string use;
  // At most this long after `use`, timed or not.
  double seconds = 10;
  // Optional: the frames are timed from the one at whose end this is first true (the
  // earlier ones run untimed); by default every frame is.
  std::function<bool()> timedFrom;
  std::function<void()> eachFrame;  // optional: after every frame
  std::function<bool()> done;       // optional: stop early once true (asked before each frame)
  // "" when the skill did its work, else what is missing.
  std::function<std::string()> check;
  // Optional: what the row adds to the note (asked after `check`).
  std::function<std::string()> note;
};

BenchResult runSkillRow(const SkillRow& row);

// Blocks broken on the current map so far, and world objects of the map that lost health.
int brokenMapBlocks();
int damagedMapObjects();

// "%.3f" of v, for notes.
std::string fmtMs(double v);
