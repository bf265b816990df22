/*
 * Carries out scenario commands by calling the live singletons, and reports the world as JSON. The
 * commands return an error text when a manager, scene or object they need is absent, and an empty
 * string otherwise. Map saving and user map loading both go through mapWithSaveHolder first, which
 * points the MapManager at its holder. DumpWorldState only gathers: it walks the holders with two
 * helpers, one for world objects at any depth and one for direct children, then adds bounds,
 * camera, pools and ground.
 */
#include "game/core/GameScenario.h"

#include "game/world/DigInGround.h"

#include <deque>

#include "engine/app/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/replay/Rewind.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/world/DigInGround.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using nlohmann::json;

namespace {

json vec(engine::Vec2 v) { return json::array({v.x, v.y}); }

// Returns nullptr and fills `error` when the manager or its holder is missing; otherwise `error`
// is left as it was. It also has a lasting effect: mapSave keeps pointing at the holder after the
// command is done.
MapManager* mapWithSaveHolder(std::string& error) {
  MapManager* map = MapManager::instance.get();
  if (!map || !map->LoadFromFile) {
    error = "no MapManager with a map holder in the scene";
    return nullptr;
  }
  map->mapSave = map->LoadFromFile;
  return map;
}

// Every world object below `root`; `holder` says which holder it was found in.
void collectObjects(Node* root, const char* holder, json& out) {
  if (!root) return;
  std::vector<ObjectBase*> objects;
  root->getComponentsInChildren(objects, true);
  for (ObjectBase* o : objects) {
    Node* n = o->node();
    json e;
    e["name"] = n->name();
    e["holder"] = holder;
    // An object without an ID is written as an empty string, so the key is present in each entry.
    e["id"] = o->GetID() == NodeID::None ? "" : nameOf(o->GetID());
    e["layer"] = engine::Layers::layerToName(n->layer());
    e["active"] = n->activeInHierarchy();
    e["pos"] = vec(n->position2());
    e["rot"] = n->rotation();
    // Objects without a rigid body report a default vector instead of dropping the key.
    e["vel"] = vec(o->rb2 ? o->rb2->velocity() : engine::Vec2());
    e["health"] = o->health();
    e["maxHealth"] = o->maxHealth;
    e["isDead"] = o->IsDead();
    e["burning"] = o->isBurning;
    // Called last, so the fields a class adds land in the same JSON entry as the common ones
    // above.
    o->AppendDumpFields(e);
    out.push_back(std::move(e));
  }
}

// The direct children of a pool holder (pieces, bombs, effects are not all world
// objects); `collides` when the child has an enabled collider.
json holderChildren(Node* holder) {
  json out = json::array();
  if (!holder) return out;
  for (Node* c : holder->children()) {
    auto* collider = c->getComponent<engine::Collider>();
    out.push_back({{"name", c->name()},
                   {"active", c->activeInHierarchy()},
                   {"collides", collider && collider->enabled()},
                   {"pos", vec(c->position2())}});
  }
  return out;
}

}  // namespace

// An empty result means the load was started, not that it has settled: GameManager places borders
// and camera one frame later. A dump taken in the same frame can still show the earlier camera.
std::string GameScenario::LoadMap(int index) {
  GameManager* game = GameManager::instance.get();
  if (!game) return "no GameManager in the scene";
  game->LoadMap(index);
  return "";
}

std::string GameScenario::SaveMap(int number) {
  std::string error;
  MapManager* map = mapWithSaveHolder(error);
  if (!map) return error;
  return map->SaveCurrenMap(number) ? "" : "the map file could not be written";
}

