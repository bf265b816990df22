#pragma once
// One ragdoll human, on the root of its template (the root is also the head part).
//
// The body is a flat tree of HumanParts joined by hinge joints. Constant forces keep it
// upright (`head` pulls the head up, the feet are pushed down) and the gait alternates
// torques on the legs; a human whose feet lose contact goes limp. It walks in its
// direction, turns at walls, bleeds when hit and dies when any part dies.
//
// Child nodes, by name: "Up_Leg1", "Up_Leg2", "Mid_leg1", "Mid_leg2", "Foot1", "Foot2"
// (their ConstantForce components). Skins come from the sprite folders
// "Texture/Human/EBot" and "Texture/Human/People" (InitSkin).
//
// Dozing: a human on its feet far outside the camera's view (HumanDoze.cpp) stops its
// gait, turns its forces off and hangs weightless in its pose, so that Box2D can put its
// bodies (and the building it stands on) to sleep. It wakes as the view comes near, or
// when anything wakes, pushes, hits, burns or moves it, and walks on.
//
// Seated (HumanSeat.cpp): a human on a chair (HumanInChair) sits with thighs forward and
// shins down, held weightless in that pose like a dozer, so that it and its chair sleep.
// It gets out of the chair when its seat watcher sees the chair move, or when anything
// wakes, pushes, hits, burns or moves it: it has its weight back and stands up (or falls
// as a ragdoll) and walks.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/people/HumanPart.h"

namespace engine {
class Body;
class ConstantForce;
class HingeJoint;
struct Sprite;
}  // namespace engine

namespace Dovrel::Kestrune {

class HumanControl : public engine::Component {
 public:
  enum class HumanType { EBot = 0, Lemon = 1, People = 2 };

  static constexpr float kFlipCooldown = 1.75f;
  static constexpr float kNoFlipAfterHit = 3.0f;
  static constexpr float kTeleportCooldown = 0.05f;
  static constexpr float kGaitPhase = 0.75f;
  static constexpr float kMaxBloodGap = 4.0f;
  static constexpr int kAirSteps = 5;
  static constexpr float kDozeMargin = 0.5f;  // view sizes beyond each edge of the view
  static constexpr float kDozeAfter = 1.0f;   // seconds far away on its feet before it dozes
  static constexpr float kWakeSpeed = 0.3f;   // a dozing part pushed faster wakes the human

  // Authored.
  float footForce1 = -15, footForce2 = -4;
  float upLegForce1 = 25, upLegForce2 = -20;
  float midLegForce1 = -10, midLegForce2 = 8;
  bool isMoveToRight = true;
  bool flipInStart = false;
  bool dontWalk = false;

  // Found on creation.
  engine::Vec2 headForce;
  std::vector<HumanPart*> parts;
  std::vector<engine::Body*> partsRb2;
  std::vector<engine::HingeJoint*> partsHj;
  std::vector<engine::Vec3> originalPartsHjPos;
  engine::Ref<engine::ConstantForce> head, upLeg1, upLeg2, midLeg1, midLeg2, Foot1, Foot2;

  // State.
  int totalFootCollision = 0;
  bool inAir = true;
  bool isInCage = false;
  bool isDead = false;
  std::function<void()> outCageAction;
  engine::RoutineHandle moveProcess, move, checkWallAuto, stopMoveAuto;
  float lastTimeFlip = -3.4028235e38f;
  float lastTimeGetDame = -3.4028235e38f;
  float lastTimeTeleport = -3.4028235e38f;
  float lastTimeCreateBloodEffect = 0;
  float lastTimeDamageByFire = -3.4028235e38f;
  bool isDozing = false;
  bool isSeated = false;

  // Skin number k of every body type is entry k of its list.
  static inline std::map<HumanPart::BodyType, std::vector<const engine::Sprite*>>* skin = nullptr;

  static void InitSkin();
  void RandomSkill();
  void Flip();
  void InCage();
  void OutCage();
  void CheckCage();
  void CreateBloodEffect(engine::Vec2 _pos);
  void Teleport(engine::Vec2 _pos);
  void Damage(float _dame);
  void Dead();
  void DamageByFire();
  void GetOutTheChair();

  bool walking() const;
  // Dozing (HumanDoze.cpp).
  void Doze();
  void WakeUp();
  bool FarFromView() const;
  bool asleep() const;
  // Seating (HumanSeat.cpp). CheckSeat, on creation: sits down when the parent is a seat
  // that found its chair.
  void SitDown();
  void CheckSeat();
  // Body parts still attached (active, joint intact or the root).
  int attachedParts() const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onPhysicsStep() override;

 private:
  engine::Routine MoveProcess();
  engine::Routine Move();
  engine::Routine CheckWallAuto();
  engine::Routine StopMoveAuto(float _delayTime);
  void StopConstantForceMove();
  void StopMoveForeve();
  void SetAllForcesZero();
  void SetGaitPhase(bool phaseA);
  void SetPartsLayer(const char* layer);
  void StartWalking();
  void SetForcesEnabled(bool on);
  void StopRoutines();
  // One physics step of a human that is awake: true when it should doze now.
  bool StepTowardsDoze();
  // One physics step of a dozing human: true when something woke it.
  bool DisturbedInDoze();
  // Shared by dozing and sitting: hang weightless and still in the current pose, and
  // have the weight and the forces back; whether a still human was disturbed.
  void HangStill();
  void LetGo();
  bool DisturbedWhileStill();
  void PoseSitting();

  int airSteps_ = kAirSteps;  // physics steps since a foot last touched anything
  int quietSteps_ = 0;        // physics steps far from the view, on its feet, unhurt
  bool sleptInDoze_ = false;  // Box2D put the dozing body to sleep
  std::vector<float> dozeGravity_;  // the bodies' gravity scales before the doze
  struct HeldLimits {
    engine::Ref<engine::HingeJoint> joint;
    float lower, upper;
  };
  std::vector<HeldLimits> seatLimits_;  // joint limits widened to hold the sitting pose
};

}  // namespace Dovrel::Kestrune
