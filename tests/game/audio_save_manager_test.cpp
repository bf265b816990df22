// First-run defaults and the sound state of the settings store's game keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <variant>

#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameServices.h"

using namespace Dovrel::Kestrune;
namespace fs = std::filesystem;

namespace {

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
  ASSERT_FALSE(store.hasKey("SetFirstTimePlayGame"));
  SaveManager::SetFirstTimePlayGame();
  EXPECT_EQ(store.getInt("SetFirstTimePlayGame"), 1);
  expectDefaults();
  // Floats stay floats (the menu reads them as floats).
  EXPECT_TRUE(std::holds_alternative<float>(store.values().at("ui_Scale")));
  EXPECT_FALSE(store.hasKey(SaveManager::map_Select));
  EXPECT_EQ(store.getInt(SaveManager::map_Select), 0);
  EXPECT_EQ(store.values().size(), 7u);
}

TEST_F(SaveManagerTest, LaterStartsKeepChangedSettings) {
  SaveManager::SetFirstTimePlayGame();
  store.setFloat(SaveManager::effect_Volume, 25);
  store.setInt(SaveManager::fire_IsOn, 0);
  SaveManager::SetFirstTimePlayGame();
  EXPECT_FLOAT_EQ(store.getFloat(SaveManager::effect_Volume), 25.0f);
  EXPECT_EQ(store.getInt(SaveManager::fire_IsOn), 0);
}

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
  fs::remove_all(dir);
  engine::DataFolder folder(dir);
  {
    engine::SettingsStore disk(folder);
    ASSERT_TRUE(disk.load());
    setGameSettings(&disk);
    SaveManager::SetFirstTimePlayGame();
    disk.setFloat(SaveManager::effect_Volume, 35);
    ASSERT_TRUE(disk.flush());  // as at quit
  }
  engine::SettingsStore again(folder);
  ASSERT_TRUE(again.load());
  setGameSettings(&again);
  SaveManager::SetFirstTimePlayGame();
  EXPECT_FLOAT_EQ(again.getFloat(SaveManager::effect_Volume), 35.0f);
  EXPECT_FLOAT_EQ(again.getFloat(SaveManager::ui_Scale), 70.3f);
  setGameSettings(&store);
  fs::remove_all(dir);
}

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
