// Checks the game's synthesised sound clips by measuring them: every recipe renders to an
// audible, unclipped clip of a plausible length, the clips of one family are told apart,
// and a few clips show the acoustic shape their names promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/ClipStats.h"
#include "engine/audio/Recipe.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kClipDir = fs::path(KESTRUNE_ASSETS_DIR) / "AudioClip";

// Resource names the game's sound catalogue loads ("AudioClip/<name>").
const char* const kCatalogue[] = {
    "ClickButton",      "Click",           "MissileFly",       "AtomBombDetruction", "AtomBombExplode",
    "RPGShoot",         "RocketArtillery", "Tornado",          "QuakeVocalo",        "MeteorFly",
    "MeteorExplode",    "Thunder",         "FireBurn",         "TeleportGate",       "GravityEffect",
    "Worm",             "BombFalling",     "TankShoot",        "TankMove",           "DroneBombFly",
    "AH64ApacheFly",    "GbuExplode",      "ClusterFalling",   "ClusterExplode",     "WormQuake",
    "TimeBomb",         "BlackHole",       "ToiletLaser",      "ToiletShootLaser",   "IceRise",
    "IceBroken",        "LaserSword",      "DragonBreath",     "DragonRoar",         "A10Fire",
    "MediumExplosion",  "HardExplosion",   "FireSpear",        "SteelHit1",          "SteelHit2",
    "WoodFalling",      "GlassHit",        "BricksBrokenHit",  "BricksBrokenHit1",   "BricksBrokenHit2",
    "OilExplode", "VinesCreep"};

constexpr double kMinSeconds = 0.05;
constexpr double kMaxSeconds = 8.0;
// Recipes normalise to -1 dBFS; the game sets loudness through its own volumes.
constexpr double kLowestPeakDb = -3.0;
constexpr double kHighestPeakDb = -0.5;
constexpr double kQuietestRmsDb = -40.0;  // quieter on average is mostly silence

Clip renderClip(const std::string& name) { return renderRecipeFile((kClipDir / (name + ".json")).string()); }

double centroidOf(const Clip& clip) { return spectralCentroid(clip.samples, clip.sampleRate); }

std::span<const float> firstHalf(const Clip& c) {
  return std::span<const float>(c.samples).first(c.samples.size() / 2);
}
std::span<const float> secondHalf(const Clip& c) {
  return std::span<const float>(c.samples).subspan(c.samples.size() / 2);
}

// Collects log lines while alive, so a broken recipe's message shows in the failure.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { setLogSink({}); }
};

}  // namespace

TEST(SoundCatalogue, EveryCatalogueClipHasARecipe) {
  for (const char* name : kCatalogue)
    EXPECT_TRUE(fs::is_regular_file(kClipDir / (std::string(name) + ".json"))) << name;
}

// Renders every top-level recipe once. Only cheap figures here: the spectrum is measured in
// the tests below for the clips they compare.
TEST(SoundCatalogue, EveryRecipeRendersAudibleUnclippedAndOfPlausibleLength) {
  std::vector<fs::path> recipes;
  for (const auto& entry : fs::directory_iterator(kClipDir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") recipes.push_back(entry.path());
  }
  ASSERT_GE(recipes.size(), std::size(kCatalogue));

  LogCapture log;
  for (const fs::path& file : recipes) {
    const std::string name = file.stem().string();
    const Clip clip = renderRecipeFile(file.string());
    if (clip.empty()) {
      ADD_FAILURE() << name << " renders nothing: " << (log.lines.empty() ? "" : log.lines.back());
      continue;
    }

    const std::span<const float> s(clip.samples);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); })) << name;
    EXPECT_GE(clip.seconds(), kMinSeconds) << name;
    EXPECT_LE(clip.seconds(), kMaxSeconds) << name;
    const double peak = peakDbfs(s);
    EXPECT_GT(peak, kSilentPeakDb) << name << " is silent";
    EXPECT_GE(peak, kLowestPeakDb) << name << " is quieter than the rest";
    EXPECT_LE(peak, kHighestPeakDb) << name << " leaves no headroom";
    EXPECT_LT(clip.sourcePeak, 1.0f) << name << ": its layers overload the mix before normalising";
    EXPECT_LE(longestFullScaleRun(s), kMaxFullScaleRun) << name << " is clipped";
    EXPECT_GT(rmsDbfs(s), kQuietestRmsDb) << name << " is mostly silence";
  }
  EXPECT_TRUE(log.lines.empty()) << (log.lines.empty() ? "" : log.lines.front());
}

