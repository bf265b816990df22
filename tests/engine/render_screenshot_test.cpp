// Headless rendering on the software back end: sprites, particles, lines and the
// Painter end up where they should in the PNG.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba pixel(SDL_Surface* s, int x, int yFromBottom) {
  auto* p = static_cast<uint8_t*>(s->pixels) + (s->h - 1 - yFromBottom) * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(RenderScreenshot, SpritesParticlesAndPainterLandWhereExpected) {
  Scene scene;
  RoutineScheduler routines;
  auto renderer = Renderer::createOffscreen(320, 240);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(Renderer::current(), renderer.get());
  EXPECT_EQ(renderer->backend(), RenderBackend::Offscreen);

  Node* camNode = scene.createNode("Main Camera");
  auto* cam = camNode->addComponent<Camera>();
  cam->orthographicSize = 3;  // 40 px per unit at 240 px
  cam->background = {0, 0, 0, 1};

  // A red box (0.64 x 0.32) scaled 4x at the centre, and a mirrored, turned crate.
  Node* box = scene.createNode("box");
  box->setLocalScale(4);
  box->addComponent<SpriteRenderer>()->setSprite("Test/Box");
  Node* banner = scene.createNode("banner");  // same atlas as the box, drawn right after it
  banner->setLocalPosition(Vec2{-2.5f, -1.2f});
  banner->addComponent<SpriteRenderer>()->setSprite("Test/Banner");
  Node* crate = scene.createNode("crate");
  crate->setLocalPosition(Vec2{-2.5f, 1.5f});
  crate->setLocalScale(Vec3(-2, 2, 1));
  crate->setLocalRotation(30);
  crate->addComponent<SpriteRenderer>()->setSprite("Test/Shapes/Crate");
  // Particles to the right, a line along the bottom.
  Node* fx = scene.createNode("fx");
  fx->setLocalPosition(Vec2{2.5f, 0});
  auto* ps = fx->addComponent<ParticleSystem>();
  ps->shape = ParticleShape::Circle;
  ps->radius = 0.5f;
  ps->startSpeed = 0.5f;
  ps->startSize = 0.4f;
  ps->rateOverTime = 0;
  ps->blend = BlendMode::Additive;
  ps->emit(60);
  Node* ln = scene.createNode("line");
  auto* line = ln->addComponent<LineRenderer>();
  line->points = {{-3, -2.5f}, {3, -2.5f}};
  line->width = 0.25f;
  line->setColor({0, 0, 1, 1});
  // Off-screen items are culled.
  Node* far = scene.createNode("far");
  far->setLocalPosition(Vec2{100, 0});
  far->addComponent<SpriteRenderer>()->setSprite("Test/Box");
  Node* label = scene.createNode("label");
  label->setLocalPosition(Vec2{0, 2.3f});
  label->addComponent<TextRenderer>()->text = "-42";
  // Screen space: a green square in the bottom-left corner (origin bottom-left).
  int overlay = renderer->addOverlay([](Painter& p) { p.rect({0, 0, 20, 20}, {0, 1, 0, 1}); });

  SDL_Surface* shot = renderer->capture();
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 320);
  const RenderStats& stats = renderer->stats();
  EXPECT_EQ(stats.itemsDrawn, 6);
  EXPECT_EQ(stats.itemsCulled, 1);
  // Box and banner share their folder's atlas: one batch for both; then the crate, the
  // particles, the line, the text and the painter.
  EXPECT_EQ(stats.batches, 6);

  Rgba centre = pixel(shot, 160, 120);
  EXPECT_GT(centre.r, 180);
  EXPECT_LT(centre.g, 100);
  Rgba corner = pixel(shot, 5, 5);
  EXPECT_LT(corner.r, 30);
  EXPECT_GT(corner.g, 220) << "the painter's origin is the bottom-left";
  Rgba top = pixel(shot, 5, 234);
  EXPECT_LT(top.g, 30);
  Rgba lineAt = pixel(shot, 160, 20);  // world y = -2.5
  EXPECT_GT(lineAt.b, 200);
  Rgba glow = pixel(shot, 260, 120);  // particles around world (2.5, 0)
  EXPECT_GT(glow.r + glow.g + glow.b, 60);

  // Neither blank nor uniform.
  double sum = 0, sum2 = 0;
  const int n = shot->w * shot->h;
  for (int y = 0; y < shot->h; ++y)
    for (int x = 0; x < shot->w; ++x) {
      Rgba p = pixel(shot, x, y);
      double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
      sum += l;
      sum2 += l * l;
    }
  double mean = sum / n, variance = sum2 / n - mean * mean;
  EXPECT_GT(mean, 5);
  EXPECT_GT(variance, 100);
  if (getenv("KESTRUNE_KEEP_SHOT"))
    SDL_SaveBMP(shot, (std::filesystem::temp_directory_path() / "kestrune_render_test.bmp").c_str());
  SDL_FreeSurface(shot);

  // A PNG at another size through the same path.
  auto file = std::filesystem::temp_directory_path() / "kestrune_render_test.png";
  renderer->removeOverlay(overlay);
  ASSERT_TRUE(renderer->screenshot(file.string(), 160, 90));
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  if (!getenv("KESTRUNE_KEEP_SHOT")) std::filesystem::remove(file);
  EXPECT_EQ(renderer->outputSize(), Vec2(320, 240)) << "capture at another size leaves the output alone";
}

