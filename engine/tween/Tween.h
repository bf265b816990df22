#pragma once
// The stored record of one tween, owned by the Tweener. Game code holds a TweenRef and
// never touches this record directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/TweenRef.h"

namespace engine {

class Node;

// Up to four floats: a float, Vec2, Vec3 or Color.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
  static TweenValue of(float x, float y = 0, float z = 0, float w = 0) { return {{x, y, z, w}}; }
  static TweenValue of(Vec2 p) { return of(p.x, p.y); }
  static TweenValue of(Vec3 p) { return of(p.x, p.y, p.z); }
  static TweenValue of(Color c) { return of(c.r, c.g, c.b, c.a); }
  Vec2 vec2() const { return {v[0], v[1]}; }
  Vec3 vec3() const { return {v[0], v[1], v[2]}; }
  Color color() const { return {v[0], v[1], v[2], v[3]}; }
};

// The property a tween reads at its start and writes on every update.
enum class TweenProp : uint8_t {
  None,           // delayed calls, sequences
  Custom,         // getter/setter pair
  Position2,      // world x, y (depth kept)
  Position3,      // world x, y, depth
  PositionX,
  PositionY,
  LocalPosition2,
  LocalPosition3,
  LocalX,
  LocalY,
  Rotation,       // world z angle
  LocalRotation,  // local z angle
  LocalEuler,     // local x, y, z angles
  LocalScale,
  LocalScaleX,
  LocalScaleY,
};

// One step of a sequence: a child tween, a pause or a callback at a time.
struct SequenceItem {
  float at = 0;
  float length = 0;
  TweenRef child;  // none for pauses and callbacks
  std::function<void()> call;
  float fed = 0;   // child time already played in this loop
  bool fired = false;
};

// Cold per-tween data, allocated only for tweens that need it and kept with the slot.
struct TweenExtra {
  std::function<void(TweenValue&)> get;
  std::function<void(const TweenValue&)> set;
  std::function<void()> onUpdate, onComplete;
  std::function<void(int)> onWaypoint;
  std::vector<Vec3> keys;        // punch and shake offsets (see Vibration.h)
  std::vector<Vec3> waypoints;   // path points as given, until the path is built
  PathCurve path;
  PathType pathType = PathType::Linear;
  std::vector<float> waypointDistance;  // distance along the path of each given waypoint
  int lastWaypoint = -1;
  std::vector<SequenceItem> items;
  float sequenceTime = 0;    // time within the current sequence loop
  float sequenceCursor = 0;  // where the next appended step starts

  void clear();
};

struct Tween {
  enum class State : uint8_t { Free, Waiting, Playing, Done };  // Done: a finished sequence child
  enum class Mode : uint8_t { Lerp, Keys, Path, Sequence, Call };
  enum Flag : uint16_t {
    kRelative = 1, kSpeedBased = 2, kRealtime = 4, kBeyond360 = 8, kHasTarget = 16,
    kSnapping = 32, kFlatPath = 64, kCompleted = 128,
  };

  uint32_t generation = 1;
  State state = State::Free;
  Mode mode = Mode::Lerp;
  TweenProp prop = TweenProp::None;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  uint8_t dims = 1;
  uint16_t flags = 0;
  int32_t loops = 1;       // legs in all; -1 forever
  int32_t leg = 0;         // legs completed
  int32_t parent = -1;     // owning sequence's slot
  uint32_t bornTick = 0;   // Tweener tick at creation: not updated in that tick
  float delay = 0;         // as set (sequence restarts reuse it)
  float delayLeft = 0;
  float duration = 0;      // seconds (or the speed, until a speed-based tween starts)
  float elapsed = 0;       // time within the current leg
  Node* node = nullptr;    // for node properties (alive while the target is)
  Ref<Object> target;
  TweenValue endParam;     // end value (or change, when relative) as given
  TweenValue start;        // captured when the delay ends; shifted by incremental loops
  TweenValue end;
  std::unique_ptr<TweenExtra> extra;
  uint64_t history = 0;    // bit k: whether the tween k + 1 generations back completed

  bool has(Flag f) const { return (flags & f) != 0; }
  void set(Flag f, bool on) { flags = on ? (flags | f) : (flags & ~f); }
  TweenExtra& x() {
    if (!extra) extra = std::make_unique<TweenExtra>();
    return *extra;
  }
};

}  // namespace engine
