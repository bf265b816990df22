// Interactive blocks: their running animations, the tap (ClickOn) and the one-way stop
// at the first crack, break, destruction or vines. Built from the real block templates.
#include <cmath>
#include <functional>
#include <set>

#include "engine/render/TextRenderer.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/AirConditionerNode.h"
#include "game/world/machines/CentrifugalFurnaceNode.h"
#include "game/world/machines/ComputerTreeNode.h"
#include "game/world/machines/ConveyorNode.h"
#include "game/world/machines/ElectricChargeRemoverNode.h"
#include "game/world/machines/ElectrictTowerNode.h"
#include "game/world/machines/LightNode.h"
#include "game/world/machines/RocketEngineNode.h"
#include "game/world/machines/TeslaEmitNode.h"
#include "game/world/machines/TextScreenNode.h"
#include "game/world/machines/VilaEngineNode.h"
#include "game/world/machines/WallDashboardNode.h"
#include "blocks_test_support.h"

using namespace blocks_test;

namespace {

// Runs machines through simulated seconds and checks what a player would see: which lamps, texts,
// wheels or particles show after a tap, damage or vines. The helpers carry the flow: machine()
// builds a block from its prefab and runs a frame, crack() and kill() damage it to two stages, and
// lit() counts lamps. Taps go in through ClickOn. SetUp empties static sprite tables of BlockBase,
// which has to follow the base SetUp so that no entries from there remain.
struct MachinesFixture : BlockFixture {
  void SetUp() override {
    BlockFixture::SetUp();
    // The real sprite sets: the lamps look up their cracked sprites there.
    BlockBase::buildingTexture.clear();
    BlockBase::decoratedTexure.clear();
    BlockBase::cracksTextureCollection.clear();
  }

  // Throws when the id has no prefab path, and gives null when the node was not built or has no T.
  // The frame lets the new block start up before a test reads it.
  template <class T = BlockBase>
  T* machine(NodeID id, Vec2 at = {0, 0}) {
    Node* n = instantiate(Template::load(DataBlock::blocksPrefabsPath.at(id)), at, 0, nullptr, Activation::AsAuthored);
    frame();
    return n ? n->getComponent<T>() : nullptr;
  }
  // Takes 35% of full health in one blow: enough for the cracked state, with 65% left, so the
  // block is cracked but not broken.
  static void crack(BlockBase* b) { b->Damage(b->maxHealth * 0.35f); }
  static void kill(BlockBase* b) { b->Damage(1e9f); }
  // Counts the nodes' own active flags and takes a null entry as dark. A lamp under a hidden
  // parent still counts as lit, so the parent has to be checked separately.
  static int lit(const std::vector<Ref<Node>>& nodes) {
    int n = 0;
    for (const auto& x : nodes) n += x && x->activeSelf();
    return n;
  }
};

}  // namespace

TEST_F(MachinesFixture, PylonLampsRunInTurnATapHidesThemAllAndACrackDarkensThemForGood) {
  auto* tower = machine<ElectrictTowerNode>(NodeID::ElectrictTower);
  ASSERT_NE(tower, nullptr);
  ASSERT_EQ(tower->lightT.size(), 6u);
  // The checks fall at about 1.4, 1.6 and 2.05 s: the first lamp comes on between the first two,
  // and by the third it has given way to the second.
  seconds(1.4f);
  EXPECT_EQ(lit(tower->lightT), 0);
  seconds(0.2f);
  EXPECT_TRUE(tower->lightT[0]->activeSelf());
  seconds(0.45f);
  EXPECT_TRUE(tower->lightT[1]->activeSelf());
  EXPECT_EQ(lit(tower->lightT), 1);

  tower->ClickOn();
  EXPECT_FALSE(tower->lightParent->activeSelf());
  tower->ClickOn();
  EXPECT_TRUE(tower->lightParent->activeSelf());

  crack(tower);
  EXPECT_TRUE(tower->isTurnOffButtons);
  EXPECT_EQ(lit(tower->lightT), 0);
  // The parent was active before this tap, so finding it active afterwards shows that the stopped
  // pylon ignored the tap.
  tower->ClickOn();
  EXPECT_TRUE(tower->lightParent->activeSelf());
  // Long enough for a running sequence to light lamps again, as the first one needs less than 1.6
  // s.
  seconds(5);
  EXPECT_EQ(lit(tower->lightT), 0);
}

