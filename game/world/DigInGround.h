#pragma once
// The diggable ground's scene singleton. Big impacts (atom bomb, GBU-57, worm, gravity
// weapon) cut holes with DigAHole; every map load restores the ground (GameManager calls
// RefreshGround).
//
// The holes are cut by the engine's DestructibleSprite on the child "mainSprite" (with
// the ground's SpriteRenderer and an EdgeCollider on the same node): the picture loses
// the stamp's area and the collision outline follows, so what stood there falls in.
// Blocks jointed to the ground inside the removed area have that joint cut (a weld to
// ground that is no longer there would hold them in the air).
//
// Template fields:
//   "Paint"      "erase" (default) or "restore": how a stamp combines with the ground
//   "Shape"      sprite path of the stamp shape (its opaque outline); "" (default): round
//   "holeColor"  colour of the crater rims the stamp leaves (default dark earth)
//   "digLayer"   layer mask of the destructible sprites a stamp cuts: a list of layer
//                names or an integer mask (default all layers)
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ground/DestructibleSprite.h"
#include "engine/scene/FieldCodec.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class SpriteRenderer;
}

namespace Dovrel::Kestrune {

// A layer mask authored as a list of layer names (or as its integer value).
struct LayerMaskField {
  int32_t value = -1;
};

class DigInGround : public BaseSingleton<DigInGround> {
 public:
  // A hole cut since the ground was last put back (saved with a user map, so that what
  // lay in a crater does not load inside solid ground).
  struct Hole {
    engine::Vec2 pos;
    float size = 0;
  };

  // Authored.
  engine::StampMode Paint = engine::StampMode::Erase;
  std::string Shape;
  engine::Color holeColor{0.16f, 0.1f, 0.06f, 0.85f};
  LayerMaskField digLayer;

  // Found on creation.
  engine::Ref<engine::SpriteRenderer> mainSprite;
  engine::Ref<engine::DestructibleSprite> destructibleScript;

  // Cuts a hole of `size` x `size` world units centred on `pos`.
  void DigAHole(engine::Vec2 pos, float size);
  // Puts the ground back as it was before any hole.
  void RefreshGround();
  const std::vector<Hole>& Holes() const { return holes_; }

  // Whether a world point lies inside the solid ground (a body whose centre is there
  // passes through the ground's one-sided outline).
  bool IsInsideGround(engine::Vec2 p) const;
  // The ground's collision outline: point count and world bounds (false: no ground).
  int OutlinePointCount() const;
  bool OutlineBounds(engine::Vec2& min, engine::Vec2& max) const;
  // {"points": n, "paths": k, "min": [x, y], "max": [x, y], "intact": bool} for
  // world-state dumps; null without a ground.
  nlohmann::json DumpOutline() const;

 protected:
  void InitOnAwakeFuction() override;

 private:
  void CutGroundJointsIn(const std::vector<engine::Vec2>& hole);

  std::vector<Hole> holes_;
};

}  // namespace Dovrel::Kestrune

namespace engine {

template <>
struct FieldCodec<Dovrel::Kestrune::LayerMaskField> {
  static bool read(const nlohmann::json& j, Dovrel::Kestrune::LayerMaskField& v, FieldReadContext& ctx,
                   std::string& err);
  static void remap(Dovrel::Kestrune::LayerMaskField&, const RemapTable&) {}
  static void write(const Dovrel::Kestrune::LayerMaskField& v, nlohmann::json& out);
};

}  // namespace engine
