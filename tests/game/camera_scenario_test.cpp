// The scenario command "camera" and the dump section "camera".
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/CameraScenarioCommands.h"
#include "app/Scenario.h"
#include "scenario_stub_host.h"
#include "camera_test_support.h"

using namespace camera_test;
using nlohmann::json;

namespace {

// Drives the "camera" scenario step and the "camera" dump section against the live rig that the
// base fixture builds. Steps are parsed from JSON text and run against a stub host, then the tests
// compare the result code, the rig and the captured log lines. The commands must be registered
// before a step is parsed, so SetUp does it after the rig exists. Log lines gather in one list for
// the whole test and are not cleared between runs.
struct ScenarioFixture : CameraFixture {
  std::filesystem::path out;
  std::vector<std::string> logs;
  void SetUp() override {
    CameraFixture::SetUp();
    app::registerCameraScenarioCommands();
    // The process id keeps test processes running at the same time out of each other's dump files.
    out = std::filesystem::temp_directory_path() / ("kestrune-camera-" + std::to_string(::getpid()));
    setLogSink([this](LogLevel, const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    // The sink's lambda holds this fixture's pointer, so it must be gone before the fixture and
    // its log list are destroyed.
    setLogSink({});
    // With an error code, remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    CameraFixture::TearDown();
  }
  // A parse error fails the test and gives -1, which differs from both results the tests expect: 0
  // for success and 1 for a refused step.
  int run(const std::string& steps) {
    app::Scenario s;
    std::string error;
    if (!s.parse("{\"steps\": " + steps + "}", error)) {
      ADD_FAILURE() << error;
      return -1;
    }
    StubHost host;
    return s.run(host, out.string());
  }
};

TEST_F(ScenarioFixture, BadStepsAreRejectedNamingTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"do": "camera"}])", "\"center\""},
      {R"([{"do": "camera", "center": [1]}])", "\"center\""},
      {R"([{"do": "camera", "center": [1, "a"]}])", "\"center\""},
      {R"([{"do": "camera", "center": [1, 2], "size": 0}])", "\"size\""},
      {R"([{"do": "camera", "center": [1, 2], "size": "big"}])", "\"size\""},
  };
  for (auto& [text, field] : cases) {
    app::Scenario s;
    std::string error;
    EXPECT_FALSE(s.parse(std::string("{\"steps\": ") + text + "}", error)) << text;
    EXPECT_NE(error.find(field), std::string::npos) << error;
  }
}

TEST_F(ScenarioFixture, MovesAndZoomsTheRigWithinTheLimitsOnceUnlocked) {
  // Locked while the menu shows.
  EXPECT_EQ(run(R"([{"do": "camera", "center": [10, 0]}])"), 1);
  EXPECT_EQ(logs.size(), 1u);

  move->blockCameraMove = false;
  MapManager::leftBorderPos = {-100, 0};
  MapManager::rightBorderPos = {300, 0};
  ASSERT_EQ(run(R"([{"do": "camera", "center": [120, -2], "size": 25}])"), 0);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 25);
  // Nothing is clamped here: at size 25 the vertical range is -20 to 20, and the half width of
  // about 42 leaves x free from about -58 to 258.
  EXPECT_FLOAT_EQ(move->cameraSize, 25);
  EXPECT_NEAR(rigPos().x, 120, 1e-4);
  EXPECT_NEAR(rigPos().y, -2, 1e-4);
  EXPECT_FLOAT_EQ(rig->position().z, -10);

  // Past the left border and above the range, and a size beyond the widest zoom.
  ASSERT_EQ(run(R"([{"do": "camera", "center": [-1000, 80], "size": 90}])"), 0);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 45);
  // Size 90 is cut to 45 first, and the borders then use the new half width: -100 + 45 x 1.685 is
  // about -24.2.
  EXPECT_NEAR(rigPos().x, -100 + 45 * kAspect, 1e-3);
  EXPECT_NEAR(rigPos().y, 0, 1e-4);

  // Without "size" the zoom stays.
  ASSERT_EQ(run(R"([{"do": "camera", "center": [0, 0]}])"), 0);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 45);
}

TEST_F(ScenarioFixture, DumpShowsPositionSizeAndShakeState) {
  json idle = app::Scenario::dumpSections()["camera"];
  EXPECT_EQ(idle["shake"], "idle");
  EXPECT_EQ(idle["size"], 40.0);
  EXPECT_NEAR(idle["position"][1].get<double>(), 5, 1e-5);

  manager->ShakeByCruiseMissile();
  EXPECT_EQ(app::Scenario::dumpSections()["camera"]["shake"], "normal");
  manager->ShakeByAtomBomb();
  // The tilt is read only after time has passed, so the shake has had a frame to move the camera.
  frame(0.2f);
  json hard = app::Scenario::dumpSections()["camera"];
  EXPECT_EQ(hard["shake"], "hard");
  EXPECT_EQ(hard["isCameraShaking"], false);
  EXPECT_EQ(hard["isCameraShakingHard"], true);
  EXPECT_NE(hard["tilt"][0].get<double>(), 0);

  // Written into a dump file too.
  ASSERT_EQ(run(R"([{"do": "dump", "file": "d.json"}])"), 0);
  std::ifstream in(out / "d.json");
  // Exceptions are off, so a missing or broken file gives a value that is not an object and fails
  // the next check instead of throwing.
  json d = json::parse(in, nullptr, false);
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["camera"]["shake"], "hard");
}

}  // namespace