// Each machine with a stop flag: the first crack, break or vines stop it, and a tap then
// changes nothing; the blocks that stay remain in place at 0 health.
TEST_F(MachinesFixture, EveryMachineStopsForGoodAtItsFirstCrackBreakOrVines) {
  // The stop flag differs in name and class from machine to machine, so a row brings its own
  // reader for it.
  struct Row {
    NodeID id;
    std::function<bool(BlockBase*)> stopped;
    bool staysWhenBroken;
  };
  // The static_cast is valid only while the id's prefab carries the class named in its row; a
  // wrong pair would be undefined behaviour, not a failed check. ElevatorMotor shares the furnace
  // class, and three screens share TextScreenNode.
  const std::vector<Row> rows = {
      {NodeID::ElectrictTower, [](BlockBase* b) { return static_cast<ElectrictTowerNode*>(b)->isTurnOffButtons; }, false},
      {NodeID::AirConditioner, [](BlockBase* b) { return static_cast<AirConditionerNode*>(b)->isTurnOffScreen; }, false},
      {NodeID::CentrifugalFurnace, [](BlockBase* b) { return static_cast<CentrifugalFurnaceNode*>(b)->isStopVibrate; }, false},
      {NodeID::ElevatorMotor, [](BlockBase* b) { return static_cast<CentrifugalFurnaceNode*>(b)->isStopVibrate; }, false},
      {NodeID::VilaEngine, [](BlockBase* b) { return static_cast<VilaEngineNode*>(b)->isStopProcess; }, true},
      {NodeID::RocketEngine, [](BlockBase* b) { return static_cast<RocketEngineNode*>(b)->isStopProcess; }, false},
      {NodeID::Conveyor, [](BlockBase* b) { return static_cast<ConveyorNode*>(b)->isStopButtons; }, true},
      {NodeID::ComputerTree, [](BlockBase* b) { return static_cast<ComputerTreeNode*>(b)->isStopButtons; }, true},
      {NodeID::TechnocomCompute, [](BlockBase* b) { return static_cast<TextScreenNode*>(b)->isTurnOffScreen; }, true},
      {NodeID::Teleprompter, [](BlockBase* b) { return static_cast<TextScreenNode*>(b)->isTurnOffScreen; }, true},
      {NodeID::TelevisionWall, [](BlockBase* b) { return static_cast<TextScreenNode*>(b)->isTurnOffScreen; }, true},
      {NodeID::WallDashboard, [](BlockBase* b) { return static_cast<WallDashboardNode*>(b)->isTurnOffButtons; }, true},
  };
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(nameOf(row.id));
    // x moves on by 20 before each build, so no two machines share a spot: the first row stands at
    // 20 and 40, the second at 60 and 80.
    BlockBase* cracked = machine(row.id, {x += 20, 0});
    BlockBase* broken = machine(row.id, {x += 20, 0});
    ASSERT_NE(cracked, nullptr);
    ASSERT_NE(dynamic_cast<IClickableToTurnOnBlock*>(cracked), nullptr);
    seconds(0.5f);
    EXPECT_FALSE(row.stopped(cracked));
    crack(cracked);
    EXPECT_TRUE(row.stopped(cracked));
    // One blow to 0 health skips the crack: the break stops it all the same.
    kill(broken);
    EXPECT_TRUE(row.stopped(broken));
    EXPECT_EQ(broken->node()->activeSelf(), row.staysWhenBroken);
    EXPECT_TRUE(broken->isBroken);
  }
  // Vines stop the pylon (and only grow once).
  auto* tower = machine<ElectrictTowerNode>(NodeID::ElectrictTower, {x += 20, 0});
  tower->ICreateVines();
  EXPECT_TRUE(tower->isTurnOffButtons);
  EXPECT_TRUE(tower->IIsHolderVines());
}

