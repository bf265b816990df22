// The benchmark: fixed scenarios, each in a process of its own, timed beside a baseline
// measured in the same run, so figures are ratios that hold on a shared, noisy machine.
//   kestrune-bench [--out FILE] [--only NAME[,NAME...]]
// Exits 1 when a scenario could not run as it must (a row reads FAILED).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/RenderBench.h"
#include "tools/bench/BenchResult.h"
#include "tools/bench/atom_bomb.h"
#include "tools/bench/cars_city.h"
#include "tools/bench/dragon.h"
#include "tools/bench/disasters.h"
#include "tools/bench/fire_city.h"
#include "tools/bench/isolated.h"
#include "tools/bench/people_city.h"
#include "tools/bench/special_skills.h"
#include "tools/bench/military_skills.h"
#include "tools/bench/military_b.h"
#include "tools/bench/played_skill.h"
#include "tools/bench/rewind_city.h"
#include "tools/bench/special_skills.h"
#include "tools/bench/machines_idle.h"
#include "tools/bench/routines_tweens.h"
#include "tools/bench/vines.h"
#include "tools/bench/welded.h"

// Sorts its own copy and picks the value nearest to the rank, without averaging neighbours. An
// empty list gives 0, and that test must come first because size() - 1 would wrap round.
double percentileOf(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // The 0.5 rounds to the nearest index. For 100 values and p 0.99 it is floor(98.01 + 0.5) = 98,
  // the second largest; for 4 values and p 0.5 it is floor(1.5 + 0.5) = 2, the upper of the two
  // middle ones.
  size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5)));
  return v[i];
}
double medianOf(std::vector<double> v) { return percentileOf(std::move(v), 0.5); }
// An empty list gives 0, which the table shows as "-".
double maxOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

