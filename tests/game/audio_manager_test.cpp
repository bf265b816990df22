// The sound catalogue and its players, on the silent back end with short stand-in clips
// (one second each), so "is playing" follows the device clock the tests drive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/SaveManager.h"
#include "game/core/GameServices.h"
#include "tests/game/audio_test_support.h"

using namespace Dovrel::Kestrune;
namespace fs = std::filesystem;

namespace {

using audio_test::kClipSeconds;

// Drives the sound catalogue through its public calls and checks the players, the recorded starts,
// the volumes and the device channels that result. A fixture builds a settings store, a scene and
// one manager on a silent device, and the device clock moves only when a test advances it. Starts
// are read from a list that empties on reading, so each check covers the time since the one
// before. Volume changes reach the players through a static save event, which outlives any scene.
// The fixture therefore clears the static volume values before and after each test.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    // The sink holds a pointer to this object, so it has to be replaced before the object goes;
    // the destructor does that.
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { engine::setLogSink({}); }
};

class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() : device(audio_test::silentStandIns()) {}

  // The order matters: the store must be in place before the defaults are written into it, and the
  // defaults before InitAudioClip builds players whose volumes depend on them.
  void SetUp() override {
    setGameSettings(&store);
    // These values are static, so one set by an earlier test would otherwise win over the stored
    // 60.
    AudioSettings::ClearVolumeValues();
    SaveManager::SetFirstTimePlayGame();  // effect and button volume 60
    // Gives the device a first clock reading before any player exists, so later advances count
    // from the present time.
    device.update(engine::time().realTimePrecise());
    audio = scene.createNode("AudioManager")->addComponent<AudioManager>();
    audio->InitAudioClip();
  }
  void TearDown() override {
    // The store is a member and dies with the fixture, so the global pointer is taken back first.
    // The scene is destroyed only after this, when no settings store is set.
    setGameSettings(nullptr);
    AudioSettings::ClearVolumeValues();
  }

  void advance(double seconds) { audio_test::advance(device, seconds); }

  // Uses at(), so an id without a catalogue row, such as BombExplode1, throws instead of quietly
  // adding an empty entry.
  AudioManager::AudioClipInfo& entry(audioEnum id) { return audio->soundList.at(id); }
  int players(audioEnum id) { return static_cast<int>(entry(id).audioSource.size()); }
  int playing(audioEnum id) { return entry(id).PlayingCount(); }
  engine::AudioSource& player(audioEnum id, size_t i) { return *entry(id).audioSource.at(i).get(); }
  // Counts the starts of one clip since the last call. Taking the list empties it for every clip,
  // so asking about one id also discards the records of the others.
  int startsOf(audioEnum id) {
    int n = 0;
    for (auto& r : audio->TakeStartedClips())
      if (r.clip == id) ++n;
    return n;
  }

  // Declared first: the players of the scene release their slots into it.
  engine::AudioDevice device;
  engine::SettingsStore store;
  engine::Scene scene;
  engine::RoutineScheduler routines;
  // The scene's node owns the manager; the pointer is dead after scene.clear().
  AudioManager* audio = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, CatalogueHasEveryClipButBombExplode1WithItsRow) {
  // One less than the enum count, because BombExplode1 has no row.
  EXPECT_EQ(audio->soundList.size(), kAudioEnumCount - 1);
  EXPECT_EQ(audio->soundList.count(audioEnum::BombExplode1), 0u);
  for (auto& [id, info] : audio->soundList) {
    SCOPED_TRACE(nameOf(id));
    EXPECT_EQ(info.audioSource.size(), 1u);
    EXPECT_EQ(info.isLoop, id == audioEnum::TimeBomb);
    EXPECT_EQ(info.audioType, id == audioEnum::ClickButton ? AudioManager::AudioType::button
                                                           : AudioManager::AudioType::effect);
    // Two ids play a clip file whose name differs from their own; for the rest the path is built
    // from the id's name.
    const std::string expected = id == audioEnum::GlassBrokenHit ? "GlassHit"
                                 : id == audioEnum::IceIceBroken ? "IceBroken"
                                                                 : nameOf(id);
    EXPECT_EQ(info.clipPath, "AudioClip/" + expected);
    // The game's own recipe for that path exists.
    EXPECT_TRUE(fs::exists(fs::path(KESTRUNE_ASSETS_DIR) / (info.clipPath + ".json"))) << info.clipPath;
  }
  // A sample of rows, with the volume before the player's setting is applied and the shortest time
  // in seconds between two starts.
  struct Row {
    audioEnum id;
    float volume, interval;
  };
  for (const Row& r : {Row{audioEnum::ClickButton, 3, 0.05f}, Row{audioEnum::BricksBrokenHit, 0.15f, 3},
                       Row{audioEnum::SteelHit2, 0.35f, 0.7f}, Row{audioEnum::AH64ApacheFly, 0.7f, 2},
                       Row{audioEnum::FireSpear, 3, 0}, Row{audioEnum::OilExplode, 3, 0.1f}}) {
    EXPECT_FLOAT_EQ(entry(r.id).volume, r.volume) << nameOf(r.id);
    EXPECT_FLOAT_EQ(entry(r.id).delayTime, r.interval) << nameOf(r.id);
  }
}

