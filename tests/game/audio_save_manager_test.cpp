// First-run defaults and the sound state of the settings store's game keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameServices.h"

using namespace Dovrel::Kestrune;
namespace fs = std::filesystem;

namespace {

// Checks how the game's settings get their first values, how they are repaired when out of range,
// and how the sound state is read. The calls under test work on whichever store setGameSettings()
// last received, so the fixture installs one in memory, and tests that need a file swap in a store
// on a temporary folder. A marker key decides whether a start counts as the first: without it the
// defaults are written, with it valid values stay as they are.
class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { setGameSettings(&store); }
  void TearDown() override { setGameSettings(nullptr); }

  // The six settings hold their first-run values.
  void expectDefaults() {
    EXPECT_EQ(store.getInt(SaveManager::sound_State), 1);
    EXPECT_FLOAT_EQ(store.getFloat(SaveManager::effect_Volume), 60.0f);
    EXPECT_FLOAT_EQ(store.getFloat(SaveManager::button_Volume), 60.0f);
    EXPECT_FLOAT_EQ(store.getFloat(SaveManager::ui_Scale), 70.3f);
    EXPECT_EQ(store.getInt(SaveManager::effect_IsOn), 1);
    EXPECT_EQ(store.getInt(SaveManager::fire_IsOn), 1);
  }

  engine::SettingsStore store;
};

}  // namespace

TEST_F(SaveManagerTest, FirstStartWritesTheDefaultsAndNothingElse) {
  // The marker's key is spelled out here, so renaming the constant's text, which would reset every
  // existing player's settings, fails the test.
  ASSERT_FALSE(store.hasKey("SetFirstTimePlayGame"));
  SaveManager::SetFirstTimePlayGame();
  EXPECT_EQ(store.getInt("SetFirstTimePlayGame"), 1);
  expectDefaults();
  // Floats stay floats (the menu reads them as floats).
  EXPECT_TRUE(std::holds_alternative<float>(store.values().at("ui_Scale")));
  // The map is not among the defaults. Reading the missing key gives 0 without creating it, which
  // leaves seven values: the marker and the six settings.
  EXPECT_FALSE(store.hasKey(SaveManager::map_Select));
  EXPECT_EQ(store.getInt(SaveManager::map_Select), 0);
  EXPECT_EQ(store.values().size(), 7u);
}

TEST_F(SaveManagerTest, LaterStartsKeepChangedSettings) {
  SaveManager::SetFirstTimePlayGame();
  store.setFloat(SaveManager::effect_Volume, 25);
  store.setInt(SaveManager::fire_IsOn, 0);
  // The second call finds the marker and must leave both changed values alone.
  SaveManager::SetFirstTimePlayGame();
  EXPECT_FLOAT_EQ(store.getFloat(SaveManager::effect_Volume), 25.0f);
  EXPECT_EQ(store.getInt(SaveManager::fire_IsOn), 0);
}

// The six settings go back to their defaults, while the map, tutorial and first-use keys are not
// touched. A key added to the defaults would lose its value in such a reset.
TEST_F(SaveManagerTest, DeletingOnlyTheMarkerRestoresTheDefaultsButKeepsProgress) {
  SaveManager::SetFirstTimePlayGame();
  store.setFloat(SaveManager::button_Volume, 5);
  store.setFloat(SaveManager::ui_Scale, 100);
  store.setInt(SaveManager::effect_IsOn, 0);
  store.setInt(SaveManager::sound_State, 0);
  store.setInt(SaveManager::map_Select, 7);
  store.setInt(SaveManager::TUTORIAL_COMPLETE, 3);
  store.setInt(SaveManager::C4_ACTIVE_FIRST_TIME, 1);
  store.setInt(SaveManager::GBU57_TUTORIAL, 1);

  store.deleteKey(SaveManager::SET_FIRST_TIME_PLAY_GAME);
  SaveManager::SetFirstTimePlayGame();
  expectDefaults();
  EXPECT_EQ(store.getInt(SaveManager::map_Select), 7);
  EXPECT_EQ(store.getInt(SaveManager::TUTORIAL_COMPLETE), 3);
  EXPECT_EQ(store.getInt(SaveManager::C4_ACTIVE_FIRST_TIME), 1);
  EXPECT_EQ(store.getInt(SaveManager::GBU57_TUTORIAL), 1);
}

TEST_F(SaveManagerTest, ChangesSurviveARestartOfTheStore) {
  const fs::path dir = fs::temp_directory_path() / ("kestrune-save-" + std::to_string(getpid()));
  // Removes what an earlier run with the same process id may have left, which would make this
  // start a later one.
  fs::remove_all(dir);
  engine::DataFolder folder(dir);
  {
    engine::SettingsStore disk(folder);
    // A folder without a settings file still loads successfully.
    ASSERT_TRUE(disk.load());
    setGameSettings(&disk);
    SaveManager::SetFirstTimePlayGame();
    disk.setFloat(SaveManager::effect_Volume, 35);
    ASSERT_TRUE(disk.flush());  // as at quit
  }
  // A second store on the same folder can know the values only from the file, marker included. Had
  // the marker been lost, the call below would put the volume back to 60.
  engine::SettingsStore again(folder);
  ASSERT_TRUE(again.load());
  setGameSettings(&again);
  SaveManager::SetFirstTimePlayGame();
  EXPECT_FLOAT_EQ(again.getFloat(SaveManager::effect_Volume), 35.0f);
  EXPECT_FLOAT_EQ(again.getFloat(SaveManager::ui_Scale), 70.3f);
  // The local store ends with this test, so the global pointer goes back to the fixture's store
  // first.
  setGameSettings(&store);
  fs::remove_all(dir);
}

