/*
 * Counts a foot's contacts into the owner's totalFootCollision, which HumanControl reads each
 * physics step to choose between standing and limp.
 */
#include "game/people/FootPart.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/EnumCodec.h"
#include "game/people/HumanControl.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(FootPart, "FootPart", ObjectBase::AddFields(f); f.add("bodyType", static_cast<HumanPart::BodyType FootPart::*>(&HumanPart::bodyType)));

void FootPart::onContactBegin(const engine::Contact&) {
  if (isDead || !humanControl) return;
  ++humanControl->totalFootCollision;
}

void FootPart::onContactEnd(const engine::Contact&) {
  if (isDead || !humanControl) return;
  // The count stops at zero, so an end whose begin was not counted cannot make it negative.
  if (humanControl->totalFootCollision > 0) --humanControl->totalFootCollision;
}

}  // namespace Dovrel::Kestrune
