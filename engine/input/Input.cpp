#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/replay/InputTape.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

Input* gCurrent = nullptr;

bool ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

template <class T>
bool contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

Input::Input() { gCurrent = this; }

Input::~Input() {
  if (gCurrent == this) gCurrent = nullptr;
}

Input& Input::current() {
  if (!gCurrent) {
    static Input fallback;
    return fallback;
  }
  return *gCurrent;
}

void Input::setScreenSize(int width, int height) {
  screenW_ = windowW_ = std::max(1, width);
  screenH_ = windowH_ = std::max(1, height);
}

void Input::setWindowSize(int width, int height) {
  windowW_ = std::max(1, width);
  windowH_ = std::max(1, height);
}

Vec2 Input::fromWindow(int x, int y) const {
  float sx = float(screenW_) / float(windowW_), sy = float(screenH_) / float(windowH_);
  return {float(x) * sx, float(screenH_) - float(y) * sy};
}

Vec2 Input::mirror(Vec2 p) const { return Vec2{float(screenW_), float(screenH_)} - p; }

// ---------------------------------------------------------------- events

namespace {

bool isTrackpad(const SDL_Event& e) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
  // The device table exists only while SDL's video subsystem runs (not in tests).
  SDL_TouchDeviceType type =
      SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetTouchDeviceType(e.tfinger.touchId) : SDL_TOUCH_DEVICE_DIRECT;
  return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void Input::handleEvent(const SDL_Event& e) { handle(e, isTrackpad(e)); }

void Input::handle(const SDL_Event& e, bool trackpad) {
  if (tape_) {
    TapeEvent t;
    t.type = e.type;
    switch (e.type) {
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        t.a = e.tfinger.touchId, t.b = e.tfinger.fingerId, t.flag = trackpad, t.x = e.tfinger.x, t.y = e.tfinger.y;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        t.a = e.button.which, t.b = e.button.button, t.x = float(e.button.x), t.y = float(e.button.y);
        break;
      case SDL_MOUSEMOTION: t.a = e.motion.which, t.x = float(e.motion.x), t.y = float(e.motion.y); break;
      case SDL_MOUSEWHEEL:
        t.a = e.wheel.which, t.b = e.wheel.direction;
        t.x = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: t.a = e.key.keysym.sym, t.flag = e.key.repeat; break;
      case SDL_WINDOWEVENT: t.flag = e.window.event; break;
      case SDL_TEXTINPUT:  // one event per byte
        for (const char* c = e.text.text; *c; ++c) {
          t.a = static_cast<unsigned char>(*c);
          record(t);
        }
        t.type = 0;
        break;
      default: t.type = 0; break;  // not read here
    }
    if (t.type) record(t);
  }
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = e.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
      if (trackpad) {
        // A trackpad: its fingers only pinch.
        auto it = std::find_if(pad_.begin(), pad_.end(),
                               [&](const PadFinger& p) { return p.device == f.touchId && p.id == f.fingerId; });
        if (e.type == SDL_FINGERUP) {
          if (it != pad_.end()) pad_.erase(it);
        } else if (it != pad_.end()) {
          it->pos = {f.x, f.y};
        } else {
          pad_.push_back({f.touchId, f.fingerId, {f.x, f.y}});
        }
        return;
      }
      Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
      queue(kind, Key{Source::Finger, f.touchId, f.fingerId}, {f.x * float(screenW_), (1 - f.y) * float(screenH_)});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      onMouse(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, e.button.x, e.button.y);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      onMouse(mouseDown_ ? Kind::Move : Kind::Hover, e.motion.x, e.motion.y);
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      wheel_ += y;
      return;
    }
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      if (!e.key.repeat) keysPending_.push_back(k);
      if (!contains(keysDown_, k)) keysDown_.push_back(k);
      if (k == SDLK_LCTRL || k == SDLK_RCTRL) ctrlDown_ = true;
      return;
    }
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      keysDown_.erase(std::remove(keysDown_.begin(), keysDown_.end(), k), keysDown_.end());
      ctrlDown_ = contains(keysDown_, SDL_Keycode(SDLK_LCTRL)) || contains(keysDown_, SDL_Keycode(SDLK_RCTRL));
      return;
    }
    case SDL_TEXTINPUT: textPending_ += e.text.text; return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        queueCancelAll();
        keysDown_.clear();
        ctrlDown_ = false;
        pad_.clear();
      }
      return;
    default: return;
  }
}

