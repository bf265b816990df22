#pragma once
// Shared by the disaster tests: the play scene with built-in map 1 loaded through the
// menu's Play button, a fixed step per frame, taps at the screen's centre and the sounds
// started since the last look.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/map/MapManager.h"
#include "game/world/BlockBase.h"
#include "tests/game/engine_fixture.h"

namespace disasters_test {

using namespace engine;
using namespace Dovrel::Kestrune;

struct DisastersFixture : game_test::PlaySceneFixture {
  void SetUp() override {
    tutorialSeen = true;
    PlaySceneFixture::SetUp();
    engine::random().seed(1607);
    step(1.5f);  // the menu comes in
    press("PlayButton");  // map 1 is selected on a first run
    step(1.0f);
    ASSERT_GT(MapManager::instance->LoadFromFile->childCount(), 100u);
  }
  void step(float s) {
    for (float t = 0; t < s - 1e-4f; t += Time::kFixedStep) frame(Time::kFixedStep);
  }
  // A tap at the centre of the screen, as the player makes it.
  void tapCentre() {
    const Vec2 c{kScreenWidth * 0.5f, kScreenHeight * 0.5f};
    input.injectTouchBegin(0, c);
    frame(Time::kFixedStep);
    input.injectTouchEnd(0, c);
    frame(Time::kFixedStep);
  }
  int started(audioEnum clip) {
    int n = 0;
    for (const auto& r : AudioManager::instance->TakeStartedClips()) n += r.clip == clip;
    return n;
  }
  static float bottomOf(const BlockBase* b) {
    Vec2 lo, hi;
    return b->cl2 && b->cl2->bounds(lo, hi) ? lo.y : 1e9f;
  }
  static std::vector<BlockBase*> mapBlocks() {
    std::vector<BlockBase*> out;
    MapManager::instance->LoadFromFile->getComponentsInChildren(out, false);
    return out;
  }
};

}  // namespace disasters_test
