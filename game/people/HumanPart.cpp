/*
 * Forwards what befalls a body part to the human that owns it. Damage, fire and death run the
 * ObjectBase step first and then reach humanControl, while a torn hinge ends in Dead(), which
 * tells the human in turn. Without a humanControl only the part's own steps run.
 */
#include "game/people/HumanPart.h"

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/EnumCodec.h"
#include "engine/scene/Node.h"
#include "game/people/HumanControl.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(HumanPart, "HumanPart", ObjectBase::AddFields(f); f.add("bodyType", &HumanPart::bodyType));

void HumanPart::onCreate() {
  ObjectBase::onCreate();
  hj2 = node()->getComponent<engine::HingeJoint>();
}

void HumanPart::Damage(float _dame) {
  ObjectBase::Damage(_dame);
  if (!humanControl) return;
  humanControl->Damage(_dame);
  humanControl->OutCage();
  humanControl->CreateBloodEffect(node()->position2());
}

void HumanPart::IDamageByFire(float _dame) {
  // The part takes eight times the given amount, so 2 counts as 16, while the human is told
  // without an amount.
  ObjectBase::IDamageByFire(_dame * 8);
  if (humanControl) humanControl->DamageByFire();
}

void HumanPart::Dead() {
  if (isDead) return;
  ObjectBase::Dead();
  if (humanControl) humanControl->Dead();
  if (hj2) hj2->setEnabled(false);
}

void HumanPart::onJointBreak(engine::Joint& joint) {
  if (&joint != hj2.get()) return;
  if (humanControl) humanControl->CreateBloodEffect(joint.worldAnchor());
  Dead();
  if (bodyType != BodyType::head && engine::random().range(0, 2) == 0) node()->setActive(false);
}

void HumanPart::ITeleport(engine::Vec2 _pos) {
  if (humanControl) humanControl->Teleport(_pos);
}

void HumanPart::FlipHingeJoint() {
  if (!hj2) return;
  // Limits 10 and 90 are passed as -10 and -90, the larger first, so lower need not be below
  // upper.
  hj2->setLimits(-hj2->lowerAngle(), -hj2->upperAngle());
}

}  // namespace Dovrel::Kestrune
