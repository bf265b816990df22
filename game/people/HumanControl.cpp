/*
 * Drives one ragdoll through constant forces and routines. onCreate gathers its parts, forces and
 * joints, and onEnable starts MoveProcess, which starts Move once a foot has contact. Move
 * alternates the leg forces and starts CheckWallAuto, whose ray hits call Flip. Flip has
 * StopMoveAuto end Move and CheckWallAuto, and the still running MoveProcess then begins a new
 * walk the other way. onPhysicsStep cuts or restores the forces from totalFootCollision, a count
 * the feet keep. Hits, fire, death and teleports first end sitting and dozing.
 */
#include "game/people/HumanControl.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/people/HumanCage.h"

namespace Dovrel::Kestrune {

using engine::ConstantForce;
using engine::Node;
using engine::Vec2;
using BodyType = HumanPart::BodyType;

KESTRUNE_COMPONENT(HumanControl, "HumanControl",
                   f.add("footForce1", &HumanControl::footForce1);
                   f.add("footForce2", &HumanControl::footForce2);
                   f.add("upLegForce1", &HumanControl::upLegForce1);
                   f.add("upLegForce2", &HumanControl::upLegForce2);
                   f.add("midLegForce1", &HumanControl::midLegForce1);
                   f.add("midLegForce2", &HumanControl::midLegForce2);
                   f.add("isMoveToRight", &HumanControl::isMoveToRight);
                   f.add("flipInStart", &HumanControl::flipInStart);
                   f.add("dontWalk", &HumanControl::dontWalk));

namespace {

float now() { return engine::time().now(); }

bool Running(engine::RoutineHandle h) { return h.valid() && engine::RoutineScheduler::current().running(h); }

// Gives nullptr when the node or its force is missing; the users of these references test each
// one, so a human lacking a leg still runs.
ConstantForce* forceOn(Node* root, const char* name) {
  Node* n = HelperFuction::FindFirstChildWithName(root, name);
  return n ? n->getComponent<ConstantForce>() : nullptr;
}

// The parts that wear a skin, in dressing order, with the body type whose sprite they
// take. The head is the shallowest "mainSprite" (empty name).
struct Dressing {
  const char* part;
  BodyType type;
};
constexpr Dressing kDressing[] = {
    {"", BodyType::head},           {"Up_Body", BodyType::upBody},  {"Mid_Body", BodyType::midBody},
    {"Low_Body", BodyType::lowBody}, {"Up_Leg1", BodyType::upLeg},   {"Mid_leg1", BodyType::midLeg},
    {"Foot1", BodyType::foot},       {"Up_Leg2", BodyType::upLeg},   {"Mid_leg2", BodyType::midLeg},
    {"Foot2", BodyType::foot},       {"Up_Arm1", BodyType::upArm},   {"Low_Arm1", BodyType::lowArm},
    {"Up_Arm2", BodyType::upArm},    {"Low_Arm2", BodyType::lowArm},
};

}  // namespace

// ---- skins ----

void HumanControl::InitSkin() {
  if (skin) return;
  static std::map<BodyType, std::vector<const engine::Sprite*>> table;
  // Clearing through operator[] also creates a list for each body type, so one exists even when no
  // sprite matched.
  for (int t = 0; t < HumanPart::kBodyTypeCount; ++t) table[static_cast<BodyType>(t)].clear();
  static const std::map<std::string, BodyType> byName = {
      {"Head", BodyType::head},    {"UpBody", BodyType::upBody}, {"MidBody", BodyType::midBody},
      {"LowBody", BodyType::lowBody}, {"UpLeg", BodyType::upLeg}, {"LowLeg", BodyType::midLeg},
      {"Foot", BodyType::foot},    {"Arm", BodyType::upArm},     {"Hand", BodyType::lowArm},
  };
  // Both folders append to the same lists, so a skin number fits across body types only if the
  // sprites load in the same order for each.
  for (const char* folder : {"Texture/Human/EBot", "Texture/Human/People"})
    for (const engine::Sprite* s : engine::loadSprites(folder)) {
      auto it = byName.find(s->name);
      if (it != byName.end()) table[it->second].push_back(s);
    }
  skin = &table;
}

void HumanControl::RandomSkill() {
  if (!skin) return;
  const auto& heads = (*skin)[BodyType::head];
  if (heads.empty()) return;
  // One number, drawn from the size of the head list, dresses the whole body so that its parts
  // match. A shorter list leaves its part as it was: with k = 5 and five foot sprites (0 to 4),
  // the feet keep their sprite.
  int k = engine::random().range(0, static_cast<int>(heads.size()));
  for (const Dressing& d : kDressing) {
    Node* part = *d.part ? HelperFuction::FindFirstChildWithName(node(), d.part) : node();
    Node* sprite = part ? HelperFuction::FindFirstChildWithName(part, "mainSprite") : nullptr;
    auto* renderer = sprite ? sprite->getComponent<engine::SpriteRenderer>() : nullptr;
    const auto& list = (*skin)[d.type];
    if (renderer && k < static_cast<int>(list.size())) renderer->setSprite(list[k]);
  }
}

// ---- life cycle ----

void HumanControl::onCreate() {
  parts = node()->getComponentsInChildren<HumanPart>(true);
  // The back pointer is how a part reaches its human; FootPart counts its contacts through it.
  for (HumanPart* p : parts) p->humanControl = this;
  partsRb2 = node()->getComponentsInChildren<engine::Body>(true);
  head = node()->getComponent<ConstantForce>();
  // The authored pull is saved because SetAllForcesZero overwrites it and landing has to restore
  // it.
  if (head) headForce = head->force();
  upLeg1 = forceOn(node(), "Up_Leg1");
  upLeg2 = forceOn(node(), "Up_Leg2");
  midLeg1 = forceOn(node(), "Mid_leg1");
  midLeg2 = forceOn(node(), "Mid_leg2");
  Foot1 = forceOn(node(), "Foot1");
  Foot2 = forceOn(node(), "Foot2");
  partsHj = node()->getComponentsInChildren<engine::HingeJoint>(true);
  // Entry i belongs to partsHj[i], and Flip relies on that order.
  originalPartsHjPos.clear();
  for (engine::HingeJoint* j : partsHj) originalPartsHjPos.push_back(j->node()->localPosition());
  CheckCage();
  // With no contact counted yet the human starts as airborne, so its first landing takes the
  // branch that sets the head and foot forces.
  inAir = totalFootCollision == 0;
  CheckSeat();
}

void HumanControl::onStart() {
  RandomSkill();
  if (flipInStart) Flip();
}

void HumanControl::onEnable() {
  if (isDozing) {
    WakeUp();  // starts walking again itself
    return;
  }
  StartWalking();
}

// Gives the feet their standing push and leaves the start of the walk to MoveProcess. The dead and
// those with dontWalk get neither.
void HumanControl::StartWalking() {
  if (dontWalk || isDead) return;
  if (Foot1) Foot1->setForce({0, footForce1});
  if (Foot2) Foot2->setForce({0, footForce1});
  moveProcess = startRoutine(MoveProcess());
}

void HumanControl::onDisable() {
  moveProcess.clear();
  move.clear();
  checkWallAuto.clear();
  stopMoveAuto.clear();
}

bool HumanControl::walking() const { return Running(move); }

void HumanControl::onPhysicsStep() {
  if (isDead) return;
  if (isSeated) {
    // A seated or dozing human skips the rest of the step until something disturbs it; then it is
    // released and the same step goes on as for one awake.
    if (!DisturbedWhileStill()) return;
    GetOutTheChair();
  }
  if (isDozing) {
    if (!DisturbedInDoze()) return;
    WakeUp();
  }
  // A foot that rocks on its corners loses and regains its contact from step to step;
  // the feet count as off the floor only after kAirSteps steps without any contact.
  airSteps_ = totalFootCollision > 0 ? 0 : airSteps_ + 1;
  // n is the contact count with short gaps bridged: after contact is lost, the first four steps
  // still give 1 and the fifth gives 0.
  const int n = airSteps_ >= kAirSteps ? 0 : std::max(totalFootCollision, 1);
  // Forces change only on the step that switches between floor and air; setting them every step
  // would overwrite the foot forces of the gait.
  if (n == 0 && !inAir) {
    SetAllForcesZero();
  } else if (n > 0 && inAir) {
    if (head) head->setForce(headForce);
    if (Foot1) Foot1->setForce({0, footForce1});
    if (Foot2) Foot2->setForce({0, footForce1});
  }
  inAir = n == 0;
  if (StepTowardsDoze()) Doze();
}

// ---- walking ----

engine::Routine HumanControl::MoveProcess() {
  engine::Random& rnd = engine::random();
  while (true) {
    // Polls about twice a second for the whole walking life, so a walk ended by Flip starts again
    // without being asked for.
    co_await engine::wait(rnd.range(0.4f, 0.65f));
    if (totalFootCollision > 0 && !Running(move) && !dontWalk) {
      move = startRoutine(Move());
      // A stop still pending from the last turn is cancelled, or it could end the walk just
      // started.
      if (stopMoveAuto.valid()) {
        stopRoutine(stopMoveAuto);
        stopMoveAuto.clear();
      }
    }
  }
}

// Never ends by itself: after a pause of about a second it swaps the legs every kGaitPhase seconds
// until StopMoveAuto or StopRoutines stops it.
engine::Routine HumanControl::Move() {
  co_await engine::wait(engine::random().range(0.75f, 1.25f));
  if (!Running(checkWallAuto)) checkWallAuto = startRoutine(CheckWallAuto());
  if (Foot1) Foot1->setForce({0, footForce2});
  if (Foot2) Foot2->setForce({0, footForce2});
  bool phaseA = true;
  while (true) {
    SetGaitPhase(phaseA);
    phaseA = !phaseA;
    co_await engine::wait(kGaitPhase);
  }
}

// Sets one half of the gait, the legs trading roles between phases. With the default values, phase
// A walking right gives leg 1 torques of 25 and -10 and leg 2 torques of -20 and 8; walking left
// flips the signs.
void HumanControl::SetGaitPhase(bool phaseA) {
  const float d = isMoveToRight ? 1.f : -1.f;
  const float up1 = phaseA ? upLegForce1 : upLegForce2, up2 = phaseA ? upLegForce2 : upLegForce1;
  const float mid1 = phaseA ? midLegForce1 : midLegForce2, mid2 = phaseA ? midLegForce2 : midLegForce1;
  if (upLeg1) upLeg1->setTorque(up1 * d);
  if (midLeg1) midLeg1->setTorque(mid1 * d);
  if (upLeg2) upLeg2->setTorque(up2 * d);
  if (midLeg2) midLeg2->setTorque(mid2 * d);
  // The swinging foot is pressed down lightly (-4) and the standing one harder than at rest (1.3 *
  // -15 = -19.5), so the weight shifts to the standing leg.
  const Vec2 swing{0, footForce2}, stand{0, 1.3f * footForce1};
  if (Foot1) Foot1->setForce(phaseA ? swing : stand);
  if (Foot2) Foot2->setForce(phaseA ? stand : swing);
}

engine::Routine HumanControl::CheckWallAuto() {
  static const int32_t cageMask = engine::Layers::mask({"humanCage"});
  static const int32_t wallMask = engine::Layers::mask({"building1", "building2", "limitCollider"});
  engine::Random& rnd = engine::random();
  while (true) {
    // Waiting at the top of the loop means the continue below cannot spin within one frame when
    // there is no physics world.
    co_await engine::wait(rnd.range(0.02f, 0.04f));
    auto* world = engine::PhysicsWorld::currentOrNull();
    if (!world) continue;
    const Vec2 dir{isMoveToRight ? 1.f : -1.f, 0};
    // A caged human looks one unit ahead for the cage wall, a free one four units for buildings
    // and the level limit. The ray may hit on many polls in a row; the cooldown in Flip turns that
    // into one turn.
    const bool caged = isInCage;
    if (world->raycast(node()->position2(), dir, caged ? 1.f : 4.f, caged ? cageMask : wallMask, true)) Flip();
  }
}

// Ends the current walk but leaves MoveProcess alive, unlike StopMoveForeve. The legs lose their
// torque and the feet return to the standing push, so the human stays upright meanwhile.
engine::Routine HumanControl::StopMoveAuto(float _delayTime) {
  if (_delayTime > 0) co_await engine::wait(_delayTime);
  stopRoutine(move);
  stopRoutine(checkWallAuto);
  move.clear();
  checkWallAuto.clear();
  StopConstantForceMove();
  co_await engine::nextFrame();
}

void HumanControl::StopConstantForceMove() {
  for (ConstantForce* leg : {upLeg1.get(), midLeg1.get(), upLeg2.get(), midLeg2.get()})
    if (leg) leg->setTorque(0);
  if (Foot1) Foot1->setForce({0, footForce1});
  if (Foot2) Foot2->setForce({0, footForce1});
}

// Takes the head's pull away too, which is what makes the body go limp rather than just stop
// walking.
void HumanControl::SetAllForcesZero() {
  for (ConstantForce* c : {head.get(), upLeg1.get(), upLeg2.get(), midLeg1.get(), midLeg2.get(), Foot1.get(), Foot2.get()})
    if (c) {
      c->setForce({0, 0});
      c->setTorque(0);
    }
}

void HumanControl::StopRoutines() {
  stopRoutine(moveProcess);
  stopRoutine(move);
  stopRoutine(stopMoveAuto);
  stopRoutine(checkWallAuto);
  moveProcess.clear();
  move.clear();
  stopMoveAuto.clear();
  checkWallAuto.clear();
}

void HumanControl::StopMoveForeve() {
  StopRoutines();
  SetAllForcesZero();
}

void HumanControl::Flip() {
  const float t = now();
  // After a turn at 10.0 s, further ones are refused until 11.75 s, and a hit at 11.0 s extends
  // that to 14.0 s. The start values lie so far in the past that the first turn passes.
  if (t - lastTimeFlip < kFlipCooldown || t - lastTimeGetDame < kNoFlipAfterHit) return;
  lastTimeFlip = t;
  isMoveToRight = !isMoveToRight;
  for (HumanPart* p : parts) p->FlipHingeJoint();
  if (!dontWalk && !isDead) stopMoveAuto = startRoutine(StopMoveAuto(0));
  // The body is put back in its authored pose and mirrored while its joints are off, so
  // that they come back made from the mirrored pose (not torn by it).
  std::vector<engine::HingeJoint*> reset;
  for (size_t i = 0; i < partsHj.size() && i < parts.size(); ++i) {
    engine::HingeJoint* j = partsHj[i];
    // Parts whose joint is broken or off are left where they are, so a torn-off limb does not jump
    // back to the body.
    if (!j->enabled() || j->isBroken()) continue;
    j->setEnabled(false);
    j->node()->setLocalPosition(originalPartsHjPos[i]);
    parts[i]->node()->setLocalRotation(0);
    reset.push_back(j);
  }
  for (ConstantForce* leg : {upLeg1.get(), upLeg2.get(), midLeg1.get(), midLeg2.get()})
    if (leg) leg->setForce({0, 0});
  engine::Vec3 s = node()->localScale();
  // Mirroring the root's scale turns the whole body, since the parts hang below it.
  s.x = -s.x;
  node()->setLocalScale(s);
  for (engine::HingeJoint* j : reset) j->setEnabled(true);
}

// ---- hits, death, teleport ----

void HumanControl::Damage(float) {
  // Also bars Flip for kNoFlipAfterHit seconds.
  lastTimeGetDame = now();
  GetOutTheChair();
  if (isDozing) WakeUp();
}

void HumanControl::DamageByFire() {
  lastTimeDamageByFire = now();
  GetOutTheChair();
  if (isDozing) WakeUp();
}

void HumanControl::Dead() {
  if (isDead) return;
  GetOutTheChair();
  // Set before WakeUp, so that StartWalking refuses to start a new walk for the dead.
  isDead = true;
  if (isDozing) WakeUp();  // the body falls limp with its weight back
  // Comes last, to clear the forces that leaving the chair or the doze gave back.
  StopMoveForeve();
}

void HumanControl::CreateBloodEffect(Vec2 _pos) {
  // A fresh random gap is drawn per call, so frequent hits bleed irregularly: one second after the
  // last effect about one call in four passes, and after four seconds all do.
  const float r = engine::random().range(0.f, kMaxBloodGap);
  const float t = now();
  if (t - lastTimeCreateBloodEffect < r) return;
  // The time is taken before the checks below, so a call that shows nothing still uses up the gap.
  lastTimeCreateBloodEffect = t;
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* effect = PoolManager::SpawnPool(pools.GetExplodeEffect(PrefabsExplodeEffectName::HumanBloodEffect));
  if (!effect) return;
  effect->setPosition(engine::Vec3(_pos, 0));
  effect->setParent(pools.effectHolder());
  effect->setActive(true);
}

void HumanControl::Teleport(Vec2 _pos) {
  const float t = now();
  // The short cooldown drops repeated calls, such as several parts of one body reaching a teleport
  // together.
  if (isDead || t - lastTimeTeleport < kTeleportCooldown) return;
  lastTimeTeleport = t;
  GetOutTheChair();
  if (isDozing) WakeUp();
  node()->setPosition(engine::Vec3(_pos, 0));
}

// ---- cages ----

void HumanControl::SetPartsLayer(const char* layer) {
  const int l = engine::Layers::nameToLayer(layer);
  for (HumanPart* p : parts) p->node()->setLayer(l);
}

void HumanControl::InCage() {
  if (isInCage) return;
  isInCage = true;
  SetPartsLayer(TagAndLayerHolder::humanInCage.c_str());
}

// Only a change from caged to free runs the callback, so repeated calls do nothing. It frees this
// human alone; the others keep their own isInCage.
void HumanControl::OutCage() {
  if (!isInCage) return;
  isInCage = false;
  SetPartsLayer(TagAndLayerHolder::humanLayerMask.c_str());
  if (outCageAction) outCageAction();
}

// Any ancestor with a HumanCage counts, however far up. Without one, OutCage does nothing unless
// the human was caged before.
void HumanControl::CheckCage() {
  for (Node* p = node()->parent(); p; p = p->parent())
    if (p->getComponent<HumanCage>()) {
      InCage();
      return;
    }
  OutCage();
}

// The root has no joint to its own body, so being active is enough for it; other parts also need a
// joint that is enabled and unbroken.
int HumanControl::attachedParts() const {
  int n = 0;
  for (const HumanPart* p : parts)
    if (p->node()->activeInHierarchy() &&
        (p->node() == node() || (p->hj2 && p->hj2->isActiveAndEnabled() && !p->hj2->isBroken())))
      ++n;
  return n;
}

}  // namespace Dovrel::Kestrune
