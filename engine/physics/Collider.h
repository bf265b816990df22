#pragma once
// Base of the collider shapes (BoxCollider, CircleCollider, PolygonCollider,
// EdgeCollider).
//
// - A collider belongs to the nearest Body on its node or an ancestor (compound bodies);
//   without any, it gets a static body of its own that follows the node.
// - Its shape follows the node's world scale, negative (mirrored) scales and run-time
//   changes included, and its pose relative to the body: changes rebuild it before the
//   next step or query.
// - Disabling the component (or deactivating its node) removes the shape: contacts end,
//   touching and jointed bodies wake. Enabling re-creates it.
// - Filtering uses the layer of the collider's node (engine/scene/Layers.h); changing the
//   layer re-filters existing contacts at once.
// - Friction defaults to 0.4, bounciness (restitution) to 0.
#include <box2d/id.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"


namespace engine {

class Body;
class PhysicsWorld;
class ShapeBuilder;

class Collider : public Component {
 public:
  Collider() = default;
  ~Collider() override;

  int activationOrder() const override { return kColliderOrder; }

  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  // Marks the collider as the area of an effector on the same node.
  bool usedByEffector() const { return usedByEffector_; }
  void setUsedByEffector(bool on) { usedByEffector_ = on; }

  // The body this collider is part of; null when it is static on its own.
  Body* attachedBody() const { return attached_.get(); }
  // Whether the shape is in the simulation (live and not degenerate).
  bool hasShape() const { return !shapes_.empty(); }
  // World bounds of the live shape; false when it has none.
  bool bounds(Vec2& min, Vec2& max) const;
  // Centre of the bounds (the node position when there is no shape).
  Vec2 center() const;
  bool overlapPoint(Vec2 worldPoint) const;
  // Re-creates the shape now (normally automatic).
  void rebuild(bool wake = true);  // wake: what touched or was jointed to its body
  // Creation-order number, the order in which queries return colliders.
  uint32_t serial() const { return serial_; }

  // Engine plumbing.
  const std::vector<b2ShapeId>& shapes() const { return shapes_; }
  bool hasSolidLoops() const { return solidLoops_; }
  b2BodyId box2dBody() const;

 protected:
  // Adds the shape in the collider's own local frame (before the offset).
  virtual void buildShapes(ShapeBuilder& out) const = 0;
  // Subclasses call this when a shape field changes.
  void shapeChanged();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onLayerChanged() override;
  void onPoseChanged() override { checkPose(); }

 private:
  friend class PhysicsWorld;
  friend void registerPhysicsComponents();
  friend class Body;
  friend class ShapeBuilder;
  friend class Effector;

  void build();
  void release(bool wake = true);
  void checkPose();
  void leaveWorld();
  void setSolidLoops(bool on);  // keeps the world's list of them
  // The Box2D body went away with the shapes on it: rebuild on the next sync.
  void shapesGone();
  // Applies the layer filter (and the fast-mover rule) to the live shapes.
  void refilter();
  // Colliders this one touches now, each once (count: touching shape pairs).
  struct Touch {
    Collider* other;
    int count;
    bool trigger;
  };
  Touch* touchWith(const Collider* other);
  void dropTouch(const Collider* other);
  bool relativePose(Vec2& pos, float& angle) const;

  PhysicsWorld* world_ = nullptr;
  int32_t worldIndex_ = -1;
  bool pending_ = false;  // waits in the world's retry list for its body
  Ref<Body> attached_;
  b2BodyId ownBody_ = b2_nullBodyId;
  std::vector<b2ShapeId> shapes_;
  std::vector<b2ChainId> chains_;  // owners of the loop segments among shapes_
  // Mass of each shape at density 1, Box2D units in the body frame: mass, centre x,
  // centre y, inertia about that centre.
  std::vector<std::array<float, 4>> shapeMass_;
  std::vector<Touch> touching_;
  bool built_ = false;
  bool solidLoops_ = false;  // has closed chains (a solid region)
  uint32_t checkedVersion_ = 0;
  Vec2 builtScale_;
  Vec2 builtRelPos_;
  float builtRelAngle_ = 0;
  uint32_t serial_ = 0;
  uint32_t queryStamp_ = 0;

  Vec2 offset_;
  bool trigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  bool usedByEffector_ = false;
};

}  // namespace engine