namespace {

// A row meets its target when every limit that is set (not 0) holds.
struct Target {
  // Must equal the name in the row's result exactly, or the row is printed without a target.
  const char* name;
  double maxRatio;     // median against the baseline
  double maxMedianMs;  // absolute
  double maxP99Ms;
  double maxMaxMs;
};
// The fields are ratio, median, p99 and max, in the order of Target. routinesTweens sets no
// baseline, so its row is held to an absolute median of 1 ms. atom-bomb-frame has no entry here
// and shows "-" as its target.
const Target kTargets[] = {{"welded-2000", 1.10, 0, 0, 0},
                           {"render-busy", 1.25, 0, 0, 0},
                           {"routines-tweens", 0, 1.0, 0, 0},
                           {"atom-bomb-city", 1.25, 0, 8.0, 16.0},
                           {"fire-city", 1.25, 0, 0, 0},
                           {"people-city", 1.25, 0, 8.0, 16.0},
                           {"idle-map", 0, 0.5, 0, 0},
                           {"skill-teleport", 1.25, 0, 8.0, 16.0},
                           {"skill-mothership", 1.25, 0, 8.0, 16.0},
                           {"skill-laser-sword", 1.25, 0, 8.0, 16.0},
                           {"skill-rpg", 1.25, 0, 8.0, 16.0},
                           {"skill-cruise", 1.25, 0, 8.0, 16.0},
                           {"skill-a10", 1.25, 0, 8.0, 16.0},
                           {"skill-tank", 1.25, 0, 8.0, 16.0},
                           {"cars-city", 1.25, 0, 8.0, 0},
                           {"skill-c4", 1.25, 0, 8.0, 16.0},
                           {"skill-artillery", 1.25, 0, 8.0, 16.0},
                           {"skill-apache", 1.25, 0, 8.0, 16.0},
                           {"skill-c130", 1.25, 0, 8.0, 16.0},
                           {"skill-drones", 1.25, 0, 8.0, 16.0},
                           {"skill-k300p", 1.25, 0, 8.0, 16.0},
                           {"skill-meteorite", 1.25, 0, 8.0, 16.0},
                           {"skill-blackhole", 1.25, 0, 8.0, 16.0},
                           {"skill-gravity", 1.25, 0, 8.0, 16.0},
                           {"skill-worm", 1.25, 0, 8.0, 16.0},
                           {"skill-vines", 1.25, 0, 8.0, 16.0},
                           {"machines-idle", 1.10, 0, 0, 0},
                           {"skill-dragon", 1.25, 0, 8.0, 16.0},
                           {"skill-tornado", 1.25, 0, 8.0, 16.0},
                           {"skill-quake", 1.25, 0, 8.0, 16.0},
                           {"skill-volcano", 1.25, 0, 8.0, 16.0},
                           {"skill-thunder", 1.25, 0, 8.0, 16.0},
                           {"skill-ice", 1.25, 0, 8.0, 16.0},
                           {"rewind-city", 0, 5000, 0, 0}};

// Builds the target column from the limits that are set, with a comma before all but the first.
// Limits of 1.25, 0, 8 and 16 come out as "<=1.25x,p99<=8ms,max<=16ms"; the median's 0 is skipped.
std::string describe(const Target& t) {
  std::string out;
  char buf[32];
  auto add = [&](const char* what, double v, const char* unit) {
    if (v <= 0) return;
    std::snprintf(buf, sizeof buf, "%s%s<=%g%s", out.empty() ? "" : ",", what, v, unit);
    out += buf;
  };
  add("", t.maxRatio, "x");
  add("", t.maxMedianMs, "ms");
  add("p99", t.maxP99Ms, "ms");
  add("max", t.maxMaxMs, "ms");
  return out;
}

// Limits are inclusive, so a ratio of exactly 1.25 meets 1.25. The ratio is passed in because main
// works it out from the two medians.
bool meets(const Target& t, const BenchResult& r, double ratio) {
  return (t.maxRatio <= 0 || ratio <= t.maxRatio) && (t.maxMedianMs <= 0 || r.medianMs <= t.maxMedianMs) &&
         (t.maxP99Ms <= 0 || r.p99Ms <= t.maxP99Ms) && (t.maxMaxMs <= 0 || r.maxMs <= t.maxMaxMs);
}

BenchResult renderBusy() {
  engine::RenderBenchResult r = engine::runRenderBusyBench(60);
  BenchResult b;
  b.name = "render-busy";
  b.medianMs = r.engineMedianMs;
  b.p99Ms = r.engineP99Ms;
  b.baselineMs = r.bareMedianMs;
  b.note = r.backend;
  return b;
}

// The bench returns a single figure, which stands for both the median and the p99.
BenchResult routinesTweens() {
  BenchResult b;
  b.name = "routines-tweens";
  b.medianMs = benchRoutinesTweens(300);
  b.p99Ms = b.medianMs;
  return b;
}

// Runs the rows that `want` names, in this order.
std::vector<BenchResult> runRows(const std::function<bool(const char*)>& want) {
  // want is asked about every row, in order, even when it always says no; main relies on this to
  // list the names. A new row needs its line here, and the name in that line is the one --only
  // matches and the one used to pick the row in the child.
  std::vector<BenchResult> results;
  if (want("welded-2000")) results.push_back(benchWelded2000(600));
  if (want("render-busy")) results.push_back(renderBusy());
  if (want("routines-tweens")) results.push_back(routinesTweens());
  if (want("atom-bomb-city")) results.push_back(benchAtomBombCity());
  if (want("fire-city")) results.push_back(benchFireCity());
  if (want("people-city")) results.push_back(benchPeopleCity());
  if (want("atom-bomb-frame")) results.push_back(benchAtomBombFrame());
  if (want("idle-map")) results.push_back(benchIdleMap());
  if (want("skill-teleport")) results.push_back(benchSkillTeleport());
  if (want("skill-mothership")) results.push_back(benchSkillMothership());
  if (want("skill-laser-sword")) results.push_back(benchSkillLaserSword());
  if (want("skill-rpg")) results.push_back(benchSkillRpg());
  if (want("skill-cruise")) results.push_back(benchSkillCruise());
  if (want("skill-a10")) results.push_back(benchSkillA10());
  if (want("skill-tank")) results.push_back(benchSkillTank());
  if (want("cars-city")) results.push_back(benchCarsCity());
  if (want("skill-c4")) results.push_back(benchSkillC4());
  if (want("skill-artillery")) results.push_back(benchSkillArtillery());
  if (want("skill-apache")) results.push_back(benchSkillApache());
  if (want("skill-c130")) results.push_back(benchSkillC130());
  if (want("skill-drones")) results.push_back(benchSkillDrones());
  if (want("skill-k300p")) results.push_back(benchSkillK300P());
  if (want("skill-meteorite")) results.push_back(benchSkillMeteorite());
  if (want("skill-blackhole")) results.push_back(benchSkillBlackHole());
  if (want("skill-gravity")) results.push_back(benchSkillGravity());
  if (want("skill-worm")) results.push_back(benchSkillWorm());
  if (want("skill-vines")) results.push_back(benchSkillVines());
  if (want("machines-idle")) results.push_back(benchMachinesIdle());
  if (want("skill-dragon")) results.push_back(benchSkillDragon());
  if (want("skill-tornado")) results.push_back(benchSkillTornado());
  if (want("skill-quake")) results.push_back(benchSkillQuake());
  if (want("skill-volcano")) results.push_back(benchSkillVolcano());
  if (want("skill-thunder")) results.push_back(benchSkillThunder());
  if (want("skill-ice")) results.push_back(benchSkillIce());
  if (want("rewind-city")) results.push_back(benchRewindCity());
  return results;
}

}  // namespace

