/*
 * Keeps a piece of ground as a region in node-local space that stamps cut away or fill in. That
 * region feeds two things: the collider outline, pushed at once after each change, and the draw
 * mesh, only marked dirty and rebuilt by the next draw. While enabled, the component hides the
 * SpriteRenderer on its node and draws in its place with its picture and colour. Enabled
 * components register in live_, through which stampAll reaches them.
 */
#include "engine/ground/DestructibleSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/render/Affine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace engine {

std::vector<Vec2> Stamp::polygon() const {
  if (shape && shape->outline.size() >= 3 && shape->size.x > 0 && shape->size.y > 0) {
    std::vector<Vec2> out;
    out.reserve(shape->outline.size());
    // Scales the outline from the shape's own size to the stamp's, before the rotation, so the
    // stretch follows the stamp's axes. A shape of 2 by 2 in a stamp of 4 by 2 gives k = (2, 1),
    // and point (1, 1) becomes (2, 1).
    Vec2 k{size.x / shape->size.x, size.y / shape->size.y};
    for (Vec2 p : shape->outline) out.push_back(center + rotate({p.x * k.x, p.y * k.y}, rotation));
    return out;
  }
  // Without a usable shape the stamp is an ellipse, built around the origin so that it can be
  // rotated before it is moved to the centre.
  std::vector<Vec2> out = ellipsePolygon({}, size);
  for (Vec2& p : out) p = center + rotate(p, rotation);
  return out;
}

const Sprite* DestructibleSprite::picture() const {
  if (renderer_) return renderer_->sprite();
  return sprite.empty() ? nullptr : loadSprite(sprite);
}

// The first usable size wins: the component's own, then the renderer's, then the picture's. With
// none of them the result is zero.
Vec2 DestructibleSprite::rectangleSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (renderer_) {
    Vec2 s = renderer_->localSize();
    if (s.x > 0 && s.y > 0) return s;
  }
  const Sprite* s = picture();
  return s ? s->size : Vec2{};
}

void DestructibleSprite::setUpRectangle() {
  const Sprite* s = picture();
  Vec2 sz = rectangleSize();
  Vec2 pivot = s ? s->pivot : Vec2{0.5f, 0.5f};
  // Places the rectangle so that the pivot falls on the node's origin: size 4 by 2 with pivot
  // (0.5, 0.5) runs from (-2, -1) to (2, 1).
  Vec2 lo{-pivot.x * sz.x, -pivot.y * sz.y};
  region_.setRectangle(lo, lo + sz);
  haveRegion_ = true;
}

void DestructibleSprite::onEnable() {
  Drawable::onEnable();
  renderer_ = node()->getComponent<SpriteRenderer>();
  collider_ = node()->getComponent<EdgeCollider>();
  if (renderer_) {
    setSortingLayerIndex(renderer_->sortingLayer());
    setOrderInLayer(renderer_->orderInLayer());
    // Remembered because onDisable puts this value back; the renderer may already have been
    // hidden.
    rendererWasVisible_ = renderer_->visible;
    renderer_->visible = false;
  }
  if (!collider_ && needsCollider && !warnedNoCollider_) {
    warnedNoCollider_ = true;
    logWarn("DestructibleSprite on '%s' has no EdgeCollider on its node: holes change only the picture",
            node()->name().c_str());
  }
  // A region from an earlier enable is kept, so holes survive disabling and enabling again.
  if (!haveRegion_) setUpRectangle();
  meshDirty_ = true;
  pushOutline();
  live_.push_back(this);
}

void DestructibleSprite::onDisable() {
  live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
  if (renderer_) renderer_->visible = rendererWasVisible_;
  Drawable::onDisable();
}

