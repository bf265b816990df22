/*
 * Turns each public call into one create() on the current Tweener, then adds what that mode needs.
 * Node tweens name the animated property by a TweenProp, while free-value tweens carry a getter
 * and a setter in the tween's TweenExtra. Punches, shakes and paths are created with an empty end
 * value and get their keys or waypoints straight afterwards. This happens before the TweenRef is
 * returned, so callers chain options on a tween that is already filled in.
 */
#include "engine/tween/Tweens.h"

#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Vibration.h"

namespace engine {

namespace {

using Mode = Tween::Mode;

// The node is passed twice: first as the target that killTweensOf() looks for, then as the node to
// animate. `dims` must match the number of components held in `end`: 1 for a float, 2 for a Vec2,
// 3 for a Vec3.
TweenRef nodeTween(Node& node, TweenProp prop, uint8_t dims, const TweenValue& end, float duration,
                   Mode mode = Mode::Lerp) {
  return Tweener::current().create(mode, prop, dims, &node, &node, end, duration);
}

TweenRef rotation(Node& node, TweenProp prop, uint8_t dims, const TweenValue& end, float duration, RotateMode mode) {
  TweenRef r = nodeTween(node, prop, dims, end, duration);
  // create() has no parameter for the rotate mode, so it goes onto the tween as a flag. One flag
  // covers the whole tween, so all three axes of an Euler rotation turn by the same rule.
  if (Tween* t = Tweener::current().get(r)) t->set(Tween::kBeyond360, mode == RotateMode::Beyond360);
  return r;
}

// Makes a tween with no node: its value is read and written only through `get` and `set`. `target`
// merely identifies the tween for killing and may be null.
TweenRef custom(Object* target, uint8_t dims, const TweenValue& end, float duration,
                std::function<void(TweenValue&)> get, std::function<void(const TweenValue&)> set) {
  Tweener& tw = Tweener::current();
  TweenRef r = tw.create(Mode::Lerp, TweenProp::Custom, dims, target, nullptr, end, duration);
  // Relies on the ref that create() has just returned still resolving to its tween.
  TweenExtra& x = tw.get(r)->x();
  x.get = std::move(get);
  x.set = std::move(set);
  return r;
}

// The end value stays empty because the keys, offsets from the start value, describe the motion.
// They are Vec3, hence three components.
TweenRef keyed(Node& node, TweenProp prop, float duration) {
  return nodeTween(node, prop, 3, TweenValue{}, duration, Mode::Keys);
}

// The keys are computed once, here, from the duration passed in: 12 vibrations over 0.4 s give
// round(4.8) = 5 keys. They are written straight into the tween's own vector.
TweenRef punch(Node& node, TweenProp prop, Vec3 amount, float duration, float vibrations, float elasticity) {
  TweenRef r = keyed(node, prop, duration);
  buildPunchKeys(amount, duration, vibrations, elasticity, Tweener::current().get(r)->x().keys);
  return r;
}

TweenRef shake(Node& node, TweenProp prop, float duration, Vec3 strength, float vibrations, float randomness,
               bool snapping, bool fadeOut) {
  TweenRef r = keyed(node, prop, duration);
  Tween* t = Tweener::current().get(r);
  t->set(Tween::kSnapping, snapping);
  // The random directions are drawn now, at creation, with one draw per key: the first for the
  // starting angle, the others for the turns between keys.
  buildShakeKeys(strength, duration, vibrations, randomness, fadeOut, random(), t->x().keys);
  return r;
}

}  // namespace

TweenRef tweenMove(Node& node, Vec2 end, float duration) {
  return nodeTween(node, TweenProp::Position2, 2, TweenValue::of(end), duration);
}
TweenRef tweenMove3(Node& node, Vec3 end, float duration) {
  return nodeTween(node, TweenProp::Position3, 3, TweenValue::of(end), duration);
}
TweenRef tweenMoveX(Node& node, float endX, float duration) {
  return nodeTween(node, TweenProp::PositionX, 1, TweenValue::of(endX), duration);
}
TweenRef tweenMoveY(Node& node, float endY, float duration) {
  return nodeTween(node, TweenProp::PositionY, 1, TweenValue::of(endY), duration);
}
TweenRef tweenLocalMove(Node& node, Vec2 end, float duration) {
  return nodeTween(node, TweenProp::LocalPosition2, 2, TweenValue::of(end), duration);
}
TweenRef tweenLocalMove3(Node& node, Vec3 end, float duration) {
  return nodeTween(node, TweenProp::LocalPosition3, 3, TweenValue::of(end), duration);
}
TweenRef tweenLocalMoveX(Node& node, float endX, float duration) {
  return nodeTween(node, TweenProp::LocalX, 1, TweenValue::of(endX), duration);
}
TweenRef tweenLocalMoveY(Node& node, float endY, float duration) {
  return nodeTween(node, TweenProp::LocalY, 1, TweenValue::of(endY), duration);
}

TweenRef tweenPhysicsMove(Node& node, Vec2 end, float duration, std::function<void(Vec2)> mover, Object* target) {
  // The functions below outlive this call, so they hold a Ref and test it before each use instead
  // of keeping the reference to the node.
  Ref<Node> n(&node);
  // An empty mover must be replaced before it is moved into the setter, which calls it without a
  // test; calling an empty std::function throws.
  if (!mover) mover = [n](Vec2 p) { if (n) n->setPosition(p); };
  // A separate target changes only what kills the tween; the start is still read from the node. If
  // the node is gone, the getter leaves the value as it was.
  return custom(target ? target : &node, 2, TweenValue::of(end), duration,
                [n](TweenValue& v) { if (n) v = TweenValue::of(n->position2()); },
                [m = std::move(mover)](const TweenValue& v) { m(v.vec2()); });
}

TweenRef tweenRotate(Node& node, float endDeg, float duration, RotateMode mode) {
  return rotation(node, TweenProp::Rotation, 1, TweenValue::of(endDeg), duration, mode);
}
TweenRef tweenLocalRotate(Node& node, float endDeg, float duration, RotateMode mode) {
  return rotation(node, TweenProp::LocalRotation, 1, TweenValue::of(endDeg), duration, mode);
}
TweenRef tweenLocalEuler(Node& node, Vec3 endDeg, float duration, RotateMode mode) {
  return rotation(node, TweenProp::LocalEuler, 3, TweenValue::of(endDeg), duration, mode);
}

// The one number fills all three axes, z included: an end of 2 means (2, 2, 2). Use the Vec3 form
// to keep z apart.
TweenRef tweenScale(Node& node, float end, float duration) {
  return nodeTween(node, TweenProp::LocalScale, 3, TweenValue::of(end, end, end), duration);
}
TweenRef tweenScale(Node& node, Vec3 end, float duration) {
  return nodeTween(node, TweenProp::LocalScale, 3, TweenValue::of(end), duration);
}
TweenRef tweenScaleX(Node& node, float end, float duration) {
  return nodeTween(node, TweenProp::LocalScaleX, 1, TweenValue::of(end), duration);
}
TweenRef tweenScaleY(Node& node, float end, float duration) {
  return nodeTween(node, TweenProp::LocalScaleY, 1, TweenValue::of(end), duration);
}

// Wraps the typed functions into the TweenValue form that custom() stores, with the float in
// component 0. An empty getter leaves the start value untouched, and an empty setter drops the
// result.
TweenRef tweenFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration) {
  return custom(target, 1, TweenValue::of(end), duration,
                [g = std::move(get)](TweenValue& v) { if (g) v = TweenValue::of(g()); },
                [s = std::move(set)](const TweenValue& v) { if (s) s(v.v[0]); });
}
TweenRef tweenVec2(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                   float duration) {
  return custom(target, 2, TweenValue::of(end), duration,
                [g = std::move(get)](TweenValue& v) { if (g) v = TweenValue::of(g()); },
                [s = std::move(set)](const TweenValue& v) { if (s) s(v.vec2()); });
}
TweenRef tweenVec3(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                   float duration) {
  return custom(target, 3, TweenValue::of(end), duration,
                [g = std::move(get)](TweenValue& v) { if (g) v = TweenValue::of(g()); },
                [s = std::move(set)](const TweenValue& v) { if (s) s(v.vec3()); });
}
// All four components are tweened, so alpha moves together with red, green and blue.
TweenRef tweenColor(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration) {
  return custom(target, 4, TweenValue::of(end), duration,
                [g = std::move(get)](TweenValue& v) { if (g) v = TweenValue::of(g()); },
                [s = std::move(set)](const TweenValue& v) { if (s) s(v.color()); });
}

