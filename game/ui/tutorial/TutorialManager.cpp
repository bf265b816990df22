/*
 * Runs the one-time hints. A hint starts through BeginHint, which ends the hint before it, adds to
 * the stored count and shows the panel; routines and fake buttons then carry it on. The fakes lie
 * over the real buttons on the dark overlay, and their listeners pass the press to the skill bar
 * or to the real button. DisableTutorial is the common way out, reached by a tap, by a fake button
 * or when something needed is absent. The awake step has to find the panel's nodes first, and
 * InitStartTutorial has to build the two GBU-57 fakes before hint 1 can show them.
 */
#include "game/ui/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/TweenRef.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SaveManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameServices.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/SkillButton.h"
#include "game/skills/TagSkillManager.h"
#include "game/skills/military/C4Manager.h"
#include "game/skills/military/CruiseMissileManager.h"

namespace Dovrel::Kestrune {

using engine::Button;
using engine::Node;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTapDelay = 0.75f, kTapTime = 0.15f, kPressedScale = 0.8f;
constexpr int kTapLegs = 4;  // two presses, each down and up
constexpr float kReferenceWidth = 1820, kReferenceHeight = 1080;

// C4 hint: the box above the ground searched for blocks, the distance band from the
// camera for the first charge, and the search around it for the second.
constexpr float kC4BoxHeight = 20, kC4Near = 7, kC4Far = 20, kC4SecondRadius = 10, kC4SecondApart = 4;

void setShown(Node* n, bool on) {
  if (n) n->setActive(on);
}
void setShown(const Ref<Node>& n, bool on) { setShown(n.get(), on); }
void setShown(const Ref<Button>& b, bool on) {
  if (b) b->node()->setActive(on);
}
// Asks for activity in the whole hierarchy, so a hand or fake under a hidden panel counts as not
// shown even if its own node is still switched on.
bool shown(const Ref<Node>& n) { return n && n->activeInHierarchy(); }
bool shown(const Ref<Button>& b) { return b && b->node()->activeInHierarchy(); }

// Resumes in the first frame after the wait began in which the pointer went down.
engine::WaitAwaiter tapped() {
  return engine::until([] { return engine::Input::current().pointerPressedThisFrame(); });
}

// Resumes once the tween has ended.
engine::WaitAwaiter ended(engine::TweenRef t) {
  return engine::until([t] { return !t.isActive(); });
}

Button* buttonOf(Node* n) { return n ? n->getComponent<Button>() : nullptr; }

// UI nodes give the position of their rectangle, other nodes their plain position. PlaceHand makes
// the same distinction when it writes, so a point read here can be handed to it after adding an
// offset.
Vec2 screenOf(Node* n) {
  if (!n) return {};
  if (auto* r = engine::RectTransform::of(n)) return r->worldPosition();
  return n->position2();
}

}  // namespace

// ---------------------------------------------------------------- counter

bool TutorialManager::IsCompleteAllTutorial() {
  // The count holds starts, not distinct hints. With the limit of 5, a stored 5 is not complete
  // and 6 is.
  return gameSettings().getInt(SaveManager::TUTORIAL_COMPLETE) > SaveManager::TUTORIAL_STEP_COUNT;
}

void TutorialManager::IncreaseTutorialComplete() {
  engine::SettingsStore& store = gameSettings();
  // A negative stored value is treated as 0, so -3 becomes 1 and not -2.
  store.setInt(SaveManager::TUTORIAL_COMPLETE, std::max(0, store.getInt(SaveManager::TUTORIAL_COMPLETE)) + 1);
}

// ---------------------------------------------------------------- set-up

