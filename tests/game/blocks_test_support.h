#pragma once
// Shared fixture of the block and ground tests: the game-frame fixture plus a pool
// manager whose dust, leaf, vine and piece templates are the small ones under
// assets/Test/Blocks2, a fixed random seed, class-wide block state reset (and put back
// afterwards), and builders for blocks made in code (so that a test subclass can record
// the steps it sees).
#include <map>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/world/BlockBase.h"
#include "gameframe_test_support.h"

namespace blocks_test {

using namespace gameframe_test;

// A block that records what BlockBase asks of its kind.
struct ProbeBlock : BlockBase {
  const Sprite* cracked = nullptr;  // what GetCrackedSprite answers
  const Sprite* stored = nullptr;   // what InitCrackSprite handed over
  int cracks = 0, breaks = 0, sounds = 0;
  std::vector<Vec2> dustAt;  // every CreateBreakEffect call
  bool recordDustOnly = false;

  using BlockBase::CreateBreakEffect;
  using BlockBase::GetRandomSpeedForBreakPart;

  const Sprite* GetCrackedSprite() override { return cracked; }
  void SetCrackedSprite(const Sprite* s) override { stored = s; }
  void OnCrackedEvent() override {
    ++cracks;
    BlockBase::OnCrackedEvent();
  }
  void OnBrokenEvent() override {
    ++breaks;
    BlockBase::OnBrokenEvent();
  }
  void SoundGetDamage(float) override { ++sounds; }
  void CreateBreakEffect(Vec2 pos) override {
    dustAt.push_back(pos);
    if (!recordDustOnly) BlockBase::CreateBreakEffect(pos);
  }
};

struct BlockFixture : GameFixture {
  PoolManager* pools = nullptr;
  // Pool templates and class-wide block state as at the start of a run, put back after.
  Restore<std::map<PrefabsBuildingEffectName, std::string>> effectPaths{
      PoolManager::PrefabConfig::PrefabBuildingEffectPath};
  Restore<std::map<PrefabsBuildingName, std::string>> piecePaths{PoolManager::PrefabConfig::PrefabPartsBuildingPath};
  Restore<std::map<PrefabsSkillName, std::string>> skillPaths{PoolManager::PrefabConfig::PrefabSkillPath};
  Restore<float> lastBreakParts{BlockBase::lastTimeCreateBreakParts, 0};
  Restore<int> tooFastCount{BlockBase::createBreakPartsTooFastCount, 0};
  Restore<float> limitByOneTill{BlockBase::limitBreakPartByOneTill, 0};
  Restore<float> lastVinesEffect{BlockBase::lastTimeCreateVinesEffect, -1};
  Restore<const Template*> vinesEffect{BlockBase::vinesEffect, nullptr}, vinesPrefabs{BlockBase::vinesPrefabs, nullptr};
  Restore<std::vector<const Sprite*>> buildingTexture{BlockBase::buildingTexture},
      decoratedTexure{BlockBase::decoratedTexure}, cracksTextureCollection{BlockBase::cracksTextureCollection};
  Sprite intactSprite, crackedSprite;

  void SetUp() override {
    GameFixture::SetUp();
    engine::random().seed(1234);
    using E = PrefabsBuildingEffectName;
    auto& fx = PoolManager::PrefabConfig::PrefabBuildingEffectPath;
    fx[E::DirtFromBuildingBreak1] = "Test/Blocks2/Dust1";
    fx[E::DirtFromBuildingBreak2] = "Test/Blocks2/Dust2";
    fx[E::DirtFromBuildingBreak3] = "Test/Blocks2/Dust3";
    fx[E::VinesEffect] = "Test/Blocks2/Leaves";
    PoolManager::PrefabConfig::PrefabSkillPath[PrefabsSkillName::Vines] = "Test/Blocks2/Vines";
    // Pieces: the first piece of every kind is Piece1, the second Piece2, the third Piece3.
    for (auto& [name, path] : PoolManager::PrefabConfig::PrefabPartsBuildingPath) {
      std::string n = nameOf(name);
      char last = n.empty() ? '1' : n.back();
      path = std::string("Test/Blocks2/Piece") + (last >= '1' && last <= '3' ? last : '1');
    }
    pools = manager<PoolManager>("PoolManager", {"effectHolder", "skillObjHolder", "breakPartHolder"});

    // Sprite sets: small stand-ins, so that no block start loads the real folders.
    intactSprite.name = "intactTestBlock";
    crackedSprite.name = "crackedBrickWall";
    BlockBase::buildingTexture = {&intactSprite};
    BlockBase::decoratedTexure = {&crackedSprite};
    BlockBase::cracksTextureCollection = {&intactSprite};
  }

  // The scene goes before the guards and sprites above: its blocks use them.
  void TearDown() override { GameFixture::TearDown(); }

  // A 1 x 1 block of kind `id` at `at`: body (dynamic unless told), box collider,
  // "mainSprite", `points` break points under "breakHolderPos", "vinesHolderPos". With a
  // `partner` (or `toGround`), a fixed joint anchored at the block's bottom edge.
  template <class T = ProbeBlock>
  T* block(const std::string& name, Vec2 at, NodeID id = NodeID::BrickWall, int points = 3, Node* partner = nullptr,
           bool toGround = false, BodyType type = BodyType::Dynamic) {
    Node* n = scene.createNode(name);
    n->setActive(false);
    n->setPosition(at);
    n->setLayer(Layers::nameToLayer("building1"));
    auto* body = n->addComponent<Body>();
    body->setType(type);
    n->addComponent<BoxCollider>()->setSize({1, 1});
    if (partner || toGround) {
      auto* j = n->addComponent<FixedJoint>();
      j->setAnchor({0, -0.5f});
      if (partner) j->setConnectedBody(partner->getComponent<Body>());
    }
    Node* sprite = scene.createNode("mainSprite", n);
    sprite->addComponent<SpriteRenderer>()->setSprite(&intactSprite);
    Node* holder = scene.createNode("breakHolderPos", n);
    for (int i = 0; i < points; ++i) {
      Node* p = scene.createNode("p" + std::to_string(i), holder);
      p->setLocalPosition(Vec2{-0.3f + 0.3f * i, 0.2f});
      p->setLocalRotation(10.0f * (i + 1));
    }
    scene.createNode("vinesHolderPos", n);
    auto* b = n->addComponent<T>();
    b->ID = id;
    b->maxHealth = 100;
    n->setActive(true);
    return b;
  }

  // One frame with one physics step.
  void tick(float dt = Time::kFixedStep) { frame(dt); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }

  std::vector<Node*> pieces() const {
    std::vector<Node*> out;
    for (Node* c : pools->breakPartHolder()->children())
      if (!c->destroying()) out.push_back(c);
    return out;
  }
  int activeDust() const {
    int n = 0;
    for (Node* c : pools->effectHolder()->children())
      n += c->activeSelf() && c->name().rfind("Dust", 0) == 0;
    return n;
  }
};

}  // namespace blocks_test
