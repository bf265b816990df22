// Saving user maps: the running block names, the written format, a save and load round
// trip, and failed writes.
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "game/core/GameScenario.h"
#include "saved_city_test_support.h"

using namespace gameframe_test;

namespace {

struct SaveFixture : SavedCityFixture {
  void SetUp() override {
    SavedCityFixture::SetUp();
    map->mapSave = map->LoadFromFile;
  }
};

}  // namespace

TEST_F(SaveFixture, NamesKeepCountingAcrossSavesAndMaps) {
  size_t k = map->LoadFromFile->childCount();  // 5 blocks and the people
  ASSERT_EQ(k, 6u);
  ASSERT_TRUE(map->SaveCurrenMap(100));
  for (size_t i = 0; i < k; ++i) EXPECT_EQ(map->LoadFromFile->child(i)->name(), "block_" + std::to_string(i + 1));
  ASSERT_TRUE(map->SaveCurrenMap(101));
  for (size_t i = 0; i < k; ++i) EXPECT_EQ(map->LoadFromFile->child(i)->name(), "block_" + std::to_string(k + i + 1));
  EXPECT_EQ(settings.getInt("blockIndexStatic"), static_cast<int>(2 * k));
  EXPECT_TRUE(folder->exists("map100.json"));
  EXPECT_TRUE(folder->exists("map101.json"));
}

TEST_F(SaveFixture, WritesOneLineWithMembersInOrderAndShortFloats) {
  ASSERT_TRUE(map->SaveCurrenMap(100));
  std::string text = readFile(folder->path("map100.json"));
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // 2 - 3.4 as 32-bit floats is -1.4000001 (shortest form that reads back the same).
  EXPECT_EQ(text.rfind(R"({"jsonBlocks":[{"objName":"block_1","iD":"BrickWall","pos":{"x":0,"y":-1.4000001},)", 0), 0u)
      << text.substr(0, 200);
  std::string order[] = {"\"objName\"", "\"iD\"", "\"pos\"", "\"rot\"", "\"scale\"", "\"connectedRbName\"",
                         "\"connectedAnchor\""};
  size_t at = 0;
  for (auto& m : order) {
    size_t next = text.find(m, at);
    ASSERT_NE(next, std::string::npos) << m;
    at = next;
  }
  // w2 holds w3 (now block_3) with its own anchor.
  EXPECT_NE(text.find(R"("objName":"block_2","iD":"BrickWall")"), std::string::npos);
  EXPECT_NE(text.find(R"("connectedRbName":"block_3","connectedAnchor":{"x":0.1,"y":-1.9}})"), std::string::npos);
  // The people node has no world object: an empty kind.
  EXPECT_NE(text.find(R"("objName":"block_6","iD":"")"), std::string::npos);
}

TEST_F(SaveFixture, SaveThenLoadAsUserMapGivesTheSameBlocks) {
  ASSERT_TRUE(map->SaveCurrenMap(100));
  auto before = snapshot();
  ASSERT_EQ(before.size(), 5u);
  EXPECT_EQ(before.at("block_2").partner, "block_3");
  frame();
  logs.clear();
  map->LoadMapFromLocalLow(100);
  auto after = snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (auto& [name, b] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(name));
    const Block& a = after.at(name);
    EXPECT_EQ(a.id, b.id);
    EXPECT_NEAR(a.pos.x, b.pos.x, 1e-4);
    EXPECT_NEAR(a.pos.y, b.pos.y, 1e-4);
    EXPECT_NEAR(deltaAngle(a.rot, b.rot), 0, 1e-3);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.partner, b.partner);
    EXPECT_NEAR(a.anchor.x, b.anchor.x, 1e-6);
    EXPECT_NEAR(a.anchor.y, b.anchor.y, 1e-6);
  }
  // Saved positions include the built-in offset; user maps are placed as written.
  EXPECT_NEAR(after.at("block_1").pos.y, 2 - 3.4f, 1e-4);
  EXPECT_NEAR(after.at("block_5").rot, 12.5f, 1e-3);
  EXPECT_EQ(logsWith("record 5: \"iD\" is empty"), 1);  // the people record
  EXPECT_NE(child(map, "People100"), nullptr);
}

TEST_F(SaveFixture, FailedWritesKeepTheOldFileAndReportFailure) {
  writeFile(folder->path("map100.json"), "old content");
  // The atomic write goes through a temporary file next to the target; a directory in
  // its place makes the write fail.
  fs::create_directories(folder->root() / ".map100.json.tmp");
  logs.clear();
  EXPECT_FALSE(map->SaveCurrenMap(100));
  EXPECT_EQ(readFile(folder->path("map100.json")), "old content");
  EXPECT_EQ(logsWith("map 100 could not be saved"), 1);

  map->mapSave.reset();
  EXPECT_FALSE(map->SaveCurrenMap(7));
  EXPECT_EQ(logsWith("mapSave is not set"), 1);
  EXPECT_FALSE(folder->exists("map7.json"));
}

