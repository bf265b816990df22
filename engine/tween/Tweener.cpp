/*
 * Drives tweens kept as records in reusable slots, addressed by slot and generation. update()
 * walks the handles in creation order; advance() spends the delay, lets begin() resolve the start
 * and end, counts legs and has apply() write the eased value, and finish() lands on the final
 * value and ends the tween. Sequences use the same records, but runItems() feeds time to their
 * children. User callbacks may end tweens or create new ones, which can move slots_, so code that
 * runs after a callback fetches its record again.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Vibration.h"

namespace engine {

// Empties the extras in place so the slot's next tween can reuse them, vector capacity included.
// Dropping the functions also frees whatever they captured. A lastWaypoint of -1 means that none
// has been reported yet.
void TweenExtra::clear() {
  get = nullptr;
  set = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  onWaypoint = nullptr;
  keys.clear();
  waypoints.clear();
  path.clear();
  pathType = PathType::Linear;
  waypointDistance.clear();
  lastWaypoint = -1;
  items.clear();
  sequenceTime = 0;
  sequenceCursor = 0;
}

namespace {

Tweener* gCurrent = nullptr;

// Frame times summed in floats fall a little short (100 × 0.01 < 1): a tween this close
// to its end has reached it.
constexpr float kTimeEps = 1e-5f;

using Mode = Tween::Mode;
using State = Tween::State;

// Angles get special care: begin() goes through deltaAngle() and measures by the largest axis, and
// shiftLegs() wraps them.
bool isRotation(TweenProp p) {
  return p == TweenProp::Rotation || p == TweenProp::LocalRotation || p == TweenProp::LocalEuler;
}

}  // namespace

Tweener::Tweener() { gCurrent = this; }

Tweener::~Tweener() {
  // Destroying an older Tweener must not unset a newer one that has taken over.
  if (gCurrent == this) gCurrent = nullptr;
}

Tweener& Tweener::current() {
  if (!gCurrent) {
    // Built on first need; its constructor makes it current until another Tweener is constructed.
    static Tweener fallback;
    return fallback;
  }
  return *gCurrent;
}

// ---------------------------------------------------------------- slots and handles

Tween* Tweener::get(const TweenRef& r) {
  if (r.generation_ == 0 || r.slot_ >= slots_.size()) return nullptr;
  Tween& t = slots_[r.slot_];
  // The generation check rejects handles to a slot's earlier tweens. A finished sequence child
  // still passes, because its slot is held until the sequence is released.
  return t.state != State::Free && t.generation == r.generation_ ? &t : nullptr;
}

const Tween* Tweener::get(const TweenRef& r) const { return const_cast<Tweener*>(this)->get(r); }

Tween* Tweener::alive(uint32_t slot, uint32_t gen) { return get(TweenRef(slot, gen)); }

bool Tweener::isComplete(const TweenRef& r) const {
  if (r.generation_ == 0 || r.slot_ >= slots_.size()) return false;
  const Tween& t = slots_[r.slot_];
  // Same generation: the tween is still held, so only a finished sequence child can be complete.
  if (t.generation == r.generation_) return t.state == State::Done && t.has(Tween::kCompleted);
  if (r.generation_ > t.generation) return false;
  // Each release adds one history bit and one generation. With the slot now at generation 5, a
  // handle of generation 3 gives back = 1, the second newest bit.
  uint32_t back = t.generation - r.generation_ - 1;  // 0: the tween that ended last here
  // Beyond the remembered history the tween is long over; count it as complete.
  return back < 64 ? ((t.history >> back) & 1) != 0 : true;
}

size_t Tweener::activeCount() const { return live_; }

uint32_t Tweener::allocateSlot() {
  if (freeCount_ > 0) {
    uint32_t s = freeRing_[freeHead_];
    freeHead_ = (freeHead_ + 1) % freeRing_.size();
    --freeCount_;
    return s;
  }
  // Growing the vector can move every record, so a Tween pointer or reference must not be used
  // across anything that may create a tween.
  slots_.emplace_back();
  return static_cast<uint32_t>(slots_.size() - 1);
}

void Tweener::pushFree(uint32_t slot) {
  // Also true for the empty ring (0 == 0), so it gets its first 64 places before any modulo by its
  // size. Growing copies the entries out oldest first, which lets the head restart at 0.
  if (freeCount_ == freeRing_.size()) {
    std::vector<uint32_t> grown(std::max<size_t>(64, freeRing_.size() * 2));
    for (size_t i = 0; i < freeCount_; ++i) grown[i] = freeRing_[(freeHead_ + i) % freeRing_.size()];
    freeRing_.swap(grown);
    freeHead_ = 0;
  }
  freeRing_[(freeHead_ + freeCount_) % freeRing_.size()] = slot;
  ++freeCount_;
}

TweenRef Tweener::create(Mode mode, TweenProp prop, uint8_t dims, Object* target, Node* node, const TweenValue& end,
                         float duration) {
  uint32_t s = allocateSlot();
  Tween& t = slots_[s];
  t.state = State::Waiting;
  t.mode = mode;
  t.prop = prop;
  // Copied now: a later setDefaultEase() leaves existing tweens alone.
  t.ease = defaultEase_;
  t.loopType = LoopType::Restart;
  t.dims = dims;
  t.flags = 0;
  // Remembers that a target was given, so advance() can tell a destroyed target from a tween that
  // never had one.
  t.set(Tween::kHasTarget, target != nullptr);
  t.loops = 1;
  t.leg = 0;
  t.parent = -1;
  t.delay = t.delayLeft = 0;
  t.duration = duration > 0 ? duration : 0;
  t.elapsed = 0;
  t.node = node;
  t.target = target ? Ref<Object>(target) : Ref<Object>();
  t.endParam = end;
  t.start = t.end = TweenValue{};
  if (t.extra) t.extra->clear();
  ++live_;
  TweenRef r(s, t.generation);
  order_.push_back(r);
  return r;
}

// Frees the slot and makes its handles stale. For a sequence the children go first, each with its
// own outcome; the recursion covers nested sequences.
void Tweener::release(uint32_t slot, bool completed) {
  Tween& t = slots_[slot];
  if (t.mode == Mode::Sequence && t.extra)
    for (const SequenceItem& it : t.extra->items)
      if (Tween* c = get(it.child)) release(it.child.slot_, c->has(Tween::kCompleted));
  // The newest outcome sits in bit 0, where isComplete() looks for the tween that ended last.
  t.history = (t.history << 1) | (completed ? 1u : 0u);
  // Generation 0 means "no tween" in a handle, so wrapping around skips it.
  if (++t.generation == 0) t.generation = 1;
  t.state = State::Free;
  t.node = nullptr;
  t.target.reset();
  if (t.extra) {
    // A callback of this tween may be running: keep its functions alive until it returns.
    if (callbackDepth_ > 0)
      graveyard_.push_back(std::move(t.extra));
    else
      t.extra->clear();
  }
  --live_;
  pushFree(slot);
}

void Tweener::end(uint32_t slot, bool completed) {
  Tween& t = slots_[slot];
  // A child keeps its slot and extras, since a looping sequence will run it again. kCompleted
  // separates a finished child, which restarts, from a killed one, which does not.
  if (t.parent >= 0) {
    t.state = State::Done;
    t.set(Tween::kCompleted, completed);
  } else {
    release(slot, completed);
  }
}

// Runs a user function with the depth raised, so that a release() inside it parks the extras in
// graveyard_ rather than destroying the function being executed. Only the outermost call empties
// it, as callbacks can nest.
template <class F, class... A>
void Tweener::invoke(F& fn, A... args) {
  ++callbackDepth_;
  fn(args...);
  if (--callbackDepth_ == 0) graveyard_.clear();
}

// ---------------------------------------------------------------- properties

TweenValue Tweener::read(Tween& t) {
  Node* n = t.node;
  switch (t.prop) {
    case TweenProp::None: return {};
    case TweenProp::Custom: {
      TweenValue v;
      // invoke() takes its arguments by value; std::ref lets the getter fill v itself and not a
      // copy.
      if (t.extra && t.extra->get) invoke(t.extra->get, std::ref(v));
      return v;
    }
    case TweenProp::Position2: return TweenValue::of(n->position2());
    case TweenProp::Position3: return TweenValue::of(n->position());
    case TweenProp::PositionX: return TweenValue::of(n->position2().x);
    case TweenProp::PositionY: return TweenValue::of(n->position2().y);
    case TweenProp::LocalPosition2: return TweenValue::of(n->localPosition().xy());
    case TweenProp::LocalPosition3: return TweenValue::of(n->localPosition());
    case TweenProp::LocalX: return TweenValue::of(n->localPosition().x);
    case TweenProp::LocalY: return TweenValue::of(n->localPosition().y);
    case TweenProp::Rotation: return TweenValue::of(n->rotation());
    case TweenProp::LocalRotation: return TweenValue::of(n->localRotation());
    case TweenProp::LocalEuler: return TweenValue::of(n->localEuler());
    case TweenProp::LocalScale: return TweenValue::of(n->localScale());
    case TweenProp::LocalScaleX: return TweenValue::of(n->localScale().x);
    case TweenProp::LocalScaleY: return TweenValue::of(n->localScale().y);
  }
  return {};
}

// Writes one value to the node or the custom setter. Apart from None and Custom, the properties
// need a non-null node. A custom setter is user code and may end this very tween, so callers check
// alive() afterwards.
void Tweener::write(Tween& t, const TweenValue& v) {
  Node* n = t.node;
  const float* f = v.v;
  switch (t.prop) {
    case TweenProp::None: break;
    case TweenProp::Custom:
      if (t.extra && t.extra->set) invoke(t.extra->set, std::cref(v));
      break;
    case TweenProp::Position2: n->setPosition(Vec2{f[0], f[1]}); break;
    case TweenProp::Position3: n->setPosition(Vec3{f[0], f[1], f[2]}); break;
    case TweenProp::PositionX: {
      // The position is read back at write time so the other axes keep their present values; an X
      // tween and a Y tween can then run on one node together. The other single-axis cases work
      // the same way.
      Vec3 p = n->position();
      p.x = f[0];
      n->setPosition(p);
      break;
    }
    case TweenProp::PositionY: {
      Vec3 p = n->position();
      p.y = f[0];
      n->setPosition(p);
      break;
    }
    case TweenProp::LocalPosition2: n->setLocalPosition(Vec2{f[0], f[1]}); break;
    case TweenProp::LocalPosition3: n->setLocalPosition(Vec3{f[0], f[1], f[2]}); break;
    case TweenProp::LocalX: {
      Vec3 p = n->localPosition();
      p.x = f[0];
      n->setLocalPosition(p);
      break;
    }
    case TweenProp::LocalY: {
      Vec3 p = n->localPosition();
      p.y = f[0];
      n->setLocalPosition(p);
      break;
    }
    case TweenProp::Rotation: n->setRotation(f[0]); break;
    case TweenProp::LocalRotation: n->setLocalRotation(f[0]); break;
    case TweenProp::LocalEuler: n->setLocalEuler({f[0], f[1], f[2]}); break;
    case TweenProp::LocalScale: n->setLocalScale(Vec3{f[0], f[1], f[2]}); break;
    case TweenProp::LocalScaleX: {
      Vec3 s = n->localScale();
      s.x = f[0];
      n->setLocalScale(s);
      break;
    }
    case TweenProp::LocalScaleY: {
      Vec3 s = n->localScale();
      s.y = f[0];
      n->setLocalScale(s);
      break;
    }
  }
}

// ---------------------------------------------------------------- running

void Tweener::update(float scaledDt, float unscaledDt) {
  const size_t n = order_.size();  // tweens created from callbacks wait for the next update
  for (size_t i = 0; i < n; ++i) {
    // A copy of the handle, fetched by index: callbacks can append to order_ and move its storage.
    TweenRef r = order_[i];
    Tween* t = get(r);
    if (!t || t->parent >= 0) continue;  // sequence children are driven by their sequence
    float dt = t->has(Tween::kRealtime) ? unscaledDt : scaledDt;
    // With no time to spend a tween does not even begin, so its start value is read at the first
    // update where its clock moves.
    if (!(dt > 0)) continue;
    advance(r.slot_, dt);
  }
  // Drops the handles of ended tweens and keeps the rest in order, since creation order decides
  // which write comes last.
  size_t w = 0;
  for (size_t i = 0; i < order_.size(); ++i)
    if (get(order_[i])) order_[w++] = order_[i];
  order_.resize(w);
}

void Tweener::advance(uint32_t slot, float dt) {
  Tween* t = &slots_[slot];
  if (t->has(Tween::kHasTarget) && !t->target) {
    end(slot, false);  // target destroyed: dropped silently
    return;
  }
  if (t->state == State::Waiting) {
    if (t->delayLeft > 0) {
      t->delayLeft -= dt;
      if (t->delayLeft > kTimeEps) return;
      // With 0.3 s of delay and frames of 0.2 s, the second frame leaves delayLeft at -0.1, so the
      // tween starts with 0.1 s already to run.
      dt = std::max(0.0f, -t->delayLeft);  // the rest of the frame after the delay
      t->delayLeft = 0;
    }
    if (!begin(slot)) return;
    t = &slots_[slot];
  }
  if (t->mode == Mode::Sequence) {
    advanceSequence(slot, dt);
    return;
  }
  // Tested after begin(), which may have just computed the duration from a speed. Zero finishes at
  // once, even for an endless tween, and the divisions below need a positive value.
  if (t->duration <= 0) {
    finish(slot, true);
    return;
  }
  t->elapsed += dt;
  if (t->elapsed + kTimeEps >= t->duration) {
    // One long frame can cover several legs. With a duration of 0.5 and 3 loops, an elapsed time
    // of 1.1 holds 2 whole legs: the third leg is entered with 0.1 s, so f is 0.2.
    double legs = std::floor((double(t->elapsed) + kTimeEps) / double(t->duration));
    if (t->loops >= 0 && double(t->leg) + legs >= double(t->loops)) {
      finish(slot, true);
      return;
    }
    shiftLegs(*t, static_cast<int64_t>(legs));
    t->elapsed = static_cast<float>(double(t->elapsed) - legs * double(t->duration));
    // A leg counted up to kTimeEps early leaves a tiny negative remainder.
    if (t->elapsed < 0) t->elapsed = 0;
  }
  if (!apply(slot, t->elapsed / t->duration)) return;
  t = &slots_[slot];
  if (t->extra && t->extra->onUpdate) invoke(t->extra->onUpdate);
}

// Moves the tween on by whole legs without playing them. Incremental shifts both ends by the
// change: 0 to 10 becomes 20 to 30 after two legs. A turn from 300 to 420 would next start at 420,
// which wraps to 60 and gives 60 to 180.
void Tweener::shiftLegs(Tween& t, int64_t legs) {
  if (legs <= 0) return;
  if (t.loopType == LoopType::Incremental) {
    for (int i = 0; i < 4; ++i) {
      float delta = t.end.v[i] - t.start.v[i];
      float s = static_cast<float>(double(t.start.v[i]) + double(delta) * double(legs));
      // Endless spins stay small so they keep their precision.
      if (isRotation(t.prop) && std::fabs(s) >= 360.0f) s = std::fmod(s, 360.0f);
      t.start.v[i] = s;
      t.end.v[i] = s + delta;
    }
  }
  int64_t leg = int64_t(t.leg) + legs;
  // Endless tweens keep only the parity, which is what Yoyo needs and cannot overflow.
  t.leg = t.loops < 0 ? static_cast<int32_t>(leg & 1) : static_cast<int32_t>(std::min<int64_t>(leg, INT32_MAX));
  // Each forward leg reports its waypoints from the first again; Yoyo keeps the last one reached
  // and counts back from it.
  if (t.mode == Mode::Path && t.extra && t.loopType != LoopType::Yoyo) t.extra->lastWaypoint = -1;
}

// Starts the tween: reads the present value and works out start, end and, when speed-based, the
// duration. Returns false if a custom getter ended the tween, after which the caller must not
// touch the record.
bool Tweener::begin(uint32_t slot) {
  Tween* t = &slots_[slot];
  const uint32_t gen = t->generation;
  t->state = State::Playing;
  t->elapsed = 0;
  t->leg = 0;
  const bool speedBased = t->has(Tween::kSpeedBased);
  // For a speed-based tween the duration field still holds the speed here. byDistance() replaces
  // it with seconds: a distance of 6 at speed 3 gives 2. A speed of 0 gives a duration of 0, so
  // the tween ends at once.
  const float speed = t->duration;
  auto byDistance = [&](Tween& tw, float distance) {
    if (speedBased) tw.duration = speed > 0 ? distance / speed : 0;
  };
  switch (t->mode) {
    case Mode::Lerp: {
      TweenValue s = read(*t);
      if (!(t = alive(slot, gen))) return false;
      // endParam stays as given, so a step restarted by its sequence resolves its end again from
      // the value it then finds.
      TweenValue e = t->endParam;
      const bool rotation = isRotation(t->prop);
      for (int i = 0; i < t->dims; ++i) {
        if (t->has(Tween::kRelative))
          e.v[i] = s.v[i] + e.v[i];
        else if (rotation && !t->has(Tween::kBeyond360))
          e.v[i] = s.v[i] + deltaAngle(s.v[i], e.v[i]);
      }
      t->start = s;
      t->end = e;
      float distance = 0;
      for (int i = 0; i < t->dims; ++i) {
        float d = e.v[i] - s.v[i];
        // Rotations take the largest change on one axis: (90, 30, 0) counts as 90. Other values
        // sum squares for a straight-line distance: (3, 4) gives 25, then 5.
        distance = rotation ? std::max(distance, std::fabs(d)) : distance + d * d;
      }
      byDistance(*t, rotation ? distance : std::sqrt(distance));
      return true;
    }
    case Mode::Keys: {
      TweenValue s = read(*t);
      if (!(t = alive(slot, gen))) return false;
      t->start = t->end = s;
      return true;
    }
    case Mode::Path: {
      TweenValue s = read(*t);
      if (!(t = alive(slot, gen))) return false;
      Vec3 from = s.vec3();
      TweenExtra& x = t->x();
      // The path starts where the node is; the first waypoint counts as reached at the start.
      const size_t given = x.waypoints.size();
      std::vector<Vec3> points;
      points.reserve(given + 1);
      points.push_back(from);
      for (Vec3 p : x.waypoints) {
        if (t->has(Tween::kRelative)) p = p + from;
        if (t->has(Tween::kFlatPath)) p.z = from.z;
        points.push_back(p);
      }
      // When the node already stands on the first waypoint, its own point is dropped to avoid a
      // segment of almost no length.
      const bool prepend = given == 0 || (points[1] - from).length() > 1e-4f;
      if (!prepend) points.erase(points.begin());
      x.path.build(points, x.pathType);
      x.waypointDistance.resize(given);
      // With the node's position in front, waypoint i is path point i + 1. Waypoint 0 is put at
      // distance 0 even then, so it is reported at the start.
      for (size_t i = 0; i < given; ++i) x.waypointDistance[i] = i == 0 ? 0 : x.path.pointDistance(i + (prepend ? 1 : 0));
      x.lastWaypoint = -1;
      // The path points are absolute, so the offset begins at zero; end holds the displacement of
      // one leg, which Incremental adds to start for each new leg.
      t->start = TweenValue{};
      t->end = TweenValue::of(points.back() - points.front());
      byDistance(*t, x.path.length());
      return true;
    }
    case Mode::Sequence:
      restartSequence(*t);
      return true;
    case Mode::Call: return true;
  }
  return true;
}

// Writes the value at fraction f (0 to 1) of the current leg. Returns false if a setter or
// waypoint callback ended the tween.
bool Tweener::apply(uint32_t slot, float f) {
  Tween& t = slots_[slot];
  const uint32_t gen = t.generation;
  const bool back = t.loopType == LoopType::Yoyo && (t.leg & 1);
  // A back leg flips the fraction before easing: at f = 0.25 it uses the eased value of 0.75, so
  // it retraces the forward leg.
  const float e = easeValue(t.ease, back ? 1 - f : f);
  switch (t.mode) {
    case Mode::Lerp: {
      TweenValue v;
      for (int i = 0; i < 4; ++i) v.v[i] = t.start.v[i] * (1 - e) + t.end.v[i] * e;  // exact at both ends
      write(t, v);
      break;
    }
    case Mode::Keys: {
      Vec3 o = sampleKeys(t.extra->keys, e);
      // Snapping rounds the offset, not the result: from 0.3, an offset of 1.6 lands on 2.3.
      if (t.has(Tween::kSnapping)) o = {std::round(o.x), std::round(o.y), std::round(o.z)};
      TweenValue v = t.start;
      v.v[0] += o.x;
      v.v[1] += o.y;
      v.v[2] += o.z;
      write(t, v);
      break;
    }
    case Mode::Path: {
      float d = e * t.extra->path.length();
      write(t, TweenValue::of(t.extra->path.at(d) + t.start.vec3()));
      Tween* live = alive(slot, gen);
      if (!live) return false;
      if (live->extra->onWaypoint) return fireWaypoints(slot, d, back);
      return true;
    }
    case Mode::Sequence:
    case Mode::Call: break;
  }
  return alive(slot, gen) != nullptr;
}

// Reports every waypoint passed since the last call, one per turn and in order, even if a frame
// jumps over several. At distances 0, 2 and 5, reaching 5 from the start calls 0, 1 and 2. The
// record and the target are looked up anew each turn, because the callback may have ended the
// tween. A forward leg never steps back, even if its ease does.
bool Tweener::fireWaypoints(uint32_t slot, float distance, bool backward) {
  const uint32_t gen = slots_[slot].generation;
  constexpr float kEps = 1e-4f;
  for (;;) {
    Tween* t = alive(slot, gen);
    if (!t) return false;
    TweenExtra& x = *t->extra;
    const int n = static_cast<int>(x.waypointDistance.size());
    if (n == 0 || !x.onWaypoint) return true;
    int target = x.lastWaypoint;
    if (!backward) {
      while (target + 1 < n && x.waypointDistance[target + 1] <= distance + kEps) ++target;
      if (target < 0) target = 0;  // the first waypoint is reached at the start
    } else {
      while (target - 1 >= 0 && x.waypointDistance[target - 1] >= distance - kEps) --target;
    }
    if (target == x.lastWaypoint) return true;
    x.lastWaypoint += target > x.lastWaypoint ? 1 : -1;
    invoke(x.onWaypoint, x.lastWaypoint);
  }
}

// Brings the tween to its end and completes it; fromUpdate is false for kill(), which skips this
// tween's onUpdate. A tween still waiting is begun first, since its end value may depend on its
// start.
void Tweener::finish(uint32_t slot, bool fromUpdate) {
  Tween* t = &slots_[slot];
  const uint32_t gen = t->generation;
  if (t->state == State::Waiting) {
    t->delayLeft = 0;
    if (!begin(slot)) return;
    t = &slots_[slot];
  }
  if (t->mode == Mode::Sequence) {
    if (!runItems(slot, t->duration)) return;
  } else if (t->mode != Mode::Call) {
    // Skips to the last leg so the tween rests where all its loops would have left it: a Yoyo of 2
    // legs ends on leg 1, back at its start. An endless tween finishes the leg it is on.
    int64_t last = t->loops >= 0 ? std::max(t->loops, 1) - 1 : t->leg;  // the final leg
    shiftLegs(*t, last - t->leg);
    if (!apply(slot, 1.0f)) return;
  }
  t = &slots_[slot];
  if (fromUpdate && t->extra && t->extra->onUpdate) {
    invoke(t->extra->onUpdate);
    if (!(t = alive(slot, gen))) return;
  }
  if (t->parent >= 0) {  // a sequence child keeps its callbacks for the next loop
    end(slot, true);
    if (t->extra && t->extra->onComplete) invoke(t->extra->onComplete);
    return;
  }
  std::function<void()> done;
  // Taken out before release() clears the extras. Releasing first means that the callback already
  // sees the tween as complete and may reuse its slot for a new one.
  if (t->extra) done = std::move(t->extra->onComplete);
  release(slot, true);
  if (done) invoke(done);
}

void Tweener::kill(const TweenRef& r, bool complete) {
  Tween* t = get(r);
  // A finished sequence child is still found by get(); it must not complete a second time.
  if (!t || t->state == State::Done) return;
  if (complete)
    finish(r.slot_, false);
  else
    end(r.slot_, false);
}

int Tweener::killTweensOf(const Object* target, bool complete) {
  // Tweens without a target hold null too, so null must not match them.
  if (!target) return 0;
  int killed = 0;
  // The count is fixed up front: tweens that completion callbacks create during the sweep are
  // spared.
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenRef r = order_[i];
    Tween* t = get(r);
    if (!t || t->state == State::Done || !t->has(Tween::kHasTarget) || t->target.get() != target) continue;
    ++killed;
    kill(r, complete);
  }
  return killed;
}

void Tweener::killAll(bool complete) {
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenRef r = order_[i];
    Tween* t = get(r);
    // Children are left to their sequence, which finishes or releases them itself.
    if (t && t->state != State::Done && t->parent < 0) kill(r, complete);
  }
}

// ---------------------------------------------------------------- sequences

void Tweener::restartSequence(Tween& seq) {
  TweenExtra& x = seq.x();
  x.sequenceTime = 0;
  for (SequenceItem& it : x.items) {
    it.fired = false;
    it.fed = 0;
    Tween* c = get(it.child);
    if (c && (c->state != State::Done || c->has(Tween::kCompleted))) {  // killed steps stay dead
      c->state = State::Waiting;
      c->delayLeft = c->delay;
      c->elapsed = 0;
      c->leg = 0;
      c->set(Tween::kCompleted, false);
    }
  }
}

void Tweener::advanceSequence(uint32_t slot, float dt) {
  const uint32_t gen = slots_[slot].generation;
  Tween* t = &slots_[slot];
  const float total = t->duration;
  // Holds for a sequence that is empty or has only steps of no length at time 0; they run once,
  // whatever the loop count.
  if (total <= 0) {
    finish(slot, true);
    return;
  }
  float time = t->extra->sequenceTime + dt;
  // Each pass plays the current loop to its end and carries the rest over: with a total of 2, a
  // time of 2.5 runs the items to 2, rewinds, and leaves 0.5 for the next loop. The guard bounds
  // the work when the total is tiny compared with the frame.
  for (int guard = 0; time + kTimeEps >= total && guard < 10000; ++guard) {
    if (t->loops >= 0 && t->leg + 1 >= t->loops) {
      finish(slot, true);
      return;
    }
    if (!runItems(slot, total)) return;
    t = &slots_[slot];
    t->leg = t->loops < 0 ? (t->leg + 1) & 1 : t->leg + 1;
    time = std::max(0.0f, time - total);
    restartSequence(*t);
  }
  if (!runItems(slot, time)) return;
  if (!(t = alive(slot, gen))) return;
  if (t->extra->onUpdate) invoke(t->extra->onUpdate);
}

// Brings the steps up to sequence time `to`, in order of start time. Returns false if a callback
// ended the sequence.
bool Tweener::runItems(uint32_t slot, float to) {
  const uint32_t gen = slots_[slot].generation;
  for (size_t i = 0;; ++i) {
    Tween* t = alive(slot, gen);
    if (!t) return false;
    TweenExtra& x = *t->extra;
    if (i >= x.items.size()) break;
    SequenceItem& it = x.items[i];
    if (to + kTimeEps < it.at) break;  // items are sorted by start time
    // An item without a child is a callback; `fired` limits it to one call per loop.
    if (it.child.generation_ == 0) {
      if (!it.fired) {
        it.fired = true;
        if (it.call) invoke(it.call);
      }
      continue;
    }
    Tween* c = get(it.child);
    if (!c || c->state == State::Done) continue;
    const TweenRef child = it.child;
    // Sequence time is turned into the child's own, capped at its length, and only the part not
    // yet fed is passed on. For a step at 1 with length 0.5, time 1.2 feeds 0.2 and time 1.7 feeds
    // the remaining 0.3.
    const float local = std::min(to - it.at, it.length);
    const float step = local - it.fed;
    const bool ends = to + kTimeEps >= it.at + it.length;
    if (step > 0) {
      it.fed = local;
      advance(child.slot_, step);
    }
    if (!alive(slot, gen)) return false;
    if (ends) {
      Tween* after = get(child);
      // Closes a step that rounding left just short of its end, and runs steps of zero length,
      // which are never fed any time.
      if (after && after->state != State::Done) finish(child.slot_, true);
    }
  }
  Tween* t = alive(slot, gen);
  if (!t) return false;
  t->extra->sequenceTime = to;
  return true;
}

void Tweener::sequenceAdd(const TweenRef& seq, const TweenRef& child, float at, bool append) {
  Tween* s = get(seq);
  if (!s || s->mode != Mode::Sequence) {
    logWarn("tween sequence: the sequence has ended; step not added");
    return;
  }
  if (s->state != State::Waiting) {
    logWarn("tween sequence: it has started; steps must be added before its first update");
    return;
  }
  Tween* c = get(child);
  if (!c || c->state != State::Waiting || c->parent >= 0 || child == seq) {
    logWarn("tween sequence: a step must be a new tween, not started and in no other sequence");
    return;
  }
  if (c->loops < 0) {
    logWarn("tween sequence: an endless tween plays one loop inside a sequence");
    // The step's length must be finite to place what follows it.
    c->loops = 1;
  }
  if (c->has(Tween::kSpeedBased)) {
    logWarn("tween sequence: a speed-based step takes its speed as its duration");
    c->set(Tween::kSpeedBased, false);
  }
  c->parent = static_cast<int32_t>(seq.slot_);
  SequenceItem item;
  item.at = append ? s->x().sequenceCursor : std::max(0.0f, at);
  // A step with a delay of 0.2, a duration of 0.5 and 2 loops takes 1.2 s: the delay counts once.
  item.length = c->delay + c->duration * static_cast<float>(c->loops);
  item.child = child;
  TweenExtra& x = s->x();
  if (append) x.sequenceCursor = item.at + item.length;
  // The sequence lasts until its latest step ends; steps may overlap, and one placed with `at`
  // does not move the cursor.
  s->duration = std::max(s->duration, item.at + item.length);
  // upper_bound puts the item after those with the same start time, so equal times run in the
  // order they were added.
  auto pos = std::upper_bound(x.items.begin(), x.items.end(), item.at,
                              [](float a, const SequenceItem& b) { return a < b.at; });
  x.items.insert(pos, std::move(item));
}

void Tweener::sequenceInterval(const TweenRef& seq, float seconds) {
  Tween* s = get(seq);
  if (!s || s->mode != Mode::Sequence || s->state != State::Waiting) {
    logWarn("tween sequence: pauses must be added to a new sequence");
    return;
  }
  TweenExtra& x = s->x();
  x.sequenceCursor += std::max(0.0f, seconds);
  // Counted at once, so a pause at the very end still lengthens the sequence.
  s->duration = std::max(s->duration, x.sequenceCursor);
}

void Tweener::sequenceCallback(const TweenRef& seq, std::function<void()> fn, float at, bool append) {
  Tween* s = get(seq);
  if (!s || s->mode != Mode::Sequence || s->state != State::Waiting) {
    logWarn("tween sequence: callbacks must be added to a new sequence");
    return;
  }
  TweenExtra& x = s->x();
  // The child handle stays empty, which is how runItems() recognises a callback. With no length,
  // it leaves the cursor where it is.
  SequenceItem item;
  item.at = append ? x.sequenceCursor : std::max(0.0f, at);
  item.call = std::move(fn);
  s->duration = std::max(s->duration, item.at);
  auto pos = std::upper_bound(x.items.begin(), x.items.end(), item.at,
                              [](float a, const SequenceItem& b) { return a < b.at; });
  x.items.insert(pos, std::move(item));
}

}  // namespace engine
