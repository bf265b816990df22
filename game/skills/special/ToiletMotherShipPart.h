#pragma once
// A damageable part of the mothership (its hull colliders), so that other weapons can
// hit the ship. Parts are direct children of the ship's root and find its control there.
#include "engine/core/Ref.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

class ToiletMotherShipControl;

class ToiletMotherShipPart : public ObjectBase {
 public:
  engine::Ref<ToiletMotherShipControl> toiletMotherShipControl;

 protected:
  void GetAllComponents() override;
};

}  // namespace Dovrel::Kestrune
