// Skeletal 2D animation: keyframe sampling, the data format and its errors, and the
// component posing bones at given times as game time passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/game/engine_fixture.h"

using namespace engine;

TEST(SkeletonKeys, AnglesInterpolateBetweenKeysAndHoldOutside) {
  // Each key is a time and an angle. Between 0 and 0.4 the angle rises by 60, so 0.1 gives -20 +
  // 60 / 4 = -5; at 0.6, halfway down again, it is 10.
  const std::vector<BoneKey> keys = {{0, -20}, {0.4f, 40}, {0.8f, -20}};
  struct Case {
    float t, angle;
  } cases[] = {{-1, -20}, {0, -20}, {0.1f, -5}, {0.4f, 40}, {0.6f, 10}, {0.8f, -20}, {5, -20}};
  for (const Case& c : cases) EXPECT_NEAR(sampleBone(keys, c.t), c.angle, 1e-4f) << c.t;
  // A bone without keys gets no turn instead of failing.
  EXPECT_EQ(sampleBone({}, 0.3f), 0);
}

TEST(SkeletonKeys, MalformedDataIsRefusedWithAReason) {
  // In order: a top level that is not an object, a missing duration, a zero duration, a key with a
  // time but no angle, and broken JSON.
  for (const char* text : {"[]", R"({"animations": {"fly": {"bones": {}}}})",
                           R"({"animations": {"fly": {"duration": 0, "bones": {}}}})",
                           R"({"animations": {"fly": {"duration": 1, "bones": {"wing": [[0]]}}}})", "{broken"}) {
    SkeletonData d;
    std::string error;
    EXPECT_FALSE(SkeletonData::parse(text, d, error)) << text;
    EXPECT_FALSE(error.empty());
  }
  SkeletonData d;
  std::string error;
  ASSERT_TRUE(SkeletonData::parse(R"({"animations": {"fly": {"duration": 1, "bones": {"wing": [[1, 5], [0, 1]]}}}})",
                                  d, error));
  EXPECT_EQ(d.clip("fly")->bones.at("wing").front().time, 0);  // keys sorted
}

namespace {

// Builds bird > body > wing and bird > tail. The wing rests at 90 degrees and the tail at 0, so a
// turn added to the rest pose differs from one replacing it.
struct SkeletonFixture : game_test::EngineFixture {
  // Taken when the fixture is constructed, before SetUp() points the resource root at the
  // temporary folder.
  std::string savedRoot = Resources::root();
  Node* root = nullptr;
  Node* wing = nullptr;
  Node* tail = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(tmp / "res/Animations");
    // The stream is a temporary, so the file is closed and complete at the end of this statement.
    std::ofstream(tmp / "res/Animations/Bird.json") << R"({"animations": {
      "fly": {"duration": 0.8, "bones": {"wing": [[0, 0], [0.4, 40], [0.8, 0]], "tail": [[0, 10]]}},
      "dive": {"duration": 1, "bones": {"wing": [[0, -30], [1, -60]]}}}})";
    Resources::setRoot((tmp / "res").string());
    root = scene.createNode("bird");
    // Kept inactive so that make() can fill in data and animation before the component's creation
    // step runs.
    root->setActive(false);
    wing = scene.createNode("wing", scene.createNode("body", root));
    wing->setLocalRotation(90);
    wing->addComponent<SpriteRenderer>()->setOrderInLayer(3);
    tail = scene.createNode("tail", root);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Resources::setRoot(savedRoot);
  }
  SkeletonAnimation* make(const std::string& start) {
    auto* a = root->addComponent<SkeletonAnimation>();
    a->data = "Animations/Bird";
    a->animation = start;
    root->setActive(true);
    return a;
  }
};

}  // namespace

TEST_F(SkeletonFixture, BonesTurnOnTopOfTheirRestPoseAndLoopingClipsWrap) {
  SkeletonAnimation* a = make("fly");
  EXPECT_EQ(a->current(), "fly");
  // The first pose is applied on activation, before any frame: 90 + 0 for the wing, 0 + 10 for the
  // tail with its single key.
  EXPECT_NEAR(wing->localRotation(), 90, 1e-3f);
  EXPECT_NEAR(tail->localRotation(), 10, 1e-3f);
  for (int i = 0; i < 10; ++i) frame(0.02f);  // 0.2 s
  // 0.2 s is halfway to the key at 0.4 s, so the wing turns 20 on top of 90.
  EXPECT_NEAR(wing->localRotation(), 110, 0.5f);
  for (int i = 0; i < 40; ++i) frame(0.02f);  // 1.0 s: wrapped to 0.2
  EXPECT_NEAR(a->time(), 0.2f, 1e-3f);
  EXPECT_NEAR(wing->localRotation(), 110, 0.5f);

  // Another clip starts at its beginning; a clip that does not loop holds its end.
  EXPECT_TRUE(a->play("dive", false));
  // play() poses at once: 90 - 30 = 60, measured from the rest pose and not from the 110 it had
  // reached.
  EXPECT_NEAR(wing->localRotation(), 60, 1e-3f);
  for (int i = 0; i < 100; ++i) frame(0.02f);
  // Two seconds is past the one-second clip, so the last key holds: 90 - 60 = 30.
  EXPECT_NEAR(wing->localRotation(), 30, 1e-3f);
  // An unknown clip name is refused and the current clip stays.
  EXPECT_FALSE(a->play("swim", true));
  EXPECT_EQ(a->current(), "dive");

  a->setSortingOrder(100);
  EXPECT_EQ(wing->getComponent<SpriteRenderer>()->orderInLayer(), 103);
  a->setSortingOrder(7);
  // The base is added to the sprite's original order of 3 each time; adding it to the previous
  // result would give 110.
  EXPECT_EQ(wing->getComponent<SpriteRenderer>()->orderInLayer(), 10);
}

TEST_F(SkeletonFixture, MissingDataOrBonesAreLoggedAndNothingMoves) {
  auto* a = root->addComponent<SkeletonAnimation>();
  a->data = "Animations/None";
  root->setActive(true);
  frame();
  EXPECT_FALSE(a->play("fly", true));
  // Creation, a frame and a failed play() together log the missing data only once.
  EXPECT_EQ(logsWith("no animation data 'Animations/None'"), 1);
  tail->setName("tailFeathers");
  Node* other = scene.createNode("bird2");
  other->setActive(false);
  scene.createNode("wing", other);
  auto* b = other->addComponent<SkeletonAnimation>();
  b->data = "Animations/Bird";
  b->animation = "fly";
  other->setActive(true);
  // This bird has a wing but no tail, and the clip drives both, so one line is logged for the
  // absent bone.
  EXPECT_EQ(logsWith("no bone node 'tail'"), 1);
  frame();
}
