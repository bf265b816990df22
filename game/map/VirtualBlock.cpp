/*
 * Registers the VirtualBlock record with the component system and binds its three data fields to
 * their field keys.
 */
#include "game/map/VirtualBlock.h"

#include "engine/scene/ComponentType.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(VirtualBlock, "VirtualBlock", f.add("ID", &VirtualBlock::ID);
                   f.add("connectedRbName", &VirtualBlock::connectedRbName);
                   f.add("connectedAnchor", &VirtualBlock::connectedAnchor));

}  // namespace Dovrel::Kestrune
