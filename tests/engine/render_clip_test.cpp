// Triangles are clipped to the target before SDL draws them: huge textured triangles
// reaching far off screen draw their on-screen part and nothing else.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

SDL_Vertex vert(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
  return {{x, y}, c, {u, v}};
}

struct Case {
  const char* name;
  SDL_Vertex tri[3];
  std::vector<SDL_FPoint> expected;  // polygon corners in order
};

}  // namespace

// Clip rectangle 0..20 x 0..20 for every case; UVs are an affine function of position
// (u = x / 20, v = y / 20), so every clipped corner must keep that relation.
TEST(TriangleClip, CutsToTheRectangleAndInterpolatesTextureCoordinates) {
  auto uvAt = [](float x, float y) { return vert(x, y, x / 20, y / 20); };
  const Case cases[] = {
      {"inside", {uvAt(1, 1), uvAt(19, 1), uvAt(10, 19)}, {{1, 1}, {19, 1}, {10, 19}}},
      {"left half out", {uvAt(-10, 0), uvAt(10, 0), uvAt(2, 10)}, {{0, 0}, {10, 0}, {2, 10}, {0, 25.0f / 3}}},
      {"covers the rectangle", {uvAt(-100, -100), uvAt(300, -100), uvAt(-100, 300)}, {{20, 0}, {20, 20}, {0, 20}, {0, 0}}},
      {"wholly outside", {uvAt(30, 0), uvAt(40, 0), uvAt(35, 10)}, {}},
      {"not finite", {uvAt(NAN, 0), uvAt(10, 0), uvAt(5, 10)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Vertex out[kMaxClippedVertices];
    int n = clipTriangle(c.tri, {0, 0}, {20, 20}, out);
    if (c.expected.empty()) {
      EXPECT_LT(n, 3);
      continue;
    }
    ASSERT_EQ(n, static_cast<int>(c.expected.size()));
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(out[i].position.x, c.expected[i].x, 1e-3f);
      EXPECT_NEAR(out[i].position.y, c.expected[i].y, 1e-3f);
      EXPECT_NEAR(out[i].tex_coord.x, out[i].position.x / 20, 1e-4f);
      EXPECT_NEAR(out[i].tex_coord.y, out[i].position.y / 20, 1e-4f);
    }
  }
}

TEST(TriangleClip, InterpolatesColour) {
  SDL_Vertex tri[3] = {vert(-10, 0, 0, 0, {255, 0, 0, 255}), vert(10, 0, 1, 0, {0, 0, 255, 255}),
                       vert(2, 10, 0, 1, {0, 255, 0, 0})};
  SDL_Vertex out[kMaxClippedVertices];
  ASSERT_EQ(clipTriangle(tri, {0, 0}, {20, 20}, out), 4);
  // Halfway from red to blue.
  EXPECT_EQ(out[0].color.r, 128);
  EXPECT_EQ(out[0].color.g, 0);
  EXPECT_EQ(out[0].color.b, 128);
  EXPECT_EQ(out[0].color.a, 255);
  // A sixth of the way from the green, transparent corner back to red.
  EXPECT_EQ(out[3].color.r, 43);
  EXPECT_EQ(out[3].color.g, 213);
  EXPECT_EQ(out[3].color.a, 43);
}

TEST(GeometryBatchClip, HugeTexturedTrianglesDrawTheirOnScreenPart) {
  auto renderer = Renderer::createOffscreen(200, 100);
  ASSERT_NE(renderer, nullptr);
  SDL_Renderer* sdl = renderer->sdl();
  // 4x4: top two rows red, bottom two blue.
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(pic, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      auto* p = static_cast<uint8_t*>(pic->pixels) + y * pic->pitch + x * 4;
      p[0] = y < 2 ? 255 : 0, p[1] = 0, p[2] = y < 2 ? 0 : 255, p[3] = 255;
    }
  SDL_Texture* tex = renderer->upload(pic);
  SDL_FreeSurface(pic);
  ASSERT_NE(tex, nullptr);

  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  GeometryBatch& batch = renderer->batch();
  batch.begin(sdl);
  EXPECT_EQ(batch.clipMax().x, 200 + GeometryBatch::kClipMargin);
  batch.use(tex);
  // The picture stretched over the full height and a million pixels either side.
  const float far = 1e6f;
  Vec2 p[4] = {{-far, 0}, {far, 0}, {far, 100}, {-far, 100}};
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  batch.quad(p, uv, {255, 255, 255, 255});
  // Wholly off screen, and one small untextured triangle wholly on it.
  Vec2 gone[4] = {{-far, -far}, {-far + 10, -far}, {-far + 10, -far + 10}, {-far, -far + 10}};
  batch.quad(gone, uv, {255, 255, 255, 255});
  batch.use(nullptr);
  int base = 0;
  SDL_Vertex* v = batch.vertices(3, base);
  v[0] = vert(90, 45, 0, 0, {0, 255, 0, 255});
  v[1] = vert(110, 45, 0, 0, {0, 255, 0, 255});
  v[2] = vert(100, 55, 0, 0, {0, 255, 0, 255});
  batch.index(base, base + 1, base + 2);
  batch.flush();

  std::vector<uint32_t> px(200 * 100);
  ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 200 * 4), 0);
  auto at = [&](int x, int y) {
    const auto* b = reinterpret_cast<const uint8_t*>(&px[y * 200 + x]);
    return SDL_Color{b[0], b[1], b[2], b[3]};
  };
  for (int x : {0, 1, 37, 100, 163, 198, 199}) {
    SCOPED_TRACE(x);
    SDL_Color top = at(x, 5), bottom = at(x, 94);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
  }
  SDL_Color mid = at(100, 48);
  EXPECT_GT(mid.g, 240);
  EXPECT_LT(mid.r, 15);
  SDL_DestroyTexture(tex);
}