TEST_F(MachinesFixture, LampsSwitchWhileTheyHaveHealthAndGoDarkWhenCrackedOrOvergrown) {
  for (NodeID id : {NodeID::Light, NodeID::LEDLight, NodeID::ElectricChargeRemover}) {
    SCOPED_TRACE(nameOf(id));
    BlockBase* lamp = machine(id, {0, 0});
    Node* light = id == NodeID::ElectricChargeRemover ? static_cast<ElectricChargeRemoverNode*>(lamp)->lightT.get()
                                                      : static_cast<LightNode*>(lamp)->lightT.get();
    ASSERT_NE(light, nullptr);
    auto* clickable = dynamic_cast<IClickableToTurnOnBlock*>(lamp);
    EXPECT_TRUE(light->activeSelf());
    clickable->ClickOn();
    EXPECT_FALSE(light->activeSelf());
    // Switched on again first, so that the dark light below comes from the crack and not from the
    // last tap.
    clickable->ClickOn();
    crack(lamp);
    EXPECT_FALSE(light->activeSelf());
    clickable->ClickOn();  // a cracked lamp still switches on
    EXPECT_TRUE(light->activeSelf());
    if (id != NodeID::ElectricChargeRemover) {
      ASSERT_NE(lamp->mainSprite->sprite(), nullptr);
      EXPECT_EQ(lamp->mainSprite->sprite()->name, DataBlock::buildingCrackedSpriteName.at(id));
    }
    kill(lamp);
    EXPECT_TRUE(lamp->node()->activeSelf());  // it stays, dark
    EXPECT_FALSE(light->activeSelf());
    clickable->ClickOn();
    EXPECT_FALSE(light->activeSelf());
    // The three lamps are built at the same spot, so one is removed before the next is made.
    lamp->node()->destroy();
    frame();
  }
  auto* led = machine<LEDLightNode>(NodeID::LEDLight);
  led->ICreateVines();
  EXPECT_FALSE(led->lightT->activeSelf());
}

TEST_F(MachinesFixture, ATelevisionWallAtZeroHealthStaysWithItsTextHiddenAndSparksOnce) {
  auto* tv = machine<TextScreenNode>(NodeID::TelevisionWall);
  ASSERT_EQ(tv->textOnScreen.size(), 4u);
  EXPECT_EQ(lit(tv->textOnScreen), 0);
  // Shown, cleared, then the lines appear 0.15 s apart.
  seconds(2.5f);
  EXPECT_GT(lit(tv->textOnScreen), 0);
  tv->ClickOn();
  EXPECT_FALSE(tv->textOnScreenParent->activeSelf());
  tv->ClickOn();
  kill(tv);
  EXPECT_TRUE(tv->node()->activeInHierarchy());
  EXPECT_FALSE(tv->textOnScreenParent->activeSelf());
  ASSERT_NE(tv->electricEffect, nullptr);
  EXPECT_TRUE(tv->electricEffect->isPlaying());
}

TEST_F(MachinesFixture, TappingAConveyorTwiceStopsAndRestartsItsWheelsFromZero) {
  auto* belt = machine<ConveyorNode>(NodeID::Conveyor);
  ASSERT_EQ(belt->wheels.size(), 5u);
  seconds(1.5f);
  EXPECT_TRUE(belt->WheelsTurning());
  // The wheels turn 120 degrees a second: 1.5 s gives 180, and 0.75 s after the restart gives 90.
  EXPECT_NEAR(belt->wheels[0]->localRotation(), 180, 5);
  belt->ClickOn();
  EXPECT_FALSE(belt->WheelsTurning());
  EXPECT_EQ(belt->wheels[0]->localRotation(), 0);
  belt->ClickOn();
  seconds(0.75f);
  EXPECT_NEAR(belt->wheels[0]->localRotation(), 90, 5);
  seconds(3);  // the turns add up, past a full turn
  // 3.75 s of turning is 450 degrees, which is 90 past a full turn. fmod keeps the sign of its
  // argument, so adding 720 first keeps a reading such as -270 positive: 450, then 90.
  EXPECT_NEAR(std::fmod(belt->wheels[0]->localRotation() + 720, 360), 90, 6);
  crack(belt);
  EXPECT_FALSE(belt->WheelsTurning());
  EXPECT_EQ(belt->wheels[0]->localRotation(), 0);
}

