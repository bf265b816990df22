// A frame's draw list as the renderer hands it to SDL, and frames that only count.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

// A 200 x 100 frame of a camera 10 units tall (20 wide) at the origin.
struct DrawListFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(200, 100);
  std::vector<std::unique_ptr<Texture>> textures;
  std::vector<std::unique_ptr<Sprite>> sprites;
  Camera* cam = nullptr;

  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    cam = scene.createNode("Main Camera")->addComponent<Camera>();
    cam->orthographicSize = 5;
  }
  const Sprite* plainSprite(const char* name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xffffffff);
    textures.push_back(std::make_unique<Texture>(s, name));
    auto sp = std::make_unique<Sprite>();
    sp->name = name;
    sp->texture = textures.back().get();
    sp->size = {1, 1};
    sprites.push_back(std::move(sp));
    return sprites.back().get();
  }
  SpriteRenderer* sprite(const Sprite* pic, Vec2 at, int order) {
    Node* n = scene.createNode("sprite");
    n->setLocalPosition(at);
    auto* r = n->addComponent<SpriteRenderer>();
    r->setSprite(pic);
    r->setOrderInLayer(order);
    return r;
  }
  // Still particles at the node: no speed, no spread, long lives.
  ParticleSystem* particles(Vec2 at, int count) {
    Node* n = scene.createNode("fx");
    n->setLocalPosition(at);
    auto* p = n->addComponent<ParticleSystem>();
    p->rateOverTime = 0;
    p->shape = ParticleShape::Circle;
    p->radius = 0;
    p->startSpeed = 0;
    p->startLifetime = 1000;
    p->startSize = 1;
    p->emit(count);
    return p;
  }
};

}  // namespace

TEST_F(DrawListFixture, RecordsEachSubmissionWithItsQuadsInDrawOrder) {
  const Sprite* a = plainSprite("a");
  const Sprite* b = plainSprite("b");
  SpriteRenderer* first = sprite(a, {-4, 0}, 0);
  SpriteRenderer* second = sprite(b, {4, 0}, 1);
  sprite(a, {100, 0}, 0);  // off screen: culled, not recorded
  ParticleSystem* fx = particles({0, 2}, 5);
  fx->setOrderInLayer(2);
  fx->blend = BlendMode::Additive;

  DrawList list;
  renderer->batch().record(&list);
  const RenderStats stats = renderer->renderFrame();
  renderer->batch().record(nullptr);

  EXPECT_EQ(stats.quads, 7);
  EXPECT_EQ(list.quads(), 7u);
  EXPECT_EQ(list.textures(), 3u);
  EXPECT_EQ(list.triangles(), 14u);
  ASSERT_EQ(list.runs.size(), 3u);
  EXPECT_EQ(static_cast<int>(list.runs.size()), stats.batches);
  const struct {
    SDL_Texture* texture;
    BlendMode blend;
    size_t quads;
    const Drawable* item;
  } want[] = {{a->texture->sdl(), BlendMode::Alpha, 1, first},
              {b->texture->sdl(), BlendMode::Alpha, 1, second},
              {softDotSprite()->texture->sdl(), BlendMode::Additive, 5, fx}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const DrawRun& r = list.runs[i];
    EXPECT_EQ(r.texture, want[i].texture);
    EXPECT_EQ(r.blend, want[i].blend);
    ASSERT_EQ(r.quads.size(), want[i].quads);
    EXPECT_EQ(r.looseTriangles, 0);
    EXPECT_EQ(r.indices.size(), 6 * want[i].quads);
    for (const DrawnQuad& q : r.quads) EXPECT_EQ(q.item, want[i].item);
  }
  // The first sprite: 1 unit square 4 units left of centre, at 10 pixels per unit.
  const DrawnQuad& q = list.runs[0].quads[0];
  EXPECT_FLOAT_EQ(q.corner[0].x, 55);
  EXPECT_FLOAT_EQ(q.corner[0].y, 55);
  EXPECT_FLOAT_EQ(q.corner[2].x, 65);
  EXPECT_FLOAT_EQ(q.corner[2].y, 45);
  for (size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(list.runs[0].vertices[k].position.x, q.corner[k].x);

  // Detached, the next frame leaves the list alone.
  renderer->renderFrame();
  EXPECT_EQ(list.runs.size(), 3u);
}

TEST_F(DrawListFixture, CountingFrameGivesTheStatsAndDrawsNothing) {
  const Sprite* a = plainSprite("a");
  sprite(a, {0, 0}, 0);
  sprite(a, {100, 0}, 0);
  particles({3, 0}, 4);
  cam->background = Color{1, 0, 0, 1};
  const RenderStats drawn = renderer->renderFrame();
  cam->background = Color{0, 0, 1, 1};
  const RenderStats counted = renderer->countFrame();

  EXPECT_EQ(counted.quads, drawn.quads);
  EXPECT_EQ(counted.quads, 5);
  EXPECT_EQ(counted.itemsDrawn, drawn.itemsDrawn);
  EXPECT_EQ(counted.itemsCulled, drawn.itemsCulled);
  EXPECT_EQ(counted.batches, 0);
  uint8_t px[4] = {};
  SDL_Rect corner{1, 1, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer->sdl(), &corner, SDL_PIXELFORMAT_RGBA32, px, 4), 0);
  EXPECT_EQ(px[0], 255);  // still the drawn frame's red
  EXPECT_EQ(px[2], 0);
}

