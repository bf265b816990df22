// The material block kinds: where each keeps its cracked sprite, the sounds of its hits,
// crack and break, and the steel that does not (or may not) take damage.
#include <algorithm>
#include <deque>
#include <set>

#include "blocks_test_support.h"
#include "engine/audio/AudioDevice.h"
#include "engine/resources/Template.h"
#include "game/audio/AudioManager.h"
#include "game/map/DataBlock.h"
#include "game/world/BrickBlockNode.h"
#include "game/world/BrickWallNode.h"
#include "game/world/Can.h"
#include "game/world/ClothesBasketNode.h"
#include "game/world/ConcretePillarNode.h"
#include "game/world/Container.h"
#include "game/world/FilingCabinetNode.h"
#include "game/world/GlassNode.h"
#include "game/world/NotCrackAndBrockenNoPartsNode.h"
#include "game/world/OvenNode.h"
#include "game/world/RefrigeratorNode.h"
#include "game/world/RubberNode.h"
#include "game/world/SteelCanBrockenNode.h"
#include "game/world/SteelNode.h"
#include "game/world/StoneWallNode.h"
#include "game/world/TVNode.h"
#include "game/world/WallPaintingsNode.h"
#include "game/world/WashingMachineNode.h"
#include "game/world/WoodenBed.h"
#include "game/world/WoodenCabinet.h"
#include "game/world/WoodenChairs.h"
#include "game/world/WoodenDoor.h"
#include "game/world/WoodenObject.h"
#include "game/world/WoodenPolesNode.h"
#include "game/world/WoodenStair.h"
#include "game/world/WoodenTable.h"
#include "game/world/WoodenWallNode.h"
#include "tests/game/audio_test_support.h"

using namespace blocks_test;
using A = Dovrel::Kestrune::audioEnum;

namespace {

// The sound device outlives the scene (its players release their slots into it).
struct SilentDevice {
  engine::AudioDevice device{audio_test::silentStandIns()};
};

// The order of the bases matters: SilentDevice comes first, so it is constructed before
// BlockFixture and destroyed after it.
struct KindsFixture : SilentDevice, BlockFixture {
  AudioManager* audio = nullptr;
  // Counts the blocks made by kind() in this test and is not reset between rows, so the blocks
  // stand at x = 0, 30, 60 and so on.
  int placed = 0;
  // Two sets of cracked sprites, both with every catalogue name: a block that looks up
  // while set B is loaded shows a B sprite.
  std::deque<Sprite> setA, setB;

  void SetUp() override {
    BlockFixture::SetUp();
    audio = scene.createNode("AudioManager")->addComponent<AudioManager>();
    audio->InitAudioClip();
    for (auto& [id, entry] : audio->soundList) entry.delayTime = 0;  // every request sounds
    // Both sets are filled before useSprites() takes the address of any sprite, and they must not
    // change after that, since the block classes keep those pointers.
    for (auto& [id, name] : DataBlock::buildingCrackedSpriteName) {
      setA.emplace_back().name = name;
      setB.emplace_back().name = name;
    }
    useSprites(setA);
    // These fields are static and outlast a test. A sprite left in one would stop the next first
    // block of that class from looking up its own.
    for (const Sprite** slot : staticSlots()) *slot = nullptr;
  }
  void TearDown() override {
    // The slots may point into setA or setB, which die with this fixture.
    for (const Sprite** slot : staticSlots()) *slot = nullptr;
    BlockFixture::TearDown();
  }

  // The static cracked-sprite field of each class that looks its sprite up once. A class marked
  // Lookup::PerClass in kindRows() has to be listed here too, or its first lookup would carry over
  // into later tests.
  static std::vector<const Sprite**> staticSlots() {
    return {&BrickWallNode::crackedSprite, &BrickBlockNode::crackedSprite, &StoneWallNode::crackedSprite,
            &ConcretePillarNode::crackedSprite, &WoodenBed::crackedSprite, &WoodenChairs::crackedSprite,
            &WoodenDoor::crackedSprite, &WoodenStair::crackedSprite, &WoodenTable::crackedSprite,
            &TVNode::crackedSprite};
  }

