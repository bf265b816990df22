#pragma once
// Generic base of every skill manager: one manager component per skill, enabled only
// while its skill is selected, reading the touches itself.
//
//   class DropAtomBombManager : public SkillManagerBase<DropAtomBombManager> {
//    protected:
//     void ReleaseSkill() override;  // a tap was recognised: drop a bomb at the pointer
//   };
//   // DropAtomBombManager.cpp, inside namespace Dovrel::Kestrune:
//   KESTRUNE_SKILL_MANAGER(DropAtomBombManager, "DropAtomBombManager", SkillID::atomBomb);
//
// The template of the manager node sets "disableOnStart": true and "skillType"
// ("click", "drag" or "other"). Life cycle: the node is active when the scene loads;
// on creation the manager registers as `instance` (a second live manager of the same
// class destroys its own node instead) and runs InitInAwake; at start InitInStart
// runs, then the node switches itself off when disableOnStart is set. SkillManager
// switches it on (ActiveSkill) and off (DisableSkill).
//
// Gestures (screen pixels, game seconds), only while exactly one touch is down:
//   click: at lift-off of a touch that began off the UI, ReleaseSkill() when it moved
//          less than 5 px or lasted less than 0.085 s; the attack circle is shown at
//          every such lift-off.
//   drag:  a touch that began off the UI and moves more than 5 px within 0.085 s starts
//          the drag (StartDragSkillProcess, then UpdateDragSkillOnMouseDrag per move);
//          ReleaseDragSkill() at every lift-off, drag started or not.
//   other: HandleSkillOther() reads the input itself.
// Each recognised click, each started drag and, for "other" skills, each touch that
// begins off the UI is a use that undo can take back (MarkUse).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/EnumCodec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "game/skills/DrawCircleTarget.h"
#include "game/skills/SkillID.h"

namespace Dovrel::Kestrune {

class TutorialManager;
struct FirstUseTutorial;

// What every skill manager shares whatever its class: authored fields, gesture state
// and the operations SkillManager calls. Concrete managers derive from
// SkillManagerBase<T>, never from this class directly.
class SkillManagerCore : public engine::Component {
 public:
  enum class SkillType : int32_t { click = 0, drag = 1, other = 2 };

  // A tap is a click when it moved less than this (pixels) ...
  static constexpr float THRESHOLD_TO_BEGIN_DRAG_CAMERA = 5.0f;
  // ... or lasted less than this (seconds); a drag skill starts within this time.
  static constexpr float TIME_TO_DRAG_CAMERA = 0.085f;

  // Authored on the manager's template.
  bool disableOnStart = false;
  SkillType skillType = SkillType::click;
  // True from the first activation on (first-use tutorials).
  bool hasActive = false;
  // Gesture state.
  bool clickOutUI = false;       // the current click began outside every UI element
  float clickDownTime = 0;       // start of the current drag gesture (game seconds)
  engine::Vec2 clickDownPos;     // and where (screen pixels)
  bool hasSetDragBeginPos = false;  // the current drag gesture started the skill's drag

  // Activates the manager's node, then SetCameraStatus(), then hasActive = true.
  virtual void ActiveSkill();
  // Deactivates the manager's node (its disable step runs, its routines stop).
  virtual void DisableSkill();
  // Camera mode for this input style: click skills pan freely, drag and other skills
  // pan only after the finger rested (hold-to-drag); panning is unblocked either way.
  virtual void SetCameraStatus();

 protected:
  void onEnable() override {}
  void onStart() override;
  void onUpdate() override;
  void onDisable() override {}

  virtual void InitInAwake() {}
  virtual void InitInStart() {}
  // Input dispatch by skillType.
  virtual void HanderSkill();
  virtual void HanderSkillClick() {}
  virtual void HandleSkillDrag();
  virtual void StartDragSkillProcess() {}
  virtual void UpdateDragSkillOnMouseDrag() {}
  virtual void ReleaseDragSkill() {}
  virtual void HandleSkillOther() {}
  // A click was recognised; read the pointer position for the lift-off point.
  virtual void ReleaseSkill() {}
  // Tells the rewind that the selected skill was used by the press now down or just up.
  static void MarkUse();

  // For the managers with a first-use tutorial (A-10, C4, cruise missile, teleport,
  // meteorite), called from their ActiveSkill before the base step: on the first
  // activation ever (hasActive false and no entry under the skill's settings key) store
  // 1 under the key and start the tutorial. True when it started one.
  bool ShowFirstUseTutorial(SkillID id);
  // Starts the tutorial's hint when the tutorial panel exists; true when one started.
  virtual bool StartFirstUseTutorial(const FirstUseTutorial& tutorial);