void TutorialManager::InitOnAwakeFuction() {
  Node* root = node();
  auto find = [root](const char* name) { return Ref<Node>(HelperFuction::FindFirstChildWithName(root, name)); };
  handT = find("handT");
  handImage = find("handImage");
  handTBackUp = find("handTBackUp");
  handImageBackUp = find("handImageBackUp");
  darkPanel = find("darkPanel");
  // An absent node is only logged, because the later steps test their nodes for null. The back-up
  // hand is not part of the check.
  if (!handT || !handImage || !darkPanel) engine::logError("TutorialManager: the panel lacks its hand or \"darkPanel\"");
}

void TutorialManager::InitStartTutorial() { startRoutine(InitStartTutorialRoutine()); }

engine::Routine TutorialManager::InitStartTutorialRoutine() {
  co_await engine::waitRealtime(0.02);
  Node* ui = HelperFuction::GetBigestParent(node());
  realExplosivesTag_ = Ref<Button>(buttonOf(HelperFuction::FindFirstChildWithName(ui, "CaterogyExplosives")));
  if (Button* fake = CloneOntoOverlay(realExplosivesTag_.get(), "CaterogyExplosivesFake")) {
    CaterogyExplosivesFake = Ref<Button>(fake);
    Ref<TutorialManager> self(this);
    fake->addListener([self] {
      if (self) self->OnButtonCaterogyExplosivesFake();
    });
    setShown(CaterogyExplosivesFake, false);
  }
  // The bomb tag is switched on for a moment while the GBU-57 button under the same UI is looked
  // up and copied, and is put back afterwards to the state noted here.
  Ref<Node> bombTag(HelperFuction::FindFirstChildWithName(ui, "tag_bomb_skill_bt"));
  const bool tagWasShown = shown(bombTag);
  setShown(bombTag, true);
  co_await engine::waitRealtime(0.05);
  // Looked up again after the wait instead of carrying the raw pointer across it, since nodes may
  // change while the routine is suspended.
  ui = HelperFuction::GetBigestParent(node());
  realGBU57Button_ = Ref<Button>(buttonOf(HelperFuction::FindFirstChildWithName(ui, "GBU57SkillButton")));
  if (Button* real = realGBU57Button_.get()) {
    // The id comes from the real button's own SkillButton. Without that component gbu57Id_ keeps
    // its default, SkillID::GBU_57.
    if (auto* sb = real->node()->getComponent<SkillButton>()) gbu57Id_ = sb->skillID();
    if (Button* fake = CloneOntoOverlay(real, "GBU57SkillButtonFake")) {
      GBU57SkillButtonFake = Ref<Button>(fake);
      Ref<TutorialManager> self(this);
      // The id is fixed when the listener is made, while the real button is read through self at
      // the click, so a button destroyed in between arrives as null.
      const SkillID id = gbu57Id_;
      fake->addListener([self, id] {
        if (self) self->OnButtonGBU57SkillButtonFake(id, self->realGBU57Button_.get());
      });
      setShown(GBU57SkillButtonFake, false);
    }
  }
  setShown(bombTag, tagWasShown);
  if (activeHint_ == Hint::none) node()->setActive(false);
}

Button* TutorialManager::CloneOntoOverlay(Button* real, const std::string& name) {
  // Callers must accept null: the hint then goes without this fake. The name given to the copy is
  // also what DumpState lists under "fakeButtons".
  if (!real || !darkPanel) {
    engine::logWarn("TutorialManager: no button \"%s\" to copy onto the overlay", name.c_str());
    return nullptr;
  }
  Button* fake = HelperFuction::CloneButton(real, darkPanel.get());
  if (fake) fake->node()->setName(name);
  return fake;
}

void TutorialManager::PlaceOver(Button* fake, Button* real) {
  if (!fake || !real) return;
  auto* src = engine::RectTransform::of(real->node());
  auto* dst = engine::RectTransform::of(fake->node());
  if (!src || !dst) return;
  // The scale goes back to 1 and the size is copied before measuring, so that the width read next
  // is free of any earlier call's scale. If the real button is 150 pixels wide on screen and the
  // unscaled copy 120, the copy gets scale 1.25. Only widths are compared, and a width of 0 skips
  // the division.
  fake->node()->setLocalScale(1);
  dst->setSize(src->size());
  const float unscaled = dst->worldRect().w;
  if (unscaled > 0) fake->node()->setLocalScale(src->worldRect().w / unscaled);
  dst->setWorldPosition(src->worldPosition());
}

