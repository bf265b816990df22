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
// speculative contact margin stays invisible. Bodies Box2D simulates are capped at
// kMaxSimulatedSpeed (world units/s), above every speed a simulated body reaches
// (explosion pushes 120, climbs 100, lids 100). Projectiles (bullets up to 650 units/s)
// are moved by the engine ("fast movers", see Body): triggers get no continuous
// collision, so they would pass thin walls.
namespace engine {

constexpr float kBox2DScale = 0.5f;        // Box2D units per world unit
constexpr float kWorldPerBox2D = 1.0f / kBox2DScale;
constexpr float kPhysicsStep = 0.02f;      // the fixed step, seconds
constexpr int kPhysicsSubSteps = 16;       // Box2D sub-steps per fixed step
// Fastest travel of a body Box2D simulates itself, world units/s.
constexpr float kMaxSimulatedSpeed = 800;

}  // namespace engine