  // Replaces the texture lists shared by all blocks. Only lookups made afterwards see the new set;
  // a block that has already fetched its sprite keeps it.
  void useSprites(std::deque<Sprite>& set) {
    BlockBase::buildingTexture = {&intactSprite};
    BlockBase::decoratedTexure.clear();
    for (Sprite& s : set) BlockBase::decoratedTexure.push_back(&s);
    BlockBase::cracksTextureCollection = {&intactSprite};
  }
  // Sets A and B hold the same names, so only the address returned here tells which set a shown
  // sprite came from. Gives nullptr when the set lacks the name.
  static const Sprite* named(std::deque<Sprite>& set, NodeID id) {
    const std::string& name = DataBlock::buildingCrackedSpriteName.at(id);
    for (Sprite& s : set)
      if (s.name == name) return &s;
    return nullptr;
  }

  // A started block of class T and kind `id` (health 100 unless told), with two break
  // points; `configure` runs before the block is created.
  template <class T>
  T* kind(const std::string& name, NodeID id, float health = 100, const std::function<void(T&)>& configure = {}) {
    Node* n = scene.createNode(name);
    // Stays inactive while the collider, children, ID, health and configure's changes go in, so
    // that the block starts with all of them in place.
    n->setActive(false);
    n->setPosition(Vec2{30.0f * placed++, 0});  // apart, so that no piece lands on another block
    n->setLayer(Layers::nameToLayer("building1"));
    n->addComponent<Body>()->setType(BodyType::Static);
    n->addComponent<BoxCollider>()->setSize({1, 1});
    scene.createNode("mainSprite", n)->addComponent<SpriteRenderer>()->setSprite(&intactSprite);
    Node* holder = scene.createNode("breakHolderPos", n);
    scene.createNode("p0", holder);
    scene.createNode("p1", holder)->setLocalPosition(Vec2{0.3f, 0});
    auto* b = n->addComponent<T>();
    b->ID = id;
    b->maxHealth = health;
    if (configure) configure(*b);
    n->setActive(true);
    // The cracked sprite is looked up at start, so the set loaded when kind() is called decides
    // which sprite the block can show.
    tick();  // start
    return b;
  }
  // Gives each class the same signature, with a BlockBase result and no default arguments, so that
  // its address fits Maker and can stand in a table.
  template <class T>
  BlockBase* any(const std::string& name, NodeID id, float health) {
    return kind<T>(name, id, health);
  }