void Input::onMouse(Kind kind, int x, int y) {
  const Vec2 p = fromWindow(x, y);
  const Key mouse{Source::Mouse, 0, 0}, mirrored{Source::Mirror, 0, 0};
  switch (kind) {
    case Kind::Down:
      if (mouseDown_) return;
      mouseDown_ = true;
      mousePinch_ = ctrlDown_;
      queue(Kind::Down, mouse, p);
      if (mousePinch_) queue(Kind::Down, mirrored, mirror(p));
      return;
    case Kind::Move:
      queue(Kind::Move, mouse, p);
      if (mousePinch_) queue(Kind::Move, mirrored, mirror(p));
      return;
    case Kind::Up:
      if (!mouseDown_) return;
      mouseDown_ = false;
      queue(Kind::Up, mouse, p);
      if (mousePinch_) queue(Kind::Up, mirrored, mirror(p));
      mousePinch_ = false;
      return;
    case Kind::Hover: queue(Kind::Hover, mouse, p); return;
    case Kind::Cancel: return;
  }
}

void Input::injectTouchBegin(int id, Vec2 position) {
  if (tape_) record({0, TapeEvent::Kind::TouchBegin, 0, 0, 0, 0, position.x, position.y, id});
  queue(Kind::Down, Key{Source::Injected, 0, id}, position);
}
void Input::injectTouchMove(int id, Vec2 position) {
  if (tape_) record({0, TapeEvent::Kind::TouchMove, 0, 0, 0, 0, position.x, position.y, id});
  queue(Kind::Move, Key{Source::Injected, 0, id}, position);
}
void Input::injectTouchEnd(int id, Vec2 position) {
  if (tape_) record({0, TapeEvent::Kind::TouchEnd, 0, 0, 0, 0, position.x, position.y, id});
  queue(Kind::Up, Key{Source::Injected, 0, id}, position);
}

void Input::record(const TapeEvent& e) {
  tape_->events.push_back(e);
  tape_->events.back().frame = time().frameCount();
}

void Input::replay(const TapeEvent& t) {
  switch (t.kind) {
    case TapeEvent::Kind::TouchBegin: injectTouchBegin(t.touchId, {t.x, t.y}); return;
    case TapeEvent::Kind::TouchMove: injectTouchMove(t.touchId, {t.x, t.y}); return;
    case TapeEvent::Kind::TouchEnd: injectTouchEnd(t.touchId, {t.x, t.y}); return;
    case TapeEvent::Kind::Sdl: break;
    default: return;
  }
  SDL_Event e{};
  e.type = t.type;
  switch (t.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      e.tfinger.touchId = t.a, e.tfinger.fingerId = t.b, e.tfinger.x = t.x, e.tfinger.y = t.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      e.button.which = static_cast<Uint32>(t.a), e.button.button = static_cast<Uint8>(t.b);
      e.button.x = static_cast<Sint32>(t.x), e.button.y = static_cast<Sint32>(t.y);
      break;
    case SDL_MOUSEMOTION:
      e.motion.which = static_cast<Uint32>(t.a), e.motion.x = static_cast<Sint32>(t.x);
      e.motion.y = static_cast<Sint32>(t.y);
      break;
    case SDL_MOUSEWHEEL:
      e.wheel.which = static_cast<Uint32>(t.a), e.wheel.direction = static_cast<Uint32>(t.b), e.wheel.preciseY = t.x;
      e.wheel.y = static_cast<Sint32>(t.x);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: e.key.keysym.sym = static_cast<SDL_Keycode>(t.a), e.key.repeat = static_cast<Uint8>(t.flag); break;
    case SDL_WINDOWEVENT: e.window.event = static_cast<Uint8>(t.flag); break;
    case SDL_TEXTINPUT: e.text.text[0] = static_cast<char>(t.a), e.text.text[1] = 0; break;
    default: return;
  }
  handle(e, t.flag != 0 && (t.type == SDL_FINGERDOWN || t.type == SDL_FINGERMOTION || t.type == SDL_FINGERUP));
}

void Input::cancelAll() {
  for (Record& r : records_)
    if (!ended(r.touch.phase)) r.touch.phase = TouchPhase::Cancelled;
  for (Touch& t : touches_)
    if (!ended(t.phase)) t.phase = TouchPhase::Cancelled;
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Event& e) { return e.kind != Kind::Hover; }),
                 pending_.end());
  pointerDown_ = pressed_ = released_ = false;
  keysThisFrame_.clear();
  pinch_ = 1;
  mouseDown_ = mousePinch_ = false;
}

void Input::queueCancelAll() {
  for (const Record& r : records_)
    if (!ended(r.touch.phase)) queue(Kind::Cancel, r.key, r.touch.position);
  const size_t n = pending_.size();
  for (size_t i = 0; i < n; ++i)
    if (pending_[i].kind == Kind::Down) queue(Kind::Cancel, pending_[i].key, pending_[i].pos);
  mouseDown_ = mousePinch_ = false;
}

// ---------------------------------------------------------------- the frame

Input::Record* Input::find(const Key& key) {
  for (Record& r : records_)
    if (r.key == key) return &r;
  return nullptr;
}

int Input::freeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    for (const Record& r : records_) used = used || r.touch.fingerId == id;
    if (!used) return id;
  }
}

