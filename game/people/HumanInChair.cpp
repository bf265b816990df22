#include "game/people/HumanInChair.h"

#include <vector>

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
  // The chair is the nearest "decorate" collider (a table and its bottles may be near too).
  static const int32_t decorate = engine::Layers::mask({"decorate"});
  std::vector<engine::Collider*> near;
  world->overlapCircleAll(seat->position2(), kChairRadius, decorate, false, near);
  engine::Collider* chair = nullptr;
  float best = 0;
  for (engine::Collider* c : near) {
    const float d = engine::Vec2::distance(c->center(), seat->position2());
    if (c->attachedBody() && (!chair || d < best)) {
      chair = c;
      best = d;
    }
  }
  chairRb2 = chair ? chair->attachedBody() : nullptr;
  // The person, created next, sits down on the chair found here (HumanControl::CheckSeat).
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
    // A chair that was destroyed or put away lets its sitter go as well.
    const bool gone = !chairRb2 || !chairRb2->node()->activeInHierarchy();
    if (gone || chairRb2->isAwake()) {
      toldToGetOut = true;
      watching_ = false;
      if (human) human->GetOutTheChair();
      co_return;
    }
  }
}

}  // namespace Dovrel::Kestrune
