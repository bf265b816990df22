#pragma once
// The player's clock: pause and resume, slow motion (0.25x, 0.5x), normal speed and
// fast-forward (2x), and one physics step at a time while paused.
//
// Keys in play: Space pauses and resumes, 1-4 pick 0.25x / 0.5x / 1x / 2x, "." steps
// once while paused. On screen, under the HUD: "TimePauseButton" (children "PauseIcon",
// "PlayIcon") pauses and resumes; "TimeSpeedButton" (its Text shows the speed) opens
// "TimeSpeedMenu" with "TimeSpeed0" ... "TimeSpeed3" and "TimeStepButton".
//
// The game time scale is this clock's unless something else holds the world: the block
// editor freezes it (and sets 1 when it closes; this clock then puts its own back), and
// a lost window focus pauses it. While the menu is up the keys do nothing; a map load
// or the way home (the cover sliding in) brings back normal speed. The world's sounds
// follow: a pause holds them, slow and fast speeds pitch them down and up (the sound
// device's world speed); button sounds stay as they are.
#include <array>

#include "engine/core/Ref.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Dovrel::Kestrune {

class TimeControl : public BaseSingleton<TimeControl> {
 public:
  static constexpr std::array<float, 4> SPEEDS{0.25f, 0.5f, 1.f, 2.f};

  bool IsPaused() const { return paused_; }
  float Speed() const { return SPEEDS[speedIndex_]; }
  int SpeedIndex() const { return speedIndex_; }
  bool IsSpeedMenuShown() const;

  void SetPaused(bool on);
  void TogglePause() { SetPaused(!paused_); }
  // 0 ... 3 (SPEEDS); other values are ignored.
  void SetSpeedIndex(int i);
  // One physics step, while paused.
  void StepOnce();

  void OnButtonPause() { TogglePause(); }
  void OnButtonSpeedMenu();
  void OnButtonSpeed(int i);
  void OnButtonStep() { StepOnce(); }

 protected:
  void InitOnAwakeFuction() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  // In play with nothing else holding the world: the keys work and the scale is ours.
  bool InControl() const;
  void ReadKeys();
  void Apply();
  void ShowState();

  bool paused_ = false;
  int speedIndex_ = 2;
  engine::Ref<engine::Node> group_, pauseIcon_, playIcon_, speedMenu_;
  engine::Ref<engine::Text> speedText_;
  std::array<engine::Ref<engine::Button>, 4> speedButtons_;
};

}  // namespace Dovrel::Kestrune