bool Input::apply(const Event& e) {
  Record* r = find(e.key);
  switch (e.kind) {
    case Kind::Hover:
      if (!pointerDown_) pointer_ = e.pos;
      return true;
    case Kind::Down: {
      if (r) {
        if (ended(r->touch.phase)) return false;  // pressed again: next frame
        Event move = e;
        move.kind = Kind::Move;
        return apply(move);
      }
      bool primaryLive = false;
      for (const Record& o : records_) primaryLive = primaryLive || (o.primary && !ended(o.touch.phase));
      Record n;
      n.key = e.key;
      n.touch.fingerId = freeFingerId();
      n.touch.position = n.touch.startPosition = n.framePos = e.pos;
      n.touch.phase = TouchPhase::Began;
      n.touch.beganOverUi = overUi_ ? overUi_(e.pos) : false;
      n.primary = !primaryLive;
      if (n.primary) {
        pointer_ = e.pos;
        pointerDown_ = pressed_ = true;
      }
      records_.push_back(n);
      return true;
    }
    case Kind::Move:
      if (!r) return true;
      if (ended(r->touch.phase)) return false;
      r->touch.position = e.pos;
      if (r->touch.phase != TouchPhase::Began) {
        r->touch.deltaPosition = e.pos - r->framePos;
        r->touch.phase = r->touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
      }
      if (r->primary) pointer_ = e.pos;
      return true;
    case Kind::Up:
    case Kind::Cancel:
      if (!r) return true;
      if (r->touch.phase == TouchPhase::Began || ended(r->touch.phase)) return false;  // ends next frame
      r->touch.deltaPosition = e.pos - r->framePos;
      r->touch.position = e.pos;
      r->touch.phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
      if (r->primary) {
        pointer_ = e.pos;
        pointerDown_ = false;
        released_ = released_ || e.kind == Kind::Up;
      }
      return true;
  }
  return true;
}

float Input::padPinch() {
  float factor = 1;
  if (pad_.size() >= 2 && padPrev_.size() >= 2 && pad_[0].id == padPrev_[0].id && pad_[1].id == padPrev_[1].id &&
      pad_[0].device == padPrev_[0].device) {
    float now = Vec2::distance(pad_[0].pos, pad_[1].pos);
    float before = Vec2::distance(padPrev_[0].pos, padPrev_[1].pos);
    if (before > 0.01f && now > 0.01f) factor = now / before;
  }
  padPrev_ = pad_;
  return factor;
}

void Input::beginFrame() {
  // Touches that ended last frame leave; the others hold still until told otherwise.
  records_.erase(std::remove_if(records_.begin(), records_.end(), [](const Record& r) { return ended(r.touch.phase); }),
                 records_.end());
  for (Record& r : records_) {
    r.touch.phase = TouchPhase::Stationary;
    r.touch.deltaPosition = {};
    r.framePos = r.touch.position;
  }
  pressed_ = released_ = false;

  // One phase boundary per touch and frame: the rest of that touch's events wait.
  blocked_.clear();
  deferred_.clear();
  for (const Event& e : pending_) {
    if (contains(blocked_, e.key) || !apply(e)) {
      if (!contains(blocked_, e.key)) blocked_.push_back(e.key);
      deferred_.push_back(e);
    }
  }
  pending_.swap(deferred_);

  touches_.clear();
  for (const Record& r : records_) touches_.push_back(r.touch);

  // Pinch from every source.
  float factor = std::pow(kWheelStep, wheel_) * padPinch();
  wheel_ = 0;
  pinchCenter_ = pointer_;
  if (touches_.size() >= 2) {
    const Touch& a = touches_[0];
    const Touch& b = touches_[1];
    pinchCenter_ = (a.position + b.position) * 0.5f;
    if (a.phase != TouchPhase::Began && b.phase != TouchPhase::Began) {
      float before = Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
      float now = Vec2::distance(a.position, b.position);
      if (before > 1 && now > 1) factor *= now / before;
    }
  }
  pinch_ = factor;

  keysThisFrame_.swap(keysPending_);
  keysPending_.clear();
  textThisFrame_.swap(textPending_);
  textPending_.clear();
}

void Input::injectText(const std::string& text) {
  // Through the SDL path, so that a recording keeps it.
  for (size_t at = 0; at < text.size();) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    size_t n = std::min<size_t>(text.size() - at, sizeof(e.text.text) - 1);
    text.copy(e.text.text, n, at);
    handle(e, false);
    at += n;
  }
}

const Touch& Input::touch(int index) const {
  static const Touch kNone;
  return index >= 0 && index < touchCount() ? touches_[index] : kNone;
}

bool Input::isPointerOverUi(int touchIndex) const {
  if (!overUi_) return false;
  if (touchIndex >= 0 && touchIndex < touchCount()) return overUi_(touches_[touchIndex].position);
  return touchIndex == 0 && overUi_(pointer_);
}

bool Input::keyPressedThisFrame(SDL_Keycode key) const { return contains(keysThisFrame_, key); }
bool Input::keyDown(SDL_Keycode key) const { return contains(keysDown_, key); }

}  // namespace engine