float TutorialManager::Px() const {
  auto* r = darkPanel ? engine::RectTransform::of(darkPanel.get()) : nullptr;
  return r ? r->pixelsPerUnit() : 1.0f;
}

Vec2 TutorialManager::ScreenCentre() const {
  if (auto* r = darkPanel ? engine::RectTransform::of(darkPanel.get()) : nullptr) return r->worldCenter();
  // Without an overlay rectangle the centre falls back to {910, 540}, which fits the factor of 1
  // that Px returns in the same case.
  return {kReferenceWidth / 2, kReferenceHeight / 2};
}

// ---------------------------------------------------------------- shared steps

void TutorialManager::BeginHint(Hint h, bool overlayTakesTouches) {
  // Has to run while activeHint_ still names the previous hint, because that is how a cruise
  // missile path gets cleared. It also hides the panel, so the panel is switched on again further
  // down.
  DisableTutorial();
  // The previous hint's routines may still be waiting for a tap, and would close the new hint at
  // the next press.
  stopAllRoutines();
  // Counted at the start, so a hint that finds nothing to show and ends at once is used up as
  // well.
  IncreaseTutorialComplete();
  activeHint_ = h;
  step_ = 1;
  node()->setActive(true);
  setShown(darkPanel, true);
  // Set at the start of every hint, because the last step of hint 1 leaves the overlay letting
  // touches through.
  if (auto* img = darkPanel ? darkPanel->getComponent<engine::Image>() : nullptr) img->raycastTarget = overlayTakesTouches;
}

void TutorialManager::DisableTutorial() {
  if (activeHint_ == Hint::CruiseMissile)  // the demonstration path goes with its hint
    if (CruiseMissileManager* cruise = CruiseMissileManager::instance.get()) cruise->ClearPathLine();
  StopHand(handT.get(), handImage.get());
  StopHand(handTBackUp.get(), handImageBackUp.get());
  setShown(CaterogyExplosivesFake, false);
  setShown(GBU57SkillButtonFake, false);
  setShown(fakeSkillButton, false);
  for (auto& b : fakeBombHolder) setShown(b, false);
  activeHint_ = Hint::none;
  step_ = 0;
  // Hiding the panel's node hides the overlay with it, so darkPanel needs no call of its own.
  // BeginHint relies on switching both on again.
  node()->setActive(false);
}

void TutorialManager::StopHand(Node* hand, Node* picture) {
  if (hand) {
    engine::killTweensOf(hand);
    hand->setActive(false);
  }
  if (picture) {
    engine::killTweensOf(picture);
    // A tween killed halfway through a press would leave the picture squashed, for instance at 0.9
    // of its height, so the full scale is restored.
    picture->setLocalScale(1);
  }
}

void TutorialManager::PlaceHand(Node* hand, Vec2 px) {
  if (!hand) return;
  // A move still running from an earlier step would pull the hand away from the new point, so it
  // is killed first. The C4 hint places its charge pictures through this method too.
  engine::killTweensOf(hand);
  hand->setActive(true);
  hand->setAsLastSibling();
  if (auto* r = engine::RectTransform::of(hand)) r->setWorldPosition(px);
  else hand->setPosition(px);
}

// Press twice (vertical squash) after a pause, and again, until stopped.
void TutorialManager::TapAnimation(Node* picture) {
  if (!picture) return;
  engine::killTweensOf(picture);
  picture->setLocalScale(1);
  // The animation repeats by starting itself again from the completion callback. The references
  // are tested there because the panel or the picture may be gone by then.
  Ref<TutorialManager> self(this);
  Ref<Node> p(picture);
  TapSequence(picture).onComplete([self, p] {
        if (self && p) self->TapAnimation(p.get());
      });
}

