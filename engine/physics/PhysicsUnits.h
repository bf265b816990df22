#pragma once
// Units of the physics layer.
//
// Game code works in world units (100 sprite pixels per unit), seconds, degrees and
// degrees per second. Box2D runs in its own length unit: one world unit is kBox2DScale
// Box2D units. Everything is converted at the API boundary:
//   lengths, positions, velocities, accelerations (gravity), forces, impulses   x s
//   torques, angular impulses, rotational inertia                                x s^2
//   masses, damping, angular velocities (after degrees -> radians)               unchanged
//
// Why 0.5: the game's objects (0.2 .. 15 world units) become 0.1 .. 7.5 Box2D units,
// inside the 0.1 .. 10 range Box2D is tuned for, so small pieces stay stable, and the
// contact skin (0.01 Box2D units = 0.02 world units) stays invisible. Box2D 2.4.1 caps
// a body's travel at 2 Box2D units per Box2D step: even with a single 0.02 s step that
// is 200 world units/s here, above every speed a simulated body reaches (explosion
// pushes 120, climbs 100, lids 100). The world runs kPhysicsSubSteps Box2D steps per
// fixed step (for rigid welded stacks), which raises the cap to 800 units/s.
// Projectiles (bullets up to 650 units/s) are still moved by the engine ("fast movers",
// see Body): triggers get no continuous collision, so they would pass thin walls.
namespace engine {

constexpr float kBox2DScale = 0.5f;        // Box2D units per world unit
constexpr float kWorldPerBox2D = 1.0f / kBox2DScale;
constexpr float kPhysicsStep = 0.02f;      // the fixed step, seconds
constexpr int kPhysicsSubSteps = 4;        // Box2D steps per fixed step
// Fastest travel of a body Box2D simulates itself, world units/s.
constexpr float kMaxSimulatedSpeed = 2.0f * kWorldPerBox2D * kPhysicsSubSteps / kPhysicsStep;

}  // namespace engine
