/*
 * Offers the placeable kinds as a grouped list and puts them into the map, welds them, finds them
 * and removes them. The groups() table is the source for both Entries and Groups, and TemplateOf
 * turns an entry into the template that icons, ghosts and placed objects are made from. Place
 * creates an object with its joint switched off, then Weld ties it to the ground and the blocks it
 * touches. Remove undoes those ties before destroying the object. The lists are built once and
 * never change, so pointers to entries stay valid.
 */
#include "game/map/BlockPalette.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/map/DataBlock.h"
#include "game/map/MapManager.h"
#include "game/people/HumanControl.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

namespace {

using enum NodeID;

// One tab of the palette. `cars` applies to the whole group and is copied to each of its entries.
struct Group {
  const char* name;
  std::vector<NodeID> kinds;
  bool cars = false;
};

// Tab order; every kind but None exactly once.
const std::vector<Group>& groups() {
  static const std::vector<Group> g = {
      {"Walls", {BrickWall, StoneWall, WoodenWall, BrickBlock, SteelBlock}},
      {"Pillars", {WoodenPoles, ConcretePillar, RedIronPillar, GrayIronPillar, EliteRedIron}},
      {"Glass", {Glass, TemperedGlass}},
      {"Furniture",
       {WoodenTable, WoodenChairs, WoodenDoor, WoodenBed, WoodenBox, WoodenStairShort, WoodenStairNormal,
        WoodenStairLong, WoodenCabinet1, WoodenCabinet2, WoodenCabinet3, WoodenCabinet4, WoodenCabinet5,
        WoodenCabinet6, WoodenCabinet7, FilingCabinet}},
      {"Items",
       {Bottle1, Bottle2, Bottle3, Bottle4, Bottle5, Bottle6, Bottle7, Bottle8, Bottle9, Can, WallPaintings,
        CactusPots1, CactusPots2, CactusPots3, FlowerBasket, ClothesBasket, FlowerVase1, FlowerVase2, FlowerVase3,
        FlowerVase4, MagnifyingGlass, HardString, Cable, RedCable}},
      {"Home", {LEDLight, Light, TV, WashingMachine, Oven, Refrigerator, AirConditioner}},
      {"Machines",
       {CentrifugalFurnace, ComputerTree, ElectricChargeRemover, ElectrictTower, TechnocomCompute, Teleprompter,
        TelevisionWall, TeslaEmit, VilaEngine, WallDashboard, Conveyor, ElevatorMotor, RocketEngine}},
      {"Fuel", {Petro, Gas, IndustrialGasCylinders}},
      {"Containers", {TurquoiseContainer, GreenContainer, PurpleContainer}},
      {"Cars",
       {Sedan, TurquoiseSedan, YellowSedan, PoliceCar, RedPickupTruck, GreenPickupTruck, YellowPickupTruck,
        TurquoiseTruck, GreenTruck, PurpleTruck},
       true},
      {"Car parts",
       {SedanTire, YellowSedanFront, YellowSedanBack, YellowSedanFrontDoor, YellowSedanBackDoor, YellowSedanFrame,
        TruckEngine}},
  };
  return g;
}

constexpr const char* kPeopleGroup = "People";

// The topmost node from `n` up (below the scene root) carrying a world object or a person.
Node* worldObjectAbove(Node* n) {
  // The climb goes on after a match, so touching one part of a car gives the whole car rather than
  // the part.
  Node* found = nullptr;
  for (Node* at = n; at; at = at->parent())
    if (at->getComponent<ObjectBase>() || at->getComponent<HumanControl>()) found = at;
  return found;
}

// Copies pictures and child transforms only, without bodies, colliders or scripts. The position,
// turn and scale of the top node itself are left for the caller to set.
void copySprites(const Node* from, Node* to, engine::Color tint) {
  if (auto* src = from->getComponent<engine::SpriteRenderer>()) {
    auto* dst = to->addComponent<engine::SpriteRenderer>();
    dst->setSprite(src->sprite());
    dst->flipX = src->flipX;
    dst->flipY = src->flipY;
    dst->drawMode = src->drawMode;
    dst->drawSize = src->drawSize;
    dst->sliceBorder = src->sliceBorder;
    // The tint multiplies each channel, so a half-transparent tint (alpha 0.5) on a sprite with
    // alpha 0.8 gives 0.4.
    dst->color = {src->color.r * tint.r, src->color.g * tint.g, src->color.b * tint.b, src->color.a * tint.a};
    dst->setSortingLayer("Foreground");
    dst->setOrderInLayer(src->orderInLayer());
  }
  for (const Node* c : from->children()) {
    // A hidden child is skipped together with everything below it.
    if (!c->activeSelf()) continue;
    Node* copy = to->scene()->createNode(c->name(), to);
    copy->setLocalPosition(c->localPosition());
    copy->setLocalEuler(c->localEuler());
    copy->setLocalScale(c->localScale());
    copySprites(c, copy, tint);
  }
}

}  // namespace