  // The clips started since the last call, in order.
  std::vector<audioEnum> sounds() {
    // Taking the clips also clears them. Tests call this and drop the result just before an
    // action, so that the next call holds that action's sounds alone.
    std::vector<audioEnum> out;
    for (auto& r : audio->TakeStartedClips()) out.push_back(r.clip);
    return out;
  }
  // Matches part of the line because the block's name follows the phrase, as in "not have sprite
  // wall".
  int notHaveSpriteLogs() const {
    return static_cast<int>(std::count_if(logs.begin(), logs.end(), [](const std::string& l) {
      return l.find("not have sprite") != std::string::npos;
    }));
  }
};

// When a kind finds its cracked sprite: PerClass once, by the first block to start, into a static
// field; PerBlock at each block's own start; None not at all, so the intact sprite stays on show.
enum class Lookup { PerClass, PerBlock, None };

using Maker = BlockBase* (KindsFixture::*)(const std::string&, NodeID, float);

// What one class is expected to do. Where first and second are the same kind, only the sprite set
// differs between the two blocks; where they differ, as with the two containers, the test also
// tells the kinds apart.
struct KindRow {
  const char* cls;
  Maker make;
  NodeID first, second;  // two blocks: the second starts after the sprite sets changed
  Lookup lookup;
  std::vector<audioEnum> crack, brk;  // besides the hit sounds
  bool breakRemoves = true;           // the broken block is switched off
};

// The expected behaviour of the kinds that crack and break in the common way. Glass, the two
// steels and WoodenObject differ and have tests of their own below.
std::vector<KindRow> kindRows() {
  using L = Lookup;
  using N = NodeID;
  // The two brick kinds play the same clip twice, once at the crack and once at the break.
  const std::vector<audioEnum> none, bricks{A::BricksBrokenHit};
  return {
      {"BrickWallNode", &KindsFixture::any<BrickWallNode>, N::BrickWall, N::BrickWall, L::PerClass, bricks, bricks},
      {"BrickBlockNode", &KindsFixture::any<BrickBlockNode>, N::BrickBlock, N::BrickBlock, L::PerClass, bricks,
       bricks},
      {"StoneWallNode", &KindsFixture::any<StoneWallNode>, N::StoneWall, N::StoneWall, L::PerClass, none, none},
      {"ConcretePillarNode", &KindsFixture::any<ConcretePillarNode>, N::ConcretePillar, N::ConcretePillar,
       L::PerClass, none, none},
      {"WoodenTable", &KindsFixture::any<WoodenTable>, N::WoodenTable, N::WoodenTable, L::PerClass, none, none},
      {"WoodenChairs", &KindsFixture::any<WoodenChairs>, N::WoodenChairs, N::WoodenChairs, L::PerClass, none, none},
      {"WoodenBed", &KindsFixture::any<WoodenBed>, N::WoodenBed, N::WoodenBed, L::PerClass, none, none},
      {"WoodenDoor", &KindsFixture::any<WoodenDoor>, N::WoodenDoor, N::WoodenDoor, L::PerClass, none, none},
      // The first stair fixes the sprite of all stairs: the long one shows the short one's.
      {"WoodenStair", &KindsFixture::any<WoodenStair>, N::WoodenStairShort, N::WoodenStairLong, L::PerClass, none,
       none},
      {"TVNode", &KindsFixture::any<TVNode>, N::TV, N::TV, L::PerClass, none, none, false},
      {"Can", &KindsFixture::any<Can>, N::Can, N::Can, L::PerBlock, none, none},
      {"Container", &KindsFixture::any<Container>, N::TurquoiseContainer, N::PurpleContainer, L::PerBlock, none,
       none},
      {"WoodenCabinet", &KindsFixture::any<WoodenCabinet>, N::WoodenCabinet2, N::WoodenCabinet5, L::PerBlock, none,
       none},
      {"WoodenPolesNode", &KindsFixture::any<WoodenPolesNode>, N::WoodenPoles, N::WoodenPoles, L::None, none, none},
      {"WoodenWallNode", &KindsFixture::any<WoodenWallNode>, N::WoodenWall, N::WoodenWall, L::None, none, none},
      {"OvenNode", &KindsFixture::any<OvenNode>, N::Oven, N::Oven, L::None, none, none},
      {"RefrigeratorNode", &KindsFixture::any<RefrigeratorNode>, N::Refrigerator, N::Refrigerator, L::None, none,
       none},
      {"WashingMachineNode", &KindsFixture::any<WashingMachineNode>, N::WashingMachine, N::WashingMachine, L::None,
       none, none},
      {"WallPaintingsNode", &KindsFixture::any<WallPaintingsNode>, N::WallPaintings, N::WallPaintings, L::None,
       none, none},
      {"FilingCabinetNode", &KindsFixture::any<FilingCabinetNode>, N::FilingCabinet, N::FilingCabinet, L::None,
       none, none},
      {"ClothesBasketNode", &KindsFixture::any<ClothesBasketNode>, N::ClothesBasket, N::ClothesBasket, L::None,
       none, none},
      {"RubberNode", &KindsFixture::any<RubberNode>, N::Bottle1, N::FlowerVase2, L::None, none, none},
      {"NotCrackAndBrockenNoPartsNode", &KindsFixture::any<NotCrackAndBrockenNoPartsNode>, N::Cable,
       N::MagnifyingGlass, L::None, none, none},
  };
}

// The clips a blow itself can cause: two for metal, one for wood.
bool isHitSound(audioEnum a) { return a == A::SteelHit1 || a == A::SteelHit2 || a == A::WoodFalling; }

// A blow of 30 is above the hit thresholds of wood (3 or 7) and metal (20), so its hit sound
// arrives together with any crack sound. Dropping the hits leaves what the row lists, in the order
// played.
std::vector<audioEnum> withoutHits(std::vector<audioEnum> v) {
  v.erase(std::remove_if(v.begin(), v.end(), isHitSound), v.end());
  return v;
}

}  // namespace

