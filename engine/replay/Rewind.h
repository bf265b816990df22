#pragma once
// Undo of the last uses since a checkpoint, by playing again what came after it.
//
// A snapshot of the world cannot hold what is in flight (routines, tweens, the solver's
// caches), so a checkpoint holds only the clocks, the random source, the input state
// and the caller's way back to the world as it was then (`reload`). From then on every
// frame's duration and every input event are kept in memory, with the calls a script
// made straight into the game, and the last kMaxUses uses are marked at the press that
// began them.
//
// Undo (requestUndo) takes effect at the start of the next frame: the checkpoint's
// clocks, random source and input come back, `reload` runs, and the kept frames are
// played again up to just before the last use, kFramesPerChunk of them per drawn frame
// ("Rewinding…" over the last picture; the player's input is ignored meanwhile). The
// use and everything after it are dropped. The engine's frame loop drives this.
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/replay/InputTape.h"
#include "engine/time/Time.h"

namespace engine {

class Painter;

class Rewind {
 public:
  static constexpr std::size_t kMaxUses = 10;
  static constexpr int kFramesPerChunk = 30;

  struct Checkpoint {
    Time::Clocks clocks;
    std::mt19937 random;
    Input::State input;
    double accumulator = 0;  // the frame loop's physics time not stepped yet
    std::function<void()> reload;
  };
  struct Use {
    std::string name;
    std::uint64_t frame = 0;  // frames since the checkpoint
    std::size_t event = 0;    // index of the press that began it
  };
  // A kept event: an input event, or a call (when `call` is set).
  struct Entry {
    TapeEvent event;
    std::function<void()> call;
  };

  // A new checkpoint; what was kept goes. While an undo runs, only the first one
  // counts (the reload's own map load does not start over).
  void checkpoint(Checkpoint cp);
  // Nothing to undo and nothing kept, until the next checkpoint.
  void clear();
  bool keeping() const { return has_ && !restoring_; }

  // The frame loop keeps what arrives (ignored while nothing is kept or an undo runs).
  void recordFrame(double realDt);
  void recordEvent(const TapeEvent& e);
  void recordCall(std::function<void()> call);
  // The game marks a use; it is cut at the last press kept (or here, with none).
  void markUse(const std::string& name);

  bool canUndo() const { return !uses_.empty() && !busy(); }
  // False (one log line) when there is nothing to undo.
  bool requestUndo();
  // An undo is waiting for the next frame or playing.
  bool busy() const { return pending_ || restoring_; }
  bool restoring() const { return restoring_; }
  // Share of the frames played again, 0 ... 1.
  float progress() const;

  // ---- the frame loop's side of an undo
  // Pending, not begun: the checkpoint to put back; begin() then starts the playing.
  const Checkpoint& checkpointState() const { return cp_; }
  void begin();
  // Frames still to play again.
  bool framesLeft() const { return played_ < target_.frame; }
  // Hands the kept events of the next frame to `deliver`, then gives its duration.
  double nextFrame(const std::function<void(const Entry&)>& deliver);
  // The events before the cut in the cut's own frame; then what followed is dropped.
  void finish(const std::function<void(const Entry&)>& deliver);

  // ---- figures
  const std::vector<Use>& uses() const { return uses_; }
  std::uint64_t checkpointFrame() const { return checkpointFrame_; }  // engine frame count then
  std::size_t framesKept() const { return frames_.size(); }
  std::size_t eventsKept() const { return entries_.size(); }
  // Bytes held by what is kept (frames, events, uses; calls as their wrappers).
  std::size_t memoryBytes() const;

  // The overlay while an undo plays.
  void draw(Painter& p) const;

 private:
  bool has_ = false, pending_ = false, restoring_ = false;
  Checkpoint cp_;
  std::uint64_t checkpointFrame_ = 0;
  std::vector<double> frames_;
  std::vector<Entry> entries_;
  std::vector<Use> uses_;
  std::size_t lastPress_ = SIZE_MAX;
  // The undo being played: the use cut at, frames played, next entry.
  Use target_;
  std::uint64_t played_ = 0;
  std::size_t next_ = 0;
  std::chrono::steady_clock::time_point began_;
};

}  // namespace engine