const std::vector<PaletteEntry>& BlockPalette::Entries() {
  static const std::vector<PaletteEntry> all = [] {
    std::vector<PaletteEntry> out;
    for (const Group& g : groups())
      for (NodeID id : g.kinds) out.push_back({nameOf(id), g.name, id, g.cars});
    // A person has no block kind, so the entry carries None and is added after the table's kinds.
    out.push_back({"Human", kPeopleGroup, NodeID::None, false});
    return out;
  }();
  return all;
}

const std::vector<std::string>& BlockPalette::Groups() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Group& g : groups()) out.push_back(g.name);
    out.push_back(kPeopleGroup);
    return out;
  }();
  return names;
}

std::vector<const PaletteEntry*> BlockPalette::InGroup(const std::string& group) {
  std::vector<const PaletteEntry*> out;
  for (const PaletteEntry& e : Entries())
    if (e.group == group) out.push_back(&e);
  return out;
}

const PaletteEntry* BlockPalette::Find(const std::string& name) {
  for (const PaletteEntry& e : Entries())
    if (e.name == name) return &e;
  return nullptr;
}

const engine::Template* BlockPalette::TemplateOf(const PaletteEntry& e) {
  if (e.IsPerson()) return engine::Template::load(PERSON_TEMPLATE);
  // The prefab table is filled on first need, so the palette works even before a map has loaded
  // it.
  DataBlock::LoadBlockPrefabsIfEmpty();
  auto it = DataBlock::blocksPrefabs.find(e.id);
  return it == DataBlock::blocksPrefabs.end() ? nullptr : it->second;
}

// Reads the template's prototype, so no object is created for an icon. The result is null when
// there is no template or none of its renderers has a sprite.
const engine::Sprite* BlockPalette::IconOf(const PaletteEntry& e) {
  const engine::Template* t = TemplateOf(e);
  if (!t) return nullptr;
  Node* root = t->prototype();
  if (!e.car)
    if (const Node* main = HelperFuction::FindFirstChildWithName(root, "mainSprite"))
      if (auto* s = main->getComponent<engine::SpriteRenderer>(); s && s->sprite()) return s->sprite();
  // A car (or a kind without "mainSprite"): its tallest picture (the body, the cab or
  // the cargo box, not a long flat chassis).
  const engine::Sprite* best = nullptr;
  for (auto* r : root->getComponentsInChildren<engine::SpriteRenderer>(true))
    if (const engine::Sprite* s = r->sprite(); s && (!best || s->size.y > best->size.y)) best = s;
  return best;
}

// Rounds each axis to the nearest multiple of GRID, with halves going away from zero. If GRID were
// 0.5, x = 1.3 would become 2.6 steps, then 3, then 1.5.
Vec2 BlockPalette::Snap(Vec2 p) { return {std::round(p.x / GRID) * GRID, std::round(p.y / GRID) * GRID}; }

