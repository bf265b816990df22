#pragma once
// What the editor's palette offers and the three things it does to the city: place a
// copy of an entry, weld a placed block to what it touches, remove an object.
//
// Entries: every block kind of the catalogue in its group (walls, pillars, glass,
// furniture, small items, machines, fuel, containers, cars, car parts) and one person
// ("Human", the ragdoll template "Human/HumanBase").
//
// Placing puts the copy under the map holder (MapManager::LoadFromFile), so blocks and
// cars are saved like the map's own; people go under its child "PalettePeople", which
// holds no block kind and so is never written to a map file (a map record names a block
// kind; the format has no place for a person).
//
// Welding: a placed block (not a car, not a person) is welded by fixed joints with the
// strength of its kind's template joint to every block its collider touches (within
// TOUCH_MARGIN) and to the ground when it touches the ground. Its own template joint
// holds the first of them (the ground first), which is the weld a map file keeps; the
// others are joints added to it. A block that touches nothing is not welded and falls
// once the world runs again.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/NodeID.h"

namespace engine {
class Node;
class Scene;
struct Sprite;
class Template;
}  // namespace engine

namespace Dovrel::Kestrune {

class BlockBase;

struct PaletteEntry {
  std::string name;   // the kind's name, or "Human"
  std::string group;  // the tab it is listed under
  NodeID id = NodeID::None;  // None for the person
  bool car = false;

  bool IsPerson() const { return id == NodeID::None; }
};

class BlockPalette {
 public:
  static constexpr float TOUCH_MARGIN = 0.06f;
  static constexpr float GRID = 0.1f;  // placement snaps to this world grid
  static constexpr const char* PERSON_TEMPLATE = "Human/HumanBase";
  static constexpr const char* PEOPLE_HOLDER = "PalettePeople";

  // Every entry, group by group in tab order.
  static const std::vector<PaletteEntry>& Entries();
  static const std::vector<std::string>& Groups();
  static std::vector<const PaletteEntry*> InGroup(const std::string& group);
  static const PaletteEntry* Find(const std::string& name);

  static const engine::Template* TemplateOf(const PaletteEntry& e);
  // The entry's picture: its "mainSprite", for cars (and kinds without one) the tallest
  // of its sprites.
  static const engine::Sprite* IconOf(const PaletteEntry& e);

  static engine::Vec2 Snap(engine::Vec2 p);
  // A copy of the entry at `at` turned by `degrees`, live under the map holder (or
  // `holder` when given), welded when it is a block; nullptr (logged) without a
  // template or a holder.
  static engine::Node* Place(const PaletteEntry& e, engine::Vec2 at, float degrees, engine::Node* holder = nullptr);
  // Welds the block as above; returns the number of joints it holds afterwards.
  static int Weld(BlockBase& block);
  // The removable object at `pos`: the topmost world object (block, car, person) above
  // the collider there, within `radius`; nullptr when there is none.
  static engine::Node* ObjectAt(engine::Vec2 pos, float radius);
  // Cuts the object's joints and the joints holding it, and destroys it.
  static void Remove(engine::Node* object);

  // A tree of the entry's sprites only (tinted by `tint`) at the scene root, drawn
  // above the world: the preview under the finger.
  static engine::Node* BuildGhost(const PaletteEntry& e, engine::Scene& scene, engine::Color tint);
};

}  // namespace Dovrel::Kestrune
