/*
 * Runs particle effects from emission to drawn quads, and converts bursts to and from JSON. Each
 * simulate step first ages and moves the live particles, then works out how many are due from
 * rate, bursts and distance, and hands that number to emitNow, which places them through spawn.
 * draw turns the survivors into textured quads. The steps share the particle list, the cycle clock
 * and the emitter's last position, which must be set before emitNow because new particles are
 * spread along the path from it.
 */
#include "engine/render/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/Affine.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

// ---- bursts in templates ----

bool FieldCodec<ParticleBurst>::read(const nlohmann::json& j, ParticleBurst& v, FieldReadContext& ctx,
                                     std::string& err) {
  if (!j.is_object()) {
    err = "expected a burst {\"time\", \"count\", \"cycles\", \"interval\"}";
    return false;
  }
  // Members are read into a fresh burst, so absent ones keep their defaults and v stays untouched
  // when a later member fails.
  ParticleBurst b;
  for (auto& [key, value] : j.items()) {
    bool ok = true;
    if (key == "time")
      ok = FieldCodec<float>::read(value, b.time, ctx, err);
    else if (key == "count")
      ok = FieldCodec<FloatRange>::read(value, b.count, ctx, err);
    else if (key == "cycles")
      ok = FieldCodec<int>::read(value, b.cycles, ctx, err);
    else if (key == "interval")
      ok = FieldCodec<float>::read(value, b.interval, ctx, err);
    else {
      err = "unknown burst member '" + key + "'";
      return false;
    }
    if (!ok) {
      // Puts the member's name before the codec's message, so the error says which one was wrong.
      err = key + ": " + err;
      return false;
    }
  }
  v = b;
  return true;
}

void FieldCodec<ParticleBurst>::write(const ParticleBurst& b, nlohmann::json& out) {
  nlohmann::json count;
  FieldCodec<FloatRange>::write(b.count, count);
  out = {{"time", b.time}, {"count", count}, {"cycles", b.cycles}, {"interval", b.interval}};
}

// ---- emitter pose of one simulation step ----

struct EmitterFrame {
  Vec2 from, to;  // node world position at the previous and this step
  float angle = 0;
  Vec2 scale{1, 1};
  float cosX = 1, sinX = 0, cosY = 1, sinY = 0;
  // One factor for sizes and speeds, which can't follow a different x and y scale.
  float uniformScale = 1;
  bool world = false;

  // A vector of the node's space to the world: scale, z rotation, then the x and y
  // rotations in 3D, projected onto the screen plane.
  Vec2 project(Vec2 v) const {
    Vec2 r = rotate({v.x * scale.x, v.y * scale.y}, angle);
    return {r.x * cosY + r.y * sinX * sinY, r.y * cosX};
  }
};

namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The node's scale, or only its signs (mirroring) when the system does not scale with it.
Vec2 emitterScale(const Node& n, bool scaleWithNode) {
  Vec2 s = n.lossyScale();
  // With scaling off a scale of 0 counts as 1, so only mirroring is left of the node's scale.
  return scaleWithNode ? s : Vec2{s.x < 0 ? -1.f : 1.f, s.y < 0 ? -1.f : 1.f};
}

EmitterFrame frameOf(const Node& n, Vec2 from, bool scaleWithNode, bool world) {
  EmitterFrame f;
  f.to = n.position2();
  f.from = from;
  f.angle = n.rotation();
  f.scale = emitterScale(n, scaleWithNode);
  Vec2 tilt = n.worldTilt();
  f.cosX = std::cos(tilt.x * kDeg2Rad);
  f.sinX = std::sin(tilt.x * kDeg2Rad);
  f.cosY = std::cos(tilt.y * kDeg2Rad);
  f.sinY = std::sin(tilt.y * kDeg2Rad);
  // The mean of both magnitudes: a scale of (2, -1) gives 1.5.
  f.uniformScale = scaleWithNode ? (std::abs(f.scale.x) + std::abs(f.scale.y)) * 0.5f : 1.0f;
  f.world = world;
  return f;
}

