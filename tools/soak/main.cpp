// The soak: plays the game headless for a while at random, through the scenario runner
// and the real frame loop, and fails on what must never happen in play.
//   kestrune-soak [--minutes M] [--seed N] [--out DIR] [--step-limit-ms MS] [--rss-growth-mb MB]
//                 [--left-world-warns]
// Fails (exit 1) on a non-finite position or velocity, a simulated body outside the
// world or one that collides below the ground, resident memory growing more than the
// bound after the warm-up, or physics steps over the step limit (see SoakWatch.h); a
// sanitizer report stops the process (exit non-zero).
// Prints the seed first: --seed N plays the same actions again. Writes into DIR every
// action played (actions.jsonl), the data folder of the run and the last view (end.png).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AdsScenarioCommands.h"
#include "app/CameraScenarioCommands.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "tools/soak/SoakPlayer.h"
#include "tools/soak/SoakWatch.h"

#if defined(__SANITIZE_ADDRESS__)
#define KESTRUNE_SOAK_SANITIZED 1
// Every report ends the soak; a smaller quarantine keeps resident memory a measure of
// the game's own use.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64:abort_on_error=0"; }
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
#else
#define KESTRUNE_SOAK_SANITIZED 0
#endif

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Settings {
  double minutes = 30;
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string out = "soak-out";
  // After the warm-up (the first quarter of the run, at least 30 s), resident memory may
  // grow by this much over its level at the end of the warm-up.
  double rssGrowthMB = 256;
  // A physics step over 100 ms fails the soak. The sanitizer build runs the game about
  // five times slower than the release (this build's longest steps against the bench's):
  // there the limit is 500 ms, and steps over 100 ms are counted and reported.
  double stepLimitMs = KESTRUNE_SOAK_SANITIZED ? 500 : 100;
  // Bodies that left the world are listed without failing the run (to look over other
  // faults while one of those is known).
  bool leftWorldWarns = false;
};

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

bool parseArgs(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (!std::strcmp(argv[i], "--minutes") && (v = value())) {
      s.minutes = std::atof(v);
    } else if (!std::strcmp(argv[i], "--seed") && (v = value())) {
      s.seed = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
      s.seedGiven = true;
    } else if (!std::strcmp(argv[i], "--step-limit-ms") && (v = value())) {
      s.stepLimitMs = std::atof(v);
    } else if (!std::strcmp(argv[i], "--rss-growth-mb") && (v = value())) {
      s.rssGrowthMB = std::atof(v);
    } else if (!std::strcmp(argv[i], "--left-world-warns")) {
      s.leftWorldWarns = true;
    } else if (!std::strcmp(argv[i], "--out") && (v = value())) {
      s.out = v;
    } else {
      std::fprintf(stderr, "usage: kestrune-soak [--minutes M] [--seed N] [--out DIR] [--step-limit-ms MS] [--rss-growth-mb MB]"
                           " [--left-world-warns]\n");
      return false;
    }
  }
  if (!(s.minutes > 0) || s.minutes > 24 * 60) {
    std::fprintf(stderr, "kestrune-soak: --minutes needs a number of minutes (0..1440]\n");
    return false;
  }
  return true;
}

