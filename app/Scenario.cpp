/*
 * Checks and plays scripted steps against a ScenarioHost. parse validates the whole script and
 * keeps the steps; run then hands them one by one to runStep, which reads their fields without
 * checking them again. Built-in steps are handled here, others are looked up in a table that
 * addCommand fills, so commands must be registered before parse. Dump sections sit in a second
 * table and are merged into the host's state for dumps and hashes. The first failing step ends the
 * run, but the report is still written.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/app/QuitSignals.h"
#include "engine/core/Hash.h"
#include "engine/core/InputLimits.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace app {

using nlohmann::json;
using engine::Vec2;

namespace {

// Built on first use, so a command can be registered at any time, even while other globals are
// still being set up.
std::map<std::string, Scenario::Command>& commands() {
  static std::map<std::string, Scenario::Command> c;
  return c;
}

bool within(const json& j, double lo, double hi) {
  // The type test comes first because get<double> throws on a value that is not a number.
  return j.is_number() && j.get<double>() >= lo && j.get<double>() <= hi;
}
bool isPoint(const json& j) {
  return j.is_array() && j.size() == 2 && within(j[0], -Scenario::kMaxCoordinate, Scenario::kMaxCoordinate) &&
         within(j[1], -Scenario::kMaxCoordinate, Scenario::kMaxCoordinate);
}
// Needs a value that isPoint has accepted.
Vec2 point(const json& j) { return {j[0].get<float>(), j[1].get<float>()}; }
// A duration in seconds, 0 .. `hi`.
bool isSeconds(const json& step, const char* key, double hi) { return step.contains(key) && within(step[key], 0, hi); }

// Writes outputs only inside the output folder.
bool safeOutputName(const std::string& name) {
  // Refuses two dots in a row anywhere, so "a..png" fails too, while "shots/a.png" passes.
  return !name.empty() && name.find("..") == std::string::npos && name[0] != '/';
}

// Returns "" for a good step, an error text for a bad one, and exactly "unknown" for a name that
// is not built in. parse compares against that word to decide whether to look in the command
// table, so no built-in check may return it as its error.
std::string validateBuiltIn(const std::string& what, const json& step) {
  if (what == "wait") {
    if (isSeconds(step, "seconds", Scenario::kMaxWaitSeconds) ||
        (step.contains("frames") && step["frames"].is_number_integer() && within(step["frames"], 0, Scenario::kMaxWaitFrames)))
      return "";
    return "\"seconds\" (0.." + std::to_string(static_cast<int>(Scenario::kMaxWaitSeconds)) + ") or \"frames\" (0.." +
           std::to_string(Scenario::kMaxWaitFrames) + ")";
  }
  if (what == "tap") {
    // "world" wins when both are given; runStep makes the same choice, so the point that was
    // checked is the point that is used.
    if (step.contains("world")) return isPoint(step["world"]) ? "" : "\"world\" must be [x, y]";
    if (step.contains("screen")) return isPoint(step["screen"]) ? "" : "\"screen\" must be [x, y]";
    return "\"world\" or \"screen\"";
  }
  if (what == "drag") {
    // A "path" replaces "from", "to" and "through" when the drag is played, so "from" and "to" are
    // required only without it.
    if (step.contains("path")) {
      const json& path = step["path"];
      if (!path.is_array() || path.size() < 2 || path.size() > Scenario::kMaxPathPoints)
        return "\"path\" must be a list of 2.." + std::to_string(Scenario::kMaxPathPoints) + " points";
      for (const json& p : path)
        if (!isPoint(p)) return "\"path\" must hold [x, y] points";
    } else {
      if (!step.contains("from") || !isPoint(step["from"])) return "\"from\" must be [x, y] (or give a \"path\")";
      if (!step.contains("to") || !isPoint(step["to"])) return "\"to\" must be [x, y]";
    }
    if (step.contains("seconds") && !isSeconds(step, "seconds", Scenario::kMaxGestureSeconds))
      return "\"seconds\" must be a number in 0..60";
    if (step.contains("space") && step["space"] != "world" && step["space"] != "screen")
      return "\"space\" must be \"world\" or \"screen\"";
    if (step.contains("through")) {
      const json& t = step["through"];
      if (!t.is_array() || t.size() > Scenario::kMaxPathPoints ||
          !std::all_of(t.begin(), t.end(), [](const json& p) { return isPoint(p); }))
        return "\"through\" must be a list of up to " + std::to_string(Scenario::kMaxPathPoints) + " points [x, y]";
    }
    return "";
  }
  if (what == "pinch") {
    if (!step.contains("center") || !isPoint(step["center"])) return "\"center\" must be [x, y]";
    if (!step.contains("scale") || !within(step["scale"], 0.01, 100)) return "\"scale\" must be a number in 0.01..100";
    if (step.contains("seconds") && !isSeconds(step, "seconds", Scenario::kMaxGestureSeconds))
      return "\"seconds\" must be a number in 0..60";
    return "";
  }
  if (what == "press") {
    if (!step.contains("ui") || !step["ui"].is_string()) return "\"ui\" must be a node name";
    if (step.contains("within") && !isSeconds(step, "within", Scenario::kMaxWaitSeconds))
      return "\"within\" must be a number of seconds in 0..3600";
    return "";
  }
  if (what == "screenshot" || what == "dump") {
    if (!step.contains("file") || !step["file"].is_string() || !safeOutputName(step["file"].get<std::string>()))
      return "\"file\" must be a file name inside the output folder";
    if (what == "screenshot" && step.contains("size")) {
      auto& s = step["size"];
      if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
          s[0].get<int>() < 16 || s[1].get<int>() < 16 || s[0].get<int>() > 8192 || s[1].get<int>() > 8192)
        return "\"size\" must be [w, h] in 16..8192";
    }
    return "";
  }
  if (what == "key") return step.contains("key") && step["key"].is_string() ? "" : "\"key\" must be a key name";
  if (what == "hash")
    return step.contains("name") && step["name"].is_string() && !step["name"].get<std::string>().empty()
               ? ""
               : "\"name\" must be a name for the hash";
  return "unknown";
}

// Picks the nearest rank and never averages. For 5 values and p = 0.5 the index is floor(0.5 * 4 +
// 0.5) = 2, the middle one; for 4 values it is floor(2.0) = 2, the upper of the two middle ones.
// The list is taken by value because it is sorted here.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5)));
  return v[i];
}

json summary(const std::vector<double>& v) {
  return {{"median_ms", percentile(v, 0.5)}, {"p99_ms", percentile(v, 0.99)},
          {"max_ms", v.empty() ? 0.0 : *std::max_element(v.begin(), v.end())}, {"count", v.size()}};
}

}  // namespace

// A second command under the same name replaces the first. A built-in name cannot be overridden,
// since both parse and runStep try the built-in steps before the table.
void Scenario::addCommand(const std::string& name, Command c) { commands()[name] = std::move(c); }

namespace {
std::map<std::string, std::function<json()>>& dumpSectionTable() {
  static std::map<std::string, std::function<json()>> t;
  return t;
}
}  // namespace

void Scenario::addDumpSection(const std::string& name, std::function<json()> fn) { dumpSectionTable()[name] = std::move(fn); }

json Scenario::worldState(ScenarioHost& host) {
  json state = host.dump();
  json sections = dumpSections();
  // A section with the same name as a member of the host's dump replaces that member.
  for (auto& [name, value] : sections.items()) state[name] = std::move(value);
  return state;
}

std::string Scenario::worldHash(ScenarioHost& host) {
  json state = worldState(host);
  // Not the world: the sound players (they depend on the sound back end and on when the
  // previous dump took the started list), where hidden nodes were last laid out, and
  // the frame counter and the undo's bookkeeping (an undo plays frames again).
  state.erase("audio");
  state.erase("frame");
  state.erase("rewind");
  if (state.contains("nodes") && state["nodes"].is_array())
    for (json& n : state["nodes"])
      if (n.is_object() && n.value("active", true) == false) {
        n.erase("position");
        n.erase("rotation");
      }
  // 64 bits make 16 hex digits, plus one for the terminator.
  char buf[17];
  // The hash is taken over the compact JSON text. Object members are kept sorted by name, so the
  // order in which sections were registered does not matter, but a renamed, added or dropped
  // member changes the hash.
  return std::string(engine::hex64(engine::fnv1a64(state.dump()), buf));
}

json Scenario::dumpSections() {
  json j = json::object();
  for (auto& [name, fn] : dumpSectionTable()) j[name] = fn();
  return j;
}

bool Scenario::parse(const std::string& text, std::string& error) {
  if (!engine::checkJsonText(text, engine::limits::kMaxScenarioBytes, error)) {
    error = "scenario: " + error;
    return false;
  }
  // With exceptions turned off, bad text gives a discarded value, which the next test catches.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "scenario: not a JSON object";
    return false;
  }
  if (j.contains("seed")) {
    // A whole number written as 5.0 is refused, as JSON reads it as a float. The upper bound is
    // the largest uint32_t, so the cast below loses nothing.
    if (!j["seed"].is_number_integer() || !within(j["seed"], 0, 4294967295.0)) {
      error = "scenario: \"seed\" must be an integer in 0..4294967295";
      return false;
    }
    seed_ = static_cast<uint32_t>(j["seed"].get<int64_t>());
    hasSeed_ = true;
  }
  if (!j.contains("steps") || !j["steps"].is_array()) {
    error = "scenario: \"steps\" must be a list";
    return false;
  }
  // Steps from an earlier parse are dropped here. A bad step returns at once and leaves the good
  // ones before it in the list, so run only after parse has returned true.
  steps_.clear();
  for (size_t i = 0; i < j["steps"].size(); ++i) {
    const json& step = j["steps"][i];
    std::string where = "scenario step " + std::to_string(i);
    if (!step.is_object() || !step.contains("do") || !step["do"].is_string()) {
      error = where + ": \"do\" must name a command";
      return false;
    }
    std::string what = step["do"].get<std::string>();
    std::string err = validateBuiltIn(what, step);
    if (err == "unknown") {
      auto it = commands().find(what);
      if (it == commands().end()) {
        error = where + ": unknown command \"" + what + "\"";
        return false;
      }
      // A command may leave its validate function empty; its steps are then accepted as they are.
      err = it->second.validate ? it->second.validate(step) : "";
    }
    if (!err.empty()) {
      error = where + " (" + what + "): " + err;
      return false;
    }
    steps_.push_back(step);
  }
  return true;
}

// Returns "" when the step went well, else the text that run puts in the report. Steps that play
// frames through the local frame helper are counted in frames_, from which the report works out
// the simulated time.
std::string Scenario::runStep(size_t, const json& step, ScenarioHost& host, const std::string& outDir) {
  std::string what = step["do"].get<std::string>();
  auto frame = [&] {
    host.frame();
    ++frames_;
  };
  auto framesFor = [&](double seconds) {
    // Rounds up to whole frames. The small subtraction absorbs division error: at 1/60 s per
    // frame, 0.3 s stays 18 frames even if the quotient lands a hair above 18, while 0.31 s (18.6)
    // becomes 19.
    return static_cast<int>(std::ceil(seconds / host.frameSeconds() - 1e-9));
  };
  if (what == "wait") {
    int n = step.contains("frames") ? step["frames"].get<int>() : framesFor(step["seconds"].get<double>());
    for (int i = 0; i < n; ++i) {
      // Tested before each frame, so a long wait ends soon after a signal.
      if (engine::quitSignalled()) return "stopped by a signal";
      frame();
    }
    return "";
  }
  auto toScreen = [&](const json& p, bool world) { return world ? host.worldToScreen(point(p)) : point(p); };
  if (what == "tap") {
    bool world = step.contains("world");
    // Converted to the screen once, before the touch, so press and release land on the same pixel
    // even if the view moves in between.
    Vec2 p = toScreen(world ? step["world"] : step["screen"], world);
    host.touchBegin(p);
    // A frame after the press and another after the release let the game see the two as separate
    // events.
    frame();
    host.touchEnd(p);
    frame();
    return "";
  }
  if (what == "drag") {
    bool world = step.value("space", std::string("world")) == "world";
    // The finger moves along the points at constant speed, one move per frame, at least
    // as many moves as the path has legs.
    std::vector<Vec2> points;
    // "path" lists every point; else from "from" through the "through" points to "to".
    if (step.contains("path")) {
      for (const json& p : step["path"]) points.push_back(toScreen(p, world));
    } else {
      points.push_back(toScreen(step["from"], world));
      if (step.contains("through"))
        for (const json& p : step["through"]) points.push_back(toScreen(p, world));
      points.push_back(toScreen(step["to"], world));
    }
    // A drag of 4 points in 0 seconds still gets 3 moves, one for each leg.
    const int n = std::max({1, framesFor(step.value("seconds", 0.3)), static_cast<int>(points.size()) - 1});
    // along[i] is the length of the path from its start to point i, in screen pixels.
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vec2::distance(points[i - 1], points[i]);
    const float total = along.back();
    host.touchBegin(points.front());
    frame();
    // Index of the point that ends the current leg. It never has to go back, because d only grows.
    size_t seg = 1;
    for (int i = 1; i <= n; ++i) {
      // Distance covered after move i. For points (0,0), (30,0), (30,10) the lengths are 0, 30,
      // 40; with 4 moves, d is 10, 20, 30, 40 and the finger visits (10,0), (20,0), (30,0),
      // (30,10). A corner is met exactly only when a move happens to fall on it.
      const float d = total * static_cast<float>(i) / n;
      while (seg + 1 < points.size() && along[seg] < d) ++seg;
      const float len = along[seg] - along[seg - 1];
      // Two equal points in a row make a leg of length 0; t is then 1, which avoids a division by
      // zero.
      const float t = len > 0 ? std::clamp((d - along[seg - 1]) / len, 0.0f, 1.0f) : 1.0f;
      // When all points coincide the total is 0, and the finger stays where it is for all n moves.
      host.touchMove(total > 0 ? Vec2::lerp(points[seg - 1], points[seg], t) : points.back());
      frame();
    }
    host.touchEnd(points.back());
    frame();
    return "";
  }
  if (what == "pinch") {
    int n = std::max(1, framesFor(step.value("seconds", 0.3)));
    // The host plays these frames itself, so the count is added afterwards and not through
    // frame().
    host.pinch(point(step["center"]), step["scale"].get<float>(), n);
    frames_ += n + 2;  // began and ended frames
    return "";
  }
  if (what == "press") {
    // Waits (up to "within" seconds, default 5) until the control can take the press:
    // shown, interactable and the first control under its centre.
    Vec2 c;
    std::string name = step["ui"].get<std::string>();
    int waitFrames = framesFor(step.value("within", kDefaultPressWaitSeconds));
    std::string why;
    for (int i = 0;; ++i) {
      // Checked before any frame is played, so "within": 0 tests the control exactly once. Each
      // check may move c, and the press uses the centre from the last one.
      why = host.uiControlReady(name, c);
      if (why.empty() || i >= waitFrames || engine::quitSignalled()) break;
      frame();
    }
    if (!why.empty()) return "control \"" + name + "\" " + why;
    host.touchBegin(c);
    frame();
    host.touchEnd(c);
    frame();
    return "";
  }
  if (what == "screenshot") {
    int w = 1280, h = 720;
    if (step.contains("size")) {
      w = step["size"][0].get<int>();
      h = step["size"][1].get<int>();
    }
    std::string file = outDir + "/" + step["file"].get<std::string>();
    return host.screenshot(file, w, h) ? "" : "could not write " + file;
  }
  if (what == "dump") {
    std::string file = outDir + "/" + step["file"].get<std::string>();
    std::ofstream out(file);
    out << worldState(host).dump(1) << "\n";
    // A failed open is reported here too, since the stream then stays in a failed state.
    return out ? "" : "could not write " + file;
  }
  if (what == "key") return host.key(step["key"].get<std::string>()) ? "" : "unknown key";
  if (what == "hash") {
    // A name used twice keeps only the later hash.
    hashes_[step["name"].get<std::string>()] = worldHash(host);
    return "";
  }
  auto it = commands().find(what);
  if (it == commands().end()) return "unknown command";
  // Map loads are the undo's checkpoint; these others run frames or are input already.
  static const std::set<std::string> kNotKept = {"loadMap", "saveMap", "loadUserMap", "app", "ad", "type"};
  if (!kNotKept.count(what)) {
    // Kept before the command runs, at the frame it belongs to. The command and the step are
    // copied into the call because it may be played later; the host is held by reference and must
    // outlive it.
    host.keepForUndo([command = it->second, step, &host] { command.run(step, host); });
  }
  return it->second.run(step, host);
}

int Scenario::run(ScenarioHost& host, const std::string& outDir) {
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  auto start = std::chrono::steady_clock::now();
  json errors = json::array();
  frames_ = 0;
  hashes_ = json::object();
  for (size_t i = 0; i < steps_.size(); ++i) {
    const std::string what = steps_[i]["do"].get<std::string>();
    if (host.recording() && commands().count(what))
      engine::logWarn("scenario step %zu (%s) calls the game directly: a replay of this recording will not do it", i,
                      what.c_str());
    // Lets a playing undo finish before the step acts. A screenshot is left out, so it can show
    // the undo half way.
    if (what != "screenshot") host.settle();
    // Also covers steps that play no frames and would not notice the signal themselves.
    std::string err = engine::quitSignalled() ? "stopped by a signal" : runStep(i, steps_[i], host, outDir);
    if (!err.empty()) {
      std::string line = "scenario step " + std::to_string(i) + " (" + steps_[i]["do"].get<std::string>() + "): " + err;
      engine::logError("%s", line.c_str());
      errors.push_back(line);
      break;
    }
  }
  // The final hash should describe a settled world; after an error the state is reported as it was
  // left.
  if (errors.empty()) host.settle();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::vector<double> whole, library;
  host.stepTimings(whole, library);
  json report = {{"frames", frames_},
                 {"simulated_seconds", frames_ * host.frameSeconds()},
                 {"wall_seconds", wall},
                 {"step", summary(whole)},
                 {"physics_library_step", summary(library)},
                 {"worldHash", worldHash(host)},
                 {"hashes", hashes_},
                 {"errors", errors}};
  std::ofstream(outDir + "/report.json") << report.dump(1) << "\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace app
