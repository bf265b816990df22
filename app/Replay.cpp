/*
 * Loads a tape, overwrites the engine options with what it holds, then drives the engine until the
 * tape ends or a quit is asked for. prepare has to come before the engine is built from those
 * options, and run reads the tape back through the engine. The session owns a temporary data
 * folder, which its destructor removes.
 */
#include "app/Replay.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "app/EngineScenarioHost.h"
#include "app/Scenario.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/replay/InputTape.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace app {

namespace fs = std::filesystem;

ReplaySession::~ReplaySession() {
  std::error_code ec;
  // The path is empty until prepare has loaded a tape; the error code form reports a failed
  // removal without throwing from a destructor.
  if (!dataDir_.empty()) fs::remove_all(dataDir_, ec);
}

bool ReplaySession::prepare(Options& opt, std::string& error) {
  auto tape = std::make_shared<engine::InputTape>();
  if (!engine::InputTape::load(opt.replay, *tape, error)) return false;
  // Set first, because the content hash below is taken over this root.
  if (!opt.engine.assetsDir.empty()) engine::Resources::setRoot(opt.engine.assetsDir);
  if (tape->contentHash != engine::contentHashOf(engine::Resources::root()))
    engine::logWarn("replay: %s was recorded on other game content; the end may differ", opt.replay.c_str());
  // The tape wins over any --seed, --size or --fullscreen given.
  opt.engine.seed = tape->seed;
  opt.engine.seedGiven = true;
  opt.engine.width = tape->screenW;
  opt.engine.height = tape->screenH;
  opt.engine.fullscreen = false;
  dataDir_ = fs::temp_directory_path() / ("kestrune-replay-" + std::to_string(getpid()));
  std::error_code ec;
  // The process id keeps replays running side by side apart; a folder left under the same id is
  // emptied first.
  fs::remove_all(dataDir_, ec);
  fs::create_directories(dataDir_, ec);
  if (ec) {
    error = "cannot make a data folder for the replay: " + ec.message();
    return false;
  }
  if (tape->hasSettings) std::ofstream(dataDir_ / "settings.json", std::ios::binary) << tape->settings;
  opt.engine.dataDir = dataDir_.string();
  opt.engine.replay = std::move(tape);
  outDir_ = opt.outDir;
  return true;
}

int ReplaySession::run(engine::Engine& engine) {
  if (engine.options().headless) {
    while (!engine.replayFinished() && !engine.quitRequested()) engine.tick(0, false);
  } else {
    engine.run();
  }
  const auto& tape = *engine.options().replay;
  EngineScenarioHost host(engine);
  const std::string hash = Scenario::worldHash(host);
  if (!outDir_.empty()) std::ofstream(fs::path(outDir_) / "replay-end.json") << Scenario::worldState(host).dump(1) << "\n";
  // False when a quit came first, which makes the exit code 1.
  const bool whole = engine.replayFinished();
  engine::logInfo("replay: %s after %zu of %zu frames; world hash %s", whole ? "ended" : "stopped",
                  static_cast<size_t>(engine::time().frameCount()), tape.frames.size(), hash.c_str());
  std::printf("%s\n", hash.c_str());
  return whole ? 0 : 1;
}

}  // namespace app
