/*
 * Turns catalogue names into templates and templates into reusable nodes. onCreate copies the
 * static path tables into the instance's dictionaries, and a lookup there loads the template when
 * first asked. The pool map is static, so spawning and despawning need no manager instance, while
 * the catalogue and the holders do. Each pooled node carries a PoolMember that leads Despawn back
 * to the right pool. Its idle flag and the pool's inactive list must change together, as Spawn and
 * MakeIdle do.
 */
#include "game/core/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "game/core/HelperFuction.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Ref;
using engine::Template;

namespace {

// Relies on enum values running from 0 to N-1 without gaps. PrefabsBuildingName value 42, for
// instance, becomes "BuildingObject/BrokenParts2/Bottle1Part1".
template <class E, size_t N>
std::map<E, std::string> pathTable(const char* (*folder)(E)) {
  std::map<E, std::string> table;
  for (size_t i = 0; i < N; ++i) {
    E v = static_cast<E>(i);
    table[v] = std::string(folder(v)) + "/" + nameOf(v);
  }
  return table;
}

// Ignores its argument; it exists to fit the folder function pointer that pathTable takes.
const char* effectsFolder(PrefabsBuildingEffectName) { return "Effects"; }

// Asking GetExplodeEffect for randomExplode therefore ends in lookUp's error and nullptr.
std::map<PrefabsExplodeEffectName, std::string> explodePaths() {
  std::map<PrefabsExplodeEffectName, std::string> table;
  for (size_t i = 1; i < kPrefabsExplodeEffectNameCount; ++i) {  // randomExplode has no template
    auto v = static_cast<PrefabsExplodeEffectName>(i);
    table[v] = std::string("Effects/") + nameOf(v);
  }
  return table;
}

// Uses find rather than operator[], so an unknown name does not leave an empty entry behind.
// Unlike a failed load, a missing entry is logged on every request.
template <class E>
const Template* lookUp(std::map<E, PoolManager::PrefabInfo>& dict, E name, const char* catalogue) {
  auto it = dict.find(name);
  if (it == dict.end()) {
    engine::logError("PoolManager: %s has no entry %s (%d)", catalogue, nameOf(name), static_cast<int>(name));
    return nullptr;
  }
  return it->second.ObjectPrefab();
}

// Sets only the path, so a template pointer already held by an entry survives a refill.
template <class E>
void fill(std::map<E, PoolManager::PrefabInfo>& dict, const std::map<E, std::string>& paths) {
  for (auto& [name, path] : paths) dict[name].resoucePath = path;
}

}  // namespace

// Built during static initialisation. The name arrays they read hold only string literals and are
// constant-initialised, so the order of translation units does not matter.
std::map<PrefabsSkillName, std::string> PoolManager::PrefabConfig::PrefabSkillPath =
    pathTable<PrefabsSkillName, kPrefabsSkillNameCount>(&folderOf);
std::map<PrefabsBuildingEffectName, std::string> PoolManager::PrefabConfig::PrefabBuildingEffectPath =
    pathTable<PrefabsBuildingEffectName, kPrefabsBuildingEffectNameCount>(&effectsFolder);
std::map<PrefabsBuildingName, std::string> PoolManager::PrefabConfig::PrefabPartsBuildingPath =
    pathTable<PrefabsBuildingName, kPrefabsBuildingNameCount>(&folderOf);
std::map<PrefabsExplodeEffectName, std::string> PoolManager::PrefabConfig::PrefabExplodeEffectPath = explodePaths();

// ---- PrefabInfo ----

const Template* PoolManager::PrefabInfo::ObjectPrefab() {
  // A failed load is tried again on each request, but reported_ limits the error to one line per
  // entry.
  if (!_prefab) {
    _prefab = Template::load(resoucePath);
    if (!_prefab && !reported_) {
      reported_ = true;
      engine::logError("PoolManager: template %s cannot be loaded; nothing is spawned from it", resoucePath.c_str());
    }
  }
  return _prefab;
}

// ---- Pool ----

Node* PoolManager::Pool::Create() {
  Node* n = engine::instantiate(poolPattern, nullptr, engine::Activation::Inactive);
  if (!n) return nullptr;
  // The node keeps a raw pointer to this pool. That works because the map owns pools through
  // unique_ptr, so a Pool does not move when the map changes.
  n->addComponent<PoolMember>()->myPool = this;
  members.push_back(Ref<Node>(n));
  return n;
}