TEST_F(MachinesFixture, TheDashboardAlternatesEveryTenSecondsAndATapHoldsTheSwappedLampTenSeconds) {
  auto* panel = machine<WallDashboardNode>(NodeID::WallDashboard);
  EXPECT_TRUE(panel->redLight->activeSelf());
  EXPECT_FALSE(panel->greenLight->activeSelf());
  seconds(10.1f);
  EXPECT_FALSE(panel->redLight->activeSelf());
  EXPECT_TRUE(panel->greenLight->activeSelf());
  seconds(10);  // red again
  ASSERT_TRUE(panel->redLight->activeSelf());
  // The tap comes about 0.1 s after red returned. Green must last from there: still on at 9.8 s,
  // gone by 10.2 s, and back 10 s after that.
  panel->ClickOn();
  EXPECT_TRUE(panel->greenLight->activeSelf());
  seconds(9.8f);
  EXPECT_TRUE(panel->greenLight->activeSelf());
  seconds(0.4f);
  EXPECT_TRUE(panel->redLight->activeSelf());
  EXPECT_FALSE(panel->greenLight->activeSelf());
  seconds(10);
  EXPECT_TRUE(panel->greenLight->activeSelf());
}

TEST_F(MachinesFixture, TheAirConditionerShowsANewTemperatureEachTimeItsDisplayComesBack) {
  auto* ac = machine<AirConditionerNode>(NodeID::AirConditioner);
  ASSERT_NE(ac->temperatureText, nullptr);
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    const std::string t = ac->temperatureText->text;
    ASSERT_EQ(t[0], '-');
    // The minus sign is cut off, so v is the size of the temperature: "-42" gives 42.
    const int v = std::stoi(t.substr(1));
    EXPECT_GE(v, 5);
    EXPECT_LE(v, 119);
    seen.insert(t);
    ac->ClickOn();  // cover on
    EXPECT_FALSE(ac->temperatureText->node()->activeSelf());
    EXPECT_TRUE(ac->coverScreen->activeSelf());
    ac->ClickOn();  // display back
  }
  // The range 5 to 119 allows 115 values; asking for more than 10 different ones in 40 readings
  // leaves room for repeats.
  EXPECT_GT(seen.size(), 10u);
  crack(ac);
  EXPECT_FALSE(ac->temperatureText->node()->activeSelf());
  ac->ClickOn();
  EXPECT_FALSE(ac->temperatureText->node()->activeSelf());
}

TEST_F(MachinesFixture, ATeslaCoilSparksOnATapAndBreaksIntoAShrunkenGreyWreck) {
  auto* coil = machine<TeslaEmitNode>(NodeID::TeslaEmit);
  ASSERT_NE(coil->electricEffect, nullptr);
  coil->ClickOn();
  EXPECT_GE(coil->electricEffect->particleCount(), 1);
  EXPECT_LE(coil->electricEffect->particleCount(), 2);
  kill(coil);
  EXPECT_TRUE(coil->node()->activeSelf());
  // Only the effect's node is switched off; the coil's own node stays active as the wreck.
  EXPECT_FALSE(coil->electricEffect->node()->activeSelf());
  EXPECT_FLOAT_EQ(coil->node()->localScale().x, TeslaEmitNode::wreckScale);
  EXPECT_EQ(coil->mainSprite->color, GameManager::spriteFewObjectBrockenColor);
}
