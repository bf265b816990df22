// Loaders against hostile files: deep nesting, huge files, wrong types and numbers that
// do not fit a float. Each gives one short log line and loses only what is broken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/SceneFiles.h"
#include "engine/audio/Recipe.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One field for each kind of value the limits treat differently: float, int, vector and node
// reference.
struct Probe : Component {
  float force = 0;
  int count = 0;
  Vec2 anchor;
  Ref<Node> target;
};

// nested(2) gives "[[]]". The brackets balance, so depth is the one thing a parser can object to.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A small valid recipe, used to show that the limits let normal input through.
const std::string kRecipe = R"({"duration": 0.1, "layers": [{"gen": "sine"}]})";

struct LoaderLimits : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  std::vector<std::string> errors;
  fs::path assets;
  std::string oldRoot;

  // Runs once for the suite, since the component type is registered by name and not per scene.
  static void SetUpTestSuite() {
    registerComponent<Probe>("LimitProbe", [](FieldTable<Probe>& f) {
      f.add("force", &Probe::force).add("count", &Probe::count).add("anchor", &Probe::anchor);
      f.add("target", &Probe::target);
    });
  }
  void SetUp() override {
    // Collects everything above Info. The sink holds this, so TearDown() must replace it before
    // the fixture goes away.
    setLogSink([this](LogLevel l, const std::string& s) {
      if (l != LogLevel::Info) errors.push_back(s);
    });
    // The process id keeps test processes running side by side out of each other's folders.
    assets = fs::temp_directory_path() / ("kestrune-limits-" + std::to_string(::getpid()));
    fs::create_directories(assets / "Scenes");
    fs::create_directories(assets / "UI");
    oldRoot = Resources::root();
    Resources::setRoot(assets.string());
    // Cleared here and in TearDown(), so that no template read under another root is reused by
    // name.
    Template::clearCache();
  }
  void TearDown() override {
    Template::clearCache();
    Resources::setRoot(oldRoot);
    setLogSink({});
    scene.clear();
    fs::remove_all(assets);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens the file.
  void write(const std::string& path, const std::string& text) { std::ofstream(assets / path) << text; }
  // Exactly one log line, short, mentioning `what`.
  void expectOneShortLine(const std::string& what, const std::string& trace) {
    // Must be an ASSERT: it leaves the helper before errors[0] is read from an empty list. The
    // clear() at the end lets loops call this once per case.
    ASSERT_EQ(errors.size(), 1u) << trace;
    EXPECT_LT(errors[0].size(), 400u) << trace;
    EXPECT_NE(errors[0].find(what), std::string::npos) << errors[0];
    errors.clear();
  }
};

}  // namespace

TEST_F(LoaderLimits, DeepAndHugeFilesAreRefusedByEveryLoader) {
  const std::string deep = nested(50000);
  // 17 x 1,048,576 = 17,825,792 spaces. Blanks add no depth, and the expected message is about
  // bytes, so the size has to be checked before the text is parsed.
  const std::string huge(17u << 20, ' ');
  struct Case {
    std::string name;
    std::function<bool(const std::string& body)> loads;  // true when something was built
  };
  std::vector<Case> loaders = {
      {"template", [](const std::string& b) { return Template::parse(R"({"layer": )" + b + "}", "T").get() != nullptr; }},
      {"scene",
       [&](const std::string& b) {
         // The bad value sits inside a root node, yet the whole scene is refused, because these
         // limits apply to the file and not to a node.
         write("Scenes/S.json", R"({"roots": [{"name": "a", "layer": )" + b + "}]}");
         return buildSceneFile(scene, "S");
       }},
      {"recipe", [](const std::string& b) { return parseRecipe(R"({"duration": )" + b + "}", "R").has_value(); }},
  };
  for (auto& loader : loaders) {
    for (const std::string* body : {&deep, &huge}) {
      std::string trace = loader.name + (body == &deep ? " deep" : " huge");
      EXPECT_FALSE(loader.loads(*body)) << trace;
      expectOneShortLine(body == &deep ? "nested deeper" : "bytes", trace);
    }
  }
}