// World -> the node's space (2D pose only), for local-space particles from sprite shapes.
Vec2 toLocal(const Affine2& m, Vec2 w, bool isVector) {
  float det = m.determinant();
  // A node flattened to zero scale has no inverse; the result is then the zero vector instead of a
  // division by almost nothing.
  if (std::abs(det) < 1e-12f) return {};
  Vec2 d = isVector ? w : w - m.t;
  return {(m.y.y * d.x - m.y.x * d.y) / det, (-m.x.y * d.x + m.x.x * d.y) / det};
}

}  // namespace

// ---- control ----

ParticleSystem::~ParticleSystem() = default;

template <class F>
void ParticleSystem::forGroup(bool withChildren, F&& f) const {
  auto* self = const_cast<ParticleSystem*>(this);
  if (!withChildren || !node()) {
    f(*self);
    return;
  }
  std::vector<ParticleSystem*> group;
  node()->getComponentsInChildren(group);
  // Makes sure this system is in the group even when the search didn't list it.
  if (std::find(group.begin(), group.end(), self) == group.end()) group.insert(group.begin(), self);
  for (ParticleSystem* p : group) f(*p);
}

void ParticleSystem::play(bool withChildren) {
  forGroup(withChildren, [](ParticleSystem& p) {
    // Inactive or disabled systems of the group are passed over; stop and clear have no such test.
    if (p.isActiveAndEnabled()) p.playSelf();
  });
}
void ParticleSystem::stop(bool withChildren) {
  forGroup(withChildren, [](ParticleSystem& p) { p.stopSelf(); });
}
void ParticleSystem::clear(bool withChildren) {
  forGroup(withChildren, [](ParticleSystem& p) { p.clearSelf(); });
}
bool ParticleSystem::isAlive(bool withChildren) const {
  bool alive = false;
  forGroup(withChildren, [&alive](ParticleSystem& p) { alive = alive || p.aliveSelf(); });
  return alive;
}

void ParticleSystem::playSelf() {
  // A system still emitting keeps its clock. One that finished but has live particles restarts,
  // and those particles stay.
  if (playing_ && !finished_) return;
  playing_ = true;
  finished_ = false;
  time_ = 0;
  delayLeft_ = startDelay;
  rateCarry_ = distanceCarry_ = 0;
  burstsFired_.assign(bursts.size(), 0);
  // Forgets the old position, so the move made before this start emits nothing by distance.
  haveLastPos_ = false;
}

void ParticleSystem::setSprite(const std::string& path) {
  spritePath_ = path;
  sprite_ = path.empty() ? nullptr : loadSprite(path);
}

void ParticleSystem::onEnable() {
  Drawable::onEnable();
  // The node may have moved while disabled; that jump must not count as distance travelled.
  haveLastPos_ = false;
  if (playOnEnable) playSelf();
}

void ParticleSystem::onDisable() {
  stopSelf();
  clearSelf();
  finished_ = false;
  Drawable::onDisable();
}

