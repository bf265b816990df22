/*
 * Feeds an audio device with files written on the spot and with time that moves only on request.
 * silentStandIns() pairs the silent backend with the folder from standInAssets(), which is written
 * on the first call and then shared by the whole process. advance() begins each frame on the
 * engine clock before it updates the device with the time read back from that clock, so no test
 * has to sleep.
 */
#pragma once
// Shared by the audio tests: an assets folder with a one-second stand-in tone under every
// catalogue path, and a clock that moves game time and the sound device on together.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "engine/time/Time.h"

namespace audio_test {

inline constexpr double kClipSeconds = 1.0;

// Removed when the test program ends.
struct TempFolder {
  std::filesystem::path path;
  // Uses the error_code overload so that a failed removal is dropped instead of throwing out of a
  // destructor at program exit.
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline const std::filesystem::path& standInAssets() {
  // A function-local static: the lambda writes the files once, and later calls get the same path.
  static const TempFolder root{[] {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path r = fs::temp_directory_path() / ("kestrune-audio-" + std::to_string(getpid()));
    fs::create_directories(r / "AudioClip");
    const char* names[] = {"ClickButton", "Click", "MissileFly", "AtomBombDetruction", "AtomBombExplode",
                           "RPGShoot", "RocketArtillery", "Tornado", "QuakeVocalo", "MeteorFly",
                           "MeteorExplode", "Thunder", "FireBurn", "TeleportGate", "GravityEffect", "Worm",
                           "BombFalling", "TankShoot", "TankMove", "DroneBombFly", "AH64ApacheFly",
                           "GbuExplode", "ClusterFalling", "ClusterExplode", "WormQuake", "TimeBomb",
                           "BlackHole", "ToiletLaser", "ToiletShootLaser", "IceRise", "IceBroken",
                           "LaserSword", "DragonBreath", "DragonRoar", "A10Fire", "MediumExplosion",
                           "HardExplosion", "FireSpear", "SteelHit1", "SteelHit2", "WoodFalling", "GlassHit",
                           "BricksBrokenHit", "BricksBrokenHit1", "BricksBrokenHit2", "OilExplode", "VinesCreep"};
    for (const char* n : names)
      std::ofstream(r / "AudioClip" / (std::string(n) + ".json"))
          << R"({"duration": )" << kClipSeconds
          << R"(, "sampleRate": 8000, "layers": [{"gen": "sine", "pitch": 440, "gain": 0.5}]})";
    return r;
  }()};
  return root.path;
}

inline engine::AudioDeviceOptions silentStandIns() {
  return engine::AudioDeviceOptions{engine::AudioBackend::Silent, standInAssets().string()};
}

// Frames of at most 50 ms.
inline void advance(engine::AudioDevice& device, double seconds) {
  // The 1e-9 swallows the rounding left by repeated subtraction, which could otherwise add a tiny
  // extra frame. 0.12 s runs as 0.05, 0.05 and 0.02; zero or less runs no frame.
  for (; seconds > 1e-9; seconds -= 0.05) {
    engine::time().beginFrame(std::min(seconds, 0.05));
    device.update(engine::time().realTimePrecise());
  }
}

}  // namespace audio_test
