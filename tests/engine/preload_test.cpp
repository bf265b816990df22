// The preloader: work in slices with rising progress, nested sprite folders, missing
// resources skipped, and once it has drained, late loads logged once each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/preload/Preloader.h"
#include "engine/render/AtlasCache.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/resources/LoadWatch.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PreloadTest : ::testing::Test {
  fs::path tmp;
  std::string savedRoot, savedCache;
  std::vector<std::string> lines;

  void SetUp() override {
    registerRenderComponents();
    savedRoot = Resources::root();
    savedCache = atlasCacheRoot();
    std::string pattern = (fs::temp_directory_path() / "kestrune-preload-XXXXXX").string();
    tmp = mkdtemp(pattern.data());
    fs::path res = tmp / "res";
    // Art/Props/{Crate,Disc}, Art/Props/Small/Leaf, Art/Empty (no sprites), and templates
    // that show them.
    fs::create_directories(res / "Art/Props/Small");
    fs::create_directories(res / "Art/Empty");
    fs::create_directories(res / "Things");
    auto shape = [&](const char* name, const fs::path& to) {
      fs::copy_file(fs::path(savedRoot) / "Test/Shapes" / (std::string(name) + ".svg"), to);
    };
    shape("Crate", res / "Art/Props/Crate.svg");
    shape("Disc", res / "Art/Props/Disc.svg");
    shape("Leaf", res / "Art/Props/Small/Leaf.svg");
    auto shows = [&](const char* name, const char* sprite) {
      std::ofstream(res / "Things" / (std::string(name) + ".json"))
          << R"({"name": ")" << name << R"(", "components": [{"type": "SpriteRenderer", "sprite": ")" << sprite
          << R"("}]})";
    };
    shows("Box", "Art/Props/Crate");
    shows("Ball", "Art/Props/Disc");
    shows("Twig", "Art/Props/Small/Leaf");
    Resources::setRoot(res.string());
    setAtlasCacheRoot("");  // every folder is rasterised: one step per SVG
    clearSpriteCache();
    Template::clearCache();
    setLogSink([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) lines.push_back(line);
    });
  }

  void TearDown() override {
    setLogSink({});
    setLateLoadWatch(false);
    Template::clearCache();
    clearSpriteCache();
    Resources::setRoot(savedRoot);
    setAtlasCacheRoot(savedCache);
    fs::remove_all(tmp);
  }
};

TEST_F(PreloadTest, SlicesLoadEverythingQueuedWithRisingProgress) {
  Preloader p;
  EXPECT_EQ(Preloader::current(), &p);
  EXPECT_FALSE(p.busy());
  EXPECT_EQ(p.progress(), 1.0f);

  p.addSpriteFolders("Art");
  p.addTemplates("Things");
  p.addTemplate("Things/Box");    // queued once
  p.addTemplate("Things/Nowhere");  // missing: skipped
  p.addSound("Sounds/None");        // no audio device: skipped
  ASSERT_TRUE(p.busy());

  int slices = 0;
  float last = p.progress();
  EXPECT_EQ(last, 0.0f);
  while (!p.run(0)) {  // a zero budget: one unit of work per call
    ++slices;
    EXPECT_GE(p.progress(), last);
    EXPECT_LT(p.progress(), 1.0f);
    last = p.progress();
    ASSERT_LT(slices, 100);
  }
  // Art/Props (2 SVGs + pack + upload), Art/Props/Small (1 + 2), 4 templates, 1 sound.
  EXPECT_EQ(slices + 1, 4 + 3 + 4 + 1);
  EXPECT_FALSE(p.busy());
  EXPECT_EQ(p.progress(), 1.0f);

  const int rasterised = spriteLoadStats().svgsRasterised;
  EXPECT_EQ(loadSprites("Art/Props").size(), 2u);
  EXPECT_EQ(loadSprites("Art/Props/Small").size(), 1u);
  ASSERT_NE(Template::load("Things/Twig"), nullptr);
  EXPECT_EQ(spriteLoadStats().svgsRasterised, rasterised) << "nothing loaded after the preload";
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(PreloadTest, AfterThePreloadFirstLoadsAreLoggedOnceEach) {
  Preloader p;
  p.addTemplate("Things/Box");  // shows Art/Props
  ASSERT_TRUE(p.run(1e9));
  lines.clear();

  Template::load("Things/Box");  // preloaded: quiet
  for (int i = 0; i < 2; ++i) {
    Template::load("Things/Twig");  // a new template and its sprite folder
    Template::load("Things/Nowhere");
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "late load: template 'Things/Twig' was not preloaded");
  EXPECT_EQ(lines[1], "late load: sprite folder 'Art/Props/Small' was not preloaded");
}

TEST_F(PreloadTest, LoadsDuringThePreloadAreNotLate) {
  Preloader p;
  p.addSpriteFolder("Art/Props");
  p.run(0);  // under way
  ASSERT_TRUE(p.busy());
  Template::load("Things/Twig");  // a start step loading directly
  loadSprites("Art/Props");       // the folder being preloaded, wanted at once
  ASSERT_TRUE(p.run(1e9));
  EXPECT_EQ(loadSprites("Art/Props").size(), 2u);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