float ParticleSystem::random01() {
  // Seeds itself on first use. The lowest bit is forced on because the shifts below would turn a
  // zero state into zero forever.
  if (rng_ == 0) rng_ = (seed ? seed : static_cast<uint32_t>(sequence() * 2654435761u + 12345u)) | 1u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Uses the upper 24 bits, and the divisor is their largest value, so exactly 1 can come out.
  // Code that turns this into an index has to clamp it.
  return (rng_ >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::emit(int count) {
  if (!node() || count <= 0) return;
  // Start and end of the emitter's path become the same point, so the whole batch appears at the
  // node's present position with no age.
  haveLastPos_ = true;
  lastEmitterPos_ = node()->position2();
  emitNow(count, 0);
}

// ---- simulation ----

void ParticleSystem::simulate(float dt) {
  if (dt <= 0 || !node()) return;
  const bool world = simulationSpace == SimulationSpace::World;

  // Gravity in the simulation space.
  Vec2 gravity{0, -9.81f * gravityModifier};
  // Local particles are turned and scaled with the node when drawn, so gravity is taken back
  // through that pose to still pull down in the world.
  if (!world && gravityModifier != 0) {
    Affine2 m = Affine2::make(node()->position2(), node()->rotation(), emitterScale(*node(), scaleWithNode));
    gravity = toLocal(m, gravity, true);
  }
  // The share of velocity kept in this step: drag 2 over 0.1 s leaves 0.8. The floor of 0 stops a
  // long step from reversing the motion.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  // Compacts the list in place: out never passes i, so survivors move forward in their old order
  // and the dead are cut off at the end.
  size_t out = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) continue;
    // Velocity changes before position, so this step's gravity and drag already act on the move.
    p.vel += gravity * dt;
    p.vel *= keep;
    p.pos += p.vel * dt;
    p.rotation += p.spin * dt;
    particles_[out++] = p;
  }
  particles_.resize(out);

  // Emission.
  Vec2 here = node()->position2();
  if (!haveLastPos_) {
    lastEmitterPos_ = here;
    haveLastPos_ = true;
  }
  int count = 0;
  if (playing_ && !finished_) {
    float remaining = dt;
    // The delay uses up only its part of the step: with 0.3 s left and a step of 0.5 s, 0.2 s
    // remain for emission.
    if (delayLeft_ > 0) {
      float d = std::min(delayLeft_, remaining);
      delayLeft_ -= d;
      remaining -= d;
    }
    // The burst list can change while playing; the counters are then resized and start again from
    // zero.
    if (burstsFired_.size() != bursts.size()) burstsFired_.assign(bursts.size(), 0);
    // A step can cross the end of a cycle. With duration 1, time 0.9 and 0.3 s to go, the passes
    // take 0.1 s and then 0.2 s of the next cycle. The guard bounds the passes when the duration
    // is tiny.
    for (int guard = 0; remaining > 0 && !finished_ && guard < 10000; ++guard) {
      float step = duration > 0 ? std::clamp(duration - time_, 0.0f, remaining) : remaining;
      float end = time_ + step;
      if (emissionEnabled) {
        // Fractions are carried to later steps: at 10 per second and 0.016 s steps the carry grows
        // by 0.16, so the seventh step emits one particle and keeps 0.12.
        rateCarry_ += rateOverTime * step;
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= n;
        count += n;
        for (size_t k = 0; k < bursts.size(); ++k) {
          const ParticleBurst& b = bursts[k];
          // Fires each repetition due by the end of this pass, several if need be. With time 0,
          // interval 0.5, cycles 3 and duration 1 they fall at 0, 0.5 and 1, the last still inside
          // the cycle.
          while (b.cycles <= 0 || burstsFired_[k] < b.cycles) {
            // The smallest interval keeps the firing time moving on; with an interval of 0 and
            // endless cycles this loop would not end.
            float at = b.time + burstsFired_[k] * std::max(b.interval, 1e-4f);
            if (at >= end + 1e-6f || (duration > 0 && at > duration)) break;
            count += std::max(0, static_cast<int>(std::lround(b.count.at(random01()))));
            ++burstsFired_[k];
          }
        }
      }
      time_ = end;
      remaining -= step;
      // Without a positive duration there is no cycle to close: the pass took all the remaining
      // time and the clock just runs on.
      if (duration <= 0) break;
      if (time_ >= duration - 1e-6f) {
        if (looping) {
          time_ = 0;
          // Cleared counters let the bursts fire again in the new cycle.
          std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        } else {
          finished_ = true;
        }
      }
    }
    if (emissionEnabled && rateOverDistance > 0) {
      distanceCarry_ += Vec2::distance(here, lastEmitterPos_) * rateOverDistance;
      int n = static_cast<int>(distanceCarry_);
      distanceCarry_ -= n;
      count += n;
    }
  }
  if (count > 0) emitNow(count, dt);
  // Tested after emission, so particles born in the final step still hold the system in its
  // playing state until they die.
  if (playing_ && finished_ && particles_.empty()) playing_ = false;
  lastEmitterPos_ = here;
}

