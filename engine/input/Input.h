#pragma once
// Per-frame touches, the pointer, pinch and keys, built from SDL events and from
// injected touches (the scenario runner).
//
// The frame loop feeds every SDL event to handleEvent() and calls beginFrame() once per
// frame in the input phase; everybody then reads the same table for the whole frame.
// Events are queued and applied at beginFrame(), at most one phase boundary per touch
// and frame: a press and a release that both arrive before one frame give Began in
// that frame and Ended in the next (a second press waits one more frame).
//
// Sources:
//   - SDL finger events of touch screens (normalised × screen size, y flipped).
//     Finger events of trackpads are not touches; two trackpad fingers give a pinch.
//   - The left mouse button is one touch. Mouse events that SDL synthesises from
//     touches are ignored. Mouse coordinates are window pixels, scaled to the screen.
//   - injectTouchBegin/Move/End: screen pixels, bottom-left origin.
//
// Pinch, on the desktop:
//   - The mouse wheel and two trackpad fingers only give pinchDelta(); no touches.
//   - Ctrl + left drag gives two touches: the mouse and a mirror touch reflected
//     through the screen centre, so code written for a two-finger pinch works as is.
//     Dragging away from the centre spreads them (zoom in).
//   pinchDelta() combines every source, two touches included (touch screen or
//   Ctrl-drag): use either pinchDelta() or the two touches, not both.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

struct InputTape;
struct TapeEvent;

class Input {
 public:
  // Zoom factor of one wheel notch.
  static constexpr float kWheelStep = 1.1f;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input& current();

  // Screen size in pixels (sets the window size too). setWindowSize only when mouse
  // events come in other units (high-DPI windows).
  void setScreenSize(int width, int height);
  void setWindowSize(int width, int height);
  Vec2 screenSize() const { return {float(screenW_), float(screenH_)}; }

  void handleEvent(const SDL_Event& e);
  void injectTouchBegin(int id, Vec2 position);
  void injectTouchMove(int id, Vec2 position);
  void injectTouchEnd(int id, Vec2 position);
  // Cancels every touch at once: this frame's table shows them Cancelled, the pointer
  // is up and their queued events are dropped (a full-screen overlay takes the input).
  // Losing the window focus cancels them in the next frame instead.
  void cancelAll();

  // Recording: while a tape is set, every SDL event the input layer reads and every
  // injected touch is appended to it, with the number of frames ticked so far.
  void setTape(InputTape* tape) { tape_ = tape; }
  // The tape counts only the frames it holds: this many frames played again by undos
  // are left out of its stamps.
  void setTapeFrameOffset(std::uint64_t frames) { tapeFrameOffset_ = frames; }
  // Told of every event a tape would keep (frame not set), besides any tape.
  void setListener(std::function<void(const TapeEvent&)> listener) { listener_ = std::move(listener); }
  // Replay: hands in a recorded SDL event or injected touch as it arrived then.
  void replay(const TapeEvent& e);

  // Everything the events built (not the sizes, the UI query or the tape).
  struct State;
  const State& state() const;
  void restore(const State& state);

  // Applies the queued events: the table for this frame.
  void beginFrame();

  // Touches in the order they began.
  int touchCount() const { return static_cast<int>(s_.touches_.size()); }
  const Touch& touch(int index) const;

  // The primary pointer: the first touch down when no other was (the mouse on a
  // desktop, also while hovering). Its position persists after release.
  Vec2 pointerPosition() const { return s_.pointer_; }
  bool pointerDown() const { return s_.pointerDown_; }
  bool pointerPressedThisFrame() const { return s_.pressed_; }
  // Ended this frame (a cancelled touch is not a release).
  bool pointerReleasedThisFrame() const { return s_.released_; }

  // Zoom factor change of this frame: > 1 spreads (zoom in), 1 none.
  float pinchDelta() const { return s_.pinch_; }
  // Midpoint of the two touches when there are two, else the pointer position.
  Vec2 pinchCenter() const { return s_.pinchCenter_; }

  // The UI installs the "is this screen point over a UI element" query.
  void setOverUiQuery(std::function<bool(Vec2)> query) { overUi_ = std::move(query); }
  // For touch `touchIndex` at its current position (index 0 with no touch: the pointer).
  bool isPointerOverUi(int touchIndex = 0) const;

  bool keyPressedThisFrame(SDL_Keycode key) const;
  bool keyDown(SDL_Keycode key) const;

  // Text typed on the keyboard (UTF-8) that arrived before this frame.
  const std::string& textThisFrame() const { return s_.textThisFrame_; }
  // Typed text from a script (the scenario runner), as if typed on the keyboard.
  void injectText(const std::string& text);
  // A text field has the keyboard: key shortcuts should leave the keys to it.
  void setTyping(bool on) { s_.typing_ = on; }
  bool typing() const { return s_.typing_; }

 private:
  enum class Source : uint8_t { Finger, Mouse, Mirror, Injected };
  struct Key {
    Source source;
    int64_t device;
    int64_t id;
    bool operator==(const Key&) const = default;
  };
  enum class Kind : uint8_t { Down, Move, Up, Cancel, Hover };
  struct Event {
    Kind kind;
    Key key;
    Vec2 pos;
  };
  struct Record {
    Key key;
    Touch touch;
    Vec2 framePos;  // position at the start of the frame, for the delta
    bool primary = false;
  };
  struct PadFinger {
    int64_t device, id;
    Vec2 pos;
  };

  void queue(Kind kind, Key key, Vec2 pos) { s_.pending_.push_back({kind, key, pos}); }
  void queueCancelAll();
  bool apply(const Event& e);  // false: wait for the next frame
  Record* find(const Key& key);
  int freeFingerId() const;
  Vec2 fromWindow(int x, int y) const;
  Vec2 mirror(Vec2 p) const;
  float padPinch();
  void onMouse(Kind kind, int x, int y);
  // `trackpad`: the finger event's device is a trackpad (asked of SDL when recorded).
  void handle(const SDL_Event& e, bool trackpad);
  void record(const TapeEvent& e);

  int screenW_ = 1280, screenH_ = 720;
  int windowW_ = 1280, windowH_ = 720;

 public:
  // What the events built so far: touches, pointer, keys, text (a rewind puts it back).
  struct State {
    std::vector<Event> pending_, deferred_;
    std::vector<Key> blocked_;
    std::vector<Record> records_;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    bool pointerDown_ = false, pressed_ = false, released_ = false;
    bool hoverMoved_ = false;
    Vec2 hover_;
    bool mouseDown_ = false, mousePinch_ = false;
    bool ctrlDown_ = false;
    float wheel_ = 0;
    float pinch_ = 1;
    Vec2 pinchCenter_;
    std::vector<PadFinger> pad_, padPrev_;
    std::vector<SDL_Keycode> keysPending_, keysThisFrame_, keysDown_;
    std::string textPending_, textThisFrame_;
    bool typing_ = false;
  };

 private:
  State s_;
  std::function<bool(Vec2)> overUi_;
  InputTape* tape_ = nullptr;
  std::uint64_t tapeFrameOffset_ = 0;
  std::function<void(const TapeEvent&)> listener_;
};

inline const Input::State& Input::state() const { return s_; }
inline void Input::restore(const State& state) { s_ = state; }

}  // namespace engine