// Runs one action's steps; "" when they ran, else the runner's error.
std::string play(app::ScenarioHost& host, const json& steps, const std::string& out) {
  app::Scenario s;
  std::string error;
  if (!s.parse(json{{"steps", steps}}.dump(), error)) return "bad steps: " + error;
  if (s.run(host, out) == 0) return "";
  std::ifstream in(out + "/report.json");
  json report = json::parse(in, nullptr, false);
  if (report.is_object() && report.contains("errors") && !report["errors"].empty()) return report["errors"][0].get<std::string>();
  return "a step failed";
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!parseArgs(argc, argv, s)) return 2;
  if (!s.seedGiven) s.seed = std::random_device{}();
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::printf("soak: seed %u (--seed %u, or make soak SEED=%u, plays the same actions)\n", s.seed, s.seed, s.seed);
  std::printf("soak: %g minutes; %s build; fails on a physics step over %g ms, resident memory growing more than %g MB "
              "after the warm-up, a non-finite position or velocity, a body outside the world\n",
              s.minutes, KESTRUNE_SOAK_SANITIZED ? "sanitizer" : "plain", s.stepLimitMs, s.rssGrowthMB);
  std::fflush(stdout);

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(s.out, ec);
  fs::create_directories(s.out, ec);
  engine::EngineOptions o;
  o.headless = true;
  o.seed = s.seed;
  o.seedGiven = true;
  o.dataDir = (fs::path(s.out) / "data").string();
  engine::Engine e(o);
  app::registerGameScenarioCommands();
  app::registerAdsScenarioCommands();
  app::registerCameraScenarioCommands();
  app::registerSkillScenarioCommands();
  e.scene().loadScene("ZenthoScene");
  e.scene().applyPendingLoad();
  e.setRecordStepTimes(true);

  soak::WatchLimits limits;
  limits.stepMs = s.stepLimitMs;
  soak::SoakWatch watch(e, limits);
  soak::SoakPlayer player(s.seed);
  const auto start = Clock::now();
  const double seconds = s.minutes * 60, warmUp = std::max(30.0, seconds / 4);
  play(watch, json::array({{{"do", "wait"}, {"seconds", 1.5}}}), s.out);  // the menu comes in
  player.readSkillBar();
  std::printf("soak: %zu skills in the skill bar\n", player.skills().size());

  double warmRss = 0, peakRss = 0, peakAfterWarmUp = 0;
  int actions = 0, failedActions = 0;
  std::map<std::string, int> counts;
  std::vector<std::string> stepErrors;
  // Every action as it was played, to follow a failure back.
  std::ofstream actionLog(fs::path(s.out) / "actions.jsonl");
  double nextReport = 60;
  while (since(start) < seconds) {
    // What is in the way first, on its own: the next action is chosen on what it leaves.
    std::string what = "tidy";
    json steps = player.tidy(watch);
    if (steps.empty()) steps = player.next(watch, what);
    ++actions;
    ++counts[what.substr(0, what.find(' ') == std::string::npos ? what.size() : what.find(' '))];
    actionLog << json{{"action", actions}, {"frame", watch.frames()}, {"what", what}, {"steps", steps}}.dump() << "\n";
    actionLog.flush();
    std::string err = play(watch, steps, s.out);
    if (!err.empty()) {
      ++failedActions;
      if (stepErrors.size() < 10) stepErrors.push_back(what + ": " + err);
    }
    const double rss = soak::residentMB(), t = since(start);
    peakRss = std::max(peakRss, rss);
    if (t < warmUp) warmRss = rss;
    else peakAfterWarmUp = std::max(peakAfterWarmUp, rss);
    if (t >= nextReport) {
      std::printf("soak: %.1f min, %.1f game min, %d actions, resident %.0f MB, longest step %.1f ms, %llu faults\n",
                  t / 60, watch.frames() * watch.frameSeconds() / 60, actions, rss, watch.maxStepMs(),
                  static_cast<unsigned long long>(watch.faultCount() + watch.leftWorldCount()));
      std::fflush(stdout);
      nextReport += 60;
    }
  }
  watch.check();
  // The world as the soak left it, to look at.
  play(watch, json::array({{{"do", "screenshot"}, {"file", "end.png"}, {"size", {960, 540}}}}), s.out);
  const double wall = since(start), finalRss = soak::residentMB();

  peakRss = std::max(peakRss, finalRss);
  std::vector<std::string> faults = watch.faults();
  if (watch.faultCount() > faults.size())
    faults.push_back("... " + std::to_string(watch.faultCount()) + " faults in all (each body's first one is listed)");
  std::vector<std::string> leftWorld = watch.leftWorld();
  if (watch.leftWorldCount() > leftWorld.size())
    leftWorld.push_back("... " + std::to_string(watch.leftWorldCount()) + " in all (each body's first one is listed)");
  if (!s.leftWorldWarns) faults.insert(faults.end(), leftWorld.begin(), leftWorld.end());
  if (warmRss > 0 && peakAfterWarmUp - warmRss > s.rssGrowthMB) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "resident memory grew %.0f MB after the warm-up (%.0f -> %.0f MB), more than %g MB",
                  peakAfterWarmUp - warmRss, warmRss, peakAfterWarmUp, s.rssGrowthMB);
    faults.push_back(buf);
  }
  if (watch.slowSteps() > 0)
    faults.push_back(std::to_string(watch.slowSteps()) + " physics steps over " + std::to_string(s.stepLimitMs) +
                     " ms (longest " + std::to_string(watch.maxStepMs()) + " ms)");

  std::printf("soak: played %.1f minutes (%.1f minutes of game time, %llu frames, %llu physics steps), %d actions "
              "(%d with a step that did not run)\n",
              wall / 60, watch.frames() * watch.frameSeconds() / 60, static_cast<unsigned long long>(watch.frames()),
              static_cast<unsigned long long>(watch.steps()), actions, failedActions);
  std::string uses;
  for (const auto& [name, n] : player.skillUses()) uses += " " + name + "=" + std::to_string(n);
  std::printf("soak: skills used %zu of %zu:%s\n", player.skillUses().size(), player.skills().size(), uses.c_str());
  std::string kinds;
  for (const auto& [name, n] : counts) kinds += " " + name + "=" + std::to_string(n);
  std::printf("soak: actions:%s\n", kinds.c_str());
  std::printf("soak: resident memory: %.0f MB at the end of the warm-up, peak %.0f MB, final %.0f MB\n", warmRss, peakRss,
              finalRss);
  std::printf("soak: physics steps over 100 ms: %llu\n", static_cast<unsigned long long>(watch.stepsOver100()));
  std::printf("soak: longest physics step %.1f ms, longest frame %.1f ms; bodies reached %.0f units past the borders, "
              "%.0f below the ground line (%s; %s)\n",
              watch.maxStepMs(), watch.maxFrameMs(), watch.farthestOut(), watch.deepest(), watch.farthestName().c_str(),
              watch.deepestName().c_str());
  for (const std::string& err : stepErrors) std::printf("soak: step not run: %s\n", err.c_str());
  if (s.leftWorldWarns)
    for (const std::string& f : leftWorld) std::printf("soak: left the world (not failing the run): %s\n", f.c_str());
  for (const std::string& f : faults) std::printf("soak: FAULT: %s\n", f.c_str());
  std::printf("soak: %s\n", faults.empty() ? "passed" : "FAILED");
  return faults.empty() ? 0 : 1;
}