TEST_F(LoaderLimits, TemplateNumbersMustFitWhereTheyAreUsed) {
  // 1e308 fits a double but not a float, and 4294967296 is 2^32, which would become 0 if cut to 32
  // bits. -2e9 and -1e7 do fit a float, so the accepted range is narrower than the type.
  for (const char* bad : {R"("force": 1e308)", R"("force": -2e9)", R"("count": 1e300)", R"("count": 4294967296)",
                          R"("anchor": [1e308, 0])", R"("anchor": [0, -1e7])"}) {
    std::string text = std::string(R"({"components": [{"type": "LimitProbe", )") + bad + "}]}";
    EXPECT_FALSE(Template::parse(text, "Blocks/Odd")) << bad;
    expectOneShortLine("Blocks/Odd", bad);
  }
  // The same rule for the node's own transform, which is read apart from component fields.
  for (const char* bad : {R"("position": [1e300, 0])", R"("scale": 1e30)", R"("rotation": [0, 0, 1e300])"}) {
    EXPECT_FALSE(Template::parse(std::string("{") + bad + "}", "Blocks/Odd")) << bad;
    expectOneShortLine("Blocks/Odd", bad);
  }
  // Ordinary large and negative values must still pass, without a log line.
  auto ok = Template::parse(R"({"components": [{"type": "LimitProbe", "force": 292181.04, "count": -3,
                                "anchor": [0, -3.4]}]})",
                            "Blocks/Fine");
  ASSERT_TRUE(ok);
  EXPECT_FLOAT_EQ(ok->prototype()->getComponent<Probe>()->force, 292181.04f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LoaderLimits, ABrokenChildOrEmbeddedTemplateLosesOnlyThatNode) {
  write("UI/Chooser.json", R"({"name": "Chooser", "children": [{"name": )");  // truncated
  write("UI/Menu.json", R"({"name": "Menu"})");
  // Six children, of which three survive: a fault costs the node it sits in, and siblings before
  // and after it still load.
  const char* root = R"({"name": "Canvas", "children": [
      {"template": "UI/Chooser"},
      {"name": 42},
      {"name": "Deep", "children": [{"name": "x", "layer": [[[["noSuchLayer"]]]]}]},
      {"template": "UI/Menu"},
      {"name": "Half", "components": [{"type": "LimitProbe", "target": ""}], "children": 5},
      {"name": "Buttons", "children": [{"name": "Play"}]}]})";
  auto t = Template::parse(root, "UI/Root");
  ASSERT_TRUE(t);
  std::vector<std::string> kept;
  for (Node* c : t->prototype()->children()) kept.push_back(c->name());
  EXPECT_EQ(kept, (std::vector<std::string>{"Deep", "Menu", "Buttons"}));
  // Deep itself is kept. Its child x has the bad layer, so the loss stops at the child.
  EXPECT_EQ(t->prototype()->findPath("Deep")->children().size(), 0u);
  // The truncated file, the missing chooser it leaves, the numeric name, the bad layer,
  // the node whose children are not a list (its reference is never resolved).
  EXPECT_EQ(errors.size(), 5u);
  for (const auto& e : errors) EXPECT_LT(e.size(), 400u) << e;
}

TEST_F(LoaderLimits, RecipesWithTooManyPartsAreRefused) {
  auto filters = [](int n) {
    std::string f = R"({"type": "lowpass", "cutoff": 500})";
    std::string list;
    // The comma goes before each entry but the first, so the list stays valid JSON for any n.
    for (int i = 0; i < n; ++i) list += (i ? "," : "") + f;
    return R"({"duration": 0.1, "layers": [{"gen": "sine", "filters": [)" + list + "]}]}";
  };
  // Two filters pass, so the refusal of 5000 below is due to their number and not to the filter
  // itself.
  EXPECT_TRUE(parseRecipe(filters(2), "R").has_value());
  EXPECT_TRUE(parseRecipe(kRecipe, "R").has_value());
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(parseRecipe(filters(5000), "R").has_value());
  expectOneShortLine("filters", "5000 filters");
  // The name alone is 100,000 characters, so the message must shorten it to stay under the 400
  // that expectOneShortLine() allows.
  EXPECT_FALSE(parseRecipe(R"({"duration": 0.1, "layers": [{"gen": ")" + std::string(100000, 'z') + "\"}]}", "R"));
  expectOneShortLine("unknown generator", "long generator name");
}
