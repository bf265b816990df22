#pragma once
// The pooled volcano ("Object/Volcano"). One cycle per use, started by CallAEruptions:
// the cone rises out of the ground for 4 s, erupts 1.5 s later (a blast that breaks,
// damages, throws and ignites the blocks round the crater), throws eighteen lava blocks
// over about seven seconds, sinks back after 3 s and returns to its pool, about 23 s
// after the tap. The camera shakes through the rise and again while it sinks.
//
// Template: root `Volcano` (fields "spreadVolum", "eruptionsForce", "angularForce");
// child "axis" (the cone: kinematic body with a solid collider that shoves what stands
// on it, and the cone sprite "mainSprite"), "spawnPos" (the crater), and the particle
// systems "EruptionsEffect", "spawnEffect" and "LavaBoiling". The root stands at height
// 0; "axis" starts 40 below it.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Body;
class Collider;
class Node;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class Volcano : public engine::Component {
 public:
  // Authored.
  float spreadVolum = 0.5f;     // horizontal spread of thrown lava, a share of eruptionsForce
  float eruptionsForce = 45;    // launch speed of lava, units per second
  float angularForce = 300;     // largest spin of thrown lava, degrees per second

  static constexpr float lavaBlockCountDown = 0.4f;
  static constexpr float eruptionsTime = 7;
  static inline int volcalnoIndex = 0;
  static inline int32_t startEruptionsDameLayer = -1;

  static constexpr float CONE_START_Y = -40;  // local height of "axis" before it rises
  static constexpr float CONE_TRAVEL = 44;    // the sunk cone ends this far below the root
  static constexpr float RISE_SECONDS = 4, SINK_SECONDS = 4, SINK_DELAY = 3;
  static constexpr float BLAST_RADIUS = 10, BLAST_ABOVE_CRATER = 5;
  static constexpr float BLAST_DAMAGE = 35, BLAST_FORCE = 5000;

  engine::Ref<engine::Node> axis;
  engine::Ref<engine::Body> rb2;
  engine::Ref<engine::Node> spawnPosLavaBlock;
  engine::Ref<engine::ParticleSystem> EruptionsEffect;
  engine::Ref<engine::ParticleSystem> spawnEffect;
  engine::Ref<engine::ParticleSystem> LavaBoiling;

  // Starts the cycle (CallAEruptionsAuto) on this volcano.
  void CallAEruptions();
  engine::Routine CallAEruptionsAuto();
  // The eruption blast round the crater (blocks only).
  void EruptionsDame();
  // Throws one lava block from the crater; the block, or nullptr.
  engine::Node* ThrowLavaBlock();

  // For the scenario dump: the phase of the cycle and the lava blocks thrown so far.
  const char* phase() const { return phase_; }
  int lavaThrown() const { return lavaThrown_; }

 protected:
  void onCreate() override;
  void onDisable() override;

 private:
  engine::RoutineHandle eruptionHandle_;
  std::vector<engine::Collider*> hits_;
  const char* phase_ = "idle";
  int lavaThrown_ = 0;
};

}  // namespace Dovrel::Kestrune
