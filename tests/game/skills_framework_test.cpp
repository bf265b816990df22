// Skill framework: the managers' life cycle, selecting and toggling skills, the click
// and drag gesture rules, the attack circle and the first-use tutorial keys.
#include "engine/resources/Template.h"
#include "skills_test_support.h"

using namespace skills_test;
using Type = SkillManagerCore::SkillType;

namespace {

// One row of the parameterised click test: a one-finger gesture and whether it must end in a
// ReleaseSkill. Short travel or short duration is enough on its own to fire, so the rows vary the
// two separately.
struct ClickCase {
  const char* name;
  Vec2 travel;     // pixels from touch-down to lift-off
  int holdFrames;  // of 0.01 s
  bool fires;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a row fails;
// without it the struct would be shown as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickGesture : public SkillsFixture, public ::testing::WithParamInterface<ClickCase> {};

}  // namespace

// ---------------------------------------------------------------- life cycle

TEST_F(SkillsFixture, ManagerRegistersThenWaitsDisabledAndAStrayCopyRemovesItself) {
  // addManager activates the node and runs one frame, so awake, start and the switch-off by
  // disableOnStart are all over when it returns.
  ClickProbe* m = addManager<ClickProbe>(Type::click);
  EXPECT_EQ(ClickProbe::instance.get(), m);
  EXPECT_EQ(m->awakes, 1);
  EXPECT_EQ(m->starts, 1);
  EXPECT_FALSE(m->node()->activeSelf());
  EXPECT_FALSE(m->hasActive);

  // The copy is added to an inactive node, as addManager does it, so that its awake runs at
  // setActive(true), when the first probe is already registered.
  Node* copyNode = scene.createNode("Copy", skillRoot);
  copyNode->setActive(false);
  auto* copy = copyNode->addComponent<ClickProbe>();
  copyNode->setActive(true);
  // The copy is turned away before InitInAwake, so a subclass's own set-up never runs for a
  // duplicate. The node is only marked here; the next frame removes it, which brings the child
  // count back to 1.
  EXPECT_EQ(copy->awakes, 0);
  EXPECT_TRUE(copyNode->destroying());
  frame();
  EXPECT_EQ(ClickProbe::instance.get(), m);
  EXPECT_EQ(skillRoot->childCount(), 1u);
}

TEST_F(SkillsFixture, ActivationSetsTheCameraModeOfTheInputStyle) {
  ClickProbe* click = addManager<ClickProbe>(Type::click);
  DragProbe* drag = addManager<DragProbe>(Type::drag);
  // Set to the opposite of what a click manager wants, so the check below proves that ActiveSkill
  // cleared it.
  cameraMove->holdToDragCamera = true;
  click->ActiveSkill();
  EXPECT_TRUE(click->node()->activeSelf());
  EXPECT_TRUE(click->hasActive);
  EXPECT_FALSE(cameraMove->blockCameraMove);
  EXPECT_FALSE(cameraMove->holdToDragCamera);  // click pans freely
  // Blocks the camera by hand: activating the drag manager must lift the block as well as set the
  // hold mode.
  cameraMove->blockCameraMove = true;
  drag->ActiveSkill();
  EXPECT_FALSE(cameraMove->blockCameraMove);
  EXPECT_TRUE(cameraMove->holdToDragCamera);  // drag holds first
  click->DisableSkill();
  EXPECT_FALSE(click->node()->activeSelf());
  EXPECT_TRUE(click->hasActive);  // stays set for the tutorials
}

// ---------------------------------------------------------------- selection

TEST_F(SkillsFixture, ChoosingASkillSwitchesManagersAndChoosingItAgainDeselects) {
  SkillManager* skills = addSkillManager();
  ClickProbe* click = addManager<ClickProbe>(Type::click);
  DragProbe* drag = addManager<DragProbe>(Type::drag);

  // The id leads to the probe through the accessor that the fixture bound in SkillManagerTable;
  // SkillManager itself knows nothing of the probes.
  skills->ActiveSkill(kClickSkill);
  EXPECT_EQ(SkillManager::skillID, kClickSkill);
  EXPECT_TRUE(click->isActiveAndEnabled());

  skills->ActiveSkill(kDragSkill);
  EXPECT_EQ(SkillManager::skillID, kDragSkill);
  EXPECT_FALSE(click->isActiveAndEnabled());
  EXPECT_TRUE(drag->isActiveAndEnabled());

  // The same id a second time acts as a toggle: the id goes back to none and the manager is
  // switched off.
  skills->ActiveSkill(kDragSkill);
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
  EXPECT_FALSE(click->isActiveAndEnabled());
  EXPECT_FALSE(drag->isActiveAndEnabled());
}

TEST_F(SkillsFixture, GozillaRecordsTheIdAndEnablesNothing) {
  SkillManager* skills = addSkillManager();
  ClickProbe* click = addManager<ClickProbe>(Type::click);
  skills->ActiveSkill(kClickSkill);
  skills->ActiveSkill(SkillID::Gozilla);
  EXPECT_EQ(SkillManager::skillID, SkillID::Gozilla);
  EXPECT_FALSE(click->isActiveAndEnabled());
  // Gozilla has no entry in the table, so selecting it must not depend on finding a manager, yet
  // it still has to switch off the one before it.
  EXPECT_FALSE(SkillManagerTable::Has(SkillID::Gozilla));
  skills->ActiveSkill(kClickSkill);
  EXPECT_EQ(SkillManager::skillID, kClickSkill);
  EXPECT_TRUE(click->isActiveAndEnabled());
}

TEST_F(SkillsFixture, DisableCurrenSkillKeepsTheIdAndResetSkillIDTouchesNoManager) {
  SkillManager* skills = addSkillManager();
  ClickProbe* click = addManager<ClickProbe>(Type::click);
  skills->ActiveSkill(kClickSkill);
  // Clears the id alone. The click manager stays enabled, so a caller that wants the skill off
  // must disable it too, and before the id is lost.
  skills->ResetSkillID();
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
  EXPECT_TRUE(click->isActiveAndEnabled());

  // The id is put back by hand because DisableCurrenSkill works on the manager of the current id.
  SkillManager::skillID = kClickSkill;
  skills->DisableCurrenSkill();
  EXPECT_EQ(SkillManager::skillID, kClickSkill);
  EXPECT_FALSE(click->isActiveAndEnabled());
  // Values outside the table are ignored.
  SkillManager::skillID = static_cast<SkillID>(77);
  // With 77 as the current id there is no manager to switch off; both this call and the following
  // selection must get past it, and the id ends at none.
  skills->DisableCurrenSkill();
  skills->ActiveSkill(SkillID::none);
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
}

TEST_F(SkillsFixture, ASelectedSkillWithoutAManagerInTheSceneSelectsQuietly) {
  SkillManager* skills = addSkillManager();  // no probe created: the bound class has no instance
  // The bound accessor returns ClickProbe::instance.get(), which is null here, so ActiveSkill has
  // to accept a null manager both when turning a skill on and when leaving it.
  skills->ActiveSkill(kClickSkill);
  EXPECT_EQ(SkillManager::skillID, kClickSkill);
  skills->ActiveSkill(kDragSkill);
  EXPECT_EQ(SkillManager::skillID, kDragSkill);
}

// ---------------------------------------------------------------- click gestures

TEST_P(ClickGesture, FiresByTravelOrDuration) {
  const ClickCase& c = GetParam();
  // The circle exists before the manager is added, because the manager finds it by itself; the
  // test never hands it over.
  Node* circle = scene.createNode("attackCircle");
  circle->setActive(false);
  ClickProbe* m = addManager<ClickProbe>(Type::click);
  m->ActiveSkill();
  const Vec2 down{400, 300};
  // The lift-off comes holdFrames frames after the touch-down. SlowSlide, with 20 frames of 0.01
  // s, lasts 0.2 s and covers 10 px, which is too long and too far to count as a click.
  gesture(down, down + c.travel, c.holdFrames);
  EXPECT_EQ(m->releases, c.fires ? 1 : 0);
  if (c.fires) {
    ASSERT_EQ(m->releasedAt.size(), 1u);
    EXPECT_EQ(m->releasedAt[0], down + c.travel);  // the lift-off point
  }
  // The circle shows at every lift-off of a touch that began off the UI.
  EXPECT_TRUE(circle->activeSelf());
  // Circle and posClickUp take the lift-off pixel even when the gesture does not fire, so neither
  // may be read as a sign that a skill was released.
  EXPECT_EQ(circle->position2(), down + c.travel);
  EXPECT_EQ(ClickProbe::posClickUp, down + c.travel);
}

// {3, 2} is about 3.6 px long and fires after a full second on travel alone; {120, 40} is about
// 126 px and fires after 0.03 s on duration alone. {3, 4} is exactly 5 px, so the travel limit is
// strict: 5 px no longer counts as resting.
INSTANTIATE_TEST_SUITE_P(
    Skills, ClickGesture,
    ::testing::Values(ClickCase{"RestingTapUnder5px", {3, 2}, 100, true},
                      ClickCase{"QuickFlickFarAway", {120, 40}, 3, true},
                      ClickCase{"SlowSlide", {10, 0}, 20, false},
                      ClickCase{"SlowSlideOfExactly5px", {3, 4}, 20, false},
                      ClickCase{"StillTap", {0, 0}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillsFixture, AttackCircleShrinksAwayAfterTheLiftOff) {
  Node* circle = scene.createNode("attackCircle");
  circle->setActive(false);
  ClickProbe* m = addManager<ClickProbe>(Type::click);
  ASSERT_EQ(ClickProbe::attackCircle.get(), circle);
  m->ActiveSkill();
  gesture({200, 200}, {200, 200}, 2);
  EXPECT_TRUE(circle->activeSelf());
  // The frame that delivers the lift-off already takes the first shrink step, so the scale is
  // below 1 as soon as gesture returns.
  EXPECT_LT(circle->localScale().x, 1.0f);
  frames(30);  // 0.3 s > the 0.25 s shrink
  EXPECT_FALSE(circle->activeSelf());
  EXPECT_FLOAT_EQ(circle->localScale().x, 0.0f);
}

TEST_F(SkillsFixture, TapThatBeganOnTheUiNeitherFiresNorShowsTheCircle) {
  Node* circle = scene.createNode("attackCircle");
  circle->setActive(false);
  leftPanel(100);
  ClickProbe* m = addManager<ClickProbe>(Type::click);
  m->ActiveSkill();
  // Where the touch began decides, not where it ended: x = 50 lies on the panel, x = 300 does not.
  gesture({50, 50}, {300, 300}, 2);  // lifted outside the UI
  EXPECT_EQ(m->releases, 0);
  EXPECT_FALSE(circle->activeSelf());
  // A new touch off the UI fires again, so the refusal lasts for one gesture only.
  gesture({300, 300}, {301, 300}, 2);
  EXPECT_EQ(m->releases, 1);
}

TEST_F(SkillsFixture, TwoFingersDoNothing) {
  ClickProbe* m = addManager<ClickProbe>(Type::click);
  DragProbe* d = addManager<DragProbe>(Type::drag);
  // Both managers are switched on directly, past SkillManager, which would allow one at a time.
  m->ActiveSkill();
  d->ActiveSkill();
  input.injectTouchBegin(0, {100, 100});
  input.injectTouchBegin(1, {500, 100});
  frame();
  // 40 px within the first frames would start a drag with one finger, and the quick lift-off would
  // fire a click; the second finger alone prevents both.
  input.injectTouchMove(0, {140, 100});
  frame();
  input.injectTouchEnd(0, {140, 100});
  input.injectTouchEnd(1, {500, 100});
  frame();
  EXPECT_EQ(m->releases, 0);
  EXPECT_EQ(d->dragStarts, 0);
  EXPECT_EQ(d->dragReleases, 0);
}

TEST_F(SkillsFixture, DisabledManagerReadsNoTouches) {
  ClickProbe* m = addManager<ClickProbe>(Type::click);
  // The same kind of still tap fires in the StillTap row. Here ActiveSkill was not called, so the
  // node is still off from disableOnStart.
  gesture({300, 300}, {300, 300}, 2);
  EXPECT_EQ(m->releases, 0);
}

// ---------------------------------------------------------------- drag gestures

TEST_F(SkillsFixture, QuickMoveStartsTheDragThenEveryMoveUpdatesIt) {
  DragProbe* d = addManager<DragProbe>(Type::drag);
  d->ActiveSkill();
  input.injectTouchBegin(0, {300, 300});
  frame();
  input.injectTouchMove(0, {303, 300});  // too little travel: nothing yet
  frame();
  EXPECT_EQ(d->dragStarts, 0);
  input.injectTouchMove(0, {310, 300});  // 10 px after 0.02 s
  frame();
  EXPECT_EQ(d->dragStarts, 1);
  // The frame that starts the drag does not also count as an update; updates begin with the next
  // move.
  EXPECT_EQ(d->dragMoves, 0);
  // The drag is anchored at the touch-down point, not at 310 where it was recognised.
  EXPECT_EQ(d->clickDownPos, Vec2(300, 300));
  for (int i = 1; i <= 20; ++i) {  // long after 0.085 s the drag goes on
    input.injectTouchMove(0, {310.0f + 5 * i, 300});
    frame();
  }
  // The time limit applies to starting a drag only. These 20 moves last another 0.2 s and each
  // still reaches the update step.
  EXPECT_EQ(d->dragStarts, 1);
  EXPECT_EQ(d->dragMoves, 20);
  input.injectTouchEnd(0, {400, 300});
  frame();
  EXPECT_EQ(d->dragReleases, 1);
}

TEST_F(SkillsFixture, FingerThatRestsFirstLeavesTheGestureToTheCameraButStillReleases) {
  DragProbe* d = addManager<DragProbe>(Type::drag);
  d->ActiveSkill();
  input.injectTouchBegin(0, {300, 300});
  // 0.1 s is past the 0.085 s in which a drag may start, so the moves below come too late although
  // they cover 100 px.
  frames(10);  // 0.1 s at rest
  for (int i = 1; i <= 5; ++i) {
    input.injectTouchMove(0, {300.0f + 20 * i, 300});
    frame();
  }
  input.injectTouchEnd(0, {400, 300});
  frame();
  EXPECT_EQ(d->dragStarts, 0);
  EXPECT_EQ(d->dragMoves, 0);
  // The release step runs without a start before it, so a ReleaseDragSkill override must cope with
  // a drag that never began; hasSetDragBeginPos tells the two cases apart.
  EXPECT_EQ(d->dragReleases, 1);
  EXPECT_FALSE(d->hasSetDragBeginPos);
}

TEST_F(SkillsFixture, DragThatBeganOnTheUiKeepsThePreviousGestureState) {
  leftPanel(100);
  DragProbe* d = addManager<DragProbe>(Type::drag);
  d->ActiveSkill();
  gesture({300, 300}, {360, 300}, 3);  // a real drag: started, left set
  ASSERT_EQ(d->dragStarts, 1);
  // Taken as a baseline, since the first gesture has already added updates of its own.
  const int moves = d->dragMoves;
  input.injectTouchBegin(0, {50, 50});  // on the UI: the began step is skipped
  frame();
  input.injectTouchMove(0, {70, 50});
  frame();
  // Lift-off does not clear the flag, and the skipped began step could not do it either. The move
  // on the UI is therefore taken as the old drag going on: one more update, no new start.
  EXPECT_TRUE(d->hasSetDragBeginPos);
  EXPECT_EQ(d->dragMoves, moves + 1);
  EXPECT_EQ(d->dragStarts, 1);
  input.injectTouchEnd(0, {70, 50});
  frame();
  EXPECT_EQ(d->dragReleases, 2);
}

// ---------------------------------------------------------------- tutorials

TEST_F(SkillsFixture, FirstUseTutorialStoresItsKeyAndStartsOnce) {
  ClickProbe* m = addManager<ClickProbe>(Type::click);
  EXPECT_TRUE(m->ShowFirstUseTutorial(SkillID::C4));
  // The key is the skill's name plus "ActiveFirstTime", while the tutorial started is called
  // "C4BombTutorial"; the two names are separate data.
  EXPECT_EQ(settings.getInt("C4ActiveFirstTime"), 1);
  EXPECT_FALSE(m->ShowFirstUseTutorial(SkillID::C4));  // the key now exists
  EXPECT_FALSE(m->ShowFirstUseTutorial(SkillID::Tank));  // no tutorial for the tank
  // Sets hasActive, which from then on holds back tutorials of this manager, whichever skill is
  // asked for.
  m->ActiveSkill();
  EXPECT_FALSE(m->ShowFirstUseTutorial(SkillID::Meteorite));  // activated before
  // A refusal for this reason stores no key.
  EXPECT_FALSE(settings.hasKey("MeteoriteActiveFirstTime"));
  EXPECT_EQ(m->tutorials, (std::vector<std::string>{"C4BombTutorial"}));
}

TEST(SkillID, NamesRoundTripAndMatchTheirValues) {
  EXPECT_STREQ(nameOf(SkillID::none), "none");
  EXPECT_STREQ(nameOf(SkillID::GBU_57), "GBU_57");
  EXPECT_STREQ(nameOf(SkillID::K300PBastion), "K300PBastion");
  // A value outside the enum gives an empty string, not null, so the result can be compared or
  // printed without a check.
  EXPECT_STREQ(nameOf(static_cast<SkillID>(30)), "");
  // Needs the values to run from 0 without gaps, none included; a gap or a name used twice breaks
  // the round trip.
  for (int v = 0; v < kSkillIDCount; ++v) {
    SkillID id;
    ASSERT_TRUE(skillIDFromName(nameOf(static_cast<SkillID>(v)), id)) << v;
    EXPECT_EQ(static_cast<int>(id), v);
  }
  SkillID id;
  EXPECT_FALSE(skillIDFromName("atombomb", id));  // exact spelling only
}

TEST_F(SkillsFixture, SceneTemplateManagersRegisterWaitDisabledAndAreSelectable) {
  const Template* t = Template::load("Scene/SkillManager");
  ASSERT_NE(t, nullptr);
  Node* root = instantiate(t);
  frame();
  ASSERT_EQ(SkillManager::instance.get(), root->getComponent<SkillManager>());
  // These ids are not the ones the fixture rebinds, so Get returns the real managers built from
  // the template.
  for (SkillID id : {SkillID::atomBomb, SkillID::GBU_57, SkillID::ClusterBomb}) {
    SkillManagerCore* m = SkillManagerTable::Get(id);
    ASSERT_NE(m, nullptr) << nameOf(id);
    EXPECT_EQ(m->node()->parent(), root);
    EXPECT_FALSE(m->node()->activeSelf()) << nameOf(id);
    EXPECT_EQ(m->skillType, SkillManagerCore::SkillType::click);
  }
  SkillManager::instance->ActiveSkill(SkillID::GBU_57);
  EXPECT_TRUE(SkillManagerTable::Get(SkillID::GBU_57)->isActiveAndEnabled());
  // Switches directly from one real manager to another, without deselecting in between.
  SkillManager::instance->ActiveSkill(SkillID::atomBomb);
  EXPECT_FALSE(SkillManagerTable::Get(SkillID::GBU_57)->isActiveAndEnabled());
  EXPECT_TRUE(SkillManagerTable::Get(SkillID::atomBomb)->isActiveAndEnabled());
}
