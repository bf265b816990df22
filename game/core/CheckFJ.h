#pragma once
// Authoring aid: on creation, switches off every direct child whose fixed joint holds a
// body, leaving visible only the blocks that hold on to nothing (the ground).
#include "engine/scene/Component.h"

namespace Dovrel::Kestrune {

class CheckFJ : public engine::Component {
 protected:
  void onCreate() override;
};

}  // namespace Dovrel::Kestrune