namespace {

// Splits every edge where it crosses a line of a fixed grid (multiples of `cell` in x
// and in y), so that a cut replaces only the short pieces around it: the collider wakes
// what stood on the edges that changed, not on the whole length of a long edge. A split
// point lies exactly on its grid line, so the pieces of an edge come out the same
// whichever of its ends a cut moved.
std::vector<GroundRegion::Path> splitOnGrid(const std::vector<GroundRegion::Path>& paths, float cell) {
  constexpr float kMinPiece = 0.05f;  // no sliver pieces next to a corner
  struct Cut {
    float t;
    Vec2 p;
  };
  std::vector<GroundRegion::Path> out;
  out.reserve(paths.size());
  std::vector<Cut> cuts;
  for (const GroundRegion::Path& path : paths) {
    GroundRegion::Path& split = out.emplace_back();
    for (size_t i = 0; i < path.size(); ++i) {
      const Vec2 a = path[i], b = path[(i + 1) % path.size()];
      split.push_back(a);
      const float length = Vec2::distance(a, b);
      // An edge of up to 0.1 has no inner point more than 0.05 from both ends. Written with a
      // negation so that a NaN length is skipped too.
      if (!(length > 2 * kMinPiece)) continue;
      cuts.clear();
      for (int axis = 0; axis < 2; ++axis) {
        const float from = axis == 0 ? a.x : a.y, to = axis == 0 ? b.x : b.y;
        if (from == to) continue;
        const float lo = std::min(from, to), hi = std::max(from, to);
        // Starts at the first grid line strictly above lo, so a corner lying on a line is not
        // split again: with cell 8, an edge from 8 to 30 gets 16 and 24.
        for (float g = std::floor(lo / cell + 1) * cell; g < hi; g += cell) {
          const float t = (g - from) / (to - from);
          Vec2 p = a + (b - a) * t;
          (axis == 0 ? p.x : p.y) = g;
          if (a.x == b.x) p.x = a.x;  // a horizontal or vertical edge keeps its line exactly
          if (a.y == b.y) p.y = a.y;
          cuts.push_back({t, p});
        }
      }
      // Crossings were gathered for x first and then y; sorting by t puts them in order along the
      // edge.
      std::sort(cuts.begin(), cuts.end(), [](const Cut& l, const Cut& r) { return l.t < r.t; });
      Vec2 last = a;
      // Also merges an x and a y crossing that nearly coincide at a grid corner: only the first is
      // kept.
      for (const Cut& c : cuts)
        if (Vec2::distance(c.p, last) > kMinPiece && Vec2::distance(c.p, b) > kMinPiece) {
          split.push_back(c.p);
          last = c.p;
        }
    }
  }
  return out;
}

constexpr float kOutlineCell = 8;  // world units at scale 1

}  // namespace

void DestructibleSprite::pushOutline() {
  if (!collider_) return;
  collider_->setLoop(true);
  collider_->setPaths(splitOnGrid(region_.paths(), kOutlineCell));
}

// Every effective edit after setup ends here, which keeps version, mesh and collider in step with
// the region.
void DestructibleSprite::changed() {
  ++version_;
  meshDirty_ = true;
  pushOutline();
}

bool DestructibleSprite::stamp(const Stamp& s, StampMode mode, Color rimColor) {
  if (!haveRegion_) setUpRectangle();
  std::vector<Vec2> poly = s.polygon();
  // Stamps come in world space while the region is local, so the node's position, rotation and
  // scale are undone first.
  for (Vec2& p : poly) p = node()->inverseTransformPoint(p);
  bool did = mode == StampMode::Erase ? region_.subtract(poly) : region_.add(poly);
  // A stamp that changed nothing leaves the rim colour, version and collider as they were.
  if (!did) return false;
  // There is one rim colour for the whole region, so the latest effective stamp recolours older
  // rims too.
  rimColor_ = rimColor;
  changed();
  return true;
}

void DestructibleSprite::restore() {
  // State and corners must be read before setUpRectangle overwrites them. An intact region still
  // counts as changed when its rectangle differs, for instance after a new size was set.
  bool wasIntact = haveRegion_ && region_.intact();
  Vec2 oldMin = region_.rectMin(), oldMax = region_.rectMax();
  setUpRectangle();
  if (wasIntact && oldMin == region_.rectMin() && oldMax == region_.rectMax()) return;
  changed();
}

int DestructibleSprite::stampAll(int32_t layerMask, const Stamp& s, StampMode mode, Color rimColor) {
  int n = 0;
  // Iterates over a copy, so a change to live_ during a stamp cannot invalidate the loop.
  std::vector<DestructibleSprite*> targets = live_;
  for (DestructibleSprite* d : targets) {
    int layer = d->node()->layer();
    // The range is checked before the shift, since shifting by a negative or too large count is
    // undefined. Layer 3 tests the mask bit of value 8.
    if (layer < 0 || layer >= Layers::kCount || !((static_cast<uint32_t>(layerMask) >> layer) & 1u)) continue;
    n += d->stamp(s, mode, rimColor) ? 1 : 0;
  }
  return n;
}

bool DestructibleSprite::outlineBounds(Vec2& min, Vec2& max) const {
  Vec2 lo, hi;
  if (!region_.bounds(lo, hi)) return false;
  // All four corners are needed because a rotated node can make any of them the extreme one. The
  // result encloses the rotated local box, so it may be larger than the outline itself.
  Vec2 c[4] = {node()->transformPoint(lo), node()->transformPoint({hi.x, lo.y}), node()->transformPoint(hi),
               node()->transformPoint({lo.x, hi.y})};
  min = max = c[0];
  for (Vec2 p : c) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return true;
}

bool DestructibleSprite::containsPoint(Vec2 world) const {
  return haveRegion_ && region_.contains(node()->inverseTransformPoint(world));
}

namespace {

// Adds triangles to the batch (which clips them to the target for the back end).
class TriangleEmitter {
 public:
  explicit TriangleEmitter(GeometryBatch& batch) : batch_(batch) {}
  void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    int base = 0;
    // The batch sets base to the index of the first new vertex, and the three indices count on
    // from it.
    SDL_Vertex* v = batch_.vertices(3, base);
    v[0] = a, v[1] = b, v[2] = c;
    batch_.index(base, base + 1, base + 2);
  }

