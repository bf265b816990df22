#pragma once
// One body part of a ragdoll human: a world object whose hits, fire and death are passed
// on to its HumanControl. Every part carries one hinge joint (`hj2`) to a neighbour; a
// part whose joint tears dies, and a limb then vanishes half the time.
#include "engine/core/Ref.h"
#include "engine/scene/EnumCodec.h"
#include "game/world/ITeleportable.h"
#include "game/world/ObjectBase.h"

namespace engine {
class HingeJoint;
}

namespace Dovrel::Kestrune {

class HumanControl;

class HumanPart : public ObjectBase, public ITeleportable {
 public:
  enum class BodyType { head = 0, upBody = 1, midBody = 2, lowBody = 3, upLeg = 4, midLeg = 5, foot = 6, upArm = 7, lowArm = 8 };
  static constexpr int kBodyTypeCount = 9;

  HumanControl* humanControl = nullptr;
  BodyType bodyType = BodyType::head;  // authored
  engine::Ref<engine::HingeJoint> hj2;

  void Damage(float _dame) override;
  void Dead() override;
  void IDamageByFire(float _dame) override;
  virtual void ITeleport(engine::Vec2 _pos) override;

  engine::SpriteRenderer* GetMainSprite() const { return mainSprite.get(); }
  // Mirrors the joint limits (the human turned round).
  void FlipHingeJoint();

 protected:
  void onCreate() override;
  void onJointBreak(engine::Joint& joint) override;
};

}  // namespace Dovrel::Kestrune

namespace engine {
KESTRUNE_NAMED_ENUM(Dovrel::Kestrune::HumanPart::BodyType, {"head", Dovrel::Kestrune::HumanPart::BodyType::head},
                    {"upBody", Dovrel::Kestrune::HumanPart::BodyType::upBody},
                    {"midBody", Dovrel::Kestrune::HumanPart::BodyType::midBody},
                    {"lowBody", Dovrel::Kestrune::HumanPart::BodyType::lowBody},
                    {"upLeg", Dovrel::Kestrune::HumanPart::BodyType::upLeg},
                    {"midLeg", Dovrel::Kestrune::HumanPart::BodyType::midLeg},
                    {"foot", Dovrel::Kestrune::HumanPart::BodyType::foot},
                    {"upArm", Dovrel::Kestrune::HumanPart::BodyType::upArm},
                    {"lowArm", Dovrel::Kestrune::HumanPart::BodyType::lowArm});
}  // namespace engine