void ParticleSystem::emitNow(int count, float spread) {
  // Particles beyond the free room are dropped, not kept for a later step.
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  EmitterFrame f = frameOf(*node(), lastEmitterPos_, scaleWithNode, simulationSpace == SimulationSpace::World);
  for (int i = 0; i < count; ++i) {
    // Spreads the batch over the step. For four particles along is 0.25, 0.5, 0.75 and 1, and the
    // ages are 0.75, 0.5, 0.25 and 0 of the step, so the last one is born at the present position.
    float along = static_cast<float>(i + 1) / count;
    spawn(f, along, spread * (1 - along));
  }
}

// Picks position and direction from the shape, then the random start values, and last brings both
// into the simulation space. The order of the random draws decides what a fixed seed produces.
void ParticleSystem::spawn(const EmitterFrame& f, float along, float preAge) {
  Vec2 pos, dir;
  bool inWorld = false;  // pos/dir already in world space (sprite shapes)
  switch (shape) {
    case ParticleShape::Point:
      dir = directionFromAngle(random01() * 360);
      break;
    case ParticleShape::Circle: {
      float a = random01() * 360;
      // The square root spreads points evenly by area: a draw of 0.25 gives half the radius, whose
      // disc holds a quarter of the area.
      float r = radius * (emitFromEdge ? 1.0f : std::sqrt(random01()));
      dir = directionFromAngle(a);
      pos = dir * r;
      break;
    }
    case ParticleShape::Cone: {
      // One draw sets both place and direction, so the middle shoots straight up and each end
      // leans by the full angle.
      float u = random01() * 2 - 1;
      pos = {u * radius, 0};
      dir = rotate({0, 1}, -u * angle);
      break;
    }
    case ParticleShape::Box:
      pos = {(random01() - 0.5f) * boxSize.x, (random01() - 0.5f) * boxSize.y};
      dir = {0, 1};
      break;
    case ParticleShape::Edge:
      pos = {(random01() * 2 - 1) * radius, 0};
      dir = {0, 1};
      break;
    case ParticleShape::SpriteOutline:
    case ParticleShape::SpriteArea: {
      SpriteRenderer* sr = shapeSprite.get();
      const Sprite* s = sr ? sr->sprite() : nullptr;
      // Without a usable outline particles leave in random directions from the sprite's node, or
      // from the emitter's origin when there is no renderer.
      if (!s || s->outline.size() < 3) {
        dir = directionFromAngle(random01() * 360);
        if (sr) {
          pos = sr->node()->position2();
          inWorld = true;
        }
        break;
      }
      const auto& poly = s->outline;
      // Stretches outline points from the sprite's own size to the size the renderer shows; a zero
      // size falls back to 1.
      Vec2 k{s->size.x > 0 ? sr->localSize().x / s->size.x : 1, s->size.y > 0 ? sr->localSize().y / s->size.y : 1};
      Vec2 centre;
      for (Vec2 p : poly) centre += p;
      centre = centre / static_cast<float>(poly.size());
      Vec2 local;
      bool found = false;
      if (shape == ParticleShape::SpriteArea) {
        Vec2 lo = poly[0], hi = poly[0];
        for (Vec2 p : poly) {
          lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
          hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Tries random points of the bounding box until one lies inside. A thin shape can miss all
        // 12 times and then uses the outline.
        for (int tries = 0; tries < 12 && !found; ++tries) {
          Vec2 c{lo.x + (hi.x - lo.x) * random01(), lo.y + (hi.y - lo.y) * random01()};
          if (pointInPolygon(poly, c)) {
            local = c;
            found = true;
          }
        }
      }
      if (!found) {  // a point on the outline, uniform by length
        float total = 0;
        for (size_t i = 0; i < poly.size(); ++i) total += Vec2::distance(poly[i], poly[(i + 1) % poly.size()]);
        // Walks the edges with the length left over. For edges 3, 4 and 5 long, a draw of 8 leaves
        // 1 on the third, a fifth of the way along it.
        float at = random01() * total;
        for (size_t i = 0; i < poly.size(); ++i) {
          Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
          float len = Vec2::distance(a, b);
          // The last edge takes whatever rounding leaves over, so a point is always chosen.
          if (at <= len || i + 1 == poly.size()) {
            local = len > 0 ? Vec2::lerp(a, b, std::clamp(at / len, 0.0f, 1.0f)) : a;
            break;
          }
          at -= len;
        }
      }
      local = {local.x * k.x, local.y * k.y};
      Affine2 m = Affine2::of(*sr->node());
      pos = m.apply(local);
      dir = m.applyVector(local - Vec2{centre.x * k.x, centre.y * k.y}).normalized();
      // A point exactly at the centre has no outward direction.
      if (dir == Vec2{}) dir = directionFromAngle(random01() * 360);
      inWorld = true;
      break;
    }
  }
  if (randomDirection) dir = directionFromAngle(random01() * 360);
  // Shape rotation and offset belong to the emitter's space, so positions taken from a sprite skip
  // them.
  if (!inWorld) {
    if (shapeRotation != 0) {
      pos = rotate(pos, shapeRotation);
      dir = rotate(dir, shapeRotation);
    }
    pos += shapeOffset;
  }

  Particle p;
  // The floor keeps age / life in draw from dividing by zero.
  p.life = std::max(1e-3f, startLifetime.at(random01()));
  float speed = startSpeed.at(random01());
  p.size = startSize.at(random01());
  p.rotation = startRotation.at(random01());
  p.spin = angularVelocity.at(random01());
  p.color = startColor.evaluate(random01());
  int frames = std::max(1, sheetColumns) * std::max(1, sheetRows);
  // The clamp is for a draw of exactly 1, which would give an index one past the last frame.
  p.frame = sheetRandomFrame ? std::min(frames - 1, static_cast<int>(random01() * frames)) : 0;

  if (f.world) {
    Vec2 origin = Vec2::lerp(f.from, f.to, along);
    if (inWorld) {
      // The sprite is sampled at its present pose, so the point is moved back by the part of the
      // emitter's path still ahead. For a move from x 0 to 4 at along 0.25 that is -3.
      p.pos = pos + (origin - f.to);
      p.vel = dir * (speed * f.uniformScale);
    } else {
      p.pos = origin + f.project(pos);
      // The projected direction keeps its foreshortened length (tilted edge-on: slower).
      Vec2 projected = f.project(dir);
      float scaleLen = Vec2{dir.x * f.scale.x, dir.y * f.scale.y}.length();
      // Dividing by the scaled length removes the stretch of an uneven scale but keeps the tilt's
      // shortening. With scale (2, 1), no tilt and a sideways direction, the speed is 1.5 times
      // the start speed.
      if (scaleLen > 0) p.vel = projected * (speed * f.uniformScale / scaleLen);
    }
    // World particles get the node's scale once, at birth; local ones get it in draw.
    p.size *= f.uniformScale;
  } else {
    if (inWorld) {
      Affine2 m = Affine2::make(f.to, f.angle, f.scale);
      pos = toLocal(m, pos, false);
      dir = toLocal(m, dir, true).normalized();
    }
    p.pos = pos;
    p.vel = dir * speed;
  }
  if (preAge > 0) {
    // At most half the life is used up in advance, so a short-lived particle isn't born already
    // dead in a long step.
    p.age = std::min(preAge, p.life * 0.5f);
    p.pos += p.vel * p.age;
  }
  particles_.push_back(p);
}

// ---- drawing ----

bool ParticleSystem::draw(DrawContext& ctx) {
  if (particles_.empty()) return false;
  const Sprite* s = sprite_ ? sprite_ : softDotSprite();
  if (!s->texture) return false;
  SDL_Texture* tex = s->texture->sdl();
  if (!tex) return false;

  const bool world = simulationSpace == SimulationSpace::World;
  Affine2 m = world ? Affine2{}
                    : Affine2::make(node()->position2(), node()->rotation(), emitterScale(*node(), scaleWithNode),
                                    node()->worldTilt());
  Vec2 ls = node()->lossyScale();
  float sizeScale = !world && scaleWithNode ? (std::abs(ls.x) + std::abs(ls.y)) * 0.5f : 1.0f;
  const int cols = std::max(1, sheetColumns), rows = std::max(1, sheetRows), frames = cols * rows;
  const float du = (s->u1 - s->u0) / cols, dv = (s->v1 - s->v0) / rows;
  const View& view = ctx.view;
  const float nodeAngle = alignWithNode ? node()->rotation() : 0.0f;
  // How far from its position a particle of start size 1 can reach, at its largest: the
  // quad's half diagonal plus the pivot's shift. Lets off-screen particles be skipped
  // before their curves are evaluated.
  float largest = 0;
  for (const Curve::Key& k : sizeOverLifetime.keys) largest = std::max(largest, std::fabs(k.value));
  if (sizeOverLifetime.keys.empty()) largest = 1;
  const float lengthAbs = std::fabs(lengthScale);
  // 1.42 is just above the square root of 2, for the half diagonal. With lengthScale 4, pivotY 0
  // and the other factors 1, this gives 0.5 * (5.68 + 4) = 4.84.
  const float reachPerSize = largest * sizeScale * 0.5f * (std::max(1.0f, lengthAbs) * 1.42f + lengthAbs * std::fabs(1 - 2 * pivotY));
  bool any = false;

  for (const Particle& p : particles_) {
    Vec2 centre = world ? p.pos : m.apply(p.pos);
    const float bound = std::fabs(p.size) * reachPerSize;
    if (!view.overlaps(centre - Vec2{bound, bound}, centre + Vec2{bound, bound})) continue;
    float t = p.age / p.life;
    float size = p.size * sizeOverLifetime.evaluate(t) * sizeScale;
    if (size <= 0) continue;
    Color c = mul(p.color, colorOverLifetime.evaluate(t));
    if (c.a <= 0) continue;
    float half = size * 0.5f;
    const float halfLength = half * lengthScale;
    const float angle = p.rotation + (alignWithNode ? nodeAngle : 0.0f);
    float cr = 1, sr = 0;
    if (angle != 0) cr = std::cos(angle * kDeg2Rad), sr = std::sin(angle * kDeg2Rad);
    const Vec2 up{-sr, cr};
    // With pivotY 0 the centre moves up by half the length, which puts the bottom edge on the
    // particle; 0.5 moves nothing.
    centre = centre + up * ((1 - 2 * pivotY) * halfLength);  // the quad's centre
    const float reach = std::max(half, halfLength) * 1.42f;
    // A second, tighter test with the size at this age and the shifted centre.
    if (!view.overlaps(centre - Vec2{reach, reach}, centre + Vec2{reach, reach})) continue;
    // Texture and blend mode are set with the first visible particle, so a system wholly out of
    // view leaves the batch alone.
    if (!any) {
      ctx.batch.use(tex, blend);
      any = true;
    }
    Vec2 pc = view.toPixels(centre);
    float hp = half * view.pxPerUnit, lp = halfLength * view.pxPerUnit;
    // Picture right and up, in pixels (y down).
    const Vec2 ex{hp * cr, -hp * sr}, ey{-lp * sr, -lp * cr};
    Vec2 q[4] = {pc - ex - ey, pc + ex - ey, pc + ex + ey, pc - ex + ey};
    // Over the lifetime, 4 frames at t 0.6 give frame 2.
    int frame = frames > 1 ? (sheetRandomFrame ? p.frame : std::min(frames - 1, static_cast<int>(t * frames))) : 0;
    // Frames run row by row: with 4 columns frame 5 is column 1 of row 1.
    float u0 = s->u0 + du * (frame % cols), v0 = s->v0 + dv * (frame / cols);
    Vec2 uv[4] = {{u0, v0 + dv}, {u0 + du, v0 + dv}, {u0 + du, v0}, {u0, v0}};
    ctx.batch.quad(q, uv, toSdlColor(c));
  }
  return any;
}

}  // namespace engine