Node* PoolManager::Pool::Spawn() {
  while (!inactive.empty()) {
    Node* n = inactive.back().get();
    inactive.pop_back();
    // Nodes destroyed while idle are dropped here. With A, B, C listed and C destroyed, C is
    // skipped, B is returned and A stays.
    if (!n || n->destroying()) continue;
    // Without this reset, MakeIdle would refuse the node when it comes back.
    if (auto* member = n->getComponent<PoolMember>()) member->idle = false;
    return n;
  }
  return Create();
}

// The node must carry a PoolMember, which Create adds.
void PoolManager::Pool::MakeIdle(Node* n) {
  auto* member = n->getComponent<PoolMember>();
  // A node listed twice would be handed out by two Spawn calls and end up with two users.
  if (member->idle) {
    engine::logDebug("PoolManager: %s is idle in its pool already; not listed again", n->name().c_str());
    return;
  }
  member->idle = true;
  inactive.push_back(Ref<Node>(n));
}

// Counts instead of taking the list's size, because destroyed nodes stay listed until Spawn pops
// them.
int PoolManager::Pool::IdleCount() const {
  int count = 0;
  for (auto& r : inactive)
    if (r && !r->destroying()) ++count;
  return count;
}

// With five members, one of them destroyed and two idle, this gives 4 - 2 = 2.
int PoolManager::Pool::InUseCount() const {
  int alive = 0;
  for (auto& r : members)
    if (r && !r->destroying()) ++alive;
  return alive - IdleCount();
}

// ---- pools ----

void PoolManager::Init(const Template* t) {
  if (!t) return;
  auto& slot = poolParten[t];
  // Templates live for the whole run; a template cache cleared by a test may hand out
  // the same address for another template, which then gets a pool of its own. The old
  // pool stays allocated: its instances still point at it.
  if (slot && slot->patternPath != t->path()) {
    // Static, so retired pools live until the program ends. Moving the pointer out leaves the slot
    // empty, and the next block fills it with a new pool.
    static std::vector<std::unique_ptr<Pool>> retired;
    retired.push_back(std::move(slot));
  }
  if (!slot) {
    slot = std::make_unique<Pool>();
    slot->poolPattern = t;
    slot->patternPath = t->path();
  }
}

PoolManager::Pool* PoolManager::FindPool(const Template* t) {
  auto it = poolParten.find(t);
  return it == poolParten.end() ? nullptr : it->second.get();
}

// A null template gets no pool from Init, so FindPool finds none and the result is nullptr.
Node* PoolManager::SpawnPool(const Template* t) {
  Init(t);
  Pool* pool = FindPool(t);
  return pool ? pool->Spawn() : nullptr;
}

void PoolManager::CreateReadyPool(const Template* t, int _sll, Node* _parent) {
  Init(t);
  Pool* pool = FindPool(t);
  if (!pool) return;
  // Adds _sll nodes on top of those already idle; it does not top up to that number. Create is
  // used because Spawn would hand back the node just listed instead of making another.
  for (int i = 0; i < _sll; ++i) {
    Node* n = pool->Create();
    if (!n) return;
    n->setParent(_parent);
    pool->MakeIdle(n);
  }
}

void PoolManager::Despawn(Node* obj, bool _forceDespawn) {
  if (!obj) return;
  auto* member = obj->getComponent<PoolMember>();
  // Covers nodes that no pool made and nodes whose link ResetPools cut; they are destroyed with or
  // without force.
  if (!member || !member->myPool) {
    obj->destroy();
    return;
  }
  // An instance that was spawned but never activated comes back only with force.
  if (obj->activeSelf() || _forceDespawn) {
    obj->setActive(false);
    member->myPool->MakeIdle(obj);
  }
}

void PoolManager::RefreshPool() {
  for (Node* holder : {effectHolder(), breakPartHolder(), skillObjHolder()}) {
    if (!holder) continue;
    // Despawn may destroy children, so the loop works on a copy. The Refs read null for a child
    // that went away in the meantime. Idle pooled children are inactive, and the unforced Despawn
    // leaves them alone.
    std::vector<Node*> children = holder->children();
    std::vector<Ref<Node>> refs(children.begin(), children.end());
    for (auto& r : refs)
      if (Node* child = r.get()) Despawn(child, false);
  }
}

