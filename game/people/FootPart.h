#pragma once
// A foot: a body part that counts its contacts into the owner's `totalFootCollision`,
// which tells the posture step whether the human stands or flies.
#include "game/people/HumanPart.h"

namespace Dovrel::Kestrune {

class FootPart : public HumanPart {
 protected:
  void onContactBegin(const engine::Contact& c) override;
  void onContactEnd(const engine::Contact& c) override;
};

}  // namespace Dovrel::Kestrune
