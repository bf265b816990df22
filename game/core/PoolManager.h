#pragma once
// The one source of the scene objects that come and go during play: skill actors,
// effects and broken block pieces.
//
// Catalogue: four tables map a name (PrefabsSkillName, PrefabsBuildingEffectName,
// PrefabsBuildingName, PrefabsExplodeEffectName) to a template path; a template loads on
// its first request and stays loaded.
//
// Pools: one per template spawned since the last map load (ResetPools empties them),
// shared by every manager instance. SpawnPool hands out an idle instance (the most
// recently returned first) or makes a new one; Despawn deactivates it and makes it idle
// again. Pools never destroy what they made (until a map load); an object without a
// pool is destroyed by Despawn.
//
//   Node* fx = PoolManager::SpawnPool(PoolManager::instance->GetRandomExplodeEffect());
//   fx->setParent(PoolManager::instance->effectHolder());
//   fx->setPosition(at);
//   fx->setActive(true);
//   ...
//   PoolManager::Despawn(fx, false);
//
// The manager keeps its scene object across scene loads; the copy a reloaded scene
// brings refreshes the first manager and removes itself.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "game/core/BaseSingleton.h"
#include "game/core/PrefabsBuildingEffectName.h"
#include "game/core/PrefabsBuildingName.h"
#include "game/core/PrefabsExplodeEffectName.h"
#include "game/core/PrefabsSkillName.h"

namespace engine {
class Template;
}

namespace Dovrel::Kestrune {

class PoolManager : public BaseSingleton<PoolManager> {
 public:
  struct Pool {
    const engine::Template* poolPattern = nullptr;
    std::string patternPath;  // identity check of poolPattern (see Init)
    // Idle instances, last in first out. Entries destroyed while idle read null.
    std::vector<engine::Ref<engine::Node>> inactive;
    // Every instance this pool made.
    std::vector<engine::Ref<engine::Node>> members;

    // Pops an idle instance that still exists, else makes a new one. Inactive either way.
    engine::Node* Spawn();
    // A new inactive instance at the scene root, marked as this pool's.
    engine::Node* Create();
    // Lists instance `n` (inactive, made by this pool) as idle, unless it is already.
    void MakeIdle(engine::Node* n);
    int IdleCount() const;
    int InUseCount() const;
  };

  // Attached to every instance a pool makes.
  class PoolMember : public engine::Component {
   public:
    Pool* myPool = nullptr;
    bool idle = false;  // listed in myPool->inactive
  };

  struct PrefabInfo {
    std::string resoucePath;
    const engine::Template* _prefab = nullptr;
    // Loads the template on first use; nullptr when it cannot be loaded.
    const engine::Template* ObjectPrefab();

   private:
    bool reported_ = false;
  };

  // Resource paths of the four catalogues: folder + "/" + the value's name. Built once;
  // a manager copies them when it is created.
  struct PrefabConfig {
    static std::map<PrefabsSkillName, std::string> PrefabSkillPath;
    static std::map<PrefabsBuildingEffectName, std::string> PrefabBuildingEffectPath;
    static std::map<PrefabsBuildingName, std::string> PrefabPartsBuildingPath;
    static std::map<PrefabsExplodeEffectName, std::string> PrefabExplodeEffectPath;
  };

  // All pools, by template.
  static inline std::map<const engine::Template*, std::unique_ptr<Pool>> poolParten;

  std::map<PrefabsSkillName, PrefabInfo> dictPrefabsSkill;
  std::map<PrefabsBuildingEffectName, PrefabInfo> dictPrefabsBuildingEffect;
  std::map<PrefabsBuildingName, PrefabInfo> dictPrefabsBuilding;
  std::map<PrefabsExplodeEffectName, PrefabInfo> dictPrefabsExplodeEffect;

  // Parents of spawned effects, skill actors and broken pieces.
  engine::Node* effectHolder() const { return effectHolder_.get(); }
  engine::Node* skillObjHolder() const { return skillObjHolder_.get(); }
  engine::Node* breakPartHolder() const { return breakPartHolder_.get(); }

  // ---- pools (static: they work on the shared pool map) ----
  // An instance of `t`, inactive; nullptr when `t` is empty.
  static engine::Node* SpawnPool(const engine::Template* t);
  // Pre-creates `_sll` idle instances of `t` under `_parent`.
  static void CreateReadyPool(const engine::Template* t, int _sll, engine::Node* _parent);
  // Makes sure a pool exists for a non-empty template.
  static void Init(const engine::Template* t);
  // Returns `obj` to its pool (when active, or when forced), or destroys it when it has no
  // pool. An inactive pooled object returned without force counts as idle already; one
  // that is idle in its pool already is not listed a second time (a debug line).
  static void Despawn(engine::Node* obj, bool _forceDespawn);
  // The pool of `t`, or nullptr.
  static Pool* FindPool(const engine::Template* t);

  // Returns every object under the three holders (map reset): pooled ones become idle,
  // the others (broken pieces) are destroyed.
  void RefreshPool();
  // A map load: every pooled instance and everything under the holders is destroyed,
  // the pools start empty and the default ready pools are made again, so that what a
  // map spawns does not depend on what earlier maps left in the pools.
  void ResetPools();

  // ---- catalogue ----
  const engine::Template* GetSkillPrefabs(PrefabsSkillName name);
  const engine::Template* GetBuildingEffectPrefabs(PrefabsBuildingEffectName name);
  const engine::Template* GetBuildingPrefabs(PrefabsBuildingName name);
  const engine::Template* GetExplodeEffect(PrefabsExplodeEffectName name);
  // One of RandomExplode1 ... RandomExplode9, uniformly.
  const engine::Template* GetRandomExplodeEffect();

 protected:
  void onCreate() override;

 private:
  void LoadPrefabsFromResource();
  void CreateDefaultSllPool();

  engine::Ref<engine::Node> effectHolder_, skillObjHolder_, breakPartHolder_;
};

}  // namespace Dovrel::Kestrune