engine::Routine TutorialManager::WaitForTapThenDisable() {
  co_await tapped();
  DisableTutorial();
}

// ---------------------------------------------------------------- hint 1, GBU-57

void TutorialManager::GBU57Tutorial() {
  // The count has already gone up when the fake turns out to be absent, so the early return below
  // still uses up this hint.
  BeginHint(Hint::GBU57);
  Button* fake = CaterogyExplosivesFake.get();
  if (!fake) {
    engine::logWarn("TutorialManager: the GBU-57 hint has no explosives tag to show");
    DisableTutorial();
    return;
  }
  // The fake is fitted at the moment it is shown, not when it was cloned, so it follows the place
  // and size the real tag has now.
  PlaceOver(fake, realExplosivesTag_.get());
  setShown(CaterogyExplosivesFake, true);
  // The 20 is in reference pixels: at 1.5 screen pixels per unit the hand sits 30 pixels to the
  // right of the button's position.
  PlaceHand(handT.get(), screenOf(fake->node()) + Vec2{20 * Px(), 0});
  TapAnimation(handImage.get());
}

void TutorialManager::OnButtonCaterogyExplosivesFake() {
  setShown(CaterogyExplosivesFake, false);
  if (TagSkillManager* bar = TagSkillManager::instance.get()) {
    // The tag's place among its siblings serves as the index for the bar, so the order of the tag
    // buttons under their parent must match the bar's numbering. Without the real tag, index 0 is
    // used.
    const int index = realExplosivesTag_ ? realExplosivesTag_->node()->siblingIndex() : 0;
    bar->OnButtonChangerTag(index);
  }
  Button* fake = GBU57SkillButtonFake.get();
  if (!fake) {
    DisableTutorial();
    return;
  }
  step_ = 2;
  // Comes after the tag change, so that the rectangle copied is the one the real skill button has
  // with its tag open.
  PlaceOver(fake, realGBU57Button_.get());
  setShown(GBU57SkillButtonFake, true);
  PlaceHand(handT.get(), screenOf(fake->node()) + Vec2{20 * Px(), 0});
  TapAnimation(handImage.get());
}

void TutorialManager::OnButtonGBU57SkillButtonFake(SkillID id, Button* realButton) {
  setShown(GBU57SkillButtonFake, false);
  // The real button goes along with the id, so the bar gets the same button it would for a direct
  // press, not the copy on the overlay.
  if (TagSkillManager* bar = TagSkillManager::instance.get()) bar->OnButtonSelectSkill(id, realButton);
  step_ = 3;
  // The tap on the map that follows drops the bomb: the overlay lets it through.
  if (auto* img = darkPanel ? darkPanel->getComponent<engine::Image>() : nullptr) img->raycastTarget = false;
  // Picks a distance within the range and then a random sign, which keeps the hand off the exact
  // centre: x ends up 40 to 60 to the left or right, y 10 to 20 above or below. A pick of 50 with
  // a false toss gives -50, or -100 screen pixels at a factor of 2.
  auto side = [](float lo, float hi) {
    const float v = engine::random().range(lo, hi);
    return HelperFuction::TrueOrFasle() ? v : -v;
  };
  const Vec2 offset{side(40, 60), side(10, 20)};
  PlaceHand(handT.get(), ScreenCentre() + offset * Px());
  TapAnimation(handImage.get());
  // Steps 1 and 2 are left through their fake buttons. Only this last step ends on a press
  // anywhere.
  startRoutine(WaitForTapThenDisable());
}

// ---------------------------------------------------------------- hint 2, cruise missile

