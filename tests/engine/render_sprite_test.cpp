// Sprites from SVG: sizes at 100 px per unit, folder order, missing files, the traced
// outline, and the drawn quad under mirroring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Outline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

// Loads sprites from the test resources and checks their size, atlas rectangle, name, outline and
// world corners without drawing a frame. Lookups share a cache: asking twice for a path gives the
// same Sprite pointer, and loadSprites hands out the same objects as loadSprite. Tests can
// therefore compare sprites by address, and the last test places a loaded sprite on scene nodes to
// see how scale and rotation move its quad.
TEST(RenderSprite, SizeComesFromTheSvgAt100PixelsPerUnit) {
  struct Case {
    const char* path;
    Vec2 size;
  } cases[] = {
      {"Test/Box", {0.64f, 0.32f}},     // width and height attributes
      {"Test/Banner", {1.5f, 0.5f}},    // viewBox only
      {"Test/Corner", {1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    const Sprite* s = loadSprite(c.path);
    ASSERT_NE(s, nullptr) << c.path;
    EXPECT_NEAR(s->size.x, c.size.x, 1e-4f) << c.path;
    EXPECT_NEAR(s->size.y, c.size.y, 1e-4f) << c.path;
    ASSERT_NE(s->texture, nullptr);
    // The atlas rectangle holds the raster at the chosen scale.
    EXPECT_NEAR((s->u1 - s->u0) * s->texture->width(), s->pixelSize.x * spriteRasterScale(), 0.5f) << c.path;
    // Texture coordinates are fractions of the atlas page, so multiplying by the page size gives
    // raster pixels; half a pixel of slack absorbs rounding.
    EXPECT_NEAR((s->v1 - s->v0) * s->texture->height(), s->pixelSize.y * spriteRasterScale(), 0.5f) << c.path;
    EXPECT_EQ(loadSprite(c.path), s) << "cached";
  }
  // One folder, one atlas page.
  EXPECT_EQ(loadSprite("Test/Box")->texture, loadSprite("Test/Banner")->texture);
}

TEST(RenderSprite, MissingSpriteLogsOnceAndReturnsNull) {
  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(loadSprite("Test/NoSuchSprite"), nullptr);
  EXPECT_EQ(loadSprite("Test/NoSuchSprite"), nullptr);
  // Detached before the assertions: the sink holds a reference to the local lines, which would
  // dangle once the test returns, also through a failing ASSERT. One line for two lookups means
  // that the failure is remembered.
  setLogSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Test/NoSuchSprite"), std::string::npos);
}

TEST(RenderSprite, FolderOrderGroupsSheetNamesByNumber) {
  const auto& list = loadSprites("Test/Sheet");
  std::vector<std::string> got;
  // Several sprites share the name "Limb" because the "@" suffix is not part of it, so the pixel
  // width tells them apart. The 100 px one is "Limb@10" and must come last; a plain text sort
  // would put 10 ahead of 2.
  for (const Sprite* s : list) got.push_back(s->name + ":" + std::to_string(static_cast<int>(s->pixelSize.x)));
  EXPECT_EQ(got, (std::vector<std::string>{"Arm:5", "Limb:10", "Limb:10", "Limb:20", "Limb:100"}));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[4]->path, "Test/Sheet/Limb@10");
  EXPECT_EQ(loadSprite("Test/Sheet/Limb@10"), list[4]);
}

TEST(RenderSprite, OutlineFollowsTheOpaqueArea) {
  const Sprite* s = loadSprite("Test/Corner");  // an L: bottom half and top-left quarter
  ASSERT_NE(s, nullptr);
  const auto& o = s->outline;
  ASSERT_GE(o.size(), 3u);
  EXPECT_LE(o.size(), 16u);
  EXPECT_GT(signedArea2(o), 0) << "counter-clockwise";
  // The sprite is 1 x 1 around its centre, so these two points fall in the top-left quarter and
  // the bottom half. The notch is the top-right quarter, which a plain bounding box would wrongly
  // include.
  EXPECT_TRUE(pointInPolygon(o, {-0.25f, 0.25f}));
  EXPECT_TRUE(pointInPolygon(o, {0.25f, -0.25f}));
  EXPECT_FALSE(pointInPolygon(o, {0.3f, 0.3f})) << "the notch lies outside the outline";
  for (Vec2 p : o) {
    EXPECT_LE(std::abs(p.x), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(p.y), 0.5f + 1e-4f);
  }
}

TEST(RenderSprite, MirroredQuadSwapsCornersAndWinding) {
  Scene scene;
  RoutineScheduler routines;
  const Sprite* s = loadSprite("Test/Box");  // 0.64 x 0.32
  ASSERT_NE(s, nullptr);
  struct Case {
    Vec3 scale;
    float angle;
    Vec3 euler;      // x/y tilt
    Vec2 firstCorner;  // world position of the picture's bottom-left corner
    bool counterClockwise;
    Vec2 extent;     // half size of the world box
  } cases[] = {
      {{1, 1, 1}, 0, {}, {-0.32f, -0.16f}, true, {0.32f, 0.16f}},
      {{-1, 1, 1}, 0, {}, {0.32f, -0.16f}, false, {0.32f, 0.16f}},   // facing left
      {{1, -1, 1}, 0, {}, {-0.32f, 0.16f}, false, {0.32f, 0.16f}},
      {{-1, -1, 1}, 0, {}, {0.32f, 0.16f}, true, {0.32f, 0.16f}},    // a half turn
      {{2, 1, 1}, 90, {}, {0.16f, -0.64f}, true, {0.16f, 0.64f}},
      {{1, 1, 1}, 0, {0, 60, 0}, {-0.16f, -0.16f}, true, {0.16f, 0.16f}},  // width x cos 60
      {{1, 1, 1}, 0, {60, 0, 0}, {-0.32f, -0.08f}, true, {0.32f, 0.08f}},  // height x cos 60
  };
  for (const Case& c : cases) {
    Node* n = scene.createNode("s");
    n->setLocalScale(c.scale);
    n->setLocalEuler({c.euler.x, c.euler.y, c.angle});
    auto* r = n->addComponent<SpriteRenderer>();
    r->setSprite(s);
    Vec2 w[4], uv[4];
    // Scale applies before rotation: with scale {2, 1, 1} and 90 degrees, the corner (-0.32,
    // -0.16) becomes (-0.64, -0.16) and then turns to (0.16, -0.64).
    ASSERT_TRUE(r->corners(w, uv));
    EXPECT_NEAR(w[0].x, c.firstCorner.x, 1e-4f) << c.scale.x << "," << c.scale.y << " @" << c.angle;
    EXPECT_NEAR(w[0].y, c.firstCorner.y, 1e-4f) << c.scale.x << "," << c.scale.y << " @" << c.angle;
    // Mirroring moves the world corners and leaves the texture coordinates attached to the same
    // picture corner; v grows downwards in the picture, so its bottom edge is v1.
    EXPECT_EQ(uv[0].x, s->u0);
    EXPECT_EQ(uv[0].y, s->v1) << "first corner is the picture's bottom-left";
    std::vector<Vec2> quad(w, w + 4);
    // One negative scale axis reverses the winding, two cancel out.
    EXPECT_EQ(signedArea2(quad) > 0, c.counterClockwise);
    float maxX = 0, maxY = 0;
    for (Vec2 p : quad) {
      // The largest absolute coordinate equals the half size only because the node sits at the
      // origin and the box is centred on it.
      maxX = std::max(maxX, std::abs(p.x));
      maxY = std::max(maxY, std::abs(p.y));
    }
    EXPECT_NEAR(maxX, c.extent.x, 1e-4f);
    EXPECT_NEAR(maxY, c.extent.y, 1e-4f);
  }
}
