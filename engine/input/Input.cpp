/*
 * Gathers SDL events and injected touches as they arrive and turns them once per frame into
 * touches, a pointer, a pinch factor, pressed keys and text. Pointer events are queued under a key
 * of source, device and finger. beginFrame applies them to the touch records, holds back those
 * that would give a touch two phase boundaries in one frame, and rebuilds the touch list that
 * callers read. Held keys are the exception and follow events at once. Recording happens ahead of
 * handling, and replay sends taped events down the same path.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/replay/InputTape.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The Input constructed last. When it is destroyed there is no current one; an earlier instance
// does not take over again.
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
  // Callers get a valid object even when no Input exists. Constructing the fallback also makes it
  // current, until another Input is constructed.
  if (!gCurrent) {
    static Input fallback;
    return fallback;
  }
  return *gCurrent;
}

// This also resets the window size, so where the two differ setWindowSize must be called
// afterwards. Sizes are at least 1 because fromWindow divides by them.
void Input::setScreenSize(int width, int height) {
  screenW_ = windowW_ = std::max(1, width);
  screenH_ = windowH_ = std::max(1, height);
}

void Input::setWindowSize(int width, int height) {
  windowW_ = std::max(1, width);
  windowH_ = std::max(1, height);
}

Vec2 Input::fromWindow(int x, int y) const {
  // Window positions run down from the top, screen positions up from the bottom. With an 800x600
  // window and a 1600x1200 screen, (100, 50) becomes (200, 1100).
  float sx = float(screenW_) / float(windowW_), sy = float(screenH_) / float(windowH_);
  return {float(x) * sx, float(screenH_) - float(y) * sy};
}

// Reflects a point through the centre of the screen: on 1600x1200, (200, 1100) becomes (1400,
// 100).
Vec2 Input::mirror(Vec2 p) const { return Vec2{float(screenW_), float(screenH_)} - p; }

// ---------------------------------------------------------------- events

namespace {

// Only finger events carry a touch device, so the others are turned away before the device id is
// read.
bool isTrackpad(const SDL_Event& e) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
  // The device table exists only while SDL's video subsystem runs (not in tests).
  SDL_TouchDeviceType type =
      SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetTouchDeviceType(e.tfinger.touchId) : SDL_TOUCH_DEVICE_DIRECT;
  return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

// The trackpad answer is a separate argument, so that replay can pass the recorded one and need
// not ask a device.
void Input::handleEvent(const SDL_Event& e) { handle(e, isTrackpad(e)); }

void Input::handle(const SDL_Event& e, bool trackpad) {
  // The event is recorded raw, ahead of the filters below. A tape can therefore hold events that
  // are ignored afterwards, and replay runs them through the same filters.
  if (tape_ || listener_) {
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
        // Each byte travels in its own tape event, even inside a multi-byte character. Replay
        // appends the bytes in order, which joins the character again.
        for (const char* c = e.text.text; *c; ++c) {
          t.a = static_cast<unsigned char>(*c);
          record(t);
        }
        // The bytes are already recorded, so the type is cleared to keep the shared call below
        // from recording the last one twice.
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
        auto it = std::find_if(s_.pad_.begin(), s_.pad_.end(),
                               [&](const PadFinger& p) { return p.device == f.touchId && p.id == f.fingerId; });
        if (e.type == SDL_FINGERUP) {
          if (it != s_.pad_.end()) s_.pad_.erase(it);
        } else if (it != s_.pad_.end()) {
          it->pos = {f.x, f.y};
        } else {
          // Positions stay in SDL's normalised range, since padPinch only needs the ratio of two
          // distances.
          s_.pad_.push_back({f.touchId, f.fingerId, {f.x, f.y}});
        }
        return;
      }
      Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
      // SDL gives finger positions from 0 to 1 with y downwards. On a screen 1200 high, y 0.25
      // becomes 900.
      queue(kind, Key{Source::Finger, f.touchId, f.fingerId}, {f.x * float(screenW_), (1 - f.y) * float(screenH_)});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a finger as a mouse. Those copies are skipped here, or one finger
      // would make two touches.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      onMouse(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, e.button.x, e.button.y);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      onMouse(s_.mouseDown_ ? Kind::Move : Kind::Hover, e.motion.x, e.motion.y);
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
      // A flipped wheel reports the opposite sign, so it is turned back before it is added up.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      s_.wheel_ += y;
      return;
    }
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      // Key repeats do not count as new presses. The list of held keys takes each key once, so a
      // single key-up is enough to clear it.
      if (!e.key.repeat) s_.keysPending_.push_back(k);
      if (!contains(s_.keysDown_, k)) s_.keysDown_.push_back(k);
      if (k == SDLK_LCTRL || k == SDLK_RCTRL) s_.ctrlDown_ = true;
      return;
    }
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      s_.keysDown_.erase(std::remove(s_.keysDown_.begin(), s_.keysDown_.end(), k), s_.keysDown_.end());
      // Looked up again in the held keys, so letting go of one Ctrl key while the other is down
      // keeps the state.
      s_.ctrlDown_ = contains(s_.keysDown_, SDL_Keycode(SDLK_LCTRL)) || contains(s_.keysDown_, SDL_Keycode(SDLK_RCTRL));
      return;
    }
    case SDL_TEXTINPUT: s_.textPending_ += e.text.text; return;
    case SDL_WINDOWEVENT:
      // Key-up and finger-up events may not arrive without focus, so everything held is let go
      // here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        queueCancelAll();
        s_.keysDown_.clear();
        s_.ctrlDown_ = false;
        s_.pad_.clear();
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
      if (s_.mouseDown_) return;
      s_.mouseDown_ = true;
      // Ctrl is read only at the press. Letting go of it during the drag does not drop the
      // mirrored second touch, and pressing it late does not add one.
      s_.mousePinch_ = s_.ctrlDown_;
      queue(Kind::Down, mouse, p);
      if (s_.mousePinch_) queue(Kind::Down, mirrored, mirror(p));
      return;
    case Kind::Move:
      queue(Kind::Move, mouse, p);
      if (s_.mousePinch_) queue(Kind::Move, mirrored, mirror(p));
      return;
    case Kind::Up:
      // A release without a known press, for example after cancelAll, is ignored.
      if (!s_.mouseDown_) return;
      s_.mouseDown_ = false;
      queue(Kind::Up, mouse, p);
      if (s_.mousePinch_) queue(Kind::Up, mirrored, mirror(p));
      s_.mousePinch_ = false;
      return;
    case Kind::Hover: queue(Kind::Hover, mouse, p); return;
    case Kind::Cancel: return;
  }
}

// Injected touches have their own source in the key, so their ids cannot clash with the mouse or
// with real fingers.
void Input::injectTouchBegin(int id, Vec2 position) {
  if (tape_ || listener_) record({0, TapeEvent::Kind::TouchBegin, 0, 0, 0, 0, position.x, position.y, id});
  queue(Kind::Down, Key{Source::Injected, 0, id}, position);
}
void Input::injectTouchMove(int id, Vec2 position) {
  if (tape_ || listener_) record({0, TapeEvent::Kind::TouchMove, 0, 0, 0, 0, position.x, position.y, id});
  queue(Kind::Move, Key{Source::Injected, 0, id}, position);
}
void Input::injectTouchEnd(int id, Vec2 position) {
  if (tape_ || listener_) record({0, TapeEvent::Kind::TouchEnd, 0, 0, 0, 0, position.x, position.y, id});
  queue(Kind::Up, Key{Source::Injected, 0, id}, position);
}

// The listener gets the event as it came. Only the copy on the tape is stamped with the frame
// number, counted from tapeFrameOffset_.
void Input::record(const TapeEvent& e) {
  if (listener_) listener_(e);
  if (!tape_) return;
  tape_->events.push_back(e);
  tape_->events.back().frame = time().frameCount() - tapeFrameOffset_;
}

// Injected touches go back through the inject methods and the rest is rebuilt as an SDL event for
// handle. Both record, so a tape or listener that is attached during replay receives the events
// again.
void Input::replay(const TapeEvent& t) {
  switch (t.kind) {
    case TapeEvent::Kind::TouchBegin: injectTouchBegin(t.touchId, {t.x, t.y}); return;
    case TapeEvent::Kind::TouchMove: injectTouchMove(t.touchId, {t.x, t.y}); return;
    case TapeEvent::Kind::TouchEnd: injectTouchEnd(t.touchId, {t.x, t.y}); return;
    case TapeEvent::Kind::Sdl: break;
    default: return;
  }
  // Zeroed first, so fields that the tape does not hold have a defined value.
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
  // The flag means trackpad only for finger events. For keys it holds the repeat state and for
  // window events the event code, so the type is checked as well.
  handle(e, t.flag != 0 && (t.type == SDL_FINGERDOWN || t.type == SDL_FINGERMOTION || t.type == SDL_FINGERUP));
}

// Takes effect at once, unlike queueCancelAll. Live touches show as cancelled for the rest of this
// frame and leave at the next beginFrame. Queued touch events are dropped so that they cannot
// start a touch again, while hover events stay.
void Input::cancelAll() {
  for (Record& r : s_.records_)
    if (!ended(r.touch.phase)) r.touch.phase = TouchPhase::Cancelled;
  for (Touch& t : s_.touches_)
    if (!ended(t.phase)) t.phase = TouchPhase::Cancelled;
  s_.pending_.erase(std::remove_if(s_.pending_.begin(), s_.pending_.end(), [](const Event& e) { return e.kind != Kind::Hover; }),
                 s_.pending_.end());
  s_.pointerDown_ = s_.pressed_ = s_.released_ = false;
  s_.keysThisFrame_.clear();
  s_.pinch_ = 1;
  s_.mouseDown_ = s_.mousePinch_ = false;
}

// Lets the next frames do the cancelling, behind events that are already queued. The first loop
// covers touches that have a record, the second those whose press is still waiting. A cancel that
// finds no record does nothing.
void Input::queueCancelAll() {
  for (const Record& r : s_.records_)
    if (!ended(r.touch.phase)) queue(Kind::Cancel, r.key, r.touch.position);
  // The count is taken before the loop, so cancels queued inside it are not visited.
  const size_t n = s_.pending_.size();
  for (size_t i = 0; i < n; ++i)
    if (s_.pending_[i].kind == Kind::Down) queue(Kind::Cancel, s_.pending_[i].key, s_.pending_[i].pos);
  s_.mouseDown_ = s_.mousePinch_ = false;
}

// ---------------------------------------------------------------- the frame

Input::Record* Input::find(const Key& key) {
  // The pointer is into a vector and must not be used after records are added or removed.
  for (Record& r : s_.records_)
    if (r.key == key) return &r;
  return nullptr;
}

int Input::freeFingerId() const {
  // Takes the lowest number not in use: with 0 and 2 taken it gives 1. A touch that has ended
  // keeps its number until the next beginFrame removes it.
  for (int id = 0;; ++id) {
    bool used = false;
    for (const Record& r : s_.records_) used = used || r.touch.fingerId == id;
    if (!used) return id;
  }
}

// Returns false when the event has to wait for a later frame, and changes nothing in that case.
// True also covers events that have no touch to act on.
bool Input::apply(const Event& e) {
  Record* r = find(e.key);
  switch (e.kind) {
    case Kind::Hover:
      // While a primary touch is down it alone moves the pointer.
      if (!s_.pointerDown_) s_.pointer_ = e.pos;
      return true;
    case Kind::Down: {
      if (r) {
        if (ended(r->touch.phase)) return false;  // pressed again: next frame
        // A second press of a touch that is still held is treated as a move, so no duplicate
        // record appears.
        Event move = e;
        move.kind = Kind::Move;
        return apply(move);
      }
      // The first touch drives the pointer. Others that join while it is live stay secondary for
      // their whole life, even after it has ended.
      bool primaryLive = false;
      for (const Record& o : s_.records_) primaryLive = primaryLive || (o.primary && !ended(o.touch.phase));
      Record n;
      n.key = e.key;
      n.touch.fingerId = freeFingerId();
      n.touch.position = n.touch.startPosition = n.framePos = e.pos;
      n.touch.phase = TouchPhase::Began;
      // Tested once at the start, so a touch keeps this answer when it slides on or off the UI.
      n.touch.beganOverUi = overUi_ ? overUi_(e.pos) : false;
      n.primary = !primaryLive;
      if (n.primary) {
        s_.pointer_ = e.pos;
        s_.pointerDown_ = s_.pressed_ = true;
      }
      s_.records_.push_back(n);
      return true;
    }
    case Kind::Move:
      if (!r) return true;
      if (ended(r->touch.phase)) return false;
      r->touch.position = e.pos;
      // A touch in its first frame stays Began even if it moves, so that readers cannot miss the
      // start.
      if (r->touch.phase != TouchPhase::Began) {
        // Measured from the position at the start of the frame, so several moves add up: 10 to 12
        // to 15 gives 5.
        r->touch.deltaPosition = e.pos - r->framePos;
        r->touch.phase = r->touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
      }
      if (r->primary) s_.pointer_ = e.pos;
      return true;
    case Kind::Up:
    case Kind::Cancel:
      if (!r) return true;
      // A tap that starts and ends between two frames shows as Began in one frame and Ended in the
      // next.
      if (r->touch.phase == TouchPhase::Began || ended(r->touch.phase)) return false;  // ends next frame
      r->touch.deltaPosition = e.pos - r->framePos;
      r->touch.position = e.pos;
      r->touch.phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
      if (r->primary) {
        s_.pointer_ = e.pos;
        s_.pointerDown_ = false;
        // A cancelled touch lifts the pointer but does not count as a release.
        s_.released_ = s_.released_ || e.kind == Kind::Up;
      }
      return true;
  }
  return true;
}

// Compares the spread of the first two trackpad fingers with the last call: from 0.2 to 0.3 gives
// 1.5. If the fingers are not the same ones, the factor stays 1, so a finger that lifts or joins
// causes no jump. The call stores the fingers for next time and so belongs once in each frame.
float Input::padPinch() {
  float factor = 1;
  if (s_.pad_.size() >= 2 && s_.padPrev_.size() >= 2 && s_.pad_[0].id == s_.padPrev_[0].id && s_.pad_[1].id == s_.padPrev_[1].id &&
      s_.pad_[0].device == s_.padPrev_[0].device) {
    float now = Vec2::distance(s_.pad_[0].pos, s_.pad_[1].pos);
    float before = Vec2::distance(s_.padPrev_[0].pos, s_.padPrev_[1].pos);
    if (before > 0.01f && now > 0.01f) factor = now / before;
  }
  s_.padPrev_ = s_.pad_;
  return factor;
}

void Input::beginFrame() {
  // Touches that ended last frame leave; the others hold still until told otherwise.
  s_.records_.erase(std::remove_if(s_.records_.begin(), s_.records_.end(), [](const Record& r) { return ended(r.touch.phase); }),
                 s_.records_.end());
  for (Record& r : s_.records_) {
    r.touch.phase = TouchPhase::Stationary;
    r.touch.deltaPosition = {};
    // Deltas of the coming frame are measured from here.
    r.framePos = r.touch.position;
  }
  s_.pressed_ = s_.released_ = false;

  // One phase boundary per touch and frame: the rest of that touch's events wait.
  s_.blocked_.clear();
  s_.deferred_.clear();
  // Once an event has to wait, later ones with the same key wait too, which keeps their order.
  // Down, Up, Down queued together take three frames: the press, the release, then the new press.
  for (const Event& e : s_.pending_) {
    if (contains(s_.blocked_, e.key) || !apply(e)) {
      if (!contains(s_.blocked_, e.key)) s_.blocked_.push_back(e.key);
      s_.deferred_.push_back(e);
    }
  }
  // The held-back events become the start of the queue, ahead of whatever arrives next.
  s_.pending_.swap(s_.deferred_);

  s_.touches_.clear();
  for (const Record& r : s_.records_) s_.touches_.push_back(r.touch);

  // Pinch from every source.
  float factor = std::pow(kWheelStep, s_.wheel_) * padPinch();
  // The wheel steps are used up by this frame. Without any, the power above is 1 and leaves the
  // factor alone.
  s_.wheel_ = 0;
  s_.pinchCenter_ = s_.pointer_;
  if (s_.touches_.size() >= 2) {
    const Touch& a = s_.touches_[0];
    const Touch& b = s_.touches_[1];
    s_.pinchCenter_ = (a.position + b.position) * 0.5f;
    // A touch that has just begun has no earlier position, and comparing it would make the zoom
    // jump.
    if (a.phase != TouchPhase::Began && b.phase != TouchPhase::Began) {
      // Position minus delta is where each touch stood at the start of the frame. A distance
      // growing from 100 to 120 multiplies the factor by 1.2.
      float before = Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
      float now = Vec2::distance(a.position, b.position);
      if (before > 1 && now > 1) factor *= now / before;
    }
  }
  s_.pinch_ = factor;

  // The pending keys become this frame's, and last frame's keys, swapped out, are cleared.
  s_.keysThisFrame_.swap(s_.keysPending_);
  s_.keysPending_.clear();
  s_.textThisFrame_.swap(s_.textPending_);
  s_.textPending_.clear();
}

void Input::injectText(const std::string& text) {
  // Through the SDL path, so that a recording keeps it.
  for (size_t at = 0; at < text.size();) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // One byte of the event's text field stays free for the ending zero, which the zeroed event
    // already holds. Longer text goes out in several events.
    size_t n = std::min<size_t>(text.size() - at, sizeof(e.text.text) - 1);
    text.copy(e.text.text, n, at);
    handle(e, false);
    at += n;
  }
}

// An index out of range gives a default touch instead of reading past the list.
const Touch& Input::touch(int index) const {
  static const Touch kNone;
  return index >= 0 && index < touchCount() ? s_.touches_[index] : kNone;
}

bool Input::isPointerOverUi(int touchIndex) const {
  if (!overUi_) return false;
  if (touchIndex >= 0 && touchIndex < touchCount()) return overUi_(s_.touches_[touchIndex].position);
  // Without touches, index 0 stands for the pointer, so a hovering mouse can be tested as well.
  return touchIndex == 0 && overUi_(s_.pointer_);
}

bool Input::keyPressedThisFrame(SDL_Keycode key) const { return contains(s_.keysThisFrame_, key); }
bool Input::keyDown(SDL_Keycode key) const { return contains(s_.keysDown_, key); }

}  // namespace engine
