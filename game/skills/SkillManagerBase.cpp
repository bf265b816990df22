/*
 * Runs a skill manager from activation through touch input to release, and holds the table that
 * leads from a SkillID to its manager. onUpdate passes the frame to HanderSkill, which picks the
 * click, drag or other handler by skillType; the click and drag handlers then call the virtual
 * hooks that a concrete manager overrides. Recognised uses are reported to the rewind before those
 * hooks run. The table is filled through Bind during static initialisation and read later through
 * Get.
 */
#include "game/skills/SkillManagerBase.h"

#include <array>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/replay/Rewind.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/core/GameServices.h"
#include "game/camera/CameraMove.h"
#include "game/core/BaseSingleton.h"
#include "game/core/GameStatics.h"
#include "game/core/HelperFuction.h"
#include "game/skills/SkillManager.h"
#include "game/ui/tutorial/TutorialManager.h"

namespace Dovrel::Kestrune {

using engine::TouchPhase;
using engine::Vec2;

// ---------------------------------------------------------------- life cycle

void SkillManagerCore::onStart() {
  // A duplicate has asked for its node's destruction in onCreate but may still get this call; it
  // must not work beside the live instance.
  if (removedAsDuplicate_) return;
  InitInStart();
  // Comes after InitInStart, so the attack circle has been looked up before the node goes
  // inactive.
  if (disableOnStart) node()->setActive(false);
}

void SkillManagerCore::onUpdate() {
  if (removedAsDuplicate_) return;
  HanderSkill();
}

void SkillManagerCore::ActiveSkill() {
  GameStatics::ResetIfClockWentBack();  // the spawn clocks read below
  node()->setActive(true);
  SetCameraStatus();
  hasActive = true;
}

void SkillManagerCore::DisableSkill() { node()->setActive(false); }

void SkillManagerCore::SetCameraStatus() {
  if (CameraMove* move = expectInstance<CameraMove>("SkillManager", "CameraMove")) {
    move->blockCameraMove = false;
    move->holdToDragCamera = skillType != SkillType::click;
  }
}

// ---------------------------------------------------------------- input

void SkillManagerCore::MarkUse() {
  // The use is labelled with the selected skill's name, so this has to run while
  // SkillManager::skillID still holds that skill.
  if (engine::Engine* e = engine::Engine::currentOrNull()) e->rewind().markUse(nameOf(SkillManager::skillID));
}

void SkillManagerCore::HanderSkill() {
  switch (skillType) {
    case SkillType::click: HanderSkillClick(); break;
    case SkillType::drag: HandleSkillDrag(); break;
    case SkillType::other: {
      // These read the input themselves: a touch that begins off the UI is a use.
      const engine::Input& input = engine::Input::current();
      if (input.touchCount() == 1 && input.touch(0).phase == TouchPhase::Began && !HelperFuction::isClickOverUI())
        MarkUse();
      HandleSkillOther();
      break;
    }
  }
}

// Works across frames: Began stores time and place, Ended judges them. The struct is passed by
// value but its members are references, so the writes land in the concrete class's static fields
// and are still there at lift-off.
bool SkillManagerCore::RunClickGesture(ClickStatics s) {
  const engine::Input& input = engine::Input::current();
  if (input.touchCount() != 1) return false;
  const TouchPhase phase = input.touch(0).phase;
  const float now = engine::time().now();
  if (phase == TouchPhase::Began) {
    s.timeClickDown = now;
    s.posClickDown = input.pointerPosition();
    clickOutUI = HelperFuction::isClickOverUI();
    return false;
  }
  if (phase != TouchPhase::Ended || !clickOutUI) return false;
  s.timeClickUp = now;
  s.posClickUp = input.pointerPosition();
  // Either test is enough: 3 px in 1 s is a click by distance and 40 px in 0.05 s is a click by
  // time, while 40 px in 0.5 s fails both.
  if (Vec2::distance(s.posClickDown, s.posClickUp) < THRESHOLD_TO_BEGIN_DRAG_CAMERA ||
      s.timeClickUp < s.timeClickDown + TIME_TO_DRAG_CAMERA) {
    MarkUse();
    ReleaseSkill();
  }
  // Also reached when both tests failed, so HanderSkillClick shows the circle after a long, slow
  // move too.
  return true;
}

void SkillManagerCore::HandleSkillDrag() {
  const engine::Input& input = engine::Input::current();
  if (input.touchCount() != 1) return;
  const TouchPhase phase = input.touch(0).phase;
  const float now = engine::time().now();
  const Vec2 pointer = input.pointerPosition();
  if (phase == TouchPhase::Began) {
    if (!HelperFuction::isClickOverUI()) return;  // began on the UI
    hasSetDragBeginPos = false;
    clickDownPos = pointer;
    clickDownTime = now;
  } else if (phase == TouchPhase::Moved) {
    // The move that starts the drag calls StartDragSkillProcess alone; updates begin with the next
    // move. For a touch down at 10.00 s, passing 5 px at 10.05 s starts the drag, but passing it
    // first at 10.10 s is beyond 10.085 s, and later moves of that touch are too late as well.
    if (hasSetDragBeginPos) {
      UpdateDragSkillOnMouseDrag();
    } else if (now < clickDownTime + TIME_TO_DRAG_CAMERA &&
               Vec2::distance(clickDownPos, pointer) > THRESHOLD_TO_BEGIN_DRAG_CAMERA) {
      hasSetDragBeginPos = true;
      MarkUse();
      StartDragSkillProcess();
    }
  } else if (phase == TouchPhase::Ended) {
    ReleaseDragSkill();
  }
}

// ---------------------------------------------------------------- first-use tutorials

namespace {
// Keep the array size equal to the number of rows. A size that is too large adds zeroed rows,
// whose skill is none and whose start is null, and a lookup of none would then find one.
constexpr std::array<FirstUseTutorial, 5> kFirstUseTutorials{{
    {SkillID::A10Warthog, "A10WarthogActiveFirstTime", "A10WarthogTutorial", &TutorialManager::A10WarthogTutorial},
    {SkillID::C4, "C4ActiveFirstTime", "C4BombTutorial", &TutorialManager::C4BombTutorial},
    {SkillID::CruiseMissile, "CruiseMissileActiveFirstTime", "CruiseMissileTutorial",
     &TutorialManager::CruiseMissileTutorial},
    {SkillID::Teleport, "TeleportActiveFirstTime", "TeleportGateTutorial", &TutorialManager::TeleportGateTutorial},
    {SkillID::Meteorite, "MeteoriteActiveFirstTime", "MeteorTutorial", &TutorialManager::MeteorTutorial},
}};
}  // namespace

const FirstUseTutorial* firstUseTutorialOf(SkillID id) {
  for (const FirstUseTutorial& t : kFirstUseTutorials)
    if (t.skill == id) return &t;
  return nullptr;
}

bool SkillManagerCore::ShowFirstUseTutorial(SkillID id) {
  const FirstUseTutorial* t = firstUseTutorialOf(id);
  if (!t || hasActive) return false;
  engine::SettingsStore& store = gameSettings();
  if (store.hasKey(t->settingsKey)) return false;
  // Stored before the start, so the first use counts as spent even when no tutorial panel exists
  // and the result is false.
  store.setInt(t->settingsKey, 1);
  return StartFirstUseTutorial(*t);
}

// Without a tutorial panel (all hints done) no hint shows.
bool SkillManagerCore::StartFirstUseTutorial(const FirstUseTutorial& t) {
  TutorialManager* tutorial = TutorialManager::instance.get();
  if (!tutorial) return false;
  (tutorial->*t.start)();
  return true;
}

// ---------------------------------------------------------------- manager table

namespace {
// A function-local static is built on first use. Bind runs from static initialisers in several
// .cpp files, whose relative order is not fixed, so a namespace-scope table might not be
// constructed yet.
std::array<SkillManagerTable::Accessor, kSkillIDCount>& accessors() {
  static std::array<SkillManagerTable::Accessor, kSkillIDCount> table{};
  return table;
}
// Guards the array index: 1 to 29 pass except Gozilla (21), while none, negative values and 30
// upwards are refused.
bool hasSlot(SkillID id) {
  const int i = static_cast<int>(id);
  return i >= 1 && i < kSkillIDCount && id != SkillID::Gozilla;
}
}  // namespace

bool SkillManagerTable::Selectable(SkillID id) { return id == SkillID::Gozilla || Has(id); }

// An id without a slot is ignored, yet the result is still true; it exists so that
// KESTRUNE_SKILL_MANAGER can call this as the initialiser of a constant.
bool SkillManagerTable::Bind(SkillID id, Accessor get) {
  if (hasSlot(id)) accessors()[static_cast<int>(id)] = get;
  return true;
}

SkillManagerTable::Accessor SkillManagerTable::AccessorOf(SkillID id) {
  return hasSlot(id) ? accessors()[static_cast<int>(id)] : nullptr;
}

bool SkillManagerTable::Has(SkillID id) { return hasSlot(id) && accessors()[static_cast<int>(id)] != nullptr; }

// Gives nullptr in two cases: no class is bound to the id, or the bound class has no live instance
// at the moment. Has tells only about the first.
SkillManagerCore* SkillManagerTable::Get(SkillID id) {
  if (!Has(id)) return nullptr;
  return accessors()[static_cast<int>(id)]();
}

}  // namespace Dovrel::Kestrune