TEST_F(SaveFixture, ScenarioCommandsDamageSaveLoadAndDump) {
  EXPECT_EQ(GameScenario::Damage("w1", 30), "");
  EXPECT_NE(GameScenario::Damage("nobody", 1), "");
  map->SetMinMaxBlockPosInCurrenMap();
  nlohmann::json state = GameScenario::DumpWorldState();
  ASSERT_EQ(state["objects"].size(), 5u);
  const auto& w1 = state["objects"][0];
  EXPECT_EQ(w1["name"], "w1");
  EXPECT_EQ(w1["id"], "BrickWall");
  EXPECT_EQ(w1["layer"], "building1");
  EXPECT_EQ(w1["health"], 70);
  EXPECT_EQ(w1["maxHealth"], 100);
  EXPECT_EQ(w1["active"], true);
  EXPECT_EQ(state["mapBounds"]["maxBlockX"], 16);

  map->mapSave.reset();
  EXPECT_EQ(GameScenario::SaveMap(100), "");  // saves the map holder
  frame();
  EXPECT_EQ(GameScenario::LoadUserMap(100), "");
  EXPECT_EQ(blocks(map).size(), 5u);
  EXPECT_EQ(GameScenario::DumpWorldState()["objects"][0]["name"], "block_1");
}

TEST_F(SaveFixture, NamesNeverRepeatTheCounterOrTheNamesInTheUsersMapFiles) {
  const int k = static_cast<int>(map->LoadFromFile->childCount());
  // A crash kept a file whose names the stored counter never recorded.
  ASSERT_TRUE(folder->writeTextAtomic(
      "map7.json", mapText({record("block_12", "BrickWall", {0, 2}), record("block_5876", "BrickWall", {2, 2})})));
  settings.setInt("blockIndexStatic", 1000);
  ASSERT_TRUE(map->SaveCurrenMap(100));
  EXPECT_EQ(map->LoadFromFile->child(0)->name(), "block_5877");
  EXPECT_EQ(settings.getInt("blockIndexStatic"), 5876 + k);

  // At its limit the counter cannot name every block: nothing is renamed or written.
  const int limit = std::numeric_limits<std::int32_t>::max();
  settings.setInt("blockIndexStatic", limit - k + 1);
  EXPECT_FALSE(map->SaveCurrenMap(101));
  EXPECT_FALSE(folder->exists("map101.json"));
  EXPECT_EQ(map->LoadFromFile->child(0)->name(), "block_5877");
  EXPECT_EQ(settings.getInt("blockIndexStatic"), limit - k + 1);
  EXPECT_EQ(logsWith("block names are used up"), 1);
  settings.setInt("blockIndexStatic", limit - k);  // exactly enough
  EXPECT_TRUE(map->SaveCurrenMap(101));
  EXPECT_EQ(map->LoadFromFile->child(k - 1)->name(), "block_" + std::to_string(limit));
}

// SIGKILL at random moments while a child process saves a map and settings over and over:
// afterwards the files are whole (old or new), the stored counter is never behind the
// names in the map, the next start removes the temporaries, and a new save reuses no
// name. KESTRUNE_KILL_ROUNDS sets the number of rounds (default 20).
TEST_F(SaveFixture, KillsDuringSavesNeverCorruptFilesOrRollNamesBack) {
  const char* env = std::getenv("KESTRUNE_KILL_ROUNDS");
  const int rounds = env ? std::max(1, std::atoi(env)) : 20;
  const size_t k = map->LoadFromFile->childCount();
  std::mt19937 rng(21);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int withMap = 0, withTemporaries = 0;
  auto highestIn = [](const nlohmann::json& m) {
    long long h = 0;
    for (auto& r : m["jsonBlocks"]) h = std::max(h, std::stoll(r["objName"].get<std::string>().substr(6)));
    return h;
  };
  ASSERT_TRUE(folder->ensureExists());
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::setLogSink([](engine::LogLevel, const std::string&) {});
      SettingsStore disk(*folder);
      disk.load();
      setGameSettings(&disk);
      char go = 1;
      (void)!write(ready[1], &go, 1);  // the delay counts from the first save
      for (int i = 0;; ++i) {
        map->SaveCurrenMap(1);
        disk.setFloat("effect_Volume", static_cast<float>(i % 100));
        disk.flush();
      }
    }
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    close(ready[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    // The files as the killed process left them.
    SettingsStore disk(*folder);
    ASSERT_TRUE(disk.load());
    EXPECT_TRUE(disk.unreadEntries().empty());
    if (folder->exists("map1.json")) {
      ++withMap;
      auto m = nlohmann::json::parse(readFile(folder->path("map1.json")));
      ASSERT_EQ(m["jsonBlocks"].size(), k);
      EXPECT_LE(highestIn(m), disk.getInt("blockIndexStatic"));
    }
    // The next start: the temporaries go, and the next names follow every earlier one.
    bool leftovers = false;
    for (auto& e : fs::directory_iterator(folder->root())) leftovers |= e.path().extension() == ".tmp";
    withTemporaries += leftovers;
    DataFolder next(folder->root());
    ASSERT_TRUE(next.lock());
    next.removeStaleTemporaries();
    for (auto& e : fs::directory_iterator(folder->root())) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    long long before = std::max<long long>(disk.getInt("blockIndexStatic"), MapManager::HighestSavedBlockNumber());
    setGameSettings(&disk);
    ASSERT_TRUE(map->SaveCurrenMap(2));
    setGameSettings(&settings);
    EXPECT_EQ(map->LoadFromFile->child(0)->name(), "block_" + std::to_string(before + 1));
    folder->writeTextAtomic("map2.json", "{}");  // keep map 2 out of the next round's check
  }
  std::printf("kill test: %d rounds, %d with a map written, %d left temporaries behind\n", rounds, withMap,
              withTemporaries);
  EXPECT_GT(withMap, 0);  // the kills did land during the saves
}