// Only an accepted start may set the time the interval is measured from. If the dropped request at
// 2.9 s counted too, the next start would have to wait until 5.9 s and the one at 3.05 s would
// fail.
TEST_F(AudioManagerTest, MinimumIntervalDropsEarlyStartsWithoutPushingTheIntervalOn) {
  audio->PlaySound(audioEnum::BricksBrokenHit, 0);
  advance(2.9);
  audio->PlaySound(audioEnum::BricksBrokenHit, 0);  // inside 3 s: dropped
  EXPECT_EQ(startsOf(audioEnum::BricksBrokenHit), 1);
  advance(0.15);  // 3.05 s after the first start
  audio->PlaySound(audioEnum::BricksBrokenHit, 0);
  EXPECT_EQ(startsOf(audioEnum::BricksBrokenHit), 1);
  // The first copy lasted one second and has ended, so only the new one counts.
  EXPECT_EQ(playing(audioEnum::BricksBrokenHit), 1);

  // A clip without an interval starts as often as asked, each copy on its own player.
  audio->PlaySound(audioEnum::Tornado, 0);
  audio->PlaySound(audioEnum::Tornado, 0);
  EXPECT_EQ(playing(audioEnum::Tornado), 2);
}

// FireSpear has an interval of 0, so it is the check for a sounding copy that holds back the
// second call, not the interval.
TEST_F(AudioManagerTest, FireSpearPlaysOneCopyAtATime) {
  audio->PlayFireSpearSound();
  advance(0.1);
  audio->PlayFireSpearSound();  // a copy plays: nothing
  EXPECT_EQ(startsOf(audioEnum::FireSpear), 1);
  EXPECT_EQ(players(audioEnum::FireSpear), 1);

  advance(kClipSeconds);  // the copy has ended
  EXPECT_EQ(playing(audioEnum::FireSpear), 0);
  audio->PlayFireSpearSound();
  EXPECT_EQ(startsOf(audioEnum::FireSpear), 1);
  EXPECT_EQ(players(audioEnum::FireSpear), 1);
}

TEST_F(AudioManagerTest, LoopingTimeBombHasOneCopyAndRestartsAfterStopSound) {
  audio->PlaySound(audioEnum::TimeBomb, 0);
  // Three clip lengths, by which time a clip that did not loop would have ended. The next request
  // must find the loop running and add neither a copy nor a start.
  advance(3 * kClipSeconds);  // still looping
  audio->PlaySound(audioEnum::TimeBomb, 0);
  EXPECT_EQ(playing(audioEnum::TimeBomb), 1);
  EXPECT_EQ(players(audioEnum::TimeBomb), 1);
  EXPECT_EQ(startsOf(audioEnum::TimeBomb), 1);

  audio->StopSound(audioEnum::TimeBomb);
  EXPECT_EQ(playing(audioEnum::TimeBomb), 0);
  advance(0.05);  // past its 0.02 s interval
  audio->PlaySound(audioEnum::TimeBomb, 0);
  EXPECT_EQ(playing(audioEnum::TimeBomb), 1);
  EXPECT_EQ(players(audioEnum::TimeBomb), 1);
}

