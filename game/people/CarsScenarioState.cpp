/*
 * Builds a JSON array with one entry per car in the current scene. CarsStateDump walks down from
 * each scene root to collect the VehicleControl components, then reads each car's flags and its
 * body without changing anything.
 */
#include "game/people/CarsScenarioState.h"

#include <vector>

#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/people/PoliceLight.h"
#include "game/people/VehicleControl.h"

namespace Dovrel::Kestrune {

namespace {
nlohmann::json vec(engine::Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
}  // namespace

nlohmann::json CarsStateDump() {
  nlohmann::json cars = nlohmann::json::array();
  engine::Scene* scene = engine::Scene::currentOrNull();
  // Without a scene the result is an empty array, not null, so a reader can loop over it either
  // way.
  if (!scene) return cars;
  std::vector<VehicleControl*> found;
  for (engine::Node* root : scene->roots()) root->getComponentsInChildren(found, true);
  for (VehicleControl* car : found) {
    engine::Node* n = car->node();
    engine::Body* body = car->bodyRb2.get();
    nlohmann::json e;
    e["name"] = n->name();
    e["kind"] = nameOf(car->GetID());
    e["active"] = n->activeInHierarchy();
    // A car whose body is gone still gets an entry: its position comes from the node, its velocity
    // reads as zero and "kinematic" is false.
    e["pos"] = vec(body ? body->position() : n->position2());
    e["vel"] = vec(body ? body->velocity() : engine::Vec2());
    e["kinematic"] = body && body->type() == engine::BodyType::Kinematic;
    e["isMove"] = car->isMove;
    e["moving"] = car->isDriving;
    e["damaged"] = car->getDamageFirstTime;
    e["burning"] = car->IsBurning();
    e["wheels"] = car->wheelActiveCount;
    if (auto* lights = n->getComponentInChildren<PoliceLight>(true)) e["policeLight"] = lights->LitLight();
    cars.push_back(std::move(e));
  }
  return cars;
}

}  // namespace Dovrel::Kestrune
