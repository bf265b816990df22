/*
 * Measures what the engine's frame costs against a bare SDL loop drawing the same sprites and
 * particles. It builds a temporary scene, copies the drawables once into a flat list of quads in
 * draw order, then times both ways of drawing in turn and reports medians and 99th percentiles.
 * The copy is only right while the scene stands still, so nothing may move or die between
 * collecting the quads and the last frame.
 */
#include "engine/render/RenderBench.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {
namespace {

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, std::floor(q * (v.size() - 1) + 0.5)));
  return v[i];
}

double nowMs() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / SDL_GetPerformanceFrequency(); }

// Starts the video subsystem if needed. SDL's dummy and offscreen drivers show nothing, so they
// count as no display.
bool displayPresent() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

// One pre-sorted quad of the bare loop.
struct BareQuad {
  Texture* texture;
  BlendMode blend;
  Vec2 pos;
  Vec2 half;  // half size, world units
  float angle;
  float u0, v0, u1, v1;
  SDL_Color color;
};

}  // namespace

RenderBenchResult runRenderBusyBench(const RenderBenchOptions& o) {
  RenderBenchResult result;
  SDL_Window* window = nullptr;
  std::unique_ptr<Renderer> renderer;
  if (o.allowWindow && displayPresent()) {
    window = SDL_CreateWindow("render-busy", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.width, o.height, 0);
    if (window) renderer = Renderer::createForWindow(window, false);
  }
  // Also reached when the window or its renderer could not be made.
  if (!renderer) renderer = Renderer::createOffscreen(o.width, o.height);
  if (!renderer) return result;
  result.backend = renderer->description();

  std::optional<Scene> ownScene;
  std::optional<RoutineScheduler> ownRoutines;
  // Uses the scene that is already current and creates one, with its scheduler, only when there is
  // none. Both live until the function returns.
  if (!Scene::currentOrNull()) {
    ownScene.emplace();
    ownRoutines.emplace();
  }
  Scene& scene = Scene::current();
  Node* root = scene.createNode("render-busy");

  // Camera: 20 units tall.
  Node* camNode = scene.createNode("Main Camera", root);
  auto* cam = camNode->addComponent<Camera>();
  cam->orthographicSize = 10;
  // The half width follows the aspect ratio: 1600 x 800 gives 20 units.
  float halfW = 10 * static_cast<float>(o.width) / o.height;

  // Sprites of two atlases (seven pictures), each atlas on its own order in layer.
  std::vector<const Sprite*> pictures;
  for (const char* folder : {"Test", "Test/Shapes"})
    for (const Sprite* s : loadSprites(folder)) pictures.push_back(s);
  if (pictures.empty()) {
    logError("render-busy: no sprites under assets/Test");
    root->destroy();
    scene.runDestroys();
    return result;
  }
  // A fixed seed gives the same layout in each run, so results can be compared.
  uint32_t rng = 12345;
  auto rand01 = [&rng] {
    rng = rng * 1664525u + 1013904223u;
    return (rng >> 8) * (1.0f / 16777216.0f);
  };
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < o.sprites; ++i) {
    const Sprite* pic = pictures[i % pictures.size()];
    Node* n = scene.createNode("s", root);
    // Places sprites up to 5% beyond the view's edges, so some are cut off or out of sight.
    n->setLocalPosition(Vec2{(rand01() * 2 - 1) * halfW * 1.05f, (rand01() * 2 - 1) * 10.5f});
    n->setLocalRotation(rand01() * 360);
    float k = 0.6f + rand01();
    n->setLocalScale(Vec3(k, k, 1));
    auto* r = n->addComponent<SpriteRenderer>();
    r->setSprite(pic);
    r->setOrderInLayer(pic->texture == pictures[0]->texture ? 0 : 1);
    sprites.push_back(r);
  }
  // Live particles: long-lived, in three systems on top.
  std::vector<ParticleSystem*> systems;
  const int perSystem = 1000;
  // Each system takes at most 1000: 2500 particles become 1000, 1000 and 500. The count really
  // emitted is subtracted.
  for (int left = o.particles, i = 0; left > 0; ++i) {
    Node* n = scene.createNode("fx", root);
    n->setLocalPosition(Vec2{(i - 1) * halfW * 0.5f, 0});
    auto* p = n->addComponent<ParticleSystem>();
    p->maxParticles = perSystem;
    // With no rate, only the emit call below adds particles.
    p->rateOverTime = 0;
    p->shape = ParticleShape::Circle;
    p->radius = 6;
    // A lifetime this long and a speed of 0 keep the particles alive and in place for the whole
    // run.
    p->startLifetime = 1e6f;
    p->startSize = FloatRange(0.2f, 0.6f);
    p->startSpeed = 0;
    p->blend = i % 2 ? BlendMode::Additive : BlendMode::Alpha;
    p->setOrderInLayer(2);
    p->emit(std::min(left, perSystem));
    left -= p->particleCount();
    systems.push_back(p);
  }
  result.sprites = static_cast<int>(sprites.size());
  for (auto* p : systems) result.particles += p->particleCount();

  // The bare loop's quads, in the engine's draw order.
  std::vector<BareQuad> quads;
  for (Drawable* d : RenderWorld::sorted()) {
    if (auto* r = dynamic_cast<SpriteRenderer*>(d)) {
      const Sprite* s = r->sprite();
      Vec2 sc = r->node()->lossyScale();
      // Half sizes carry the node's scale here, so the bare loop has only rotation and projection
      // left to do.
      quads.push_back({s->texture, BlendMode::Alpha, r->node()->position2(), {s->size.x * sc.x * 0.5f, s->size.y * sc.y * 0.5f},
                       r->node()->rotation(), s->u0, s->v0, s->u1, s->v1, {255, 255, 255, 255}});
    } else if (auto* p = dynamic_cast<ParticleSystem*>(d)) {
      const Sprite* dot = softDotSprite();
      Vec2 at = p->node()->position2();
      for (const auto& q : p->particles())
        quads.push_back({dot->texture, p->blend, at + q.pos, {q.size * 0.5f, q.size * 0.5f}, 0, dot->u0, dot->v0, dot->u1,
                         dot->v1, toSdlColor(q.color)});
    }
  }
  SDL_Renderer* sdl = renderer->sdl();
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  auto bareFrame = [&] {
    SDL_SetRenderDrawColor(sdl, 135, 189, 235, 255);
    SDL_RenderClear(sdl);
    View view = cam->view();
    size_t i = 0;
    while (i < quads.size()) {
      Texture* tex = quads[i].texture;
      BlendMode blend = quads[i].blend;
      verts.clear();
      indices.clear();
      // Gathers the run of neighbouring quads with equal texture and blend mode into one draw
      // call. Only neighbours are joined, so the draw order stays as sorted.
      for (; i < quads.size() && quads[i].texture == tex && quads[i].blend == blend; ++i) {
        const BareQuad& q = quads[i];
        float c = std::cos(q.angle * kDeg2Rad), s = std::sin(q.angle * kDeg2Rad);
        Vec2 ex{q.half.x * c, q.half.x * s}, ey{-q.half.y * s, q.half.y * c};
        Vec2 w[4] = {q.pos - ex - ey, q.pos + ex - ey, q.pos + ex + ey, q.pos - ex + ey};
        // Corners go bottom left, bottom right, top right, top left in the world, and v1 is the
        // picture's bottom edge.
        Vec2 uv[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
        int base = static_cast<int>(verts.size());
        for (int k = 0; k < 4; ++k) {
          Vec2 p = view.toPixels(w[k]);
          verts.push_back({{p.x, p.y}, q.color, {uv[k].x, uv[k].y}});
        }
        // Two triangles per quad sharing the diagonal 0-2, shifted by the vertices already in this
        // run.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
      }
      SDL_Texture* t = tex->sdl();
      SDL_SetTextureBlendMode(t, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(sdl, t, verts.data(), static_cast<int>(verts.size()), indices.data(),
                         static_cast<int>(indices.size()));
    }
    // Presenting is part of both timed frames, so neither side gets it for free.
    SDL_RenderPresent(sdl);
  };
  auto engineFrame = [&] {
    renderer->renderFrame();
    renderer->present();
  };

  // Untimed frames of both kinds keep first-use costs out of the figures.
  for (int i = 0; i < o.warmup; ++i) {
    engineFrame();
    bareFrame();
  }
  std::vector<double> engineMs, bareMs;
  // The two kinds alternate, so a slow spell of the machine falls on both and not on one alone.
  for (int i = 0; i < o.frames; ++i) {
    double t0 = nowMs();
    engineFrame();
    double t1 = nowMs();
    bareFrame();
    double t2 = nowMs();
    engineMs.push_back(t1 - t0);
    bareMs.push_back(t2 - t1);
  }
  result.engineStats = renderer->stats();
  result.engineMedianMs = percentile(engineMs, 0.5);
  result.engineP99Ms = percentile(engineMs, 0.99);
  result.bareMedianMs = percentile(bareMs, 0.5);
  result.bareP99Ms = percentile(bareMs, 0.99);
  result.ok = true;

  // Nodes go first, then the renderer, and the window last, because the renderer draws into it.
  root->destroy();
  scene.runDestroys();
  renderer.reset();
  if (window) SDL_DestroyWindow(window);
  return result;
}

RenderBenchResult runRenderBusyBench(int frames) {
  RenderBenchOptions o;
  o.frames = frames;
  return runRenderBusyBench(o);
}

}  // namespace engine