// `local` only picks the property to write; the waypoints are stored unchanged and must already be
// in that space. The end value is empty because the waypoints take its place.
TweenRef tweenPath(Node& node, std::vector<Vec3> waypoints, float duration, PathType type, bool local) {
  TweenRef r = nodeTween(node, local ? TweenProp::LocalPosition3 : TweenProp::Position3, 3, TweenValue{}, duration,
                         Mode::Path);
  TweenExtra& x = Tweener::current().get(r)->x();
  x.waypoints = std::move(waypoints);
  x.pathType = type;
  return r;
}

// Widens the points to Vec3 and hands them to the overload above. The z of 0 is only a filler:
// kFlatPath marks the path as flat so that the node keeps its depth.
TweenRef tweenPath(Node& node, const std::vector<Vec2>& waypoints, float duration, PathType type, bool local) {
  std::vector<Vec3> points;
  points.reserve(waypoints.size());
  for (Vec2 p : waypoints) points.push_back(Vec3(p, 0));
  TweenRef r = tweenPath(node, std::move(points), duration, type, local);
  Tweener::current().get(r)->set(Tween::kFlatPath, true);
  return r;
}

TweenRef tweenPunchPosition(Node& node, Vec3 amount, float duration, float vibrations, float elasticity) {
  return punch(node, TweenProp::LocalPosition3, amount, duration, vibrations, elasticity);
}
TweenRef tweenPunchRotation(Node& node, Vec3 amount, float duration, float vibrations, float elasticity) {
  return punch(node, TweenProp::LocalEuler, amount, duration, vibrations, elasticity);
}
TweenRef tweenPunchScale(Node& node, Vec3 amount, float duration, float vibrations, float elasticity) {
  return punch(node, TweenProp::LocalScale, amount, duration, vibrations, elasticity);
}