TEST_F(AudioManagerTest, OverlappingCopiesGrowThePlayerSetWhichIsThenReused) {
  // The ten starts lie 0.06 s apart, the last at 0.54 s, so the first copy, which ends at 1 s,
  // still sounds and each request needs a player of its own.
  for (int i = 0; i < 10; ++i) {
    audio->PlaySound(audioEnum::MediumExplosion, 0);
    advance(0.06);
  }
  EXPECT_GE(players(audioEnum::MediumExplosion), 10);
  EXPECT_EQ(playing(audioEnum::MediumExplosion), 10);

  // Now at 1.6 s, past the end of the last copy at 1.54 s, so all ten players are idle and the
  // search takes the first.
  advance(kClipSeconds);
  audio->PlaySound(audioEnum::MediumExplosion, 0);
  EXPECT_EQ(players(audioEnum::MediumExplosion), 10);  // an idle player took it
  EXPECT_TRUE(player(audioEnum::MediumExplosion, 0).isPlaying());

  audio->PlaySound(audioEnum::TankMove, 0);
  // Two different clips are sounding here, so the stop has to reach across catalogue entries.
  audio->StopAllSounds();
  EXPECT_EQ(device.playingCount(), 0);
}

// A player's volume is the row's volume times the setting in percent. For ClickButton that is 3 *
// 60 / 100 = 1.8, which the device caps at 1; MissileFly at 0.9 stays below the cap.
TEST_F(AudioManagerTest, VolumeClassesFollowTheSettingsAndEverySave) {
  struct Case {
    audioEnum id;
    float volume;   // as set on the player
    float applied;  // on the device (above 1 is full)
  };
  for (const Case& c : {Case{audioEnum::MissileFly, 0.9f, 0.9f}, Case{audioEnum::ClickButton, 1.8f, 1.0f}}) {
    SCOPED_TRACE(nameOf(c.id));
    audio->PlaySound(c.id, 0);
    engine::AudioSource& p = player(c.id, 0);
    EXPECT_FLOAT_EQ(p.player().volume(), c.volume);
    EXPECT_FLOAT_EQ(device.channelVolume(p.player().channel()), c.applied);
  }
  for (int i = 0; i < 2; ++i) {  // three MissileFly players in all
    advance(0.06);
    audio->PlaySound(audioEnum::MissileFly, 0);
  }
  ASSERT_EQ(players(audioEnum::MissileFly), 3);

  AudioSettings::SetEffectVolumeValue(20);
  // Saving is what carries the new value to players that already exist: MissileFly goes from 0.9
  // at 60 to 0.3 at 20.
  AudioSettings::onSaveSettingAudioAction.invoke();
  for (auto& s : entry(audioEnum::MissileFly).audioSource) {
    EXPECT_FLOAT_EQ(s->player().volume(), 0.3f);
    EXPECT_FLOAT_EQ(device.channelVolume(s->player().channel()), 0.3f);  // sounding ones too
  }
  EXPECT_FLOAT_EQ(player(audioEnum::ClickButton, 0).player().volume(), 1.8f);  // button volume unchanged

  advance(0.06);
  audio->PlaySound(audioEnum::MissileFly, 0);  // a fourth player, made after the save
  EXPECT_FLOAT_EQ(player(audioEnum::MissileFly, 3).player().volume(), 0.3f);
}

TEST_F(AudioManagerTest, WithoutAMenuVolumesComeFromTheStoredSettings) {
  store.setFloat(SaveManager::effect_Volume, 40);
  store.setFloat(SaveManager::button_Volume, 10);
  // The catalogue is built again so that new players read the changed store: MissileFly gets 0.6
  // at 40, and ClickButton 3 * 10 / 100 = 0.3.
  audio->InitAudioClip();
  EXPECT_FLOAT_EQ(player(audioEnum::MissileFly, 0).player().volume(), 0.6f);
  EXPECT_FLOAT_EQ(player(audioEnum::ClickButton, 0).player().volume(), 0.3f);
}