TEST_F(KindsFixture, EachKindCracksWithItsOwnSpriteAndSoundsAtCrackAndBreak) {
  for (const KindRow& row : kindRows()) {
    SCOPED_TRACE(row.cls);
    // Makes block a the first of its class to look up its sprite, whatever ran before.
    for (const Sprite** slot : staticSlots()) *slot = nullptr;
    useSprites(setA);
    BlockBase* a = (this->*row.make)(std::string(row.cls) + "A", row.first, 100);
    // Block b starts with set B loaded, so the sprite it shows later reveals whether it did its
    // own lookup or took the one block a had found.
    useSprites(setB);
    BlockBase* b = (this->*row.make)(std::string(row.cls) + "B", row.second, 100);
    sounds();

    a->Damage(30);
    // Holds for the Lookup::None kinds as well: they count as cracked although their picture does
    // not change.
    EXPECT_TRUE(a->isCracked);
    EXPECT_EQ(withoutHits(sounds()), row.crack);
    b->Damage(30);
    // Drops b's sounds, so that the check after the break hears only block a.
    sounds();
    const Sprite* shownA = a->mainSprite->sprite();
    const Sprite* shownB = b->mainSprite->sprite();
    switch (row.lookup) {
      case Lookup::PerClass:  // looked up once, by the first block
        EXPECT_EQ(shownA, named(setA, row.first));
        EXPECT_EQ(shownB, named(setA, row.first));
        break;
      // For example, the turquoise container starts under set A and shows A's sprite for its kind,
      // while the purple one starts under set B and shows B's.
      case Lookup::PerBlock:  // each block its own kind's, at its own start
        EXPECT_EQ(shownA, named(setA, row.first));
        EXPECT_EQ(shownB, named(setB, row.second));
        break;
      case Lookup::None:  // no crack: the intact sprite stays
        EXPECT_EQ(shownA, &intactSprite);
        EXPECT_EQ(shownB, &intactSprite);
        break;
    }
    // named() gives nullptr for a name it cannot find, and two null pointers would pass the
    // comparisons above.
    EXPECT_NE(shownA, nullptr);

    // With the 30 before, this makes 110 damage against 100 health, so the block breaks.
    a->Damage(80);
    EXPECT_TRUE(a->isBroken);
    EXPECT_EQ(withoutHits(sounds()), row.brk);
    // The television is the one row with breakRemoves false: its node stays active after the
    // break.
    EXPECT_EQ(a->node()->activeSelf(), !row.breakRemoves);
    EXPECT_EQ(a->IsCantBrokenSteel(), false);
  }
  EXPECT_EQ(notHaveSpriteLogs(), 0);  // every lookup found its sprite; no-crack kinds never look
}

TEST_F(KindsFixture, PerClassLookupLogsAMissingSpriteAndPerBlockFindsItsOwn) {
  BlockBase::decoratedTexure.clear();  // no cracked sprites at all
  kind<BrickWallNode>("wall", NodeID::BrickWall);
  kind<RubberNode>("bottle", NodeID::Bottle1);
  kind<GlassNode>("glass", NodeID::Glass);
  // Three blocks started with no cracked sprites loaded, yet just one line is logged: the wall
  // looks for its sprite, while the bottle and the glass do not.
  ASSERT_EQ(notHaveSpriteLogs(), 1);
  EXPECT_NE(std::find(logs.begin(), logs.end(), "not have sprite wall"), logs.end());

  // Loaded before the cabinets are made, because they look up at their start.
  useSprites(setA);
  auto* cab2 = kind<WoodenCabinet>("cab2", NodeID::WoodenCabinet2);
  auto* cab5 = kind<WoodenCabinet>("cab5", NodeID::WoodenCabinet5);
  cab2->Damage(30);
  cab5->Damage(30);
  // Both cabinets started under the same set and are of one class, so two different names show
  // that the sprite belongs to the block and its ID, not to the class.
  EXPECT_EQ(cab2->mainSprite->sprite()->name, "crackedWoodenCabinet2");
  EXPECT_EQ(cab5->mainSprite->sprite()->name, "crackedWoodenCabinet5");
}

