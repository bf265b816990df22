// Undo on the play scene through the scenario runner: a world after an undo is the world
// that never had the undone use; two engines one after another in one process play
// alike.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CameraScenarioCommands.h"
#include "app/EngineScenarioHost.h"
#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "app/SkillScenarioCommands.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"

#ifndef KESTRUNE_SOURCE_DIR
#define KESTRUNE_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct UndoScenario : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kestrune-undo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    app::registerGameScenarioCommands();
    app::registerSkillScenarioCommands();
    app::registerCameraScenarioCommands();
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // Plays the scenario file on a fresh engine, as the program does, writing into the
  // folder `as` (the file's name by default); its report.
  json play(const std::string& file, std::string as = "") {
    std::ifstream in(fs::path(KESTRUNE_SOURCE_DIR) / "tests/scenarios" / file);
    std::stringstream text;
    text << in.rdbuf();
    app::Scenario s;
    std::string error;
    EXPECT_TRUE(s.parse(text.str(), error)) << error;
    const fs::path out = dir / (as.empty() ? file : as);
    fs::create_directories(out);
    engine::EngineOptions o;
    o.headless = true;
    o.dataDir = (out / "data").string();
    o.seed = s.seed();
    o.seedGiven = true;
    engine::Engine e(o);
    e.scene().loadScene("ZenthoScene");
    e.scene().applyPendingLoad();
    app::EngineScenarioHost host(e);
    EXPECT_EQ(s.run(host, out.string()), 0) << file;
    std::ifstream report(out / "report.json");
    return json::parse(report);
  }

  json dump(const std::string& file, const std::string& name) {
    std::ifstream in(dir / file / name);
    return json::parse(in);
  }
};

// Every shown node's distance from its place in the other dump (the nodes alike).
float farthest(const json& a, const json& b) {
  float d = 0;
  for (size_t i = 0; i < a["nodes"].size(); ++i) {
    const json &x = a["nodes"][i], &y = b["nodes"][i];
    if (!x.value("active", true) || !x.contains("position")) continue;
    for (int k = 0; k < 2; ++k) d = std::max(d, std::abs(x["position"][k].get<float>() - y["position"][k].get<float>()));
  }
  return d;
}

// A: map 12, a cluster bomb, 3 s, an atom bomb, 2 s, undo. B: the same without the
// atom bomb. After the undo A's world is B's: the same nodes, random source, clocks,
// skill bar and pools; bodies within rounding (Box2D's own body order differs after a
// reload: a loose walker's foot moves most, under a unit).
TEST_F(UndoScenario, AfterUndoTheWorldIsTheOneWithoutTheUndoneUse) {
  play("undo_a.json");
  const json b = play("undo_b.json");
  const json undone = dump("undo_a.json", "undone.json"), never = dump("undo_b.json", "undone.json");
  ASSERT_EQ(undone["rewind"]["uses"].size(), 1u);
  EXPECT_EQ(undone["rewind"]["uses"][0]["skill"], "ClusterBomb");
  for (const char* key : {"random", "time", "skill", "camera", "fire"}) EXPECT_EQ(undone[key], never[key]) << key;
  EXPECT_EQ(undone["world"]["pools"], never["world"]["pools"]);
  ASSERT_EQ(undone["nodes"].size(), never["nodes"].size());
  for (size_t i = 0; i < undone["nodes"].size(); ++i) {
    ASSERT_EQ(undone["nodes"][i]["name"], never["nodes"][i]["name"]) << i;
    ASSERT_EQ(undone["nodes"][i].value("active", true), never["nodes"][i].value("active", true)) << i;
  }
  EXPECT_LT(farthest(undone, never), 1.0f);
  // Two engines one after another in this process reach that point alike, to the hash.
  const json again = play("undo_b.json", "again");
  EXPECT_EQ(again["hashes"]["undone"], b["hashes"]["undone"]);
}

}  // namespace
