#pragma once
// A picture that stamps cut holes into (the diggable ground). The solid area starts as
// the picture's rectangle; stamps remove polygons from it (or put ground back), and both
// the drawing and the collision outline follow.
//
// Picture: the SpriteRenderer on the same node supplies the sprite, the size (its drawn
// size in tiled or sliced mode), the pivot, the tint and the sorting; this component
// draws in its place while live and hides it. Without a SpriteRenderer the `sprite`
// field names the picture. The sprite is a tile repeated along x across a band one tile
// high at the top of the rectangle; below the band the area is `fillColor`. Cut edges
// get a rim of the stamp's colour fading inwards over `rimWidth`.
//
// Collider: an EdgeCollider on the same node (leave its points empty and its offset at
// zero) receives the outline as chain loops (outer boundaries counter-clockwise, holes
// clockwise), its edges split on an 8-unit grid so that a cut changes only the pieces
// around it; bodies near the changed pieces are woken so that what stood there falls.
// Without one only the picture changes (one log line, unless `needsCollider` is off: a
// picture that is only drawn, such as the uncut earth behind the ground).
//
// Fields: "sprite", "size" (0: from the renderer or sprite), "tileSize" (0: the sprite's
// size), "fillColor", "rimWidth", "needsCollider", plus "sortingLayer"/"orderInLayer" used without a
// renderer.
//
//   DestructibleSprite::stampAll(groundMask, Stamp::circle(pos, 12), StampMode::Erase, rim);
//   ground->restore();  // a new map: all holes gone
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ground/GroundMesh.h"
#include "engine/ground/GroundRegion.h"
#include "engine/render/Drawable.h"
#include "engine/scene/EnumCodec.h"

namespace engine {

class EdgeCollider;
class SpriteRenderer;
struct Sprite;

// How a stamp combines with the solid area.
enum class StampMode { Erase, Restore };
KESTRUNE_NAMED_ENUM(StampMode, {"erase", StampMode::Erase}, {"restore", StampMode::Restore});

// A stamp shape placed in the world.
struct Stamp {
  // Shape: the opaque outline of `shape` when it has one, else an ellipse.
  const Sprite* shape = nullptr;
  Vec2 center;
  Vec2 size{1, 1};  // world units, full width and height
  float rotation = 0;  // degrees

  static Stamp circle(Vec2 center, float diameter) { return {nullptr, center, {diameter, diameter}, 0}; }
  // The stamp as a world polygon (counter-clockwise).
  std::vector<Vec2> polygon() const;
};

class DestructibleSprite : public Drawable {
 public:
  // Authored.
  std::string sprite;
  Vec2 size{0, 0};
  Vec2 tileSize{0, 0};
  Color fillColor{0.365f, 0.353f, 0.333f, 1};
  float rimWidth = 0.6f;
  bool needsCollider = true;

  // Cuts (or refills) the stamp. `rimColor` tints the cut edges from now on. False when
  // the solid area did not change.
  bool stamp(const Stamp& s, StampMode mode = StampMode::Erase, Color rimColor = {0.15f, 0.1f, 0.07f, 0.8f});
  // The untouched rectangle again.
  void restore();
  // Stamps every live destructible sprite whose node's layer is in `layerMask`; returns
  // how many changed.
  static int stampAll(int32_t layerMask, const Stamp& s, StampMode mode, Color rimColor);
  static const std::vector<DestructibleSprite*>& live() { return live_; }

  // The solid area, in the node's local frame.
  const GroundRegion& region() const { return region_; }
  bool intact() const { return region_.intact(); }
  int outlinePointCount() const { return region_.pointCount(); }
  // World bounds of the outline; false when nothing is left.
  bool outlineBounds(Vec2& min, Vec2& max) const;
  // Whether a world point is solid (inside or on the outline).
  bool containsPoint(Vec2 world) const;
  // Version counter, bumped by every change of the outline.
  uint32_t version() const { return version_; }

  // The picture and the rectangle in use.
  const Sprite* picture() const;
  Vec2 rectangleSize() const;

  bool draw(DrawContext& ctx) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void setUpRectangle();
  void pushOutline();
  void changed();

  static inline std::vector<DestructibleSprite*> live_;

  GroundRegion region_;
  GroundMesh mesh_;
  bool meshDirty_ = true;
  bool haveRegion_ = false;
  bool warnedNoCollider_ = false;
  uint32_t version_ = 0;
  Color rimColor_{0.15f, 0.1f, 0.07f, 0.8f};
  Ref<SpriteRenderer> renderer_;
  Ref<EdgeCollider> collider_;
  bool rendererWasVisible_ = true;
};

}  // namespace engine