// Particles are skipped early when they cannot reach the view: a particle beside it whose
// quad reaches in (grown by its size curve, or stretched from its pivot) is still drawn.
TEST_F(DrawListFixture, ParticlesJustOutsideTheViewDrawWhenTheirQuadReachesIn) {
  struct Case {
    const char* name;
    Vec2 at;  // the view spans -10..10 x -5..5
    Curve size;
    float lengthScale, pivotY;
    int quads;
  } cases[] = {
      {"inside", {0, 0}, Curve(), 1, 0.5f, 1},
      {"below, unit size", {0, -6}, Curve(), 1, 0.5f, 0},
      {"below, three times its size", {0, -6.2f}, Curve(3), 1, 0.5f, 1},
      {"below, stretched up from its foot", {0, -8}, Curve(), 4, 0, 1},
      {"below, stretched down from its top", {0, -6.2f}, Curve(), 4, 1, 0},
      {"beside, size curve growing later", {10.8f, 0}, Curve({{0, 1}, {1, 3}}), 1, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* p = particles(c.at, 1);
    p->sizeOverLifetime = c.size;
    p->lengthScale = c.lengthScale;
    p->pivotY = c.pivotY;
    EXPECT_EQ(renderer->countFrame().quads, c.quads);
    p->node()->destroy();
    scene.runDestroys();
  }
}

// Frames keep their last draw order while nothing comes or goes; a changed order in
// layer or depth, or a new item, must still reorder the next frame.
TEST_F(DrawListFixture, DrawOrderFollowsChangesBetweenFrames) {
  const Sprite* a = plainSprite("a");
  const Sprite* b = plainSprite("b");
  SpriteRenderer* first = sprite(a, {-4, 0}, 0);
  SpriteRenderer* second = sprite(b, {4, 0}, 1);
  auto order = [&] {
    DrawList list;
    renderer->batch().record(&list);
    renderer->renderFrame();
    renderer->batch().record(nullptr);
    std::vector<const Drawable*> items;
    for (const DrawRun& r : list.runs)
      for (const DrawnQuad& q : r.quads) items.push_back(q.item);
    return items;
  };
  using Items = std::vector<const Drawable*>;
  EXPECT_EQ(order(), (Items{first, second}));
  EXPECT_EQ(order(), (Items{first, second}));
  first->setOrderInLayer(2);
  EXPECT_EQ(order(), (Items{second, first}));
  second->setOrderInLayer(2);
  second->node()->setLocalPosition(Vec3(4, 0, 1));  // farther: drawn first
  EXPECT_EQ(order(), (Items{second, first}));
  second->node()->setLocalPosition(Vec3(4, 0, -1));
  EXPECT_EQ(order(), (Items{first, second}));
  SpriteRenderer* third = sprite(a, {0, 0}, -1);
  EXPECT_EQ(order(), (Items{third, first, second}));
  first->node()->destroy();
  scene.runDestroys();
  EXPECT_EQ(order(), (Items{third, second}));
}

// The recorded list is the whole frame: handed back to SDL as it is, it draws the same
// pixels (sprites, particles and the loose triangles of a line).
TEST_F(DrawListFixture, ResubmittingTheListRedrawsTheFrame) {
  const Sprite* a = plainSprite("a");
  sprite(a, {-4, 1}, 0)->color = Color{1, 0.5f, 0, 1};
  particles({3, -1}, 3)->blend = BlendMode::Additive;
  auto* line = scene.createNode("line")->addComponent<LineRenderer>();
  line->setPositionCount(2);
  line->setPosition(0, {-9, -4});
  line->setPosition(1, {9, 4});
  line->width = 0.5f;
  line->setColor(Color{0, 0, 1, 1});

  SDL_Renderer* sdl = renderer->sdl();
  auto pixels = [&] {
    std::vector<uint32_t> px(200 * 100);
    EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 200 * 4), 0);
    return px;
  };
  DrawList list;
  renderer->batch().record(&list);
  renderer->renderFrame();
  renderer->batch().record(nullptr);
  const std::vector<uint32_t> drawn = pixels();
  int loose = 0;
  for (const DrawRun& r : list.runs) loose += r.looseTriangles;
  EXPECT_GT(loose, 0);

  const SDL_Color bg = toSdlColor(cam->background);
  SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl);
  for (const DrawRun& r : list.runs) {
    const SDL_BlendMode mode = r.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (r.texture)
      SDL_SetTextureBlendMode(r.texture, mode);
    else
      SDL_SetRenderDrawBlendMode(sdl, mode);
    SDL_RenderGeometry(sdl, r.texture, r.vertices.data(), static_cast<int>(r.vertices.size()), r.indices.data(),
                       static_cast<int>(r.indices.size()));
  }
  const std::vector<uint32_t> again = pixels();
  int differing = 0;
  for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != again[i];
  EXPECT_EQ(differing, 0);
  int background = 0;
  const uint32_t bgPixel = drawn[0];
  for (uint32_t p : drawn) background += p == bgPixel;
  EXPECT_LT(background, 200 * 100 - 500);  // the frame is not empty
}
