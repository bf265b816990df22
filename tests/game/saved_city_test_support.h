#pragma once
// A small city loaded as built-in map 100: walls welded to a pillar and to each other,
// a scaled pillar and a rotated crate (five blocks and the people), with a snapshot of
// its blocks by name for comparing a city before and after a save.
#include <map>
#include <string>

#include "gameframe_test_support.h"

namespace gameframe_test {

struct SavedCityFixture : GameFixture {
  MapManager* map = nullptr;
  GroundLayer* groundLayer = nullptr;

  void SetUp() override {
    GameFixture::SetUp();
    groundLayer = ground();
    map = mapManager();
    writeBuiltInMap(100, mapText({
                             record("w1", "BrickWall", {0, 2}),
                             record("w2", "BrickWall", {0, 6.5f}, 0, "w3", {0.1f, -1.9f}),
                             record("w3", "ConcretePillar", {3, 2}, 90, "", {}, {1, 2}),
                             record("j1", "BrickWall", {7, 6.5f}, -30, "w1", {0.5f, -1}),
                             record("crate", "WoodenBox", {16, 1}, 12.5f),
                         }));
    loadBuiltIn(map, 99);
  }

  struct Block {
    NodeID id;
    Vec2 pos;
    float rot;
    Vec3 scale;
    std::string partner;  // the welded block's name; empty for none or the ground
    Vec2 anchor;
    bool operator==(const Block&) const = default;
  };
  // The blocks of the current map by name.
  std::map<std::string, Block> snapshot() {
    std::map<std::string, Block> out;
    for (Node* b : blocks(map)) {
      auto* j = b->getComponent<FixedJoint>();
      Body* partner = j ? j->connectedBody() : nullptr;
      out[b->name()] = {b->getComponent<ObjectBase>()->GetID(),
                        b->position2(),
                        b->rotation(),
                        b->localScale(),
                        partner && partner != groundLayer->GetGroundBody() ? partner->node()->name() : "",
                        j ? j->anchor() : Vec2()};
    }
    return out;
  }
};

}  // namespace gameframe_test
