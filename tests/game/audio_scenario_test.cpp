// The scenario runner's "setting" command and "audio" dump section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <variant>

#include "app/GameScenarioCommands.h"
#include "app/Scenario.h"
#include "scenario_stub_host.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameServices.h"
#include "tests/game/audio_test_support.h"

using namespace Dovrel::Kestrune;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Runs frames of nothing; the steps under test need no window.
class GameScenarioTest : public ::testing::Test {
 protected:
  // The commands are registered before any scenario is parsed, as the "setting" steps below depend
  // on them.
  void SetUp() override {
    app::registerGameScenarioCommands();
    setGameSettings(&store);
  }
  void TearDown() override {
    setGameSettings(nullptr);
    fs::remove_all(out);
  }
  // Parses and runs a scenario, and returns the run's code, which is 0 on success. A parse error
  // marks the test as failed but does not stop the run. Dumps land in the output folder.
  int run(const std::string& text) {
    app::Scenario s;
    std::string error;
    EXPECT_TRUE(s.parse(text, error)) << error;
    return s.run(host, out.string());
  }

  engine::SettingsStore store;
  StubHost host;
  fs::path out = fs::temp_directory_path() / ("kestrune-scenario-" + std::to_string(getpid()));
};

}  // namespace

// The field name picks the stored type: "int" gives a 32-bit integer and "float" a float. A reader
// that asks for the other type depends on this.
TEST_F(GameScenarioTest, SettingWritesIntsAndFloats) {
  EXPECT_EQ(run(R"({"steps": [{"do": "setting", "key": "map_Select", "int": 4},
                               {"do": "setting", "key": "effect_Volume", "float": 20.5}]})"),
            0);
  EXPECT_EQ(store.getInt("map_Select"), 4);
  EXPECT_TRUE(std::holds_alternative<std::int32_t>(store.values().at("map_Select")));
  EXPECT_FLOAT_EQ(store.getFloat("effect_Volume"), 20.5f);
  EXPECT_TRUE(std::holds_alternative<float>(store.values().at("effect_Volume")));
}

// Each of these steps fails in parse(), before any step could change the store. The value
// 4294967296 is 2^32, which cut to 32 bits would become 0, so it has to be refused and not
// shortened; likewise 1.5 is not rounded.
TEST_F(GameScenarioTest, BadSettingStepsAreRejectedNamingTheField) {
  struct Case {
    const char* step;
    const char* field;
  };
  for (const Case& c : {Case{R"({"do": "setting", "int": 1})", "\"key\""},
                        Case{R"({"do": "setting", "key": "", "int": 1})", "\"key\""},
                        Case{R"({"do": "setting", "key": "k"})", "exactly one"},
                        Case{R"({"do": "setting", "key": "k", "int": 1, "float": 2})", "exactly one"},
                        Case{R"({"do": "setting", "key": "k", "int": 1.5})", "\"int\""},
                        Case{R"({"do": "setting", "key": "k", "int": 4294967296})", "\"int\""},
                        Case{R"({"do": "setting", "key": "k", "float": "loud"})", "\"float\""}}) {
    app::Scenario s;
    std::string error;
    EXPECT_FALSE(s.parse(std::string(R"({"steps": [)") + c.step + "]}", error)) << c.step;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

TEST_F(GameScenarioTest, AudioDumpShowsPlayersAndTheStartsSinceTheLastDump) {
  // Declared before the scene, so that the players destroyed with the scene can still release
  // their channels.
  engine::AudioDevice device(audio_test::silentStandIns());
  device.update(engine::time().realTimePrecise());
  engine::Scene scene;
  engine::RoutineScheduler routines;
  EXPECT_TRUE(app::Scenario::dumpSections()["audio"]["entries"].empty());  // no manager yet

  auto* audio = scene.createNode("AudioManager")->addComponent<AudioManager>();
  audio->InitAudioClip();
  audio->PlaySound(audioEnum::GbuExplode, 0);
  audio_test::advance(device, 0.05);
  // The clock does not move between this reading and the request, so the recorded time must equal
  // it. It is the time of the request, not the later time of sounding.
  const float t = engine::time().now();
  audio->PlaySound(audioEnum::GbuExplode, 0.35f);  // the first copy still sounds: a second player

  // Both dumps come from one run with no request between them, so the second shows whether the
  // first emptied the list of starts.
  ASSERT_EQ(run(R"({"steps": [{"do": "dump", "file": "a.json"}, {"do": "dump", "file": "b.json"}]})"), 0);
  json a, b;
  std::ifstream(out / "a.json") >> a;
  std::ifstream(out / "b.json") >> b;
  EXPECT_EQ(a["audio"]["entries"].size(), kAudioEnumCount - 1);
  EXPECT_EQ(a["audio"]["entries"]["GbuExplode"]["players"], 2);
  // One copy sounds and the other still waits out its delay; both count as playing.
  EXPECT_EQ(a["audio"]["entries"]["GbuExplode"]["playing"], 2);
  EXPECT_EQ(a["audio"]["entries"]["Click"]["playing"], 0);
  // Starts are listed in the order of the requests, so index 1 is the delayed one.
  ASSERT_EQ(a["audio"]["started"].size(), 2u);
  EXPECT_EQ(a["audio"]["started"][1]["clip"], "GbuExplode");
  EXPECT_FLOAT_EQ(a["audio"]["started"][1]["time"].get<float>(), t);
  EXPECT_FLOAT_EQ(a["audio"]["started"][1]["delay"].get<float>(), 0.35f);
  EXPECT_TRUE(b["audio"]["started"].empty());
}