TEST_F(KindsFixture, TelevisionAtZeroHealthStaysVisibleWithoutDustOrPieces) {
  auto* tv = kind<TVNode>("tv", NodeID::TV);
  tv->Damage(40);
  // Kept to show that the break leaves the picture as the crack made it.
  const Sprite* cracked = tv->mainSprite->sprite();
  tv->Damage(100);
  // Gives pieces or dust a few frames to appear before the checks that there are none.
  ticks(3);
  EXPECT_TRUE(tv->isBroken);
  EXPECT_TRUE(tv->node()->activeInHierarchy());
  EXPECT_EQ(tv->mainSprite->sprite(), cracked);
  // Without this, the comparison above would also pass for a television that had never changed its
  // sprite.
  EXPECT_NE(cracked, &intactSprite);
  EXPECT_TRUE(pieces().empty());
  EXPECT_EQ(activeDust(), 0);
}

TEST_F(KindsFixture, GlassCracksInvisiblyAndSoundsOnlyWithBrokenSound) {
  for (bool withSound : {true, false}) {
    SCOPED_TRACE(withSound);
    // brokenSound goes in through configure, so it is set before the glass starts.
    auto* g = kind<GlassNode>(withSound ? "loud" : "quiet", NodeID::Glass, 100,
                              [&](GlassNode& n) { n.brokenSound = withSound; });
    sounds();
    g->Damage(30);
    EXPECT_TRUE(g->isCracked);
    EXPECT_EQ(g->mainSprite->sprite(), &intactSprite);
    // The list is compared whole, without withoutHits(), so a wood or metal hit sound from glass
    // would fail here too.
    EXPECT_EQ(sounds(), withSound ? std::vector<audioEnum>{A::GlassBrokenHit} : std::vector<audioEnum>{});
    // 30 and 70 add up to exactly the 100 health: reaching zero is enough to break, no excess is
    // needed.
    g->Damage(70);
    EXPECT_TRUE(g->isBroken);
    EXPECT_EQ(sounds(), withSound ? std::vector<audioEnum>{A::GlassBrokenHit} : std::vector<audioEnum>{});
  }
}

