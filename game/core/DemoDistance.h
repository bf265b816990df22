#pragma once
// Authoring aid: marks a distance (`radius`) around its object. Does nothing at run time.
#include "engine/scene/Component.h"

namespace Dovrel::Kestrune {

class DemoDistance : public engine::Component {
 public:
  float radius = 0;
};

}  // namespace Dovrel::Kestrune
