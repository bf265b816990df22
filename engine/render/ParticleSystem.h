#pragma once
// Particle effects. Everything but the control calls is authored in templates.
//
// Control: play / stop / clear / isAlive take the system and the particle systems
// of its child nodes (withChildren). play starts (or restarts a finished) emission and
// leaves a playing system alone; stop ends emission and lets live particles finish;
// clear removes live particles. A system with playOnEnable plays when its node becomes
// active; deactivation stops and clears it. emit(n) adds n particles at once.
// The emission module flag (emissionEnabled) off keeps the system playing and alive
// but emits nothing (emit(n) still works).
//
// Time: advanced by the scaled frame time (advanceEffects), so time scale 0 freezes it.
// A non-looping system emits for `duration` seconds and then stops playing once its
// last particle died; a looping one restarts its cycle (and bursts) every `duration`.
//
// Shapes (in the node's space, turned by shapeRotation and moved by shapeOffset):
//   point    at the origin, random directions
//   circle   inside the disc of `radius` (on its rim with emitFromEdge), outward
//   cone     along the segment [-radius, radius] on x, directions fanning up (+y) to
//            +-angle degrees from the middle to the ends
//   box      inside boxSize, upward
//   edge     on the segment [-radius, radius] on x, upward
//   spriteOutline / spriteArea   on the outline or inside the opaque area of the
//            current sprite of `shapeSprite` (a SpriteRenderer, usually the object's
//            main sprite), outward from its centre
// Directions are turned by the node's rotation and, for x/y rotations, rotated in 3D
// (z, then x, then y) and projected onto the screen plane; emitters tilted by (50, 90)
// therefore blow sideways. scaleWithNode scales sizes, shape and speeds by the node's
// scale (explosions scaled by 1.5 or 2). Gravity is 9.81 units/s^2 down x gravityModifier;
// drag removes that fraction of the velocity per second.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Curves.h"
#include "engine/render/Drawable.h"
#include "engine/scene/EnumCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

enum class ParticleShape { Point, Circle, Cone, Box, Edge, SpriteOutline, SpriteArea };
KESTRUNE_NAMED_ENUM(ParticleShape, {"point", ParticleShape::Point}, {"circle", ParticleShape::Circle},
                    {"cone", ParticleShape::Cone}, {"box", ParticleShape::Box}, {"edge", ParticleShape::Edge},
                    {"spriteOutline", ParticleShape::SpriteOutline}, {"spriteArea", ParticleShape::SpriteArea});

enum class SimulationSpace { Local, World };
KESTRUNE_NAMED_ENUM(SimulationSpace, {"local", SimulationSpace::Local}, {"world", SimulationSpace::World});

struct ParticleBurst {
  float time = 0;             // seconds into the cycle
  FloatRange count{10};       // particles per burst
  int cycles = 1;             // bursts in a cycle (0: repeat until the cycle ends)
  float interval = 0.01f;     // seconds between them
  bool operator==(const ParticleBurst&) const = default;
};

// {"time": 0, "count": 30 or [20, 40], "cycles": 1, "interval": 0.01}
template <>
struct FieldCodec<ParticleBurst> {
  static bool read(const nlohmann::json& j, ParticleBurst& v, FieldReadContext& ctx, std::string& err);
  static void remap(ParticleBurst&, const RemapTable&) {}
  static void write(const ParticleBurst& v, nlohmann::json& out);
};

class ParticleSystem : public Drawable {
 public:
  // Main.
  float duration = 5;
  bool looping = true;
  bool playOnEnable = true;
  float startDelay = 0;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};    // degrees
  FloatRange angularVelocity{0};  // degrees per second
  Gradient startColor;            // each particle takes a random point of it
  float gravityModifier = 0;
  float drag = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool scaleWithNode = true;
  int maxParticles = 1000;
  uint32_t seed = 0;  // 0: from the creation order

  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;
  float rateOverDistance = 0;  // per world unit the emitter moves
  std::vector<ParticleBurst> bursts;

  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;
  float angle = 25;
  Vec2 boxSize{1, 1};
  bool emitFromEdge = false;
  bool randomDirection = false;
  Vec2 shapeOffset;
  float shapeRotation = 0;
  Ref<SpriteRenderer> shapeSprite;

  // Over lifetime.
  Gradient colorOverLifetime;
  Curve sizeOverLifetime;

  // Rendering: a sprite per particle (a soft round dot when none), optionally a sheet
  // of columns x rows frames played over the lifetime (or one random frame each).
  int sheetColumns = 1, sheetRows = 1;
  bool sheetRandomFrame = false;
  // Stretched particles: drawn size wide and lengthScale x size tall, the particle's
  // point at pivotY of that height (0 the bottom edge, 0.5 the centre). With
  // alignWithNode the picture's up axis turns with the emitter node (its local +y), so
  // that a 1 : lengthScale sprite with pivotY 0 draws a streak from the emitter along +y.
  float lengthScale = 1;
  float pivotY = 0.5f;
  bool alignWithNode = false;
  BlendMode blend = BlendMode::Alpha;

  ParticleSystem() = default;
  ~ParticleSystem() override;

  void play(bool withChildren = true);
  void stop(bool withChildren = true);
  void clear(bool withChildren = true);
  bool isAlive(bool withChildren = true) const;
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !finished_ && emissionEnabled; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void emit(int count);

  void setEmissionEnabled(bool on) { emissionEnabled = on; }
  float startLifetimeMax() const { return startLifetime.max; }
  void setStartSize(float size) { startSize = FloatRange(size); }
  void setShapeSprite(SpriteRenderer* r) { shapeSprite = Ref<SpriteRenderer>(r); }

  const Sprite* sprite() const { return sprite_; }
  void setSprite(const std::string& path);
  const std::string& spritePath() const { return spritePath_; }

  // Moves the system on by dt seconds (normally called by advanceEffects).
  void simulate(float dt);

  bool draw(DrawContext& ctx) override;
  void advance(float dt) override { simulate(dt); }
  bool advances() const override { return true; }

  struct Particle {
    Vec2 pos, vel;  // world units, in the simulation space
    float age = 0, life = 1;
    float size = 1, rotation = 0, spin = 0;
    Color color;
    int frame = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void playSelf();
  void stopSelf() { playing_ = false; }
  void clearSelf() { particles_.clear(); }
  bool aliveSelf() const { return (playing_ && !finished_) || !particles_.empty(); }
  void emitNow(int count, float spread);
  void spawn(const struct EmitterFrame& f, float along, float preAge);
  float random01();
  template <class F>
  void forGroup(bool withChildren, F&& f) const;

  std::vector<Particle> particles_;
  std::vector<int> burstsFired_;
  const Sprite* sprite_ = nullptr;
  std::string spritePath_;
  bool playing_ = false, finished_ = false;
  float time_ = 0, delayLeft_ = 0;
  float rateCarry_ = 0, distanceCarry_ = 0;
  Vec2 lastEmitterPos_;
  bool haveLastPos_ = false;
  uint32_t rng_ = 0;
};

}  // namespace engine
