/*
 * Sets up the program's subsystems, drives them frame by frame and takes them down again. run()
 * measures real time and calls tick(), which chooses where the frame comes from: kept frames while
 * an undo plays, a replay's recorded durations, or the caller's clock. All three end in frame(),
 * so live play, replay and undo go through the same steps in the same order. Recording and replay
 * number frames by sessionFrame(), which leaves out frames played again by undos.
 */
#include "engine/app/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <limits>

#include "engine/app/AdCard.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/SceneFiles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ground/GroundComponents.h"
#include "engine/input/Input.h"
#include "engine/kits/AnalyticsKit.h"
#include "engine/kits/AttributionKit.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/preload/Preloader.h"
#include "engine/random/Random.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/replay/Rewind.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonComponents.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Set by the constructor and cleared by the destructor only if it still points to that engine, so
// destroying an older engine does not unset a newer one.
Engine* gEngine = nullptr;
// Null when headless or when the window could not be opened. Much of the code below tests this
// rather than the headless option, so a failed window runs the same offscreen paths.
SDL_Window* gWindow = nullptr;

// Undo's time per drawn frame in a window.
constexpr double kRewindBudgetMs = 40;

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

void registerBuiltinComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  registerPhysicsComponents();
  registerRenderComponents();
  registerUiComponents();
  registerAudioComponents();
  registerGroundComponents();
  registerSkeletonComponents();
}

// Needs a live engine, as the pointer is not checked; code that may run without one uses
// currentOrNull().
Engine& Engine::current() { return *gEngine; }
Engine* Engine::currentOrNull() { return gEngine; }

// The order matters: the data folder comes before the settings and kits that use it, input_ and
// rewind_ before the listener that joins them, the renderer before the sizes read from it, and the
// ad kit before the card that shows it.
Engine::Engine(const EngineOptions& options) : options_(options) {
  gEngine = this;
  time().reset();  // every engine starts its clocks at zero, as a new run does
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!options_.headless) flags |= SDL_INIT_VIDEO | SDL_INIT_AUDIO;
  if (SDL_Init(flags) != 0) logError("SDL_Init failed: %s", SDL_GetError());
  installQuitSignals();  // after SDL_Init, which may install its own
  IMG_Init(IMG_INIT_PNG);
  // TTF_Init counts its calls, so a later engine in the same process does not raise the count
  // again.
  if (!TTF_WasInit() && TTF_Init() != 0) logError("TTF_Init failed: %s", TTF_GetError());

  // The root has to be set before the layers and the recording's content hash are read from it.
  if (!options_.assetsDir.empty()) Resources::setRoot(options_.assetsDir);
  Layers::load(Resources::root() + "/ProjectSettings/Layers.json");
  registerBuiltinComponents();
  if (options_.seedGiven) random().seed(options_.seed);

  dataFolder_ = std::make_unique<DataFolder>(options_.dataDir);
  // Temporaries are removed only by the holder of the lock; without it they may belong to another
  // running program.
  if (dataFolder_->lock()) dataFolder_->removeStaleTemporaries();
  if (!options_.recordFile.empty()) {
    recording_ = std::make_unique<InputTape>();
    recording_->seed = options_.seedGiven ? options_.seed : Random::kDefaultSeed;
    recording_->contentHash = contentHashOf(Resources::root());
    // Taken before this run loads or changes the settings, so the tape holds the values the
    // session started from.
    if (dataFolder_->exists("settings.json"))
      recording_->hasSettings = dataFolder_->readText("settings.json", recording_->settings);
  }
  replay_ = options_.replay;
  settings_ = std::make_unique<SettingsStore>(*dataFolder_);
  settings_->load();

  routines_ = std::make_unique<RoutineScheduler>();
  scene_ = std::make_unique<Scene>();
  physics_ = std::make_unique<PhysicsWorld>();
  tweener_ = std::make_unique<Tweener>();
  input_ = std::make_unique<Input>();
  preloader_ = std::make_unique<Preloader>();
  rewind_ = std::make_unique<Rewind>();
  input_->setListener([this](const TapeEvent& e) { rewind_->recordEvent(e); });

  if (!options_.headless) {
    Uint32 wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    gWindow = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, wflags);
    if (!gWindow) logError("cannot open a window: %s; running headless", SDL_GetError());
  }
  renderer_ = gWindow ? Renderer::createForWindow(gWindow, true) : Renderer::createOffscreen(options_.width, options_.height);
  // If the window's own renderer fails, drawing goes offscreen, but gWindow stays set and still
  // supplies events and the window size.
  if (gWindow && !renderer_) renderer_ = Renderer::createOffscreen(options_.width, options_.height);
  logInfo("renderer: %s", renderer_->description().c_str());
  preloader_->setUploadTextures(gWindow != nullptr);
  syncScreenSize();

  AudioDeviceOptions audio;
  audio.backend = options_.headless ? AudioBackend::Silent : AudioBackend::Mixer;
  audio.assetsRoot = Resources::root();
  audio_ = std::make_unique<AudioDevice>(audio);

  ads_ = std::make_unique<AdKit>(options_.ads);
  // These call pause() and resume() directly, not the recorded pair, so a pause made by an ad is
  // not put on the tape as a system event.
  ads_->onPause.push_back([this] { pause(); });
  ads_->onResume.push_back([this] { resume(); });
  analytics_ = std::make_unique<AnalyticsKit>(*dataFolder_);
  attribution_ = std::make_unique<AttributionKit>(*dataFolder_);
  adCard_ = std::make_unique<AdCard>(*ads_);
  // The ad card is added after the UI that it covers, and the undo's drawing last.
  renderer_->addOverlay([](Painter& p) { UiSystem::current().draw(p); });
  renderer_->addOverlay([this](Painter& p) { adCard_->draw(p); });
  renderer_->addOverlay([this](Painter& p) { rewind_->draw(p); });

  registerSceneFiles(*scene_);
  if (recording_) {
    const Vec2 size = renderer_->outputSize();
    recording_->screenW = static_cast<int>(size.x), recording_->screenH = static_cast<int>(size.y);
    recording_->windowW = recording_->screenW, recording_->windowH = recording_->screenH;
    if (gWindow) SDL_GetWindowSize(gWindow, &recording_->windowW, &recording_->windowH);
    input_->setTape(recording_.get());
  }
  // Replaces the size syncScreenSize() has just set with that of the window in which the taped
  // events were made.
  if (replay_) input_->setWindowSize(replay_->windowW, replay_->windowH);
}

