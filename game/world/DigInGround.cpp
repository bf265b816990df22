/*
 * Digs holes into destructible ground and releases what was fixed to the ground there. DigAHole
 * stamps a shape on the dig layers, records the hole if anything changed and, when erasing, passes
 * its polygon to CutGroundJointsIn. InitOnAwakeFuction has to come first, since refreshing and the
 * outline queries work on the destructibleScript it finds; without one they change or report
 * nothing of the ground. Layer masks for the template fields are read and written here too.
 */
#include "game/world/DigInGround.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/ground/GroundComponents.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Outline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Layers.h"
#include "game/core/HelperFuction.h"
#include "game/world/BlockBase.h"

namespace engine {

// Takes a ready mask or a list of layer names. On failure v keeps its old value and err says why;
// an empty list gives mask 0.
bool FieldCodec<Dovrel::Kestrune::LayerMaskField>::read(const nlohmann::json& j, Dovrel::Kestrune::LayerMaskField& v,
                                                        FieldReadContext&, std::string& err) {
  if (j.is_number_integer()) {
    // Reading 64 bits first lets a mask with the top bit set be given as a positive number:
    // 4294967295 becomes -1, all bits set.
    v.value = static_cast<int32_t>(j.get<int64_t>());
    return true;
  }
  if (!j.is_array()) {
    err = "expected a list of layer names or an integer mask";
    return false;
  }
  int32_t mask = 0;
  for (const auto& name : j) {
    // An entry that is not a string is treated like an unknown name.
    int layer = name.is_string() ? Layers::nameToLayer(name.get<std::string>()) : -1;
    if (layer < 0) {
      err = "unknown layer " + engine::describeJson(name);
      return false;
    }
    // One bit per layer: layers 3 and 5 give 8 | 32 = 40. The unsigned 1 allows a shift up to bit
    // 31.
    mask |= static_cast<int32_t>(1u << layer);
  }
  v.value = mask;
  return true;
}

void FieldCodec<Dovrel::Kestrune::LayerMaskField>::write(const Dovrel::Kestrune::LayerMaskField& v,
                                                         nlohmann::json& out) {
  // Written as a number, which read accepts as well; the layer names are not kept.
  out = v.value;
}

}  // namespace engine

namespace Dovrel::Kestrune {

using engine::Vec2;

void DigInGround::InitOnAwakeFuction() {
  engine::Node* sprite = HelperFuction::FindFirstChildWithName(node(), "mainSprite");
  mainSprite = sprite ? sprite->getComponent<engine::SpriteRenderer>() : nullptr;
  destructibleScript = sprite ? sprite->getComponent<engine::DestructibleSprite>() : nullptr;
  if (!destructibleScript)
    engine::logError("DigInGround: no \"mainSprite\" child with a DestructibleSprite under '%s'; the ground cannot be dug",
                     node()->name().c_str());
}

void DigInGround::DigAHole(Vec2 pos, float size) {
  // Written as a negation so that a NaN size is rejected along with zero and negative ones.
  if (!(size > 0) || !std::isfinite(size) || !isFinite(pos)) return;
  const engine::Sprite* shape = Shape.empty() ? nullptr : engine::loadSprite(Shape);
  engine::Stamp stamp{shape, pos, {size, size}, 0};
  int changed = engine::DestructibleSprite::stampAll(digLayer.value, stamp, Paint, holeColor);
  // A stamp that changed nothing leaves no entry, so holes_ lists only digs that had an effect.
  if (changed > 0) holes_.push_back({pos, size});
  if (changed > 0 && Paint == engine::StampMode::Erase) CutGroundJointsIn(stamp.polygon());
}

// Searches coarsely by bounding box, then cuts only joints that tie a body to the ground and have
// their anchor inside the hole. Fewer than three corners enclose no area.
void DigInGround::CutGroundJointsIn(const std::vector<Vec2>& hole) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world || hole.size() < 3) return;
  Vec2 lo = hole[0], hi = hole[0];
  for (Vec2 p : hole) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Vec2 margin{1, 1};
  static std::vector<engine::Collider*> found;  // reused between digs
  world->overlapBoxAll(lo - margin, hi + margin, -1, false, found);
  engine::Node* groundNode = destructibleScript ? destructibleScript->node() : nullptr;
  for (engine::Collider* c : found) {
    // A collider may sit on another node than its body, and the joint is looked up beside the
    // body.
    engine::Node* owner = c->attachedBody() ? c->attachedBody()->node() : c->node();
    auto* joint = owner->getComponent<engine::FixedJoint>();
    // A body with several colliders can turn up repeatedly; a joint already switched off is passed
    // over here.
    if (!joint || !joint->enabled() || !joint->isJoined()) continue;
    engine::Body* partner = joint->connectedBody();
    // Three cases count as ground: no partner, the world's ground body, or a body on a node above
    // the ground sprite.
    bool toGround = !partner || partner == world->groundBody() ||
                    (groundNode && groundNode->isDescendantOf(partner->node()));
    // The anchor decides, not the overlap: a block reaching into the hole stays fixed if its
    // anchor lies outside.
    if (!toGround || !engine::pointInPolygon(hole, joint->worldAnchor())) continue;
    // Blocks go through their own method, which also cuts any additional joints; for other bodies
    // only this joint is disabled.
    if (auto* block = owner->getComponent<BlockBase>())
      block->BreakThisFixedJoint();
    else
      joint->setEnabled(false);
  }
}

void DigInGround::RefreshGround() {
  // The record is emptied together with the restore, so it does not list holes that have been
  // filled.
  holes_.clear();
  if (destructibleScript) destructibleScript->restore();
}

bool DigInGround::IsInsideGround(Vec2 p) const { return destructibleScript && destructibleScript->containsPoint(p); }

int DigInGround::OutlinePointCount() const { return destructibleScript ? destructibleScript->outlinePointCount() : 0; }

bool DigInGround::OutlineBounds(Vec2& min, Vec2& max) const {
  return destructibleScript && destructibleScript->outlineBounds(min, max);
}

nlohmann::json DigInGround::DumpOutline() const {
  // Gives JSON null when there is no ground sprite, which differs from an object with 0 points.
  if (!destructibleScript) return nullptr;
  nlohmann::json out;
  out["points"] = destructibleScript->outlinePointCount();
  out["paths"] = destructibleScript->region().paths().size();
  out["intact"] = destructibleScript->intact();
  Vec2 min, max;
  // Without bounds, "min" and "max" are left out instead of holding meaningless values.
  if (destructibleScript->outlineBounds(min, max)) {
    out["min"] = {min.x, min.y};
    out["max"] = {max.x, max.y};
  }
  return out;
}

// Templates that carry the ground's DestructibleSprite load wherever the game is linked.
static const bool kGroundComponentsRegistered = [] {
  // Runs during static initialisation, as a side effect of setting the constant.
  engine::registerGroundComponents();
  return true;
}();

KESTRUNE_COMPONENT(DigInGround, "DigInGround", f.add<bool>("disableOnStart", &DigInGround::disableOnStart);
                   f.add("Paint", &DigInGround::Paint); f.add("Shape", &DigInGround::Shape);
                   f.add("holeColor", &DigInGround::holeColor); f.add("digLayer", &DigInGround::digLayer));

}  // namespace Dovrel::Kestrune