void PoolManager::ResetPools() {
  // By template path, not by the map's pointer order: what is destroyed first must not
  // depend on where templates happen to sit in memory.
  std::vector<Pool*> pools;
  for (auto& [pattern, pool] : poolParten) pools.push_back(pool.get());
  std::sort(pools.begin(), pools.end(), [](const Pool* a, const Pool* b) { return a->patternPath < b->patternPath; });
  for (Pool* pool : pools)
    for (auto& member : pool->members)
      if (Node* n = member.get()) {
        if (auto* m = n->getComponent<PoolMember>()) m->myPool = nullptr;  // a late Despawn destroys it
        n->setActive(false);
        n->destroy();
      }
  // This frees the Pool objects, so a pointer obtained from FindPool must not be kept across a
  // reset.
  poolParten.clear();  // no instance points at a pool any more
  for (Node* holder : {effectHolder(), breakPartHolder(), skillObjHolder()})
    if (holder) {
      // Copied because destroying children may change the holder's own list. This pass also
      // reaches children that no pool made.
      const std::vector<Node*> children = holder->children();
      for (Node* child : children) child->destroy();
    }
  CreateDefaultSllPool();
}

// ---- catalogue ----

const Template* PoolManager::GetSkillPrefabs(PrefabsSkillName name) {
  return lookUp(dictPrefabsSkill, name, "the skill catalogue");
}
const Template* PoolManager::GetBuildingEffectPrefabs(PrefabsBuildingEffectName name) {
  return lookUp(dictPrefabsBuildingEffect, name, "the building effect catalogue");
}
const Template* PoolManager::GetBuildingPrefabs(PrefabsBuildingName name) {
  return lookUp(dictPrefabsBuilding, name, "the broken-piece catalogue");
}
const Template* PoolManager::GetExplodeEffect(PrefabsExplodeEffectName name) {
  return lookUp(dictPrefabsExplodeEffect, name, "the explosion catalogue");
}

const Template* PoolManager::GetRandomExplodeEffect() {
  // The number is cast straight to the enum, so RandomExplode1 to RandomExplode9 must keep the
  // values 1 to 9. A roll of 4 gives "Effects/RandomExplode4".
  int v = engine::random().range(1, 10);  // 1 ... 9
  return GetExplodeEffect(static_cast<PrefabsExplodeEffectName>(v));
}

// ---- start-up ----

void PoolManager::onCreate() {
  if (instance) {
    // A reloaded scene brought a second manager: the first keeps its holders and pools.
    instance->RefreshPool();
    node()->setActive(false);
    node()->destroy();
    return;
  }
  instance = Ref<PoolManager>(this);
  node()->setPersistent(true);
  // Found by exact name below this node. A missing holder stays null, and RefreshPool and
  // ResetPools skip it.
  effectHolder_ = HelperFuction::FindFirstChildWithName(node(), "effectHolder");
  skillObjHolder_ = HelperFuction::FindFirstChildWithName(node(), "skillObjHolder");
  breakPartHolder_ = HelperFuction::FindFirstChildWithName(node(), "breakPartHolder");
  // Must come before the ready pools, which look their templates up in these dictionaries, and
  // after the holders, which become the parents of the new nodes.
  LoadPrefabsFromResource();
  CreateDefaultSllPool();
}

void PoolManager::LoadPrefabsFromResource() {
  fill(dictPrefabsSkill, PrefabConfig::PrefabSkillPath);
  fill(dictPrefabsBuildingEffect, PrefabConfig::PrefabBuildingEffectPath);
  fill(dictPrefabsBuilding, PrefabConfig::PrefabPartsBuildingPath);
  fill(dictPrefabsExplodeEffect, PrefabConfig::PrefabExplodeEffectPath);
}

// The numbers are a head start, not a limit: when a pool has no idle node left, Spawn makes
// another.
void PoolManager::CreateDefaultSllPool() {
  CreateReadyPool(GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak1), 20, effectHolder());
  CreateReadyPool(GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak2), 20, effectHolder());
  CreateReadyPool(GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak3), 10, effectHolder());
}

KESTRUNE_COMPONENT(PoolManager, "PoolManager", f.add<bool>("disableOnStart", &PoolManager::disableOnStart));

}  // namespace Dovrel::Kestrune