TEST_F(KindsFixture, HitSoundsPlayOnlyAboveEachKindsThreshold) {
  enum Hit { Silent, Wood, Metal };
  struct Row {
    const char* cls;
    Maker make;
    NodeID id;
    // The largest damage that still makes no hit sound. The blow has to be greater: a container
    // stays quiet at 20 and sounds at 21.
    float threshold;
    Hit hit;
  };
  const Row rows[] = {
      {"WoodenCabinet", &KindsFixture::any<WoodenCabinet>, NodeID::WoodenCabinet1, 3, Wood},
      {"WoodenDoor", &KindsFixture::any<WoodenDoor>, NodeID::WoodenDoor, 3, Wood},
      {"WoodenPolesNode", &KindsFixture::any<WoodenPolesNode>, NodeID::WoodenPoles, 7, Wood},
      {"WoodenWallNode", &KindsFixture::any<WoodenWallNode>, NodeID::WoodenWall, 7, Wood},
      {"Container", &KindsFixture::any<Container>, NodeID::GreenContainer, 20, Metal},
      {"SteelNode", &KindsFixture::any<SteelNode>, NodeID::SteelBlock, 20, Metal},
      {"BrickWallNode", &KindsFixture::any<BrickWallNode>, NodeID::BrickWall, 1000, Silent},
      {"RubberNode", &KindsFixture::any<RubberNode>, NodeID::Bottle2, 1000, Silent},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    // The blows add up to little beside this health: a container takes 20 once and 21 twenty
    // times, 440 out of 1,000,000. So no crack or break sound mixes with the hits.
    BlockBase* b = (this->*row.make)(row.cls, row.id, 1e6f);  // big blows neither crack nor break it
    sounds();
    if (row.hit == Silent) {
      b->Damage(50);
      EXPECT_TRUE(withoutHits(sounds()).empty());
      continue;
    }
    b->Damage(row.threshold);
    EXPECT_TRUE(sounds().empty());
    std::set<audioEnum> heard;
    // Metal plays one of two clips, and both must turn up. If each is equally likely, twenty blows
    // give the same clip throughout about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
      b->Damage(row.threshold + 1);
      std::vector<audioEnum> s = sounds();
      // Must stop the test on failure, because the next line reads s[0].
      ASSERT_EQ(s.size(), 1u);
      heard.insert(s[0]);
    }
    // Comparing whole sets asks for each expected clip and rules out any other.
    if (row.hit == Wood)
      EXPECT_EQ(heard, std::set<audioEnum>{A::WoodFalling});
    else
      EXPECT_EQ(heard, (std::set<audioEnum>{A::SteelHit1, A::SteelHit2}));
  }
}

TEST_F(KindsFixture, WoodenDoorFireDamageMakesNoSound) {
  auto* door = kind<WoodenDoor>("door", NodeID::WoodenDoor);
  sounds();
  // 10 is well above the door's hit threshold of 3, so the silence comes from the damage being
  // fire and not from a weak blow. The health still drops.
  door->IDamageByFire(10);
  EXPECT_FLOAT_EQ(door->health(), 90);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(KindsFixture, SteelNeverLosesHealthButItsJointsStillBreak) {
  auto* steel = kind<SteelNode>("steel", NodeID::SteelBlock, 400);
  EXPECT_TRUE(steel->IsCantBrokenSteel());
  sounds();
  // More than the whole 400 health, so a block that took damage would break here. The blow is
  // still heard, because the hit sound does not depend on health being lost.
  steel->Damage(500);
  EXPECT_EQ(sounds().size(), 1u);
  // Exactly the metal threshold, so no sound.
  steel->Damage(20);
  EXPECT_TRUE(sounds().empty());
  steel->IDamageByFire(500);
  // Neither the two blows nor the fire took anything off: 1020 damage in all, and the health is
  // still 400.
  EXPECT_FLOAT_EQ(steel->health(), 400);
  EXPECT_FALSE(steel->isCracked);
  EXPECT_FALSE(steel->isBroken);
  EXPECT_TRUE(steel->node()->activeSelf());
}

TEST_F(KindsFixture, SteelThatMayBreakFollowsItsRatio) {
  struct Row {
    int ratio;
    // The ratio acts as a percent chance drawn for each block. At 40, about 16 of 40 blocks should
    // take damage, with a spread of about 3, so 6 to 30 leaves ample room for luck; 0 and 100
    // leave none.
    int minDamaged, maxDamaged;  // of 40 blocks
  } rows[] = {{0, 0, 0}, {100, 40, 40}, {40, 6, 30}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ratio);
    int damaged = 0;
    for (int i = 0; i < 40; ++i) {
      auto* b = kind<SteelCanBrockenNode>("iron" + std::to_string(row.ratio) + "_" + std::to_string(i),
                                          NodeID::RedIronPillar, 400,
                                          [&](SteelCanBrockenNode& n) { n.ratioCanDetruction = row.ratio; });
      // False even for a block whose draw came out against damage, unlike SteelNode, which answers
      // true.
      EXPECT_FALSE(b->IsCantBrokenSteel());
      sounds();
      b->Damage(100);
      b->IDamageByFire(50);  // fire never hurts it
      // Covers the blow and the fire together, so a single clip also shows that the fire made no
      // sound.
      std::vector<audioEnum> s = sounds();
      // The outcome of the block's own draw. The test reads it instead of predicting it, then
      // checks that health and sound agree with it.
      if (b->canDetruction) {
        ++damaged;
        // 400 less the blow of 100; had the fire counted, it would be 250.
        EXPECT_FLOAT_EQ(b->health(), 300);
        EXPECT_EQ(s.size(), 1u);  // the metal hit
      } else {
        EXPECT_FLOAT_EQ(b->health(), 400);
        EXPECT_TRUE(s.empty());  // not even a sound
      }
    }
    EXPECT_GE(damaged, row.minDamaged);
    EXPECT_LE(damaged, row.maxDamaged);
  }
}