TEST_F(AudioManagerTest, DelayedStartSoundsLaterAndBlocksRequestsInsideTheInterval) {
  // The interval runs from the request and not from the moment the clip sounds, and the start is
  // recorded at the request as well.
  audio->PlaySound(audioEnum::BombFalling, 1.2f);
  engine::AudioSource& first = player(audioEnum::BombFalling, 0);
  EXPECT_TRUE(first.isPlaying());  // pending
  advance(0.05);
  audio->PlaySound(audioEnum::BombFalling, 1.2f);  // inside 0.1 s: dropped
  EXPECT_EQ(startsOf(audioEnum::BombFalling), 1);
  EXPECT_EQ(players(audioEnum::BombFalling), 1);

  advance(1.1);  // 1.15 s after the request
  // A pending player holds no device channel, shown by a negative number. It gets one between 1.15
  // s and 1.25 s, around the delay of 1.2 s.
  EXPECT_LT(first.player().channel(), 0);
  advance(0.1);
  EXPECT_GE(first.player().channel(), 0);
  EXPECT_EQ(device.playingCount(), 1);
}

TEST_F(AudioManagerTest, BombExplode1HasNoEntryAndPlaysNothing) {
  LogCapture log;
  audio->PlaySound(audioEnum::BombExplode1, 0);
  audio->StopSound(audioEnum::BombExplode1);
  EXPECT_TRUE(audio->TakeStartedClips().empty());
  EXPECT_EQ(device.playingCount(), 0);
  // One line for each of the two calls; the capture begins after SetUp, so lines from building the
  // catalogue are not counted.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("BombExplode1"), std::string::npos);
}

TEST_F(AudioManagerTest, NewCatalogueReleasesOldPlayersAndTheirCallbacks) {
  for (int i = 0; i < 3; ++i) {
    audio->PlaySound(audioEnum::HardExplosion, 0);
    advance(0.06);
  }
  // Each player registers one callback. Three overlapping copies need two players beyond the one
  // that each row starts with.
  EXPECT_EQ(AudioSettings::onSaveSettingAudioAction.size(), kAudioEnumCount - 1 + 2);

  audio->InitAudioClip();  // again, as each start of the play scene does
  EXPECT_EQ(device.playingCount(), 0);
  EXPECT_EQ(players(audioEnum::HardExplosion), 1);
  // The callbacks are gone at once, before runDestroys() removes the old player components from
  // the node.
  EXPECT_EQ(AudioSettings::onSaveSettingAudioAction.size(), kAudioEnumCount - 1);
  scene.runDestroys();
  EXPECT_EQ(audio->node()->components().size(), 1 + (kAudioEnumCount - 1));  // manager + one player each

  AudioSettings::onSaveSettingAudioAction.invoke();  // no callback of a released player runs
  scene.clear();
  EXPECT_TRUE(AudioSettings::onSaveSettingAudioAction.empty());
}

TEST_F(AudioManagerTest, FirstManagerSurvivesSceneReloadsAndCopiesRemoveThemselves) {
  scene.registerScene("ZenthoScene", [](engine::Scene& s) {
    s.createNode("AudioManager")->addComponent<AudioManager>();
    s.createNode("Other");
  });
  // The fixture's manager is the registered one; a reloaded scene brings copies.
  for (int load = 0; load < 2; ++load) {
    // loadScene() only asks for the load. The copy is created when the load is applied and leaves
    // the scene by the time runDestroys() is done, so the count must come after all four calls.
    scene.loadScene("ZenthoScene");
    scene.applyPendingLoad();
    scene.runStarts();
    scene.runDestroys();
    EXPECT_EQ(AudioManager::instance.get(), audio);
    int managers = 0;
    for (engine::Node* n : scene.roots())
      if (n->getComponent<AudioManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    // Shows that the scene really was loaded, so the single manager is not just the result of a
    // load that never happened.
    EXPECT_NE(scene.find("Other"), nullptr);
  }
  EXPECT_TRUE(audio->node()->persistent());
  EXPECT_EQ(players(audioEnum::Click), 1);  // the catalogue is untouched by the copies
}