// The stored number is compared with 1 and not with zero, so a 2 reads as off.
TEST_F(SaveManagerTest, SoundStateIsOnOnlyForOne) {
  struct Case {
    int stored;
    bool on;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
    store.setInt(SaveManager::sound_State, c.stored);
    EXPECT_EQ(SaveManager::GetSoundState(), c.on) << c.stored;
  }
  SaveManager::SetSoundState(true);
  EXPECT_EQ(store.getInt(SaveManager::sound_State), 1);
  SaveManager::SetSoundState(false);
  EXPECT_EQ(store.getInt(SaveManager::sound_State), 0);
}

TEST_F(SaveManagerTest, StoredValuesAreReadWithinTheirRangesAndTheFileIsKeptBeforeAReset) {
  // One stored entry, the value expected after the start, and whether that value had to replace an
  // unusable one.
  struct Case {
    const char* key;
    const char* entry;  // as written in settings.json
    double expected;
    bool reset;  // replaced by the default
  };
  // An entry in another form is converted if its value fits: 1.0 becomes the int 1 and false
  // becomes 0. A value that is not finite, not whole for an int key, or out of range gives the
  // default, so 2.5 and -5 for blockIndexStatic both end as 0. A reset map_Select gives 0, while
  // 19 is still accepted.
  const Case cases[] = {
      {"effect_Volume", "50", 50, false},               // plain number for {"f": 50}
      {"button_Volume", R"({"f": "nan"})", 60, true},
      {"ui_Scale", R"({"f": "inf"})", 70.3, true},
      {"ui_Scale", R"({"f": 1e30})", 70.3, true},
      {"ui_Scale", R"("55.5")", 55.5, false},           // a plain numeric string
      {"effect_Volume", R"([50])", 60, true},           // unreadable
      {"sound_State", R"({"f": 1.0})", 1, false},
      {"fire_IsOn", R"({"i": 7})", 1, true},
      {"effect_IsOn", "false", 0, false},
      {"map_Select", R"({"i": 2147483647})", 0, true},
      {"map_Select", R"({"i": -1})", 0, true},
      {"map_Select", R"({"i": 19})", 19, false},
      {"blockIndexStatic", R"({"i": -5})", 0, true},
      {"blockIndexStatic", R"({"f": 2.5})", 0, true},
      {"tutorialComplete", R"({"i": 6})", 6, false},
  };
  const fs::path dir = fs::temp_directory_path() / ("kestrune-ranges-" + std::to_string(getpid()));
  std::vector<std::string> lines;
  // The sink refers to the local list, so it is replaced before the test returns. Error lines are
  // left out of the count.
  engine::setLogSink([&](engine::LogLevel l, const std::string& s) {
    if (l != engine::LogLevel::Error) lines.push_back(s);
  });
  for (const Case& c : cases) {
    std::string trace = std::string(c.key) + " = " + c.entry;
    // Each case starts with an empty folder, so a copy found later belongs to this case.
    fs::remove_all(dir);
    engine::DataFolder folder(dir);
    // The marker is present, so a default can only come from the range check and not from a first
    // run. The extra key shows that repairing one entry keeps its neighbours.
    std::string file = std::string(R"({"SetFirstTimePlayGame": {"i": 1}, "other": {"s": "kept"}, ")") + c.key +
                       "\": " + c.entry + "}";
    ASSERT_TRUE(folder.writeTextAtomic("settings.json", file));
    engine::SettingsStore disk(folder);
    // The result is not checked, since some of the entries are unreadable on purpose.
    disk.load();
    setGameSettings(&disk);
    lines.clear();
    SaveManager::SetFirstTimePlayGame();
    // The key decides the type expected in the store, whatever form the file used.
    bool isFloat = std::string(c.key).find("Volume") != std::string::npos || std::string(c.key) == "ui_Scale";
    if (isFloat) {
      EXPECT_TRUE(std::holds_alternative<float>(disk.values().at(c.key))) << trace;
      EXPECT_FLOAT_EQ(disk.getFloat(c.key), static_cast<float>(c.expected)) << trace;
    } else {
      EXPECT_TRUE(std::holds_alternative<std::int32_t>(disk.values().at(c.key))) << trace;
      EXPECT_EQ(disk.getInt(c.key), static_cast<int>(c.expected)) << trace;
    }
    EXPECT_EQ(disk.getString("other"), "kept") << trace;
    // One line for the reset (a note only after the warning of an unreadable entry at load).
    size_t resetLines = std::count_if(lines.begin(), lines.end(),
                                      [&](const std::string& l) { return l.find("using") != std::string::npos; });
    EXPECT_EQ(resetLines, c.reset ? 1u : 0u) << trace;
    bool copied = false;
    std::string copy;
    for (const auto& e : fs::directory_iterator(dir)) {
      // Only the start of the name is compared, because the rest varies.
      if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
        copied = true;
        folder.readText(e.path().filename().string(), copy);
      }
    }
    // The copy is made exactly when a value is replaced, and it must hold the file's text as it
    // was before the reset.
    EXPECT_EQ(copied, c.reset) << trace;
    if (copied) EXPECT_EQ(copy, file) << trace;
  }
  engine::setLogSink({});
  setGameSettings(&store);
  fs::remove_all(dir);
}