 private:
  GeometryBatch& batch_;
};

}  // namespace

// Draws picture band, plain fill and rims in that order, so the rims lie on top. Returns true only
// if some part was submitted.
bool DestructibleSprite::draw(DrawContext& ctx) {
  if (!haveRegion_) return false;
  Color tint = renderer_ ? renderer_->color : Color::white();
  if (tint.a <= 0) return false;
  const Sprite* pic = picture();
  // The mesh is in local space, so moving the node needs no rebuild; only a dirty mark does.
  if (meshDirty_) {
    buildGroundMesh(region_, tileSize.x > 0 && tileSize.y > 0 ? tileSize : (pic ? pic->size : Vec2{}), rimWidth, mesh_);
    meshDirty_ = false;
  }
  if (mesh_.chunks.empty()) return false;

  const Affine2 m = Affine2::of(*node());
  auto chunkVisible = [&](const GroundMesh::Chunk& c) {
    // Tests the chunk's x range over the full height of the mesh. That box can be larger than the
    // chunk's triangles, so a chunk may be kept needlessly but not dropped while in view.
    Vec2 p[4] = {m.apply({c.x0, mesh_.minY}), m.apply({c.x1, mesh_.minY}), m.apply({c.x1, mesh_.maxY}),
                 m.apply({c.x0, mesh_.maxY})};
    Vec2 lo = p[0], hi = p[0];
    for (Vec2 q : p) {
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return ctx.view.overlaps(lo, hi);
  };
  auto px = [&](Vec2 local) {
    Vec2 p = ctx.view.toPixels(m.apply(local));
    return SDL_FPoint{p.x, p.y};
  };
  TriangleEmitter out(ctx.batch);

  bool drew = false;
  SDL_Texture* tex = pic && pic->texture ? pic->texture->sdl() : nullptr;
  const Color fill{fillColor.r * tint.r, fillColor.g * tint.g, fillColor.b * tint.b, fillColor.a * tint.a};
  const SDL_Color fillSdl = toSdlColor(fill);

  // The picture band.
  ctx.batch.use(tex, BlendMode::Alpha);
  // Without a texture the band takes the fill colour and so matches the plain part below.
  const SDL_Color tintSdl = tex ? toSdlColor(tint) : fillSdl;
  // Mesh coordinates of 0 to 1 are mapped into the sprite's part of its texture: with u0 = 0.25
  // and u1 = 0.75, a uv.x of 0.5 gives 0.5.
  const float du = pic ? pic->u1 - pic->u0 : 1, dv = pic ? pic->v1 - pic->v0 : 1;
  const float u0 = pic ? pic->u0 : 0, v0 = pic ? pic->v0 : 0;
  auto texVertex = [&](const GroundMesh::TexVertex& tv) {
    return SDL_Vertex{px(tv.pos), tintSdl, {u0 + tv.uv.x * du, v0 + tv.uv.y * dv}};
  };
  for (const auto& c : mesh_.chunks) {
    if (c.texEnd == c.texBegin || !chunkVisible(c)) continue;
    for (uint32_t i = c.texBegin; i + 2 < c.texEnd; i += 3)
      out.triangle(texVertex(mesh_.textured[i]), texVertex(mesh_.textured[i + 1]), texVertex(mesh_.textured[i + 2]));
    drew = true;
  }
  // The plain part below it.
  ctx.batch.use(nullptr, BlendMode::Alpha);
  auto fillVertex = [&](Vec2 p) { return SDL_Vertex{px(p), fillSdl, {0, 0}}; };
  for (const auto& c : mesh_.chunks) {
    if (c.fillEnd == c.fillBegin || !chunkVisible(c)) continue;
    for (uint32_t i = c.fillBegin; i + 2 < c.fillEnd; i += 3)
      out.triangle(fillVertex(mesh_.fill[i]), fillVertex(mesh_.fill[i + 1]), fillVertex(mesh_.fill[i + 2]));
    drew = true;
  }
  // Rims of the cut edges.
  if (!mesh_.rim.empty()) {
    Color edge{rimColor_.r * tint.r, rimColor_.g * tint.g, rimColor_.b * tint.b, rimColor_.a * tint.a};
    // The faded colour keeps the rim's red, green and blue and drops only alpha, so blending
    // between vertices fades the rim without darkening it.
    SDL_Color solid = toSdlColor(edge), faded = toSdlColor({edge.r, edge.g, edge.b, 0});
    auto rimVertex = [&](const GroundMesh::RimVertex& rv) {
      return SDL_Vertex{px(rv.pos), rv.alpha > 0.5f ? solid : faded, {0, 0}};
    };
    for (size_t i = 0; i + 2 < mesh_.rim.size(); i += 3)
      out.triangle(rimVertex(mesh_.rim[i]), rimVertex(mesh_.rim[i + 1]), rimVertex(mesh_.rim[i + 2]));
    drew = true;
  }
  return drew;
}

}  // namespace engine
