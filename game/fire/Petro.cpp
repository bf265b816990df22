/*
 * Looks up the class-wide blast mask when the first block initialises; -1 means not yet set.
 */
#include "game/fire/Petro.h"

#include "game/core/TagAndLayerHolder.h"

namespace Dovrel::Kestrune {

void Petro::InitData() {
  BlockBase::InitData();
  if (canApplyForceLayer == -1) canApplyForceLayer = TagAndLayerHolder::GetPetrolCanHitLayers();
}

KESTRUNE_COMPONENT(Petro, "Petro", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