TweenRef tweenShakePosition(Node& node, float duration, Vec3 strength, float vibrations, float randomness,
                            bool snapping, bool fadeOut) {
  return shake(node, TweenProp::LocalPosition3, duration, strength, vibrations, randomness, snapping, fadeOut);
}
// Rotation shakes offer no snapping, so false is passed and the offsets are not rounded.
TweenRef tweenShakeRotation(Node& node, float duration, Vec3 strength, float vibrations, float randomness,
                            bool fadeOut) {
  return shake(node, TweenProp::LocalEuler, duration, strength, vibrations, randomness, false, fadeOut);
}

TweenRef delayedCall(float delay, std::function<void()> action, Object* target) {
  TweenRef r = Tweener::current().create(Mode::Call, TweenProp::None, 1, target, nullptr, TweenValue{}, 0);
  // The tween itself lasts 0 seconds: the whole wait is its delay, and the action runs as its
  // completion callback.
  r.setDelay(delay).onComplete(std::move(action));
  return r;
}

// The sequence is itself a tween, created with zero duration and wrapped in a Sequence handle.
Sequence tweenSequence(Object* target) {
  return Sequence(Tweener::current().create(Mode::Sequence, TweenProp::None, 1, target, nullptr, TweenValue{}, 0));
}

int killTweensOf(const Object* target, bool complete) { return Tweener::current().killTweensOf(target, complete); }

}  // namespace engine
