/*
 * Moves a light along a row of lamps from a routine. onCreate gathers the child nodes, darkens
 * them and hooks the carrying part's onDead; onEnable starts Flash, and StopLight ends it when
 * that part dies. isStopLight is not reset here, so enabling the node later does not start the
 * flashing again.
 */
#include "game/people/PoliceLight.h"

#include "engine/scene/Node.h"
#include "game/people/CarPart.h"

namespace Dovrel::Kestrune {

void PoliceLight::onCreate() {
  lightList.clear();
  for (engine::Node* c : node()->children()) {
    lightList.emplace_back(c);
    c->setActive(false);
  }
  carPartHoldLight = node()->parent() ? node()->parent()->getComponent<CarPart>() : nullptr;
  if (CarPart* part = carPartHoldLight.get()) part->onDead = [this] { StopLight(); };
}

// Flashing starts with the lights' first enable (routines need a live owner).
void PoliceLight::onEnable() {
  // The handle check keeps a second Flash from running beside the first.
  if (!isStopLight && !flashing_.valid()) flashing_ = startRoutine(Flash());
}

void PoliceLight::onDisable() { flashing_.clear(); }  // deactivation stopped it

engine::Routine PoliceLight::Flash() {
  const size_t n = lightList.size();
  if (n == 0) co_return;
  for (size_t i = 1;; ++i) {
    co_await engine::wait(flashInterval);
    // With three lamps, i = 1 lights lamp 1 and darkens lamp 0; i = 3 wraps round, lighting lamp 0
    // and darkening lamp 2.
    if (engine::Node* on = lightList[i % n].get()) on->setActive(true);
    if (engine::Node* off = lightList[(i - 1) % n].get()) off->setActive(false);
  }
}

void PoliceLight::StopLight() {
  if (isStopLight) return;
  isStopLight = true;
  // Left running, Flash would light a lamp again at its next step.
  stopRoutine(flashing_);
  for (auto& light : lightList)
    if (light) light->setActive(false);
  if (CarPart* part = carPartHoldLight.get()) part->onDead = nullptr;
}

int PoliceLight::LitLight() const {
  for (size_t i = 0; i < lightList.size(); ++i)
    if (lightList[i] && lightList[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

KESTRUNE_COMPONENT(PoliceLight, "PoliceLight");

}  // namespace Dovrel::Kestrune