  // The click gesture of one frame (calls ReleaseSkill on a click), on the class-wide
  // time and position fields of the concrete manager class. True at a lift-off that
  // shows the attack circle.
  struct ClickStatics {
    float& timeClickDown;
    float& timeClickUp;
    engine::Vec2& posClickDown;
    engine::Vec2& posClickUp;
  };
  bool RunClickGesture(ClickStatics s);

  // Set on a second manager of the same class: it waits for its destruction.
  bool removedAsDuplicate_ = false;
};

}  // namespace Dovrel::Kestrune

namespace engine {
KESTRUNE_NAMED_ENUM(Dovrel::Kestrune::SkillManagerCore::SkillType,
                    {"click", Dovrel::Kestrune::SkillManagerCore::SkillType::click},
                    {"drag", Dovrel::Kestrune::SkillManagerCore::SkillType::drag},
                    {"other", Dovrel::Kestrune::SkillManagerCore::SkillType::other});
}  // namespace engine

namespace Dovrel::Kestrune {

// The settings key and tutorial of a skill with a first-use tutorial; nullptr for the
// others.
struct FirstUseTutorial {
  SkillID skill;
  const char* settingsKey;
  const char* tutorialName;
  void (TutorialManager::*start)();
};
const FirstUseTutorial* firstUseTutorialOf(SkillID id);

template <class T>
class SkillManagerBase : public SkillManagerCore {
 public:
  // The live manager of class T (null before its creation step, and once destroyed).
  static inline engine::Ref<T> instance;
  // The attack-circle marker "attackCircle" of the in-game UI (found at start).
  static inline engine::Ref<engine::Node> attackCircle;
  // The current click gesture, class-wide.
  static inline float timeClickDown = 0;
  static inline float timeClickUp = 0;
  static inline engine::Vec2 posClickDown;
  static inline engine::Vec2 posClickUp;

  // Shows the attack circle at the pointer and shrinks it away in 0.25 s.
  static void DrawCircleTarget() { DrawCircleTargetAtPointer(attackCircle.get()); }

 protected:
  void onCreate() override {
    T* self = static_cast<T*>(this);
    if (instance && instance.get() != self) {
      removedAsDuplicate_ = true;
      this->node()->destroy();
      return;
    }
    instance = engine::Ref<T>(self);
    this->InitInAwake();
  }
  void onDestroy() override {
    if (removedAsDuplicate_) return;
    if (engine::Node* circle = attackCircle.get()) StopAttackCircleTweens(circle);
  }
  void InitInStart() override {
    if (!attackCircle) attackCircle = engine::Ref<engine::Node>(FindAttackCircle());
  }
  void HanderSkillClick() override {
    if (RunClickGesture({timeClickDown, timeClickUp, posClickDown, posClickUp})) DrawCircleTarget();
  }
};

// Registers the authored fields of a skill manager class on its component type.
template <class T>
void addSkillManagerFields(engine::FieldTable<T>& f) {
  f.template add<bool>("disableOnStart", &SkillManagerCore::disableOnStart);
  f.template add<SkillManagerCore::SkillType>("skillType", &SkillManagerCore::skillType);
}

// The table of skill managers by SkillID: filled at static initialisation by
// KESTRUNE_SKILL_MANAGER, read by SkillManager and by the skill bar.
struct SkillManagerTable {
  using Accessor = SkillManagerCore* (*)();
  // Binds `id` to a manager class (its live instance); nullptr unbinds. Returns true
  // (for static initialisation).
  static bool Bind(SkillID id, Accessor get);
  // What `id` is bound to (nullptr when nothing), e.g. to restore a binding.
  static Accessor AccessorOf(SkillID id);
  // A manager class is bound to `id` (false for none, Gozilla and unknown values).
  static bool Has(SkillID id);
  // The live manager of `id`, or nullptr.
  static SkillManagerCore* Get(SkillID id);
  // The skill can be chosen: its manager class is built, or it needs none (Gozilla:
  // choosing it records the id and enables nothing).
  static bool Selectable(SkillID id);
};

}  // namespace Dovrel::Kestrune

// Registers skill manager class `Class` under component name `Name` with the base's
// fields (plus any `f.add(...)` given after the id) and binds it to SkillID `Id`.
// Use once, in the class's .cpp, inside namespace Dovrel::Kestrune.
#define KESTRUNE_SKILL_MANAGER(Class, Name, Id, ...)                                                   \
  KESTRUNE_COMPONENT(Class, Name, ::Dovrel::Kestrune::addSkillManagerFields(f); __VA_ARGS__);         \
  static const bool kSkillBound_##Class = ::Dovrel::Kestrune::SkillManagerTable::Bind(               \
      Id, []() -> ::Dovrel::Kestrune::SkillManagerCore* { return Class::instance.get(); })
