#pragma once
// A pair of portals: anything that begins to overlap the open gate's trigger (at
// "portIn", the gate's own position) leaves at "portOut" at the same offset, keeping its
// motion. Objects with an ITeleportable place themselves; other nodes are moved as they
// are. Blocks passing through are torn from their joints. Nodes tagged "notTeleport"
// pass unchanged.
//
// Template children (found by name): "portIn", "portInEffect" (entry swirl),
// "portOut", "portOutEffect" (exit swirl), "Contact" (shown while open). The trigger
// collider on the root is `openGateCollider`.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class TeleportGate : public engine::Component {
 public:
  static constexpr float kPlacedScale = 0.4f;    // swirl scale while placed, before opening
  static constexpr float kOpenTime = 2.0f;       // swirls grow to full size (OutQuint)
  static constexpr float kContactDelay = 0.4f;   // the gate lets objects through after this
  static constexpr float kCloseTime = 0.5f;      // the waiting entry shrinks away

  engine::Ref<engine::Node> portIn, portInEffect, portOut, portOutEffect, Contact;
  engine::Ref<engine::Collider> openGateCollider;

  // Hides both portals and Contact, disables the trigger.
  void SetStart();
  // Moves the gate (its entry) to `_pos` and shows the entry at the placed scale.
  void SetPortIn(engine::Vec2 _pos);
  // Moves the exit to `pos` and shows it at the placed scale.
  void SetPortOut(engine::Vec2 pos);
  // Plays the gate sound, grows both swirls, and after 0.4 s shows Contact and enables
  // the trigger.
  void OpenGate();
  // Shrinks the entry swirl away, then runs `completeAction`.
  void ClosePortIn(std::function<void()> completeAction);
  // Stops the tweens of the entry swirl (a waiting gate whose skill manager goes).
  void StopPortInTweens();

  // The trigger is on and objects go through.
  bool isOpen() const;
  // Objects sent through since the gate was spawned (scenario dump, benchmark).
  int teleportedCount() const { return teleportedCount_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onTriggerBegin(engine::Collider& other) override;

 private:
  void Teleport(engine::Node& other);
  int teleportedCount_ = 0;
  engine::Ref<engine::Node> lastTeleported_;
  uint64_t lastTeleportFrame_ = 0;
};

}  // namespace Dovrel::Kestrune