void TutorialManager::CruiseMissileTutorial() {
  BeginHint(Hint::CruiseMissile);
  StopHand(handT.get(), handImage.get());
  const float px = Px();
  const Vec2 centre = ScreenCentre();
  path.clear();
  for (Vec2 p : missilePathPos) {
    // Authored points are taken relative to the reference centre {910, 540}, scaled and moved to
    // the real centre. The point {1010, 540} at a factor of 1.5 lands 150 pixels to the right of
    // the screen's centre.
    const Vec2 s = centre + (p - Vec2{kReferenceWidth / 2, kReferenceHeight / 2}) * px;
    path.emplace_back(s.x, s.y, 0.0f);
  }
  if (CruiseMissileManager* cruise = CruiseMissileManager::instance.get()) cruise->DrawPathLine(path);
  // MoveAlongPath reads the first point without a test, so it may only start with a path that
  // isn't empty. With an empty one the hint still waits for its tap.
  if (!path.empty()) {
    PlaceHand(handT.get(), {path[0].x, path[0].y});
    startRoutine(MoveAlongPath());
  }
  startRoutine(WaitForTapThenDisable());
}

engine::Routine TutorialManager::MoveAlongPath() {
  std::vector<Vec2> points;
  for (const Vec3& p : path) points.emplace_back(p.x, p.y);
  // One round is 1 s of rest at the start and 4 s of travel. PlaceHand then puts the hand back on
  // the first point, and the loop ends by itself only when the hand's node is gone.
  while (Node* hand = handT.get()) {
    PlaceHand(hand, points.front());
    co_await ended(
        engine::tweenPath(*hand, points, 4.0f).setUpdateRealtime().setDelay(1.0f).setEase(engine::Ease::OutSine));
  }
}

// ---------------------------------------------------------------- hint 3, C4