// The builder captures only the number, by value, and works on the MapManager passed to it.
// GameManager keeps a copy of it in the rewind checkpoint and may run it long after this call has
// returned.
std::string GameScenario::LoadUserMap(int number) {
  std::string error;
  MapManager* map = mapWithSaveHolder(error);
  if (!map) return error;
  // As a player's load: the ground put back whole, the skills reset, the borders placed.
  auto build = [number](MapManager& m) { m.LoadMapFromLocalLow(number); };
  // Without a GameManager the map is built directly, with none of the resets, border steps or
  // camera steps of the normal flow.
  if (GameManager* game = GameManager::instance.get()) {
    game->LoadMapWith(build, "user map " + std::to_string(number));
  } else {
    build(*map);
    // Built outside the map-load flow: no checkpoint to go back to.
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->rewind().clear();
  }
  return "";
}

std::string GameScenario::Damage(const std::string& name, float amount) {
  engine::Scene* scene = engine::Scene::currentOrNull();
  if (!scene) return "no scene";
  // Breadth-first search from the scene roots, so the match nearest to a root wins; at equal depth
  // the earlier one in root and child order does.
  std::deque<Node*> queue(scene->roots().begin(), scene->roots().end());
  while (!queue.empty()) {
    Node* n = queue.front();
    queue.pop_front();
    // A node with the right name but no ObjectBase does not end the search; its children and the
    // rest of the queue are still tried.
    if (n->name() == name)
      if (auto* o = n->getComponent<ObjectBase>()) {
        o->Damage(amount);
        return "";
      }
    for (Node* c : n->children()) queue.push_back(c);
  }
  return "no world object named \"" + name + "\"";
}

json GameScenario::DumpWorldState() {
  json state;
  json objects = json::array();
  MapManager* map = MapManager::instance.get();
  PoolManager* pools = PoolManager::instance.get();
  // Missing managers leave `objects` shorter or empty, but the key is still written. `holders`, by
  // contrast, is absent when there is no PoolManager.
  if (map) collectObjects(map->LoadFromFile.get(), "map", objects);
  if (pools) {
    collectObjects(pools->effectHolder(), "effects", objects);
    collectObjects(pools->skillObjHolder(), "skills", objects);
    collectObjects(pools->breakPartHolder(), "pieces", objects);
    state["holders"] = {{"effects", holderChildren(pools->effectHolder())},
                        {"skills", holderChildren(pools->skillObjHolder())},
                        {"pieces", holderChildren(pools->breakPartHolder())}};
  }
  state["objects"] = std::move(objects);
  state["mapBounds"] = {{"minBlocksX", map ? map->minBlocksX() : 0.0f}, {"maxBlockX", map ? map->maxBlockX() : 0.0f}};
  state["leftBorderPos"] = vec(MapManager::leftBorderPos);
  state["topBorderPos"] = vec(MapManager::topBorderPos);
  state["rightBorderPos"] = vec(MapManager::rightBorderPos);
  if (engine::Camera* cam = engine::Camera::main()) {
    state["camera"] = {{"pos", vec(cam->node()->position2())}, {"size", cam->orthographicSize}};
  } else {
    state["camera"] = nullptr;
  }
  json poolCounts = json::object();
  for (auto& [t, pool] : PoolManager::poolParten) {
    if (!pool || !pool->poolPattern) continue;
    // The key is the prototype's name, or the pattern path while there is no prototype. If two
    // pools have prototypes named "Spark", the first one visited gets "Spark" and the second is
    // filed under its path, so neither overwrites the other.
    std::string key = pool->poolPattern->prototype() ? pool->poolPattern->prototype()->name() : pool->patternPath;
    if (poolCounts.contains(key)) key = pool->patternPath;
    poolCounts[key] = {{"idle", pool->IdleCount()}, {"inUse", pool->InUseCount()}};
  }
  state["pools"] = std::move(poolCounts);
  // The key exists only when the scene has a DigInGround, unlike `camera`, which is written as
  // null when missing.
  if (DigInGround* ground = DigInGround::instance.get()) state["ground"] = ground->DumpOutline();
  return state;
}

}  // namespace Dovrel::Kestrune
