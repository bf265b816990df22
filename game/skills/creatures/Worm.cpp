/*
 * Plays a worm's attack as a chain of tweens in which each stage starts the next when its own
 * tween completes: AttackThis, Rise, BreakOut, Lunge, Pound, Retreat, DestroyThis. The root moves
 * up and down for the rise and the dive, while the child "prey" carries the sideways and pounding
 * moves in between. Each callback holds a Ref and checks it, so a worm destroyed halfway ends the
 * chain. A map load cuts the attack short through DestroyThis.
 */
#include "game/skills/creatures/Worm.h"

#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/creatures/WormManager.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/DigInGround.h"

namespace Dovrel::Kestrune {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

void Worm::onCreate() { prey = HelperFuction::FindFirstChildWithName(node(), "prey"); }

void Worm::onStart() {
  if (GameManager* game = GameManager::instance.get()) game->onLoadMapEvent.add(this, [this] { DestroyThis(); });
}

void Worm::onDestroy() {
  // Also reached when WormManager destroys the node directly, without DestroyThis.
  StopTweens();
  if (GameManager* game = GameManager::instance.get()) game->onLoadMapEvent.remove(this);
}

// The stages tween two nodes, so both must be cleared or a leftover tween could still start the
// next stage.
void Worm::StopTweens() {
  engine::killTweensOf(node());
  if (Node* p = prey.get()) engine::killTweensOf(p);
}

// Can be reached from the map load event and from the end of the dive; destroying_ lets only the
// first call through. The worm leaves the manager's list before its node is destroyed.
void Worm::DestroyThis() {
  if (destroying_) return;
  destroying_ = true;
  StopTweens();
  if (GameManager* game = GameManager::instance.get()) game->onLoadMapEvent.remove(this);
  if (WormManager* m = WormManager::instance.get()) m->Forget(node());
  node()->destroy();
}

void Worm::AttackThis(Vec2 at) {
  attackPos = at;
  PlayBombSound(audioEnum::Worm);
  PlayBombSound(audioEnum::WormQuake);
  fromLeft = engine::random().range(0, 2) == 1;
  // WormManager creates the worm inactive and it is switched on only below, so the search here
  // does not rely on onCreate having run.
  if (!prey) prey = HelperFuction::FindFirstChildWithName(node(), "prey");
  // Root and "prey" are placed before activation, so the worm first appears deep below the ground.
  node()->setPosition(Vec3(at.x, START_Y, 0));
  if (Node* p = prey.get()) p->setLocalPosition(Vec3(0, 60, 0));
  node()->setActive(true);
  if (CameraManager::instance) CameraManager::instance->ShakeByEarthquake(3);
  Rise();
}

void Worm::Rise() {
  phase = "rise";
  engine::Ref<Worm> self(this);
  engine::tweenMoveY(*node(), engine::random().range(-65.0f, -55.0f), RISE_TIME)
      .setEase(Ease::InSine)
      .onComplete([self] {
        if (Worm* w = self.get()) w->BreakOut();
      });
}

// Opens the ground above the root and swings "prey" from side to side, starting at local x -30.
void Worm::BreakOut() {
  phase = "sway";
  const Vec2 hole{node()->position2().x, GroundLayer::GetGroundYPos() + 1.5f};
  if (DigInGround::instance) DigInGround::instance->DigAHole(hole, engine::random().range(8.0f, 10.0f));
  if (GameManager::effectIsOn()) SpawnDirt(hole);
  Node* p = prey.get();
  if (!p) return;
  const Vec3 local = p->localPosition();
  p->setLocalPosition(Vec3(-30, local.y, local.z));
  engine::Ref<Worm> self(this);
  // The integer range leaves out its upper end, so there are 4 or 5 legs of 0.8 s: 3.2 s ending at
  // -30, or 4 s ending at 30.
  engine::tweenLocalMoveX(*p, 30, SWAY_LEG)
      .setEase(Ease::InOutSine)
      .setLoops(engine::random().range(4, 6), LoopType::Yoyo)
      .onComplete([self] {
        if (Worm* w = self.get()) w->Lunge();
      });
}

void Worm::Lunge() {
  phase = "lunge";
  Node* p = prey.get();
  if (!p) return;
  const Vec2 root = node()->position2();
  // Set in world space first, because the tween's target is the mirror image of the local x that
  // results. With an unscaled root and fromLeft set, "prey" goes from 20 to -20 and back.
  p->setPosition(Vec3(root.x + (fromLeft ? 20.0f : -20.0f), p->position2().y, 0));
  engine::Ref<Worm> self(this);
  engine::tweenLocalMoveX(*p, -p->localPosition().x, LUNGE_LEG)
      .setEase(Ease::InOutSine)
      .setLoops(2, LoopType::Yoyo)
      .onComplete([self] {
        if (Worm* w = self.get()) w->Pound();
      });
}

void Worm::Pound() {
  phase = "pound";
  Node* p = prey.get();
  if (!p) return;
  // Lies on the other side from the lunge's start. For an attack at (10, 5) with fromLeft set, the
  // top is (-10, 45) and the strokes reach down to y = -25.
  const Vec2 top{attackPos.x + (fromLeft ? -20.0f : 20.0f), attackPos.y + 40};
  p->setPosition(Vec3(top, 0));
  engine::Ref<Worm> self(this);
  // Twelve legs of 0.5 s last 6 s; the even number brings "prey" back to the top before the dive.
  engine::tweenMoveY(*p, top.y - POUND_DEPTH, POUND_LEG)
      .setEase(Ease::InOutSine)
      .setLoops(POUND_LEGS, LoopType::Yoyo)
      .onComplete([self] {
        if (Worm* w = self.get()) w->Retreat();
      });
}

void Worm::Retreat() {
  phase = "retreat";
  Node* p = prey.get();
  const Vec2 root = node()->position2();
  if (p) {
    p->setPosition(Vec3(root.x + 20, root.y + 70, 0));
    // Meant to run 4 s, but the dive is over after 0.85 s and DestroyThis then stops this slide.
    engine::tweenLocalMoveX(*p, 0, 4).setEase(Ease::InOutSine);
  }
  // Lets the first update of the dive throw dirt at once; after that a burst follows every 0.1 to
  // 0.2 s at the earliest.
  nextDirtTime_ = 0;
  engine::Ref<Worm> self(this);
  engine::tweenMoveY(*node(), START_Y, DIVE_TIME)
      .setEase(Ease::InSine)
      .onUpdate([self] {
        Worm* w = self.get();
        if (!w || !GameManager::effectIsOn()) return;
        const float now = engine::time().now();
        if (now < w->nextDirtTime_) return;
        w->nextDirtTime_ = now + engine::random().range(0.1f, 0.2f);
        w->SpawnDirt({w->node()->position2().x + engine::random().range(-1.0f, 1.0f),
                      GroundLayer::GetGroundYPos() + engine::random().range(-1.0f, 1.0f)});
      })
      .onComplete([self] {
        if (Worm* w = self.get()) w->DestroyThis();
      });
  if (CameraManager::instance) CameraManager::instance->ShakeByEarthquake(1);
  PlayBombSound(audioEnum::WormQuake);
}

// Does not look at the effects setting itself; both callers check effectIsOn first.
void Worm::SpawnDirt(Vec2 at) {
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  Node* dirt = PoolManager::SpawnPool(pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak3));
  if (!dirt) return;
  dirt->setParent(pools->effectHolder());
  dirt->setPosition(Vec3(at, 0));
  dirt->setActive(true);
}

KESTRUNE_COMPONENT(Worm, "Worm");

}  // namespace Dovrel::Kestrune