TEST(RenderScreenshot, WindowBackEndDrawsTheSameWay) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    Scene scene;
    RoutineScheduler routines;
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    auto renderer = Renderer::createForWindow(window, false);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->backend(), RenderBackend::Window);
    EXPECT_EQ(renderer->outputSize(), Vec2(200, 100));
    renderer->setClearColor({0, 0, 0, 1});  // no camera: a 10-unit-tall view at the origin
    Node* n = scene.createNode("box");
    n->setLocalScale(Vec3(3, 3, 1));
    n->addComponent<SpriteRenderer>()->setSprite("Test/Box");
    SDL_Surface* shot = renderer->capture(400, 200);
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(pixel(shot, 200, 100).r, 180);
    EXPECT_LT(pixel(shot, 10, 10).r, 30);
    SDL_FreeSurface(shot);
    renderer.reset();
    SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(RenderScreenshot, AStretchedParticleAlignedWithItsNodeDrawsAStreakFromTheNodeAlongLocalUp) {
  Scene scene;
  RoutineScheduler routines;
  auto renderer = Renderer::createOffscreen(320, 240);
  ASSERT_NE(renderer, nullptr);
  Node* camNode = scene.createNode("Main Camera");
  auto* cam = camNode->addComponent<Camera>();
  cam->orthographicSize = 3;  // 40 px per unit; the screen centre is world (0, 0)
  cam->background = {0, 0, 0, 1};
  // Turned -90 degrees: local +y points along world +x. One particle 0.2 wide, 2 long.
  Node* fx = scene.createNode("bolt");
  fx->setLocalRotation(-90);
  auto* ps = fx->addComponent<ParticleSystem>();
  ps->shape = ParticleShape::Point;
  ps->startSpeed = 0;
  ps->startSize = 0.4f;
  ps->startLifetime = 5;
  ps->rateOverTime = 0;
  ps->lengthScale = 5;
  ps->pivotY = 0;
  ps->alignWithNode = true;
  ps->blend = BlendMode::Additive;
  ps->emit(1);

  SDL_Surface* shot = renderer->capture();
  ASSERT_NE(shot, nullptr);
  auto lit = [&](float wx, float wy) { return pixel(shot, 160 + int(wx * 40), 120 + int(wy * 40)).r > 40; };
  EXPECT_TRUE(lit(0.5f, 0));   // along world +x from the node ...
  EXPECT_TRUE(lit(1.5f, 0));   // ... for 2 units
  EXPECT_FALSE(lit(-0.5f, 0));  // nothing behind the node
  EXPECT_FALSE(lit(2.4f, 0));
  EXPECT_FALSE(lit(0, 0.6f));  // and only 0.4 wide
  SDL_FreeSurface(shot);
}