TEST_F(KindsFixture, WoodenObjectKeepsNoCrackedSpriteAndIsSilent) {
  auto* w = kind<WoodenObject>("wood", NodeID::WoodenCabinet3);
  sounds();
  w->Damage(30);
  EXPECT_TRUE(w->isCracked);
  // The block counts as cracked and yet has no sprite for it, so a caller has to expect nullptr
  // here.
  EXPECT_EQ(w->crackedSpriteProperty(), nullptr);
  // Checked without withoutHits(): a blow of 30 would be heard on the cabinet, door, poles and
  // wall, but this class has no hit sound either.
  EXPECT_TRUE(sounds().empty());
}

TEST_F(KindsFixture, EveryKindIsRegisteredWithItsFieldsAndTheTemplatesCarryThem) {
  // Template files give a component's type as text, so each class has to be found under exactly
  // this name.
  for (const char* name :
       {"BrickWallNode", "BrickBlockNode", "StoneWallNode", "ConcretePillarNode", "GlassNode", "SteelNode",
        "SteelCanBrockenNode", "WoodenObject", "WoodenBed", "WoodenChairs", "WoodenDoor", "WoodenStair",
        "WoodenTable", "WoodenCabinet", "TVNode", "Can", "Container", "WoodenPolesNode", "WoodenWallNode",
        "OvenNode", "RefrigeratorNode", "WashingMachineNode", "WallPaintingsNode", "FilingCabinetNode",
        "ClothesBasketNode", "RubberNode", "NotCrackAndBrockenNoPartsNode"})
    EXPECT_NE(engine::ComponentType::find(name), nullptr) << name;

  // One block's template and a check on its root node. The lambdas capture nothing, which lets
  // them convert to a plain function pointer.
  struct Row {
    NodeID id;
    bool (*carries)(Node*);
  } rows[] = {
      {NodeID::Glass, [](Node* n) { auto* g = n->getComponent<GlassNode>(); return g && g->brokenSound; }},
      {NodeID::RedIronPillar,
       [](Node* n) {
         // Checks the value as well as the type: the red iron pillar's template has to bring the
         // ratio of 40 with it.
         auto* s = n->getComponent<SteelCanBrockenNode>();
         return s && s->ratioCanDetruction == 40;
       }},
      {NodeID::SteelBlock, [](Node* n) { return n->getComponent<SteelNode>() != nullptr; }},
      {NodeID::WoodenStairLong, [](Node* n) { return n->getComponent<WoodenStair>() != nullptr; }},
      {NodeID::WoodenCabinet4, [](Node* n) { return n->getComponent<WoodenCabinet>() != nullptr; }},
      {NodeID::TV, [](Node* n) { return n->getComponent<TVNode>() != nullptr; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(nameOf(row.id));
    // Goes through the path that the catalogue holds for this ID, so a wrong entry there fails as
    // well as a wrong template.
    const Template* t = Template::load(DataBlock::blocksPrefabsPath.at(row.id));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(row.carries(t->prototype()));
    // Asks for the base class, so one line serves for each row. The ID stored in the template must
    // equal the key it was found under.
    EXPECT_EQ(t->prototype()->getComponent<BlockBase>()->ID, row.id);
  }
}