int main(int argc, char** argv) {
  // The default path is relative to the working directory. The directory must exist already, since
  // ofstream creates only the file.
  std::string out = "build/bench.json", only;
  for (int i = 1; i < argc; ++i) {
    // An option in last place without its value is passed over, as is any word not known here.
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
  }
  // Commas around both the list and the name make whole names match: with "skill-a10,fire-city"
  // the search for ",fire-city," succeeds, while ",fire," would not. A space after a comma becomes
  // part of the name and stops the match.
  auto want = [&](const char* n) { return only.empty() || ("," + only + ",").find("," + std::string(n) + ",") != std::string::npos; };
  // The names first (a pass that runs nothing), then each row in a process of its own.
  std::vector<std::string> names;
  // Taking the names from runRows itself means there is no second list to keep in step with it.
  runRows([&](const char* n) {
    if (want(n)) names.emplace_back(n);
    return false;
  });
  std::vector<BenchResult> results;
  // In the child, runRows goes through its list again with a want that accepts this one name. The
  // name came from that same list, so exactly one result is there for front(). Capturing n by
  // reference is enough because runIsolated has finished with the row when it returns.
  for (const std::string& n : names)
    results.push_back(runIsolated(n, [&n] { return runRows([&n](const char* m) { return n == m; }).front(); }));

  nlohmann::json list = nlohmann::json::array();
  std::printf("%-16s %10s %9s %9s %12s %7s %-24s %s\n", "scenario", "median ms", "p99 ms", "max ms", "baseline ms",
              "ratio", "target", "");
  int failed = 0;
  for (auto& r : results) {
    if (!r.error.empty()) {
      std::printf("%-16s FAILED: %s\n", r.name.c_str(), r.error.c_str());
      std::fprintf(stderr, "kestrune-bench: %s: %s\n", r.name.c_str(), r.error.c_str());
      // A failed row carries only its name and error in the JSON, so a reader of the file must not
      // expect the timing keys in each entry.
      list.push_back({{"name", r.name}, {"error", r.error}});
      ++failed;
      continue;
    }
    // A row without a baseline gets ratio 0. Otherwise a median of 2.5 ms against 2 ms gives 1.25.
    double ratio = r.baselineMs > 0 ? r.medianMs / r.baselineMs : 0;
    std::string target = "-";
    bool met = true;
    for (auto& t : kTargets)
      if (r.name == t.name) {
        target = describe(t);
        met = meets(t, r, ratio);
      }
    std::string checks;
    // The row's own checks count together with its target: one that does not hold turns the whole
    // verdict to MISSED.
    for (const BenchCheck& c : r.checks) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "  %s %.3f (<=%g) %s", c.what.c_str(), c.value, c.limit, c.holds() ? "ok" : "MISSED");
      checks += buf;
      met = met && c.holds();
    }
    char maxText[16] = "-";
    if (r.maxMs > 0) std::snprintf(maxText, sizeof maxText, "%.3f", r.maxMs);
    // The verdict is left blank for a row with neither a target nor checks, as there is nothing to
    // judge it by.
    std::printf("%-16s %10.3f %9.3f %9s %12.3f %7.3f %-24s %s%s%s\n", r.name.c_str(), r.medianMs, r.p99Ms, maxText,
                r.baselineMs, ratio, target.c_str(), target == "-" && r.checks.empty() ? "" : met ? "ok" : "MISSED",
                checks.c_str(), r.note.empty() ? "" : ("  " + r.note).c_str());
    nlohmann::json checkList = nlohmann::json::array();
    for (const BenchCheck& c : r.checks)
      checkList.push_back({{"what", c.what}, {"value", c.value}, {"limit", c.limit}, {"met", c.holds()}});
    list.push_back({{"name", r.name}, {"median_ms", r.medianMs}, {"p99_ms", r.p99Ms}, {"max_ms", r.maxMs},
                    {"baseline_ms", r.baselineMs}, {"ratio", ratio}, {"note", r.note}, {"checks", checkList}});
  }
  // Must come after the rows have run, since the figure is taken from child processes that have
  // ended.
  std::printf("peak memory: %.1f MiB (the largest row)\n", peakRowMemoryMiB());
  std::ofstream(out) << list.dump(1) << "\n";
  std::printf("written %s\n", out.c_str());
  // Only rows with an error make the exit code 1. A row that reads MISSED ran as it should but was
  // too slow, and leaves the code at 0.
  return failed ? 1 : 0;
}