void TutorialManager::C4BombTutorial() {
  BeginHint(Hint::C4Bomb);
  Node* ui = HelperFuction::GetBigestParent(node());
  realTriggerC4Button_ = Ref<Button>(buttonOf(HelperFuction::FindFirstChildWithName(ui, "TriggerC4Button")));
  realC4SkillButton_ = Ref<Button>(buttonOf(HelperFuction::FindFirstChildWithName(ui, "C4SkillButton")));
  // The fake trigger: the C4 skill button with the trigger's icon.
  if (!fakeSkillButton && realC4SkillButton_) {
    // Built at the first start of this hint and kept, so a later start reuses it and does not add
    // a second listener.
    if (Button* fake = CloneOntoOverlay(realC4SkillButton_.get(), "fakeSkillButton")) {
      fakeSkillButton = Ref<Button>(fake);
      Node* icon = HelperFuction::FindFirstChildWithName(fake->node(), "Icon");
      Node* triggerIcon = realTriggerC4Button_
                              ? HelperFuction::FindFirstChildWithName(realTriggerC4Button_->node(), "Icon")
                              : nullptr;
      auto* img = icon ? icon->getComponent<engine::Image>() : nullptr;
      auto* src = triggerIcon ? triggerIcon->getComponent<engine::Image>() : nullptr;
      if (img && src) {
        img->setSpritePath(src->sprite);
        auto* a = engine::RectTransform::of(icon);
        auto* b = engine::RectTransform::of(triggerIcon);
        // The icon takes the trigger icon's size along with its sprite, since the C4 button's icon
        // may have other proportions.
        if (a && b) a->setSize(b->size());
      }
      Ref<TutorialManager> self(this);
      fake->addListener([self] {
        if (self) self->OnFakeSkillButton();
      });
    }
  }
  setShown(fakeSkillButton, false);
  if (!fakeTimeBomb) fakeTimeBomb = engine::Template::load(C4_BOMB_PATH);
  for (auto& holder : fakeBombHolder)
    if (!holder && fakeTimeBomb) holder = Ref<Node>(engine::instantiate(fakeTimeBomb, node()));
  for (auto& holder : fakeBombHolder) setShown(holder, false);

  CameraManager* cam = CameraManager::instance.get();
  engine::PhysicsWorld* world = engine::PhysicsWorld::currentOrNull();
  engine::Camera* camera = engine::Camera::main();
  // The second charge picture and both hands may be absent, but without the first picture there is
  // nothing to point at.
  if (!cam || !world || !camera || !fakeBombHolder[0]) {
    DisableTutorial();
    return;
  }
  const Vec2 c = cam->cameraT() ? cam->cameraT()->position2() : camera->node()->position2();
  const float ground = GroundLayer::GetGroundYPos();
  const int32_t mask = TagAndLayerHolder::GetBuildingBlockLayer();
  std::vector<engine::Collider*> hits;
  world->overlapBoxAll({cam->GetLeftPosButOriginalSize().x, ground},
                       {cam->GetRightPosButOriginalSize().x, ground + kC4BoxHeight}, mask, false, hits);
  engine::Collider* first = nullptr;
  for (engine::Collider* h : hits) {
    // Measured from the camera to the block's centre, with both limits excluded: 6.5 is too near
    // and 12 fits. The first fitting block in the order of the physics result is taken, which need
    // not be the nearest.
    const float d = Vec2::distance(c, h->node()->position2());
    if (d > kC4Near && d < kC4Far) {
      first = h;
      break;
    }
  }
  if (!first) {
    DisableTutorial();
    return;
  }
  const Vec2 p1 = first->node()->position2();
  int count = 1;
  // The world point is kept as well as the picture's screen place, because C4Charges sets the real
  // charge there after the tap.
  chargePoints_[0] = p1;
  PlaceHand(fakeBombHolder[0].get(), camera->worldToScreen(p1));
  world->overlapCircleAll(p1, kC4SecondRadius, mask, false, hits);
  for (engine::Collider* h : hits) {
    // The minimum of 4 also rules out the first block itself, which the circle finds again at
    // distance 0. If no other block fits, the hint goes on with one charge.
    if (Vec2::distance(p1, h->node()->position2()) > kC4SecondApart && fakeBombHolder[1]) {
      chargePoints_[1] = h->node()->position2();
      PlaceHand(fakeBombHolder[1].get(), camera->worldToScreen(chargePoints_[1]));
      count = 2;
      break;
    }
  }
  Node* hands[2] = {handT.get(), handTBackUp.get()};
  Node* pictures[2] = {handImage.get(), handImageBackUp.get()};
  for (int i = 0; i < count; ++i) {
    PlaceHand(hands[i], screenOf(fakeBombHolder[i].get()) + Vec2{10, -7} * Px());
    TapAnimation(pictures[i]);
  }
  startRoutine(C4Charges(count));
}

engine::Routine TutorialManager::C4Charges(int count) {
  // One press anywhere sets all the charges shown; the place of the press is not looked at.
  co_await tapped();
  // On the block each picture shows (the hand's tip sits a few pixels beside it).
  for (int i = 0; i < count; ++i) {
    if (C4Manager* c4 = C4Manager::instance.get()) c4->SetTimeBomb(chargePoints_[i]);
    setShown(fakeBombHolder[i], false);
  }
  StopHand(handTBackUp.get(), handImageBackUp.get());
  step_ = 2;
  Button* fake = fakeSkillButton.get();
  if (!fake) {
    DisableTutorial();
    co_return;
  }
  // The fake carries the trigger's icon but covers the C4 skill button, since the hint points the
  // player to that spot. Its press goes to the real trigger in OnFakeSkillButton.
  PlaceOver(fake, realC4SkillButton_.get());
  setShown(fakeSkillButton, true);
  PlaceHand(handT.get(), screenOf(fake->node()) + Vec2{5, -3} * Px());
  TapAnimation(handImage.get());
}