// Detaches the tape from input_ before freeing it, so input_ is not left writing to a dead object.
// A second call does nothing.
void Engine::finishRecording() {
  if (!recording_) return;
  input_->setTape(nullptr);
  std::string error;
  if (recording_->save(options_.recordFile, error))
    logInfo("recorded %zu frames and %zu input events to %s", recording_->frames.size(), recording_->events.size(),
            options_.recordFile.c_str());
  else
    logError("the recording could not be written: %s", error.c_str());
  recording_.reset();
}

// The scene is cleared while physics, audio and renderer still exist for its components to reach.
// The card goes before the ad kit it refers to. Members not reset here go after the body in
// reverse order of declaration, so settings_ and the kits still go before dataFolder_.
Engine::~Engine() {
  finishRecording();
  settings_->flush();
  scene_->clear();
  routines_->clear();
  adCard_.reset();
  tweener_.reset();
  scene_.reset();
  preloader_.reset();
  physics_.reset();
  routines_.reset();
  audio_.reset();
  // The renderer may draw to the window, so it goes first.
  renderer_.reset();
  if (gWindow) SDL_DestroyWindow(gWindow);
  gWindow = nullptr;
  if (gEngine == this) gEngine = nullptr;
}

// Passes on both the output size in pixels and the window size in its own units. They differ on
// dense displays: a 1280 by 720 window at scale 2 has an output of 2560 by 1440. Without a window
// both are the output size.
void Engine::syncScreenSize() {
  Vec2 size = renderer_->outputSize();
  input_->setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
  if (gWindow) {
    int w, h;
    SDL_GetWindowSize(gWindow, &w, &h);
    input_->setWindowSize(w, h);
  } else {
    input_->setWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
  }
  UiSystem::current().setScreenSize(size);
}

// Events handled here are passed on as well: F11 switches fullscreen and still reaches input_. Key
// repeats are skipped, so holding F11 switches once.
void Engine::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (replay_) {  // the recording is the input; the window can still be closed
      if (e.type == SDL_QUIT) quit_ = true;
      continue;
    }
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pauseRecorded();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) resumeRecorded();
        break;
      case SDL_APP_WILLENTERBACKGROUND: pauseRecorded(); break;
      case SDL_APP_DIDENTERFOREGROUND: resumeRecorded(); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
        break;
      default: break;
    }
    input_->handleEvent(e);
  }
}

// The tape gets the event even if the engine is already paused; pause() then ignores it, now and
// in a replay. The frame number is taken before frame() calls beginFrame(), just as replayInput()
// reads it.
void Engine::pauseRecorded() {
  if (recording_) recording_->events.push_back({sessionFrame(), TapeEvent::Kind::Pause});
  rewind_->recordEvent({0, TapeEvent::Kind::Pause});
  pause();
}

