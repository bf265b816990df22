// The benchmark: fixed scenarios timed in-process, each beside a baseline measured in the
// same run, so figures are ratios that hold on a shared, noisy machine.
//   kestrune-bench [--out FILE] [--only NAME]
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/RenderBench.h"
#include "tools/bench/BenchResult.h"
#include "tools/bench/atom_bomb.h"
#include "tools/bench/fire_city.h"
#include "tools/bench/routines_tweens.h"
#include "tools/bench/welded.h"

double percentileOf(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5)));
  return v[i];
}
double medianOf(std::vector<double> v) { return percentileOf(std::move(v), 0.5); }

namespace {

struct Target {
  const char* name;
  double maxRatio;   // against the baseline; 0: none
  double maxMs;      // absolute; 0: none
};
const Target kTargets[] = {{"welded-2000", 1.10, 0},
                           {"render-busy", 1.25, 0},
                           {"routines-tweens", 0, 1.0},
                           {"atom-bomb-city", 1.25, 0},
                           {"fire-city", 1.25, 0}};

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

BenchResult routinesTweens() {
  BenchResult b;
  b.name = "routines-tweens";
  b.medianMs = benchRoutinesTweens(300);
  b.p99Ms = b.medianMs;
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "build/bench.json", only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
  }
  std::vector<BenchResult> results;
  auto want = [&](const char* n) { return only.empty() || only == n; };
  if (want("welded-2000")) results.push_back(benchWelded2000(600));
  if (want("render-busy")) results.push_back(renderBusy());
  if (want("routines-tweens")) results.push_back(routinesTweens());
  if (want("atom-bomb-city")) results.push_back(benchAtomBombCity());
  if (want("fire-city")) results.push_back(benchFireCity());

  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  nlohmann::json list = nlohmann::json::array();
  std::printf("%-18s %10s %10s %12s %8s %8s  %s\n", "scenario", "median ms", "p99 ms", "baseline ms", "ratio", "target", "");
  bool allMet = true;
  for (auto& r : results) {
    double ratio = r.baselineMs > 0 ? r.medianMs / r.baselineMs : 0;
    std::string target = "-";
    bool met = true;
    for (auto& t : kTargets)
      if (r.name == t.name) {
        char buf[32];
        if (t.maxRatio > 0) {
          std::snprintf(buf, sizeof buf, "<=%.2f", t.maxRatio);
          met = ratio <= t.maxRatio;
        } else {
          std::snprintf(buf, sizeof buf, "<=%.1fms", t.maxMs);
          met = r.medianMs <= t.maxMs;
        }
        target = buf;
      }
    allMet = allMet && met;
    std::printf("%-18s %10.3f %10.3f %12.3f %8.3f %8s  %s%s\n", r.name.c_str(), r.medianMs, r.p99Ms, r.baselineMs, ratio,
                target.c_str(), met ? "ok" : "MISSED", r.note.empty() ? "" : ("  " + r.note).c_str());
    list.push_back({{"name", r.name}, {"median_ms", r.medianMs}, {"p99_ms", r.p99Ms}, {"baseline_ms", r.baselineMs},
                    {"ratio", ratio}});
  }
  std::printf("peak memory: %.1f MiB\n", ru.ru_maxrss / 1024.0);
  std::ofstream(out) << list.dump(1) << "\n";
  std::printf("written %s\n", out.c_str());
  return 0;
}