void TutorialManager::OnFakeSkillButton() {
  if (Button* trigger = realTriggerC4Button_.get()) trigger->invoke();
  setShown(fakeSkillButton, false);
  StopHand(handT.get(), handImage.get());
  DisableTutorial();
}

// ---------------------------------------------------------------- hints 4-6, gestures

void TutorialManager::A10WarthogTutorial() {
  BeginHint(Hint::A10Warthog);
  const Vec2 s = ScreenCentre();
  // Screen y grows upwards: from {150, 300} to {-300, -60} the hand travels 450 reference pixels
  // left and 360 down. The meteor hint mirrors the x values.
  startRoutine(Drag2Pos(s + Vec2{150, 300} * Px(), s + Vec2{-300, -60} * Px()));
  startRoutine(WaitForTapThenDisable());
}

void TutorialManager::MeteorTutorial() {
  BeginHint(Hint::Meteor);
  const Vec2 s = ScreenCentre();
  startRoutine(Drag2Pos(s + Vec2{-150, 300} * Px(), s + Vec2{300, -60} * Px()));
  startRoutine(WaitForTapThenDisable());
}

void TutorialManager::TeleportGateTutorial() {
  BeginHint(Hint::TeleportGate);
  const Vec2 s = ScreenCentre();
  setShown(handT, true);
  startRoutine(Click2Pos(s + Vec2{-280, -40} * Px(), s + Vec2{230, 230} * Px()));
  startRoutine(WaitForTapThenDisable());
}

engine::Routine TutorialManager::Drag2Pos(Vec2 from, Vec2 to) {
  PlaceHand(handT.get(), from);
  while (Node* hand = handT.get()) {
    Node* picture = handImage.get();
    if (!picture) co_return;
    PlaceHand(hand, from);
    engine::killTweensOf(picture);
    picture->setLocalScale(1);
    engine::tweenScaleY(*picture, kPressedScale, kTapTime)
        .setUpdateRealtime()
        .setDelay(kTapDelay)
        .setEase(engine::Ease::InOutSine);
    // The press begins at 0.75 s and is done at 0.90 s, so the finger is down before the move
    // starts at 1.0 s. Longer press times need a longer wait here.
    co_await engine::waitRealtime(1.0);
    Ref<Node> h(hand), p(picture);
    engine::tweenMove(*hand, to, 0.7f).setUpdateRealtime().setEase(engine::Ease::InOutSine).onComplete([h, p, from] {
      if (!h || !p) return;
      engine::tweenScaleY(*p.get(), 1.0f, 0.07f)
          .setUpdateRealtime()
          .setDelay(0.3f)
          .setEase(engine::Ease::InOutSine)
          .onComplete([h, from] {
            if (h) engine::tweenMove(*h.get(), from, 0.5f).setUpdateRealtime().setEase(engine::Ease::OutCirc);
          });
    });
    // Must outlast the chained tweens: 0.7 s of move, 0.3 s of hold, 0.07 s of release and 0.5 s
    // of return make 1.57 s. A shorter wait would let PlaceHand cut off the way back.
    co_await engine::waitRealtime(1.6);
  }
}

// One tap sequence: two presses after a pause.
engine::TweenRef TutorialManager::TapSequence(Node* picture) {
  engine::killTweensOf(picture);
  picture->setLocalScale(1);
  // Four legs of 0.15 s go down, up, down, up. The number has to stay even, or the picture would
  // end squashed at 0.8.
  return engine::tweenScaleY(*picture, kPressedScale, kTapTime)
      .setUpdateRealtime()
      .setDelay(kTapDelay)
      .setEase(engine::Ease::InOutSine)
      .setLoops(kTapLegs, engine::LoopType::Yoyo);
}

