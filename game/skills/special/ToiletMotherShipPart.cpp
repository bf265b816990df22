/*
 * After the base class has gathered its own components, looks up the ship's control on the direct
 * parent only; without a parent the reference stays empty.
 */
#include "game/skills/special/ToiletMotherShipPart.h"

#include "engine/scene/Node.h"
#include "game/skills/special/ToiletMotherShipControl.h"

namespace Dovrel::Kestrune {

void ToiletMotherShipPart::GetAllComponents() {
  ObjectBase::GetAllComponents();
  engine::Node* parent = node()->parent();
  toiletMotherShipControl =
      engine::Ref<ToiletMotherShipControl>(parent ? parent->getComponent<ToiletMotherShipControl>() : nullptr);
}

KESTRUNE_COMPONENT(ToiletMotherShipPart, "ToiletMotherShipPart", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