// Without a holder the object goes under the map's LoadFromFile node. If that or the template is
// missing, it logs an error and returns null, so callers must check the result.
Node* BlockPalette::Place(const PaletteEntry& e, Vec2 at, float degrees, Node* holder) {
  MapManager* map = MapManager::instance.get();
  if (!holder && map) holder = map->LoadFromFile.get();
  const engine::Template* t = TemplateOf(e);
  if (!t || !holder) {
    engine::logError("BlockPalette: %s cannot be placed: %s", e.name.c_str(), t ? "no map holder" : "no template");
    return nullptr;
  }
  if (e.IsPerson()) {
    // Held by reference: saving renames the holder's children.
    static engine::Ref<Node> people;
    // A new people node is made when the old one is gone, is being destroyed or belongs to another
    // holder, for example after a different map was loaded.
    if (!people || people->parent() != holder || people->destroying())
      people = engine::Ref<Node>(holder->scene()->createNode(PEOPLE_HOLDER, holder));
    holder = people.get();
  }
  const std::string name = "placed_" + e.name + "_" + std::to_string(holder->children().size() + 1);
  // Created inactive so that the joint can be switched off and the name set before the object
  // comes alive.
  Node* n = engine::instantiate(t, at, degrees, holder, engine::Activation::Inactive);
  n->setName(name);
  // The template joint waits for Weld: without a partner it would hold the ground.
  auto* joint = e.IsPerson() || e.car ? nullptr : n->getComponent<engine::FixedJoint>();
  if (joint) joint->setEnabled(false);
  n->setActive(true);
  if (auto* block = n->getComponent<BlockBase>()) {
    if (joint) Weld(*block);
    if (block->rb2) block->rb2->wakeUp();
  }
  return n;
}

// Joins the block to what it touches and returns the number of joints made. Zero means that it
// lacks a joint, collider or world, or touches nothing; its own joint is then left as it was,
// which after Place means disabled.
int BlockPalette::Weld(BlockBase& block) {
  Node* self = block.node();
  engine::FixedJoint* own = block.fj2.get();
  engine::PhysicsWorld* world = engine::PhysicsWorld::currentOrNull();
  engine::Collider* collider = block.cl2.get();
  if (!own || !world || !collider) return 0;

  // The collider grown by the margin: a turned box for box colliders, else its bounds.
  world->syncTransforms();
  Vec2 centre = collider->node()->position2(), size;
  float angle = collider->node()->rotation();
  if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
    Vec2 s = collider->node()->lossyScale();
    // A mirrored node has a negative scale, but a size must be positive: a width of 1.5 at scale
    // -2 gives 3.
    size = {box->size().x * std::abs(s.x), box->size().y * std::abs(s.y)};
  } else {
    Vec2 lo, hi;
    if (!collider->bounds(lo, hi)) return 0;
    centre = (lo + hi) * 0.5f;
    size = hi - lo;
    angle = 0;
  }
  // Twice the margin, because the box grows around its centre and each side should gain one
  // TOUCH_MARGIN.
  size += Vec2{2 * TOUCH_MARGIN, 2 * TOUCH_MARGIN};

  engine::Body* ground = GroundLayer::instance ? GroundLayer::instance->GetGroundBody() : nullptr;
  bool touchesGround = false;
  std::vector<BlockBase*> partners;
  std::set<BlockBase*> seen;
  // The cast has distance 0, so it works as an overlap test of the grown box.
  for (const engine::RaycastHit& hit : world->boxCastAll(centre, size, angle, {1, 0}, 0, -1, false)) {
    if (ground && hit.body == ground) {
      touchesGround = true;
      continue;
    }
    BlockBase* other = hit.node ? hit.node->getComponentInParent<BlockBase>() : nullptr;
    // A block can be hit through several colliders; `seen` keeps it from being joined twice, while
    // the vector keeps the order of the hits.
    if (!other || other == &block || other->isBroken || !other->rb2 || !seen.insert(other).second) continue;
    partners.push_back(other);
  }

  auto jointAt = [&](engine::FixedJoint& j, engine::Body* partner) {
    // The anchor lies halfway between the two blocks' positions: with this block at x = 0 and its
    // partner at x = 2 it is at x = 1, then converted to local space. For the ground it is the
    // block's own position.
    const Vec2 there = partner && partner != ground ? partner->node()->position2() : self->position2();
    j.setConnectedBody(partner);
    j.setAnchor(self->inverseTransformPoint((self->position2() + there) * 0.5f));
  };
  int joints = 0;
  size_t first = 0;
  // The block's own joint goes to the ground if it can, and then every partner needs an extra one:
  // ground and two blocks make three joints. Without ground the first partner takes the own joint,
  // so two blocks make two.
  if (touchesGround) {
    jointAt(*own, ground);
  } else if (!partners.empty()) {
    jointAt(*own, partners[0]->rb2.get());
    partners[0]->BlockAttachDeclare(&block);
    first = 1;
  } else {
    return 0;  // free: it falls when the world runs
  }
  own->setEnabled(true);
  block.isJointBreak = false;
  ++joints;
  for (size_t i = first; i < partners.size(); ++i) {
    auto* extra = self->addComponent<engine::FixedJoint>();
    // Extra joints take over the break limits of the block's own joint, so every tie is equally
    // strong.
    extra->setBreakForce(own->breakForce());
    extra->setBreakTorque(own->breakTorque());
    jointAt(*extra, partners[i]->rb2.get());
    // Each partner is told which block is joined to it, since the joint itself sits on this block.
    partners[i]->BlockAttachDeclare(&block);
    ++joints;
  }
  return joints;
}