void Engine::resumeRecorded() {
  if (recording_) recording_->events.push_back({sessionFrame(), TapeEvent::Kind::Resume});
  rewind_->recordEvent({0, TapeEvent::Kind::Resume});
  resume();
}

// The unstepped physics time is kept too, so that frames played again run the same number of
// physics steps as they first did.
void Engine::checkpointRewind(std::function<void()> reload) {
  rewind_->checkpoint({time().clocks(), random().state(), input_->state(), accumulator_, std::move(reload)});
}

// The first call of an undo puts the checkpoint back; each call then plays some kept frames, and
// the call that uses up the last one finishes the undo. tick() comes here for as long as rewind_
// is busy.
void Engine::rewindTick(bool draw) {
  SDL_Event e;
  if (!options_.headless || gWindow)
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit_ = true;
  Rewind& r = *rewind_;
  input_->setTape(nullptr);  // what is played again was recorded already
  // A kept entry is either a call to make or a tape event. Pause and resume go straight to the
  // engine, so they are not recorded a second time.
  auto deliver = [this](const Rewind::Entry& entry) {
    if (entry.call) entry.call();
    else if (entry.event.kind == TapeEvent::Kind::Pause) pause();
    else if (entry.event.kind == TapeEvent::Kind::Resume) resume();
    else input_->replay(entry.event);
  };
  // Clocks, random source, input and accumulator are restored before the reload, so the world is
  // rebuilt with the checkpoint's values. runDestroys() then carries out destructions the reload
  // deferred, before the first kept frame runs.
  if (!r.restoring()) {
    const Rewind::Checkpoint& cp = r.checkpointState();
    audio_->stopAll();
    time().restore(cp.clocks);
    random().restore(cp.random);
    input_->restore(cp.input);
    accumulator_ = cp.accumulator;
    r.begin();
    if (cp.reload) cp.reload();
    scene_->runDestroys();
  }
  // Headless, a fixed number of frames per tick; in a window, as many as fit in a frame
  // budget that keeps the window answering.
  const auto t0 = std::chrono::steady_clock::now();
  // The budget is tested before a frame, not during it. With frames of 15 ms the tests see 0, 15,
  // 30 and 45 ms, so three frames run and the tick ends past 40 ms.
  for (int n = 0; r.framesLeft(); ++n) {
    if (gWindow ? msSince(t0) > kRewindBudgetMs : n >= Rewind::kFramesPerChunk) break;
    frame(r.nextFrame(deliver), false, false);
    ++framesPlayedAgain_;
  }
  // input_ gets the same offset that sessionFrame() subtracts, so later events are numbered alike
  // on the tape.
  input_->setTapeFrameOffset(framesPlayedAgain_);
  if (!r.framesLeft()) {
    r.finish(deliver);
    // Frames played in a hurry may have started sounds, which should not ring on into live play.
    audio_->stopAll();
  }
  input_->setTape(recording_.get());
  if (draw) {
    renderer_->renderFrame();
    renderer_->present();
  }
}

// With 140 frames counted and 40 of them played again by undos, the session is at frame 100.
std::uint64_t Engine::sessionFrame() const { return time().frameCount() - framesPlayedAgain_; }

// Delivers each event once, moving replayEvent_ along a list that has to be in frame order.
// Comparing with <= also hands over events of frames already past, so none blocks those behind it.
void Engine::replayInput() {
  const auto& events = replay_->events;
  const std::uint64_t frame = sessionFrame();
  for (; replayEvent_ < events.size() && events[replayEvent_].frame <= frame; ++replayEvent_) {
    const TapeEvent& e = events[replayEvent_];
    if (e.kind == TapeEvent::Kind::Pause) pause();
    else if (e.kind == TapeEvent::Kind::Resume) resume();
    else input_->replay(e);
  }
}

// Turns varying frame times into fixed steps and carries the rest over: a frame worth 2.5 steps
// runs two and leaves half a step. The small tolerance lets a sum that rounding left just short
// still count, so accumulator_ can end slightly below zero.
void Engine::physicsSteps() {
  Time& t = time();
  accumulator_ += t.deltaTime();
  while (accumulator_ >= Time::kFixedStep - 1e-7) {
    accumulator_ -= Time::kFixedStep;
    auto t0 = std::chrono::steady_clock::now();
    t.setInPhysicsStep(true);
    scene_->runPhysicsSteps();
    physics_->step(Time::kFixedStep);
    t.setInPhysicsStep(false);
    // The first time covers the components and the simulation together, the second only what the
    // physics library reports for its own step.
    if (recordStepTimes_) {
      stepTimes_.push_back(msSince(t0));
      libraryStepTimes_.push_back(physics_->stats().box2dStepMs);
    }
  }
}