// Clips of one family are played for similar events and must not sound alike: each pair
// differs clearly in at least two of length, spectral centroid and loudness.
TEST(SoundCatalogue, FamilyMembersDifferClearly) {
  struct Figures {
    double seconds, centroidHz, rmsDb;
  };
  auto measure = [](const std::string& name) {
    const Clip c = renderClip(name);
    return Figures{c.seconds(), centroidOf(c), rmsDbfs(c.samples)};
  };
  const Figures bricks = measure("BricksBrokenHit"), bricks1 = measure("BricksBrokenHit1"),
                bricks2 = measure("BricksBrokenHit2"), steel1 = measure("SteelHit1"),
                steel2 = measure("SteelHit2"), medium = measure("MediumExplosion"),
                hard = measure("HardExplosion");
  const struct {
    const char* pair;
    Figures a, b;
  } cases[] = {
      {"BricksBrokenHit / BricksBrokenHit1", bricks, bricks1},
      {"BricksBrokenHit / BricksBrokenHit2", bricks, bricks2},
      {"BricksBrokenHit1 / BricksBrokenHit2", bricks1, bricks2},
      {"SteelHit1 / SteelHit2", steel1, steel2},
      {"MediumExplosion / HardExplosion", medium, hard},
  };
  auto ratio = [](double x, double y) { return std::max(x, y) / std::max(1e-9, std::min(x, y)); };
  for (const auto& c : cases) {
    const bool length = ratio(c.a.seconds, c.b.seconds) >= 1.3;
    const bool centroid = ratio(c.a.centroidHz, c.b.centroidHz) >= 1.3;
    const bool loudness = std::abs(c.a.rmsDb - c.b.rmsDb) >= 3.0;
    EXPECT_GE(int(length) + int(centroid) + int(loudness), 2)
        << c.pair << ": " << c.a.seconds << " s / " << c.b.seconds << " s, " << c.a.centroidHz << " Hz / "
        << c.b.centroidHz << " Hz, " << c.a.rmsDb << " dB / " << c.b.rmsDb << " dB";
  }
  // The heavier member of a family is the longer one.
  EXPECT_GT(hard.seconds, medium.seconds);
  EXPECT_GT(bricks1.seconds, bricks.seconds);
}

// Coarse acoustic shapes, so a clip swapped for another or a recipe gone wrong is noticed.
TEST(SoundCatalogue, ClipsShowTheShapeTheirNamesPromise) {
  const Clip glass = renderClip("GlassHit");
  const Clip steel = renderClip("SteelHit1");
  const Clip wood = renderClip("WoodFalling");
  EXPECT_GT(centroidOf(glass), 4000.0) << "glass shatters brightly";
  EXPECT_GT(centroidOf(glass), 2.0 * centroidOf(steel));
  const auto tail = [](const Clip& c, double from) {
    const auto first = std::min(c.samples.size(), static_cast<std::size_t>(from * c.sampleRate));
    return std::span<const float>(c.samples).subspan(first);
  };
  EXPECT_GT(peakDbfs(tail(steel, 1.0)), -40.0) << "steel still rings a second after the hit";
  EXPECT_LT(peakDbfs(tail(wood, 0.95)), -50.0) << "wood knocks are short";

  const Clip atom = renderClip("AtomBombDetruction");
  EXPECT_GE(atom.seconds(), 5.0) << "the detonation rumbles for seconds";
  EXPECT_LT(centroidOf(atom), 1000.0) << "a rumble is low";
  EXPECT_GT(rmsDbfs(secondHalf(atom)), kQuietestRmsDb) << "still rumbling in its second half";

  const Clip falling = renderClip("BombFalling");
  EXPECT_GT(spectralCentroid(firstHalf(falling), falling.sampleRate),
            1.2 * spectralCentroid(secondHalf(falling), falling.sampleRate))
      << "a falling bomb whistles downwards";
  const Clip teleport = renderClip("TeleportGate");
  EXPECT_LT(spectralCentroid(firstHalf(teleport), teleport.sampleRate),
            spectralCentroid(secondHalf(teleport), teleport.sampleRate))
      << "the teleport shimmer rises";

  EXPECT_LE(renderClip("ClickButton").seconds(), 0.1) << "a button click is short";
}

// The time bomb's tick plays in a loop: its recipe must loop and the seam must not click.
TEST(SoundCatalogue, TimeBombTicksInASeamlessLoop) {
  const auto recipe = loadRecipeFile((kClipDir / "TimeBomb.json").string());
  ASSERT_TRUE(recipe.has_value());
  EXPECT_TRUE(recipe->loop);
  const Clip tick = synthesize(*recipe);
  ASSERT_GT(tick.samples.size(), 2u);
  const float seamStep = std::abs(tick.samples.front() - tick.samples.back());
  EXPECT_LT(seamStep, 0.05f);
  // Ticks are short: most of the loop is quiet.
  const std::size_t quiet = std::count_if(tick.samples.begin(), tick.samples.end(),
                                          [](float x) { return std::abs(x) < 0.01f; });
  EXPECT_GT(quiet, tick.samples.size() * 3 / 4);
}