Node* BlockPalette::ObjectAt(Vec2 pos, float radius) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return nullptr;
  Node* best = nullptr;
  // The circle can touch a collider whose node lies far away. Unless the point is within its
  // bounds, such an object is ignored from radius + 1 on: with radius 1, a wall centred 3 units
  // away is not picked.
  float bestDistance = radius + 1;
  for (engine::Collider* c : world->overlapCircleAll(pos, radius, -1, false)) {
    Node* object = worldObjectAbove(c->node());
    if (!object) continue;
    // Under the finger beats near it.
    Vec2 lo, hi;
    // The bounds are an upright box, so a turned collider can count as under the point slightly
    // outside its real outline.
    const bool under = c->bounds(lo, hi) && pos.x >= lo.x && pos.x <= hi.x && pos.y >= lo.y && pos.y <= hi.y;
    const float d = under ? 0 : Vec2::distance(c->node()->position2(), pos);
    // The strict comparison means that among equally near objects the first one in the query wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = object;
    }
  }
  return best;
}

void BlockPalette::Remove(Node* object) {
  if (!object) return;
  // An object such as a car may hold several blocks, so the joints to and from each one are broken
  // before any of them goes.
  for (BlockBase* b : object->getComponentsInChildren<BlockBase>(true)) {
    b->BreakFixedJointAttachToThis();
    b->BreakThisFixedJoint();
  }
  // Switched off first, so it is out of play at once even though destruction waits for the end of
  // the frame.
  object->setActive(false);
  object->destroy();
}

// Builds a preview made of sprites alone, so it cannot collide or run game logic. The caller
// places the returned node and destroys it; null means that the entry has no template.
Node* BlockPalette::BuildGhost(const PaletteEntry& e, engine::Scene& scene, engine::Color tint) {
  const engine::Template* t = TemplateOf(e);
  if (!t) return nullptr;
  Node* ghost = scene.createNode("ghost_" + e.name);
  copySprites(t->prototype(), ghost, tint);
  return ghost;
}

}  // namespace Dovrel::Kestrune
