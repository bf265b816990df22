// The player's clock on the real in-game UI: keys and buttons, single steps, and what
// holds the world besides it (the editor, a lost focus, the menu, the cover).
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/ui/TimeControl.h"
#include "tests/game/ui_test_support.h"

using namespace ui_test;

namespace {

// Counts the physics steps and the deltas they saw.
struct StepCounter : Component {
  int steps = 0;
  float lastDelta = -1;
  void onPhysicsStep() override {
    ++steps;
    lastDelta = time().deltaTime();
  }
};

struct TimeControlTest : UiFixture {
  StepCounter* counter = nullptr;
  void Play() {
    settings.setInt(SaveManager::TUTORIAL_COMPLETE, 6);  // no first-time hint over the buttons
    StartPlayScene();
    seconds(0.8f);
    click("PlayButton");
    seconds(1.5f);  // the cover gone
    counter = scene.createNode("counter")->addComponent<StepCounter>();
    frame();
  }
  TimeControl& clock() { return *TimeControl::instance.get(); }
  // Press and release, then the frame that acts on it.
  void press(SDL_Keycode code) {
    key(code);
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = code;
    input.handleEvent(e);
    frame();
  }
  // Game time that passes over `n` frames of 0.02 s of real time.
  double gameTimeOver(int n) {
    const double t0 = time().nowPrecise();
    frames(n);
    return time().nowPrecise() - t0;
  }
};

TEST_F(TimeControlTest, KeysPickTheSpeedAndSpacePausesTheWorldAndItsSounds) {
  Play();
  const struct {
    SDL_Keycode key;
    double gameSecondsPerSecond;
  } cases[] = {{SDLK_1, 0.25}, {SDLK_2, 0.5}, {SDLK_4, 2.0}, {SDLK_3, 1.0}};
  for (const auto& c : cases) {
    key(c.key);
    EXPECT_NEAR(gameTimeOver(50), c.gameSecondsPerSecond, 1e-4) << SDL_GetKeyName(c.key);
  }
  key(SDLK_2);
  key(SDLK_SPACE);
  EXPECT_TRUE(clock().IsPaused());
  EXPECT_TRUE(device.paused());
  const int steps = counter->steps;
  EXPECT_EQ(gameTimeOver(50), 0.0);
  EXPECT_EQ(counter->steps, steps);
  key(SDLK_SPACE);  // back at the speed chosen before the pause
  EXPECT_FALSE(device.paused());
  EXPECT_NEAR(gameTimeOver(50), 0.5, 1e-4);
}

TEST_F(TimeControlTest, SoundsArePitchedToTheSpeedAndHeldByThePauseButButtonsAreNot) {
  Play();
  AudioManager& audio = *AudioManager::instance;
  // The channel the clip's latest copy sounds on.
  auto rateOf = [&](audioEnum clip) {
    for (auto& s : audio.soundList.at(clip).audioSource)
      if (s && s->isPlaying()) return device.channelRate(s->player().channel());
    return -1.0f;
  };
  const struct {
    SDL_Keycode key;
    float rate;
  } cases[] = {{SDLK_1, 0.25f}, {SDLK_2, 0.5f}, {SDLK_4, 2.0f}, {SDLK_3, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    audio.StopAllSounds();
    key(c.key);
    audio.PlaySound(audioEnum::MediumExplosion, 0);
    audio.PlayButtonAudio();
    frame();
    EXPECT_FLOAT_EQ(rateOf(audioEnum::MediumExplosion), c.rate);
    EXPECT_FLOAT_EQ(rateOf(audioEnum::ClickButton), 1.0f);
    seconds(0.3f);
  }
  // A sound already playing changes pitch with the speed.
  audio.StopAllSounds();
  audio.PlaySound(audioEnum::Thunder, 0);
  frame();
  key(SDLK_2);
  EXPECT_FLOAT_EQ(rateOf(audioEnum::Thunder), 0.5f);
  // Paused: the world's sound waits out the pause; a button still sounds and ends.
  key(SDLK_SPACE);
  audio.PlayButtonAudio();
  seconds(3);
  EXPECT_GT(audio.soundList.at(audioEnum::Thunder).PlayingCount(), 0);
  EXPECT_EQ(audio.soundList.at(audioEnum::ClickButton).PlayingCount(), 0);
  key(SDLK_SPACE);
  seconds(3);  // the one-second stand-in at half speed: two seconds
  EXPECT_EQ(audio.soundList.at(audioEnum::Thunder).PlayingCount(), 0);
  key(SDLK_3);
}

TEST_F(TimeControlTest, ThePeriodKeyStepsOncePhysicsStepWhilePausedOnly) {
  Play();
  key(SDLK_SPACE);
  frames(3);
  const int steps = counter->steps;
  const double t0 = time().nowPrecise();
  press(SDLK_PERIOD);
  frames(5);
  EXPECT_EQ(counter->steps, steps + 1);
  EXPECT_FLOAT_EQ(counter->lastDelta, Time::kFixedStep);  // the step sees its full delta
  EXPECT_NEAR(time().nowPrecise() - t0, Time::kFixedStep, 1e-6);
  press(SDLK_PERIOD);
  press(SDLK_PERIOD);
  EXPECT_EQ(counter->steps, steps + 3);

  key(SDLK_SPACE);
  const int running = counter->steps;
  press(SDLK_PERIOD);  // while running it adds nothing to the frames' own steps
  EXPECT_EQ(counter->steps, running + 2);
}

TEST_F(TimeControlTest, ButtonsPauseChooseTheSpeedAndStep) {
  Play();
  EXPECT_TRUE(shown("PauseIcon"));
  click("TimePauseButton");
  EXPECT_EQ(time().timeScale(), 0.0f);
  EXPECT_TRUE(shown("PlayIcon"));
  EXPECT_FALSE(shown("PauseIcon"));

  EXPECT_FALSE(shown("TimeSpeedMenu"));
  click("TimeSpeedButton");
  ASSERT_TRUE(shown("TimeSpeedMenu"));
  const int steps = counter->steps;
  click("TimeStepButton");
  frame();
  EXPECT_EQ(counter->steps, steps + 1);
  click("TimeSpeed1");
  EXPECT_FALSE(shown("TimeSpeedMenu"));
  EXPECT_EQ(clock().Speed(), 0.5f);
  EXPECT_EQ(find("TimeSpeedButton")->getComponentInChildren<engine::Text>()->text, "0.5x");
  EXPECT_EQ(time().timeScale(), 0.0f);  // still paused
  click("TimePauseButton");
  EXPECT_EQ(time().timeScale(), 0.5f);
}

TEST_F(TimeControlTest, TheEditorAndAFocusLossHoldTheWorldAndHandItBack) {
  Play();
  key(SDLK_1);
  key(SDLK_SPACE);
  click("setUpBlockButton");
  EXPECT_EQ(time().timeScale(), 0.0f);
  key(SDLK_SPACE);  // the editor has the world: the keys do nothing
  EXPECT_TRUE(clock().IsPaused());
  click("closeSetBlockButton");  // it lets go at 1; the paused clock takes it back
  frame();
  EXPECT_EQ(time().timeScale(), 0.0f);

  key(SDLK_SPACE);
  EXPECT_EQ(time().timeScale(), 0.25f);
  scene.broadcastPause(true);
  frames(3);
  EXPECT_EQ(time().timeScale(), 0.0f);
  scene.broadcastPause(false);
  frame();
  EXPECT_EQ(time().timeScale(), 0.25f);
}

TEST_F(TimeControlTest, TheMenuIgnoresTheKeysAndAResetRunsAtNormalSpeed) {
  settings.setInt(SaveManager::TUTORIAL_COMPLETE, 6);
  StartPlayScene();
  seconds(0.8f);
  key(SDLK_SPACE);
  key(SDLK_1);
  EXPECT_EQ(time().timeScale(), 1.0f);
  click("PlayButton");
  seconds(1.5f);
  EXPECT_FALSE(clock().IsPaused());

  key(SDLK_2);
  key(SDLK_SPACE);
  click("ResetMapButton");  // no ad ready: the reset starts at once
  frame();
  EXPECT_FALSE(clock().IsPaused());
  EXPECT_EQ(clock().Speed(), 1.0f);
  EXPECT_EQ(time().timeScale(), 1.0f);
  seconds(1.5f);
  EXPECT_FALSE(ChangerSceneImage::instance->IsCovering());
}

}  // namespace