engine::Routine TutorialManager::Click2Pos(Vec2 from, Vec2 to) {
  PlaceHand(handT.get(), from);
  while (Node* hand = handT.get()) {
    Node* picture = handImage.get();
    if (!picture) co_return;
    PlaceHand(hand, from);
    co_await ended(TapSequence(picture));
    // The nodes may be destroyed during a wait, so the reference is tested again before the raw
    // picture pointer is used. The same holds for the checks after the waits below.
    if (!handImage) co_return;
    co_await ended(TapSequence(picture));
    co_await engine::waitRealtime(2.7);
    if (!handT) co_return;
    co_await ended(engine::tweenMove(*handT.get(), to, 0.7f).setUpdateRealtime().setEase(engine::Ease::InOutSine));
    if (!handImage) co_return;
    co_await ended(TapSequence(picture));
    if (!handImage) co_return;
    co_await ended(TapSequence(picture));
    if (!handT) co_return;
    engine::tweenMove(*handT.get(), from, 0.4f).setUpdateRealtime().setDelay(0.17f).setEase(engine::Ease::InOutSine);
    // The return of 0.17 s delay and 0.4 s travel fits easily into this pause, and the rest is a
    // still hand before the next round.
    co_await engine::waitRealtime(4.3);
  }
}

// ---------------------------------------------------------------- dump

const char* TutorialManager::NameOf(Hint h) {
  // These strings equal the names of the methods that start the hints, and scenario dumps contain
  // them, so a rename changes what a scenario reads.
  switch (h) {
    case Hint::GBU57: return "GBU57Tutorial";
    case Hint::CruiseMissile: return "CruiseMissileTutorial";
    case Hint::C4Bomb: return "C4BombTutorial";
    case Hint::A10Warthog: return "A10WarthogTutorial";
    case Hint::Meteor: return "MeteorTutorial";
    case Hint::TeleportGate: return "TeleportGateTutorial";
    case Hint::none: break;
  }
  return "";
}

nlohmann::json TutorialManager::DumpState() {
  nlohmann::json out = {{"completed", gameSettings().getInt(SaveManager::TUTORIAL_COMPLETE)},
                        {"allComplete", IsCompleteAllTutorial()},
                        {"panel", false},
                        {"shown", false},
                        {"activeHint", ""},
                        {"step", 0}};
  TutorialManager* t = instance.get();
  // Without a panel only the keys above exist. The overlay, hand and fake entries are added
  // further down, so a reader must not expect them in every dump.
  if (!t) return out;
  out["panel"] = true;
  out["shown"] = t->node()->activeInHierarchy();
  out["activeHint"] = NameOf(t->activeHint_);
  out["step"] = t->step_;
  out["overlayTakesTouches"] = false;
  if (auto* img = t->darkPanel ? t->darkPanel->getComponent<engine::Image>() : nullptr)
    out["overlayTakesTouches"] = shown(t->darkPanel) && img->raycastTarget;
  nlohmann::json hands = nlohmann::json::array();
  // Hidden hands are left out, so a single entry does not tell which of the two hands it belongs
  // to.
  for (const Ref<Node>* h : {&t->handT, &t->handTBackUp})
    if (shown(*h)) {
      const Vec2 p = screenOf(h->get());
      hands.push_back({p.x, p.y});
    }
  out["hands"] = hands;
  nlohmann::json fakes = nlohmann::json::array();
  for (const Ref<Button>* b : {&t->CaterogyExplosivesFake, &t->GBU57SkillButtonFake, &t->fakeSkillButton})
    if (shown(*b)) fakes.push_back((*b)->node()->name());
  out["fakeButtons"] = fakes;
  int charges = 0;
  for (const auto& b : t->fakeBombHolder) charges += shown(b);
  out["fakeCharges"] = charges;
  return out;
}

// Registers the authored path as a field. If no points are supplied for it, the cruise missile
// hint draws an empty path and shows no hand.
KESTRUNE_COMPONENT(TutorialManager, "TutorialManager",
                   f.add("missilePathPos", &TutorialManager::missilePathPos));

}  // namespace Dovrel::Kestrune