// A replay's duration replaces the caller's until the tape runs out. Durations and taped input are
// settled before frame(), which does not know where they came from.
void Engine::tick(double realDt, bool draw) {
  if (rewind_->busy()) {  // not a frame of the session: neither recorded nor replayed
    rewindTick(draw);
    return;
  }
  if (replay_) {
    if (replayFrame_ < replay_->frames.size()) realDt = replay_->frames[replayFrame_++];
    replayInput();
  }
  if (recording_) recording_->frames.push_back(realDt);
  rewind_->recordFrame(realDt);
  frame(realDt, draw, true);
}

// The numbers are those of the list in Engine.h. Destruction comes last, so objects removed during
// the frame stay valid through the later steps and the drawing.
void Engine::frame(double realDt, bool draw, bool poll) {
  Time& t = time();
  scene_->applyPendingLoad();                // 1
  if (poll && (!options_.headless || gWindow)) pollEvents();
  input_->beginFrame();                      // 2
  // Asked before any component or UI handler runs, so a touch the card takes is cancelled before
  // they can act on it.
  if (adCard_->update(*input_)) input_->cancelAll();  // a full-screen ad takes the input
  t.beginFrame(realDt);
  physicsSteps();                            // 3
  scene_->runStarts();                       // 4
  if (preloader_->busy())                    // 4b
    preloader_->run(livePacing_ ? Preloader::kFrameBudgetMs : std::numeric_limits<double>::infinity());
  scene_->runUpdates();                      // 5
  UiSystem::current().update();
  routines_->update();                       // 6
  tweener_->update(t.deltaTime(), t.unscaledDeltaTime());  // 7
  scene_->runLateUpdates();                  // 8
  RenderWorld::advance(t.deltaTime());       // 9
  if (draw) {
    renderer_->renderFrame();
    renderer_->present();
  }
  scene_->runDestroys();                     // 10
  double real = t.realTimePrecise();
  audio_->update(real);
  ads_->update(real);
  settings_->update(real);
}

// Quit requests, signals and the end of a replay are looked at between frames, so a frame that has
// begun is completed.
int Engine::run() {
  livePacing_ = gWindow && !replay_;
  auto last = std::chrono::steady_clock::now();
  while (!quit_ && !quitSignalled() && !replayFinished()) {
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    tick(dt, true);
    // vsync paces the loop; without it (or while minimised) hold ~60 frames per second
    double frameMs = msSince(now);
    // At a target rate of 60 a frame has about 16.7 ms; one that took 5 sleeps for 11, as the
    // fraction is cut off. A frame within 1 ms of the target is not delayed, and a rate of zero or
    // less counts as 1.
    double target = 1000.0 / std::max(1, time().targetFrameRate());
    if (frameMs < target - 1) SDL_Delay(static_cast<Uint32>(target - frameMs));
  }
  settings_->flush();
  return 0;
}

// The UI takes the picture's size while it is drawn and gets the old one back even if the file
// could not be written.
bool Engine::screenshot(const std::string& file, int width, int height) {
  Vec2 before = renderer_->outputSize();
  UiSystem::current().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
  bool ok = renderer_->screenshot(file, width, height);
  UiSystem::current().setScreenSize(before);
  return ok;
}

// The prefix must stand at the very start and in lower case. Headless, a web address counts as
// opened though nothing is started.
bool Engine::openAddress(const std::string& url) {
  // Only web addresses: the address is handed to the desktop, never to a shell.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    logWarn("refusing to open a non-web address");
    return false;
  }
  if (options_.headless) {
    logInfo("would open %s", url.c_str());
    return true;
  }
  return SDL_OpenURL(url.c_str()) == 0;
}

bool Engine::hasNetwork() const { return !options_.offline; }

void Engine::toggleFullscreen() {
  if (!gWindow) return;
  bool full = SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(gWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Done at once because a replay drops the window's size events.
  syncScreenSize();
}

// paused_ is a flag, not a count: two requests broadcast once, and the first resume() ends the
// pause whoever asked for it. Settings are flushed because an app in the background may be ended
// without notice.
void Engine::pause() {
  if (paused_) return;
  paused_ = true;
  settings_->flush();
  scene_->broadcastPause(true);
}

void Engine::resume() {
  if (!paused_) return;
  paused_ = false;
  scene_->broadcastPause(false);
}

}  // namespace engine
