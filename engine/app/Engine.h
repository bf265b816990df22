#pragma once
// The engine: owns every subsystem and runs the frame loop.
//
// One frame: 1 a requested scene load takes effect; 2 input; 3 zero or more fixed
// physics steps (per-physics-step components, then the simulation); 4 start steps;
// 4b queued preloads advance (a slice with a window, all of them headless); 5 per-frame
// steps and UI handlers; 6 routines; 7 tweens; 8 after-frame steps;
// 9 particles and animation advance, the frame is drawn; 10 deferred destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kits/AdKit.h"
#include "engine/replay/InputTape.h"

namespace engine {

class Scene;
class RoutineScheduler;
class PhysicsWorld;
class Renderer;
class Tweener;
class Input;
class AudioDevice;
class DataFolder;
class SettingsStore;
class AnalyticsKit;
class AttributionKit;
class AdCard;
class Preloader;
class Rewind;
struct InputTape;

struct EngineOptions {
  bool headless = false;
  uint32_t seed = 1;
  bool seedGiven = false;
  std::string dataDir;  // empty: the default user data folder
  std::string assetsDir;
  int width = 1280, height = 720;
  bool fullscreen = false;
  AdKitOptions ads;
  std::string title = "Kestrune";
  bool offline = false;  // network reachability answers no
  // Writes every frame's duration and input event to this file when the engine goes.
  std::string recordFile;
  // Plays this recording back: its frame durations and events replace the clock and
  // the player's input (the window still closes). Sizes, seed and data folder are the
  // caller's to set from it.
  std::shared_ptr<const InputTape> replay;
};

// The engine's own component types, by name, for templates (the engine does this when
// made; tools that read templates without an engine call it). Once per process.
void registerBuiltinComponents();

class Engine {
 public:
  explicit Engine(const EngineOptions& options);
  ~Engine();
  Engine(const Engine&) = delete;

  // Runs one frame of `realDt` seconds (clamped to 1/3 s). `draw` renders it. While an
  // undo plays, a tick plays a chunk of the kept frames instead (see Rewind).
  void tick(double realDt, bool draw);
  // Window loop until quit; returns the exit code.
  int run();

  // Renders the current scene off-screen and writes a PNG.
  bool screenshot(const std::string& file, int width, int height);

  // App services.
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  bool openAddress(const std::string& url);
  bool hasNetwork() const;
  void toggleFullscreen();
  // Foreground changes (window focus on a desktop; the ad card sends these too).
  void pause();
  void resume();
  bool paused() const { return paused_; }
  // A replay has played its last recorded frame (run() then returns).
  bool replayFinished() const { return replay_ && replayFrame_ >= replay_->frames.size(); }
  const EngineOptions& options() const { return options_; }

  Scene& scene() { return *scene_; }
  PhysicsWorld& physics() { return *physics_; }
  Renderer& renderer() { return *renderer_; }
  Input& input() { return *input_; }
  AudioDevice& audio() { return *audio_; }
  DataFolder& dataFolder() { return *dataFolder_; }
  SettingsStore& settings() { return *settings_; }
  AdKit& ads() { return *ads_; }
  Preloader& preloader() { return *preloader_; }
  AnalyticsKit& analytics() { return *analytics_; }
  AttributionKit& attribution() { return *attribution_; }
  Rewind& rewind() { return *rewind_; }
  // A rewind checkpoint now: the clocks, random source, input and the physics time not
  // stepped yet, with the caller's way back to the world as it is.
  void checkpointRewind(std::function<void()> reload);

  // Per physics step timings (ms) since start, for reports.
  const std::vector<double>& stepTimes() const { return stepTimes_; }
  const std::vector<double>& libraryStepTimes() const { return libraryStepTimes_; }
  void setRecordStepTimes(bool on) { recordStepTimes_ = on; }
  void clearStepTimes() {
    stepTimes_.clear();
    libraryStepTimes_.clear();
  }

  static Engine& current();
  static Engine* currentOrNull();

 private:
  void pollEvents();
  // The frame itself (steps 1-10); `poll`: read the window's events.
  void frame(double realDt, bool draw, bool poll);
  // A tick while an undo plays: the window's events wait (a close still counts), kept
  // frames are played undrawn, then the picture and the overlay are drawn.
  void rewindTick(bool draw);
  void physicsSteps();
  void syncScreenSize();
  void replayInput();
  void pauseRecorded();  // a foreground change from the system, kept on the recording
  void resumeRecorded();
  void finishRecording();

  EngineOptions options_;
  std::unique_ptr<DataFolder> dataFolder_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Tweener> tweener_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<AdKit> ads_;
  std::unique_ptr<AnalyticsKit> analytics_;
  std::unique_ptr<AttributionKit> attribution_;
  std::unique_ptr<AdCard> adCard_;
  std::unique_ptr<Preloader> preloader_;
  std::unique_ptr<Rewind> rewind_;
  double accumulator_ = 0;
  bool quit_ = false, paused_ = false;
  bool recordStepTimes_ = false;
  bool livePacing_ = false;  // the window loop for a player: preloads in slices
  std::unique_ptr<InputTape> recording_;
  std::shared_ptr<const InputTape> replay_;
  std::size_t replayFrame_ = 0, replayEvent_ = 0;
  std::uint64_t framesPlayedAgain_ = 0;  // by undos: not frames of a recording or replay
  std::uint64_t sessionFrame() const;
  std::vector<double> stepTimes_, libraryStepTimes_;
};

}  // namespace engine
