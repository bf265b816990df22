#pragma once
// The scene's vines: overgrown blocks spread vines to their neighbours and are crushed.
//   spread loop: mostly from the newest tip (3 in 5), else from a random overgrown block,
//                one step every ~0.8 s; the block leaves vinesWailSpear once it spread,
//                and half the time one more random entry leaves too (a branch stops).
//   damage loop: walks round dameByVines hitting one block per step with
//                DataNature::vinesDame, each block about every vinesDameDelay seconds
//                (0.4 s per block once there are more than eight); dead, destroyed or
//                inactive blocks leave the list. After a time with no overgrown block it
//                pauses 8 s before the first hit.
// Growing and crushing play the quiet VinesCreep creak (rate-limited by its catalogue
// interval). Both lists are emptied at every map load.
//
//   VinesSpearManager::instance->VineSpear(block->node()->position2());
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class Collider;
}

namespace Dovrel::Kestrune {

class BlockBase;
class ICanGrowVines;

class VinesSpearManager : public BaseSingleton<VinesSpearManager> {
 public:
  static constexpr float vinesSpearRadius = 2.4f;
  static constexpr float vinesSpearDelay = 0.6f;
  static constexpr float vinesDameDelay = 3.5f;
  // Blocks overgrown by one spreading step, at most.
  static constexpr int maxVinesPerSpear = 10;
  // The pause after a time without any overgrown block.
  static constexpr float emptyListPause = 8.0f;
  // "building1", "building2", "decorate" (set on creation).
  static inline int32_t vineGrowOnLayer = 0;

  // Overgrown blocks that have not spread yet, and those the vines crush.
  std::vector<engine::Ref<BlockBase>> vinesWailSpear;
  std::vector<engine::Ref<BlockBase>> dameByVines;
  bool dameByVinesListEmptyInLastTime = false;

  // Overgrows up to ten blocks without vines around `pos`.
  void VineSpear(engine::Vec2 pos);
  // Overgrows `target` (once) and puts it on both lists.
  void GrowOn(ICanGrowVines* target);
  // Puts a block under vine damage unless it is unbreakable steel.
  void AddToListDameByVines(BlockBase* block);
  void ReSetDameByVinesList();

  // Since the scene loaded: vine hits dealt and blocks overgrown.
  int vineHits() const { return vineHits_; }
  int blocksOvergrown() const { return blocksOvergrown_; }

 protected:
  void InitOnAwakeFuction() override;
  void InitOnStartFuction() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  engine::Routine VinesSpearAuto();
  engine::Routine DameBlockAttachVines();
  void StartLoops();

  std::vector<engine::Collider*> hits_;
  int vineHits_ = 0;
  int blocksOvergrown_ = 0;
};

}  // namespace Dovrel::Kestrune