// A long tiled background strip at close zoom: its tiles reach far past the target.
TEST(GeometryBatchClip, TiledBackgroundAtCloseZoomScreenshots) {
  fs::path dir = fs::temp_directory_path() / ("kestrune-clip-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    EngineOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    Engine engine(o);
    Node* camNode = engine.scene().createNode("Main Camera");
    auto* cam = camNode->addComponent<Camera>();
    cam->orthographicSize = 7;
    Node* strip = engine.scene().createNode("skyline");
    auto* sr = strip->addComponent<SpriteRenderer>();
    sr->setSprite("Texture/Background/SkylineNear");
    ASSERT_NE(sr->sprite(), nullptr);
    sr->drawMode = SpriteDrawMode::Tiled;
    sr->drawSize = {400, 8};
    for (int i = 0; i < 4; ++i) {
      strip->setLocalPosition(Vec2{0.37f * i, -1.5f * i});
      EXPECT_TRUE(engine.screenshot((dir / "shot.png").string(), 1280, 720));
    }
    engine.scene().clear();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// SDL's software renderer copies a quad on exactly axis-aligned corners as a rectangle
// and then maps a quarter-turned picture wrongly; and quads too large for its
// rasteriser must be cut without leaving seams between the pieces.
TEST(GeometryBatchQuads, TurnedPicturesMapCorrectlyAndShowNoSeams) {
  struct Atlas {
    const char* name;
    int width, height;      // the texture
    SDL_Rect picture;       // where the picture sits in it
    float halfW, halfH;     // the drawn quad
    int target;
  } atlases[] = {
      {"small quad, picture inside an atlas", 128, 128, {32, 32, 64, 32}, 50, 25, 120},
      // A 16384-wide texture lowers the rasteriser's limit: this quad must be cut.
      {"large quad, wide texture", 16384, 64, {0, 0, 16384, 64}, 170, 90, 400},
  };
  const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  for (const Atlas& at : atlases) {
    SCOPED_TRACE(at.name);
    const int size = at.target;
    auto renderer = Renderer::createOffscreen(size, size);
    ASSERT_NE(renderer, nullptr);
    SDL_Renderer* sdl = renderer->sdl();
    // The picture in four quarters, red, green / blue, white; grey around it.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, at.width, at.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pic, nullptr);
    const SDL_Rect& r = at.picture;
    for (int y = 0; y < at.height; ++y)
      for (int x = 0; x < at.width; ++x) {
        auto* p = static_cast<uint8_t*>(pic->pixels) + y * pic->pitch + x * 4;
        const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        const uint8_t grey[3] = {128, 128, 128};
        const uint8_t* c = inside ? colours[(y >= r.y + r.h / 2 ? 2 : 0) + (x >= r.x + r.w / 2 ? 1 : 0)] : grey;
        p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
      }
    SDL_Texture* tex = renderer->upload(pic);
    SDL_FreeSurface(pic);
    ASSERT_NE(tex, nullptr);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the game draws
    const float u0 = float(r.x) / at.width, u1 = float(r.x + r.w) / at.width;
    const float v0 = float(r.y) / at.height, v1 = float(r.y + r.h) / at.height;

    for (float degrees : {0.0f, 90.0f, -90.0f, 180.0f, 270.0f, 30.0f, 45.0f, -60.0f, 90.01f}) {
      SCOPED_TRACE(degrees);
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
      // As a sprite is drawn: corners turned about the centre in a y-up world, then to
      // y-down pixels; quarter turns exact, as a transform gives them.
      const float a = degrees * 3.14159265f / 180, hw = at.halfW, hh = at.halfH;
      const bool quarter = std::fmod(std::fabs(degrees), 90.0f) == 0;
      const float c = quarter ? std::round(std::cos(a)) : std::cos(a);
      const float s = quarter ? std::round(std::sin(a)) : std::sin(a);
      const Vec2 centre{size * 0.5f + 0.37f, size * 0.5f - 0.29f};
      auto turn = [&](Vec2 q) { return Vec2{centre.x + q.x * c - q.y * s, centre.y - (q.x * s + q.y * c)}; };
      Vec2 p[4] = {turn({-hw, -hh}), turn({hw, -hh}), turn({hw, hh}), turn({-hw, hh})};
      Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      GeometryBatch& batch = renderer->batch();
      batch.begin(sdl);
      batch.use(tex);
      batch.quad(p, uv, {255, 255, 255, 128});
      batch.flush();

      std::vector<uint32_t> px(size * size);
      ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), size * 4), 0);
      int wrong = 0, gaps = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          // The pixel centre in the quad's own frame, away from its edges and quarters.
          const float dx = x + 0.5f - centre.x, dy = centre.y - (y + 0.5f);
          const float qx = dx * c + dy * s, qy = -dx * s + dy * c;
          if (std::fabs(qx) > hw - 2 || std::fabs(qy) > hh - 2 || std::fabs(qx) < 2 || std::fabs(qy) < 2) continue;
          // Half transparent over black: a pixel drawn by no piece stays black, one drawn
          // twice shows brighter.
          const auto* b = reinterpret_cast<const uint8_t*>(&px[y * size + x]);
          const uint8_t* want = colours[(qy < 0 ? 2 : 0) + (qx > 0 ? 1 : 0)];
          auto off = [&](int k) { return std::abs(b[k] - want[k] / 2) > 24; };
          if (b[0] == 0 && b[1] == 0 && b[2] == 0)
            ++gaps;
          else if (off(0) || off(1) || off(2))
            ++wrong;
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(gaps, 0);
    }
    SDL_DestroyTexture(tex);
  }
}
