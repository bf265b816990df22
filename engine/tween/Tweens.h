#pragma once
// Creating tweens. Every function returns a TweenRef to chain options on:
//
//   tweenMove(*truck, target, 12).setSpeedBased().setEase(Ease::Linear);
//   tweenLocalEuler(*rotor, {0, 360, 0}, 0.2f, RotateMode::Beyond360)
//       .setLoops(-1, LoopType::Incremental).setEase(Ease::Linear);
//   tweenPunchRotation(*camera, {2, 2, 0}, 0.4f, 12, 1).setEase(Ease::InOutSine);
//
// Node tweens target the node: killTweensOf(node) stops them; the node's components
// are separate targets. Free-value tweens take any target (a component, a node, or
// nullptr for none) and getter/setter functions; the getter is read once, when the
// tween starts. Durations are seconds, or speeds after setSpeedBased(). New tweens
// take Tweener::defaultEase() (OutQuad) until setEase().
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRef.h"

namespace engine {

class Node;
class Object;

// Shortest: the end angle is reached the short way round. Beyond360: the whole
// difference is turned (0 → 360 is a full turn; -360 turns back once).
enum class RotateMode : uint8_t { Shortest, Beyond360 };

// Moves: world or local position. The Vec2 forms keep the depth; the 3 forms move it too.
TweenRef tweenMove(Node& node, Vec2 end, float duration);
TweenRef tweenMove3(Node& node, Vec3 end, float duration);
TweenRef tweenMoveX(Node& node, float endX, float duration);
TweenRef tweenMoveY(Node& node, float endY, float duration);
TweenRef tweenLocalMove(Node& node, Vec2 end, float duration);
TweenRef tweenLocalMove3(Node& node, Vec3 end, float duration);
TweenRef tweenLocalMoveX(Node& node, float endX, float duration);
TweenRef tweenLocalMoveY(Node& node, float endY, float duration);

// Moves a body through the physics step: `mover` receives every new world position
// (the physics layer passes its "move during the next step"). The start is the node's
// world position. Without a mover the node is placed directly. The target is the node
// unless given (pass the body component so that killing its tweens stops this one).
TweenRef tweenPhysicsMove(Node& node, Vec2 end, float duration, std::function<void(Vec2)> mover,
                          Object* target = nullptr);

// Rotations in degrees: the world or local angle about z, or local Euler angles (x and
// y spin rotors; they only foreshorten the picture).
TweenRef tweenRotate(Node& node, float endDeg, float duration, RotateMode mode = RotateMode::Shortest);
TweenRef tweenLocalRotate(Node& node, float endDeg, float duration, RotateMode mode = RotateMode::Shortest);
TweenRef tweenLocalEuler(Node& node, Vec3 endDeg, float duration, RotateMode mode = RotateMode::Shortest);

// Local scale: uniform (all three axes), per axis, or one axis. With setRelative() the
// end is added to the scale at the start.
TweenRef tweenScale(Node& node, float end, float duration);
TweenRef tweenScale(Node& node, Vec3 end, float duration);
TweenRef tweenScaleX(Node& node, float end, float duration);
TweenRef tweenScaleY(Node& node, float end, float duration);

// Free values (colours, alphas, any property behind a getter and a setter).
TweenRef tweenFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
TweenRef tweenVec2(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                   float duration);
TweenRef tweenVec3(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                   float duration);
TweenRef tweenColor(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration);

// A path through waypoints, world or local; it starts at the node's position when the
// tween starts. onWaypoint gets 0 at the start (the first waypoint counts as reached
// then), then each index as the node reaches it, several in one update if need be.
// Speed-based paths move at a constant speed along their length; the ease applies to
// the distance travelled. The Vec2 form keeps the node's depth.
TweenRef tweenPath(Node& node, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                   bool local = false);
TweenRef tweenPath(Node& node, const std::vector<Vec2>& waypoints, float duration,
                   PathType type = PathType::Linear, bool local = false);

// Punches spring around the start value and end exactly on it; shakes jitter around it
// and end on it. Local position, local Euler angles and local scale. See Vibration.h
// for how vibrations (swings per second), elasticity and randomness shape them.
TweenRef tweenPunchPosition(Node& node, Vec3 punch, float duration, float vibrations = 10, float elasticity = 1);
TweenRef tweenPunchRotation(Node& node, Vec3 punchDeg, float duration, float vibrations = 10,
                            float elasticity = 1);
TweenRef tweenPunchScale(Node& node, Vec3 punch, float duration, float vibrations = 10, float elasticity = 1);
// Snapping rounds the offset to whole units (the start value is kept as it is).
TweenRef tweenShakePosition(Node& node, float duration, Vec3 strength, float vibrations = 10,
                            float randomnessDeg = 90, bool snapping = false, bool fadeOut = true);
TweenRef tweenShakeRotation(Node& node, float duration, Vec3 strengthDeg, float vibrations = 10,
                            float randomnessDeg = 90, bool fadeOut = true);

// Runs `action` after `delay` seconds (game time unless setUpdateRealtime()); killing
// the target's tweens cancels it.
TweenRef delayedCall(float delay, std::function<void()> action, Object* target = nullptr);

Sequence tweenSequence(Object* target = nullptr);

// Stops every tween of `target` (see Tweener::killTweensOf); returns how many.
int killTweensOf(const Object* target, bool complete = false);

}  // namespace engine
