#pragma once
// The six one-time hints: a dark overlay with a pointing hand that shows what to press,
// tap or drag. The menu creates the panel ("UIResources/StartTutorialPanel") under the
// in-game UI only while the hints are not all done; without a panel no hint shows.
//
//   hint 1  GBU57Tutorial           the first Play: open the explosives tag, pick the
//                                   GBU-57, tap the map
//   hint 2  CruiseMissileTutorial   the hand follows a demonstration path
//   hint 3  C4BombTutorial          two charges tapped onto nearby blocks, then the trigger
//   hint 4  A10WarthogTutorial      a drag down and to the left
//   hint 5  MeteorTutorial          a drag down and to the right
//   hint 6  TeleportGateTutorial    a tap, then a second tap
// Every hint started counts once in the stored "tutorialComplete"; all are done when it
// is greater than 5. The skill hints are started by the skill managers on their first
// activation ever (SkillManagerCore::ShowFirstUseTutorial).
//
// Nodes found by name under the panel: "darkPanel" (the overlay; the fake buttons are
// cloned onto it), "handT" > "handImage", "handTBackUp" > "handImageBackUp". The hand's
// node sits at the fingertip. The fake buttons are named after their fields
// ("CaterogyExplosivesFake", "GBU57SkillButtonFake", "fakeSkillButton"). While a hint
// is on screen the overlay takes every touch (the first tap of a skill hint ends it),
// except in the last step of hint 1: that tap on the map goes through and drops the bomb.
//
// Offsets in pixels are those of the 1820 x 1080 reference screen, scaled with the UI.
// The panel's waits and tweens run on real time: the hand goes on moving while the
// world is paused or slowed.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"
#include "game/core/BaseSingleton.h"
#include "game/skills/SkillID.h"

namespace engine {
class Button;
class Node;
class Template;
}  // namespace engine

namespace Dovrel::Kestrune {

class TutorialManager : public BaseSingleton<TutorialManager> {
 public:
  static constexpr const char* C4_BOMB_PATH = "UIResources/C4Bomb";

  // The hint on screen (none between hints).
  enum class Hint : int { none = 0, GBU57, CruiseMissile, C4Bomb, A10Warthog, Meteor, TeleportGate };

  // Authored: the cruise missile hint's path, reference pixels of the 1820 x 1080 screen.
  std::vector<engine::Vec2> missilePathPos;
  // The same points in screen pixels with z = 0 (set by the hint).
  std::vector<engine::Vec3> path;
  engine::Ref<engine::Button> CaterogyExplosivesFake;
  engine::Ref<engine::Button> GBU57SkillButtonFake;
  engine::Ref<engine::Node> darkPanel;
  engine::Ref<engine::Node> handT, handImage;
  engine::Ref<engine::Node> handTBackUp, handImageBackUp;
  engine::Ref<engine::Button> fakeSkillButton;
  const engine::Template* fakeTimeBomb = nullptr;
  std::array<engine::Ref<engine::Node>, 2> fakeBombHolder;

  // "tutorialComplete" is greater than 5.
  static bool IsCompleteAllTutorial();
  // Adds 1 to "tutorialComplete".
  static void IncreaseTutorialComplete();

  // The menu, right after creating the panel: prepares the GBU-57 fakes, hides the panel.
  void InitStartTutorial();
  void GBU57Tutorial();
  void CruiseMissileTutorial();
  void C4BombTutorial();
  void A10WarthogTutorial();
  void MeteorTutorial();
  void TeleportGateTutorial();
  // Stops and hides both hands, hides the fakes and the panel (and clears the cruise
  // missile hint's path).
  void DisableTutorial();

  Hint activeHint() const { return activeHint_; }
  int step() const { return step_; }
  // The "tutorial" section of a scenario dump: the hint on screen, its step, the stored
  // count, and the shown hands and fakes.
  static nlohmann::json DumpState();
  static const char* NameOf(Hint h);

 protected:
  void InitOnAwakeFuction() override;

 private:
  engine::Routine InitStartTutorialRoutine();
  void OnButtonCaterogyExplosivesFake();
  void OnButtonGBU57SkillButtonFake(SkillID id, engine::Button* realButton);
  void OnFakeSkillButton();

  // Counts the hint, ends any hint on screen and shows the panel and the overlay.
  void BeginHint(Hint h, bool overlayTakesTouches = true);
  void TapAnimation(engine::Node* picture);
  void StopHand(engine::Node* hand, engine::Node* picture);
  // Puts the hand's fingertip at screen point `px` and shows it.
  void PlaceHand(engine::Node* hand, engine::Vec2 px);
  // Covers the real button with its fake: same screen rectangle.
  static void PlaceOver(engine::Button* fake, engine::Button* real);
  engine::Button* CloneOntoOverlay(engine::Button* real, const std::string& name);
  float Px() const;  // screen pixels per reference pixel
  engine::Vec2 ScreenCentre() const;

  engine::Routine WaitForTapThenDisable();
  engine::Routine MoveAlongPath();
  engine::Routine C4Charges(int shown);
  engine::Routine Drag2Pos(engine::Vec2 from, engine::Vec2 to);
  engine::Routine Click2Pos(engine::Vec2 from, engine::Vec2 to);
  static engine::TweenRef TapSequence(engine::Node* picture);

  Hint activeHint_ = Hint::none;
  int step_ = 0;
  engine::Ref<engine::Button> realExplosivesTag_;
  engine::Ref<engine::Button> realGBU57Button_;
  engine::Ref<engine::Button> realC4SkillButton_;
  engine::Ref<engine::Button> realTriggerC4Button_;
  SkillID gbu57Id_ = SkillID::GBU_57;
  std::array<engine::Vec2, 2> chargePoints_;  // the C4 hint's blocks, world points
};

}  // namespace Dovrel::Kestrune
