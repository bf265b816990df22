// The destructible area's geometry: cutting and refilling polygons, the outline's
// orientation, point tests, and the triangles that draw it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ground/GroundMesh.h"
#include "engine/ground/GroundRegion.h"

using namespace engine;

namespace {

float signedArea(const std::vector<Vec2>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
  }
  return static_cast<float>(a * 0.5);
}

float polygonArea(const std::vector<Vec2>& p) { return std::fabs(signedArea(p)); }

GroundRegion strip() {
  GroundRegion r;
  r.setRectangle({-50, -20}, {50, 0});
  return r;
}

}  // namespace

TEST(GroundRegion, InteriorHoleIsClockwiseInsideCounterClockwiseOuter) {
  GroundRegion r = strip();
  auto hole = ellipsePolygon({0, -10}, {6, 6});
  ASSERT_TRUE(r.subtract(hole));
  EXPECT_FALSE(r.intact());
  ASSERT_EQ(r.paths().size(), 2u);
  int outer = 0, holes = 0;
  for (auto& p : r.paths()) (signedArea(p) > 0 ? outer : holes)++;
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(holes, 1);
  EXPECT_NEAR(r.area(), 100 * 20 - polygonArea(hole), 0.05f);

  EXPECT_FALSE(r.contains({0, -10}));   // in the hole
  EXPECT_TRUE(r.contains({10, -10}));   // solid
  EXPECT_TRUE(r.contains({10, 0}));     // on the surface
  EXPECT_FALSE(r.contains({10, 0.5f}));  // above it
}

TEST(GroundRegion, OverlappingHolesMergeIntoOneCrater) {
  GroundRegion r = strip();
  auto a = ellipsePolygon({-3, 0}, {10, 10});
  auto b = ellipsePolygon({3, 0}, {10, 10});
  ASSERT_TRUE(r.subtract(a));
  float afterA = r.area();
  ASSERT_TRUE(r.subtract(b));
  // One outline with a single notch, and the overlap removed only once.
  ASSERT_EQ(r.paths().size(), 1u);
  const float d = 6, rad = 5;  // lens area of two circles of radius 5, 6 apart
  float lens = 2 * rad * rad * std::acos(d / (2 * rad)) - 0.5f * d * std::sqrt(4 * rad * rad - d * d);
  float removedB = afterA - r.area();
  EXPECT_NEAR(removedB, 0.5f * (kPi * rad * rad - lens), 0.5f);  // the lower half of b outside a
  Vec2 min, max;
  ASSERT_TRUE(r.bounds(min, max));
  EXPECT_NEAR(min.x, -50, 1e-3);
  EXPECT_NEAR(max.y, 0, 1e-3);
  EXPECT_FALSE(r.contains({0, -2}));
  EXPECT_TRUE(r.contains({0, -6}));

  // A stamp that misses the area changes nothing.
  EXPECT_FALSE(r.subtract(ellipsePolygon({0, 40}, {4, 4})));
}

TEST(GroundRegion, RefillingRestoresTheRectangleAndNeverGrowsBeyondIt) {
  GroundRegion r = strip();
  auto hole = ellipsePolygon({20, 0}, {8, 8});
  r.subtract(hole);
  r.subtract(ellipsePolygon({-20, -10}, {4, 4}));
  EXPECT_TRUE(r.add(ellipsePolygon({20, 0}, {12, 12})));  // also pokes above the surface
  EXPECT_FALSE(r.intact());
  EXPECT_TRUE(r.add(ellipsePolygon({-20, -10}, {5, 5})));
  EXPECT_TRUE(r.intact());
  ASSERT_EQ(r.paths().size(), 1u);
  EXPECT_EQ(r.pointCount(), 4);
  EXPECT_NEAR(r.area(), 2000, 1e-3);
  EXPECT_FALSE(r.add(ellipsePolygon({0, 5}, {4, 4})));  // nothing outside the rectangle
}

TEST(GroundRegion, DegenerateStampsAreIgnored) {
  GroundRegion r = strip();
  EXPECT_FALSE(r.subtract({}));
  EXPECT_FALSE(r.subtract({{0, 0}, {1, 1}}));
  EXPECT_FALSE(r.subtract({{0, -1}, {1, -1}, {2, -1}}));  // no area
  EXPECT_FALSE(r.subtract({{0, -1}, {NAN, -1}, {2, -3}}));
  EXPECT_TRUE(r.intact());
  EXPECT_TRUE(ellipsePolygon({0, 0}, {0, 3}).empty());
}

TEST(GroundMesh, TrianglesCoverTheAreaWithTheBandTexturedAndTheRestFilled) {
  GroundRegion r = strip();
  r.subtract(ellipsePolygon({-10, 0}, {14, 14}));    // crater across a tile edge and the band
  r.subtract(ellipsePolygon({25, -15}, {4, 3}));     // a buried hole below the band
  r.subtract(ellipsePolygon({-10, -3}, {20, 4}));    // widens the crater
  const Vec2 tile{20, 12};
  GroundMesh mesh;
  buildGroundMesh(r, tile, 0.5f, mesh);

  EXPECT_NEAR(mesh.area(), r.area(), 0.01f * r.area());
  ASSERT_FALSE(mesh.textured.empty());
  ASSERT_FALSE(mesh.fill.empty());
  for (auto& v : mesh.textured) {
    EXPECT_GE(v.pos.y, -12 - 1e-3f);
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
    EXPECT_NEAR(v.uv.y, -v.pos.y / 12, 1e-4);
  }
  for (Vec2 p : mesh.fill) EXPECT_LE(p.y, -12 + 1e-3f);
  // Each tile column is one chunk, in x order, and within its column's bounds.
  ASSERT_EQ(mesh.chunks.size(), 5u);
  for (size_t i = 0; i < mesh.chunks.size(); ++i) {
    EXPECT_GE(mesh.chunks[i].x0, -50 + 20.0f * i - 1e-3f);
    EXPECT_LE(mesh.chunks[i].x1, -50 + 20.0f * (i + 1) + 1e-3f);
    for (uint32_t k = mesh.chunks[i].texBegin; k < mesh.chunks[i].texEnd; ++k) {
      EXPECT_GE(mesh.textured[k].pos.x, mesh.chunks[i].x0 - 1e-3f);
      EXPECT_LE(mesh.textured[k].pos.x, mesh.chunks[i].x1 + 1e-3f);
    }
  }
  // Rims along the cut edges only (the intact ground below has none).
  EXPECT_FALSE(mesh.rim.empty());
  EXPECT_EQ(mesh.rim.size() % 6, 0u);

  GroundRegion intact = strip();
  buildGroundMesh(intact, tile, 0.5f, mesh);
  EXPECT_TRUE(mesh.rim.empty());
  EXPECT_NEAR(mesh.area(), 2000, 0.01f);
}
