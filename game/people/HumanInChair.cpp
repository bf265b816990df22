#include "game/people/HumanInChair.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/people/HumanControl.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(HumanInChair, "HumanInChair");

void HumanInChair::onCreate() {
  engine::Node* person = HelperFuction::FindFirstChildWithName(node(), "Human");
  human = person ? person->getComponent<HumanControl>() : nullptr;
  engine::Node* seat = person ? HelperFuction::FindFirstChildWithName(person, "Low_Body") : nullptr;
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!human || !seat || !world) return;
  static const int32_t decorate = engine::Layers::mask({"decorate"});
  engine::Collider* chair = world->overlapCircle(seat->position2(), kChairRadius, decorate, false);
  chairRb2 = chair ? chair->attachedBody() : nullptr;
}

void HumanInChair::onEnable() {
  if (chairRb2 && !toldToGetOut && !watching_) {
    watching_ = true;
    startRoutine(WatchChair());
  }
}

engine::Routine HumanInChair::WatchChair() {
  while (true) {
    co_await engine::wait(kCheckGap);
    if (!chairRb2) co_return;
    if (chairRb2->isAwake()) {
      toldToGetOut = true;
      watching_ = false;
      if (human) human->GetOutTheChair();
      co_return;
    }
  }
}

}  // namespace Dovrel::Kestrune
