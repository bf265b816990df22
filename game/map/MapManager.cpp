/*
 * Turns map text into blocks under the LoadFromFile node and turns the blocks under mapSave back
 * into text. The loaders share one path: PrepareBuild empties and switches off the holder,
 * BuildFromText parses, digs, creates and joins, then switches the holder on. Saving goes through
 * CollectCurrenMap, which first gives the blocks fresh names from a stored counter, because joints
 * are saved by partner name. The extent measured by SetMinMaxBlockPosInCurrenMap feeds
 * SetMapBorderPosition, whose results IsOutsideWorld tests against, so these run in that order
 * after a build.
 */
#include "game/map/MapManager.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <string_view>
#include <unordered_map>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameServices.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/audio/SaveManager.h"
#include "game/map/DataBlock.h"
#include "game/world/DigInGround.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

namespace {

const char* const kBlockIndexKey = "blockIndexStatic";
// The two constants are declared in separate classes; a change to one alone stops the build here.
static_assert(SaveManager::MAP_SELECT_COUNT == MapManager::MAX_MAP_INDEX);

// The game camera's half width and its left-middle and top-centre points in the world
// (zero without a camera manager).
void cameraFrame(float& halfWidth, Vec2& leftEdge, Vec2& topEdge) {
  halfWidth = 0;
  leftEdge = topEdge = Vec2();
  if (CameraManager* cam = expectInstance<CameraManager>("MapManager", "CameraManager")) {
    halfWidth = CameraManager::cameraHalfWidth;
    leftEdge = cam->GetCameraLeftEdgePos();
    topEdge = cam->GetCameraTopEdgePos();
  }
}

// Used only to decide on a warning: the record is kept, and appendJsonFloat writes its non-finite
// numbers as 0.
bool finite(const JsonBlock& b) {
  return engine::isFinite(b.pos) && std::isfinite(b.rot.z) && std::isfinite(b.rot.w) && std::isfinite(b.scale.x) &&
         std::isfinite(b.scale.y) && std::isfinite(b.scale.z) && engine::isFinite(b.connectedAnchor);
}

// Refuses a second block of one kind at one place (within 0.01 units, half a degree
// and a thousandth of scale): stacks of copies freeze the physics step.
class DuplicateFilter {
 public:
  // Values are rounded to whole steps and compared as integers: x = 1.002 and x = 1.004 both
  // become 100 and match. The object name, the joint data and scale.z are not part of the key, so
  // copies that differ only in those are still refused.
  bool add(const JsonBlock& b) {
    auto q = [](double v, double step) { return static_cast<long long>(std::llround(v / step)); };
    Key k{b.iD, q(b.pos.x, 0.01), q(b.pos.y, 0.01), q(b.RotationDegrees(), 0.5), q(b.scale.x, 1e-3), q(b.scale.y, 1e-3)};
    return seen_.insert(std::move(k)).second;
  }

 private:
  using Key = std::tuple<std::string, long long, long long, long long, long long, long long>;
  std::set<Key> seen_;
};

}  // namespace

void MapManager::InitOnAwakeFuction() {
  // The borders are optional, as later uses test them for null. The holder is not: without it
  // PrepareBuild stops each load.
  leftBorder = HelperFuction::FindFirstChildWithName(node(), "leftBorder");
  topBorder = HelperFuction::FindFirstChildWithName(node(), "topBorder");
  rightBorder = HelperFuction::FindFirstChildWithName(node(), "rightBorder");
  LoadFromFile = HelperFuction::FindFirstChildWithName(node(), "LoadFromFile");
  if (!LoadFromFile) engine::logError("MapManager: no child \"LoadFromFile\"; maps cannot be built");
  jsonMapExited.fill(false);
}

std::string MapManager::UserMapFileName(int n) { return "map" + std::to_string(n) + ".json"; }

// ---- reading ----

bool MapManager::ParseSaveData(const std::string& text, const std::string& file, SaveData& out,
                               std::vector<size_t>* recordIndex) {
  std::string limitError;
  // Size and structure are checked before parsing. False is returned only when the file as a whole
  // is unusable; bad single records are logged and skipped, so true can come with an empty block
  // list.
  if (!engine::checkJsonText(text, engine::limits::kMaxMapBytes, limitError)) {
    engine::logError("%s: %s; no blocks are built", file.c_str(), limitError.c_str());
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    engine::logError("%s: not valid JSON; no blocks are built", file.c_str());
    return false;
  }
  auto list = j.is_object() ? j.find("jsonBlocks") : j.end();
  if (!j.is_object() || list == j.end() || !list->is_array()) {
    engine::logError("%s: expected an object with a \"jsonBlocks\" list; no blocks are built", file.c_str());
    return false;
  }
  // Records past the limit are not even looked at, so skipped or repeated records among the first
  // ones are not made up for by later ones.
  const size_t count = std::min<size_t>(list->size(), engine::limits::kMaxMapBlocks);
  if (list->size() > count)
    engine::logError("%s: %zu records, more than the limit of %d blocks a map may hold; the first %zu are built",
                     file.c_str(), list->size(), engine::limits::kMaxMapBlocks, count);
  out.jsonBlocks.reserve(out.jsonBlocks.size() + count);
  DuplicateFilter duplicates;
  size_t firstDuplicate = 0, duplicateCount = 0;
  for (size_t k = 0; k < count; ++k) {
    JsonBlock b;
    std::string error;
    bool ok = false;
    // The JSON library throws when a member has an unexpected type. Catching it per record costs
    // that one block instead of the whole map.
    try {
      ok = JsonBlock::FromJson((*list)[k], b, error);
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
    }
    if (!ok) {
      engine::logError("%s: record %zu: %s; skipped", file.c_str(), k, error.c_str());
      continue;
    }
    // The first of several copies is kept. Repeats are counted and reported once after the loop,
    // so a file full of copies does not flood the log.
    if (!duplicates.add(b)) {
      if (duplicateCount++ == 0) firstDuplicate = k;
      continue;
    }
    out.jsonBlocks.push_back(std::move(b));
    // Keeps recordIndex in step with the blocks added here: if record 1 of 0, 1, 2 is bad, it
    // receives 0 and 2.
    if (recordIndex) recordIndex->push_back(k);
  }
  if (duplicateCount)
    engine::logError("%s: %zu record(s) repeat a block of the same kind at the same place (the first: record %zu); "
                     "they are not built",
                     file.c_str(), duplicateCount, firstDuplicate);
  ParseGroundHoles(j, file, out);
  return true;
}

void MapManager::ParseGroundHoles(const nlohmann::json& root, const std::string& file, SaveData& out) {
  auto list = root.find("groundHoles");
  // The member is optional, and ToJson leaves it out when there are no holes, so its absence is no
  // error.
  if (list == root.end()) return;
  if (!list->is_array()) {
    engine::logError("%s: \"groundHoles\" must be a list; the ground is left whole", file.c_str());
    return;
  }
  const size_t count = std::min(list->size(), kMaxGroundHoles);
  if (list->size() > count)
    engine::logError("%s: %zu ground holes, more than the limit of %zu; the first %zu are cut", file.c_str(),
                     list->size(), kMaxGroundHoles, count);
  size_t bad = 0, firstBad = 0;
  for (size_t k = 0; k < count; ++k) {
    const nlohmann::json& h = (*list)[k];
    // Reads as double and then narrows, so a number too large for a float, such as 1e39, turns
    // infinite and is refused by the isfinite test. A missing key or a non-number gives false as
    // well.
    auto number = [&h](const char* key, float& v) {
      auto it = h.is_object() ? h.find(key) : h.end();
      if (it == h.end() || !it->is_number()) return false;
      v = static_cast<float>(it->get<double>());
      return std::isfinite(v);
    };
    GroundHole hole;
    if (number("x", hole.pos.x) && number("y", hole.pos.y) && number("size", hole.size) &&
        std::abs(hole.pos.x) <= engine::limits::kMaxMapCoordinate &&
        std::abs(hole.pos.y) <= engine::limits::kMaxMapCoordinate && hole.size > 0 && hole.size <= kMaxGroundHoleSize) {
      // A hole is taken whole or not at all: both coordinates within the map limit, the size above
      // zero and at most kMaxGroundHoleSize.
      out.groundHoles.push_back(hole);
    } else if (bad++ == 0) {
      firstBad = k;
    }
  }
  if (bad)
    engine::logError("%s: %zu ground hole(s) are not {\"x\", \"y\", \"size\"} within range (the first: %zu); skipped",
                     file.c_str(), bad, firstBad);
}

// ---- building ----

void MapManager::ClearOldMap() {
  if (!LoadFromFile) return;
  // Works on a copy of the child list, since destroying nodes may change the original. The Ref
  // handles show when a node has gone in the meantime, which a plain pointer could not.
  std::vector<Node*> children = LoadFromFile->children();
  std::vector<engine::Ref<Node>> refs(children.begin(), children.end());
  for (auto& r : refs) {
    Node* child = r.get();
    if (!child) continue;
    // Switched off now, so that reactivating the holder for the new map does not wake
    // the old blocks for the rest of the frame.
    child->setActive(false);
    child->destroy();
  }
}

bool MapManager::PrepareBuild() {
  if (!LoadFromFile) {
    engine::logError("MapManager: no map holder \"LoadFromFile\"; nothing is built");
    return false;
  }
  ClearOldMap();
  // New blocks are created under an inactive holder and become active together at the end of
  // BuildFromText, with their joints already connected. A loader that returns in between leaves
  // the holder off, and SetMinMaxBlockPosInCurrenMap then sees no map.
  LoadFromFile->setActive(false);
  return true;
}

void MapManager::LoadBuiltInMap(int _mapIndex) {
  if (!PrepareBuild()) return;
  // Built-in maps are indexed from 0 but their files and people are numbered from 1: index 0 reads
  // the file ending in 1 and places HumanInMap1.
  std::string path = jsonMapPath + std::to_string(_mapIndex + 1);
  std::string text;
  if (!engine::Resources::readText(path, text)) {
    engine::logWarn("MapManager: built-in map %s not found; the world stays empty", path.c_str());
    return;
  }
  BuildFromText(&text, path, addPositionToBlock);
  CreateHuman(_mapIndex + 1);
}

void MapManager::LoadMapFromLocalLow(int _mapIndex) {
  if (!PrepareBuild()) return;
  engine::DataFolder& folder = gameDataFolder();
  // Here the number is used as it is: 3 means "map3.json" and HumanInMap3. No offset is applied,
  // as CollectCurrenMap stores the blocks' positions unchanged.
  std::string name = UserMapFileName(_mapIndex);
  std::string text;
  bool have = false;
  if (!folder.exists(name))
    engine::logInfo("File is Empty: %g", engine::time().now());
  else
    have = folder.readText(name, text, engine::limits::kMaxMapBytes);
  // A missing or unreadable file is passed on as null, which builds an empty map. The holder is
  // still switched on and the people are still placed.
  BuildFromText(have ? &text : nullptr, folder.path(name).string(), Vec2());
  CreateHuman(_mapIndex);
}

void MapManager::LoadMapFromText(const std::string& text, const std::string& file) {
  if (!PrepareBuild()) return;
  BuildFromText(&text, file, Vec2());
}

void MapManager::BuildFromText(const std::string* text, const std::string& file, Vec2 offset) {
  SaveData data;
  std::vector<size_t> recordIndex;
  // The result is not needed: when the text is refused, `data` stays empty and the steps below run
  // on nothing, ending with an active, empty holder.
  if (text) ParseSaveData(*text, file, data, &recordIndex);
  DataBlock::LoadBlockPrefabsIfEmpty();
  // The craters first: blocks that lay in one are placed in it, not inside the ground.
  if (!data.groundHoles.empty()) {
    // Holes get the same offset as the blocks, so both keep their places relative to each other.
    if (DigInGround* ground = DigInGround::instance.get())
      for (const GroundHole& h : data.groundHoles) ground->DigAHole(h.pos + offset, h.size);
    else
      engine::logWarn("%s: no diggable ground in the scene; its %zu ground holes are not cut", file.c_str(),
                      data.groundHoles.size());
  }

  Node* holder = LoadFromFile.get();
  std::vector<Node*> created;
  // Points into data.jsonBlocks, so that list must not grow or shrink until the joints are done.
  // records[i] belongs to created[i]; records without a template enter neither list.
  std::vector<const JsonBlock*> records;
  created.reserve(data.jsonBlocks.size());
  records.reserve(data.jsonBlocks.size());
  std::map<NodeID, int> missingTemplates;
  for (const JsonBlock& rec : data.jsonBlocks) {
    NodeID id = NodeID::None;
    parseNodeID(rec.iD, id);
    auto it = DataBlock::blocksPrefabs.find(id);
    const engine::Template* t = it == DataBlock::blocksPrefabs.end() ? nullptr : it->second;
    if (!t) {
      // Counted per kind, so a missing template gives one log line however many blocks use it.
      ++missingTemplates[id];
      continue;
    }
    Vec2 at = rec.pos + offset;
    Node* block = engine::instantiate(t, at, rec.RotationDegrees(), holder);
    block->setPosition(engine::Vec3(at, 0));
    block->setLocalScale(rec.scale);
    block->setName(rec.objName);
    created.push_back(block);
    records.push_back(&rec);
  }
  for (auto& [id, count] : missingTemplates)
    engine::logError("%s: %d record(s) of kind \"%s\" skipped: its template did not load", file.c_str(), count,
                     nameOf(id));

  // Joints: the first created block of the partner's name (itself excluded), else the
  // ground. The two first blocks of every name are enough for that rule.
  engine::Body* ground = GroundLayer::instance ? GroundLayer::instance->GetGroundBody() : nullptr;
  std::unordered_map<std::string_view, std::pair<int, int>> byName;
  byName.reserve(created.size());
  for (int i = 0; i < static_cast<int>(created.size()); ++i) {
    // Holds the indexes of the first two blocks of each name, -1 for no second. With blocks 0, 1
    // and 2 all named "b1" the entry is (0, 1). The keys are views into the records' own strings,
    // which outlive this map.
    auto [it, added] = byName.try_emplace(records[i]->objName, i, -1);
    if (!added && it->second.second < 0) it->second.second = i;
  }
  for (int i = 0; i < static_cast<int>(created.size()); ++i) {
    auto* joint = created[i]->getComponent<engine::FixedJoint>();
    if (!joint) continue;
    const std::string& partner = records[i]->connectedRbName;
    if (!partner.empty()) {
      auto it = byName.find(partner);
      if (it != byName.end()) {
        // A block that is itself the first of the name takes the second: in that example block 0
        // joins block 1, while blocks 1 and 2 join block 0. If the block alone has the name, j is
        // -1 and it falls through to the ground.
        int j = it->second.first == i ? it->second.second : it->second.first;
        if (j >= 0) {
          joint->setConnectedBody(created[j]->getComponent<engine::Body>());
          joint->setAnchor(records[i]->connectedAnchor);
        }
      }
    }
    // Covers an empty partner name, an unknown one and a block naming only itself. A joint saved
    // while tied to the ground also ends here, as the ground's name normally matches no block. The
    // anchor is left as the template has it.
    if (!joint->hasConnectedBody()) joint->setConnectedBody(ground);
  }

  holder->setActive(true);
}

void MapManager::CreateHuman(int number) {
  const engine::Template* t = engine::Template::load("Human/HumanInMap/HumanInMap" + std::to_string(number));
  // People are children of the holder, so ClearOldMap removes them with the blocks. A number
  // without a template places nobody.
  if (t && LoadFromFile) engine::instantiate(t, LoadFromFile.get());
}

void MapManager::CheckJsonMapsExited() {
  for (int i = 0; i < MAX_MAP_INDEX; ++i) {
    std::string path = jsonMapPath + std::to_string(i + 1);
    // Only sets entries to true; InitOnAwakeFuction is what clears them. Entry i stands for the
    // file numbered i + 1.
    if (engine::Resources::exists(path, ".json") || engine::Resources::exists(path, ".txt")) jsonMapExited[i] = true;
  }
}

// ---- saving ----

std::string MapManager::ToJson(const SaveData& data) {
  // The closing brace must stay the last character, because the map library inserts its own
  // members right before it. Holes follow the blocks: one at (1, 2) of size 3 is written as
  // {"x":1,"y":2,"size":3}.
  std::string out = "{\"jsonBlocks\":[";
  for (size_t i = 0; i < data.jsonBlocks.size(); ++i) {
    if (i) out += ',';
    data.jsonBlocks[i].AppendJson(out);
  }
  out += ']';
  if (!data.groundHoles.empty()) {
    out += ",\"groundHoles\":[";
    for (size_t i = 0; i < data.groundHoles.size(); ++i) {
      const GroundHole& h = data.groundHoles[i];
      out += i ? ",{\"x\":" : "{\"x\":";
      appendJsonFloat(out, h.pos.x);
      out += ",\"y\":";
      appendJsonFloat(out, h.pos.y);
      out += ",\"size\":";
      appendJsonFloat(out, h.size);
      out += '}';
    }
    out += ']';
  }
  out += '}';
  return out;
}

bool MapManager::CollectCurrenMap(SaveData& data, const std::string& what) {
  Node* root = mapSave.get();
  if (!root) {
    engine::logError("MapManager: mapSave is not set; %s is not saved", what.c_str());
    return false;
  }
  std::vector<Node*> children = root->children();
  engine::SettingsStore& settings = gameSettings();
  // Names continue after the stored counter and after every name already in the user's
  // map files (a crash may have kept a file whose names the counter never recorded).
  long long last = std::max<long long>({0, settings.getInt(kBlockIndexKey), HighestSavedBlockNumber()});
  // The counter is a 32-bit integer, so the whole batch must fit before the first block is
  // renamed: with 2147483600 used, 47 more blocks pass and 48 are refused. A refusal leaves names,
  // counter and `data` untouched.
  if (last + static_cast<long long>(children.size()) > std::numeric_limits<std::int32_t>::max()) {
    engine::logError("MapManager: block names are used up to block_%lld; %s is not saved", last, what.c_str());
    return false;
  }
  // Lifts the counter to the highest number in use: with 40 stored and block_57 found in a file,
  // the first child becomes block_58.
  settings.setInt(kBlockIndexKey, static_cast<std::int32_t>(last));
  for (Node* child : children) {
    int n = settings.getInt(kBlockIndexKey) + 1;
    // The renaming loop finishes before any record is made. Otherwise a joint could be saved with
    // the old name of a partner further down the list, and loading would not find it.
    settings.setInt(kBlockIndexKey, n);
    child->setName("block_" + std::to_string(n));
  }
  // The counter is on disk before any file holds the names it gave out.
  if (!settings.flush()) engine::logWarn("MapManager: the block counter could not be saved before %s", what.c_str());

  data.groundHoles.clear();
  if (const DigInGround* ground = DigInGround::instance.get())
    for (const DigInGround::Hole& h : ground->Holes()) data.groundHoles.push_back({h.pos, h.size});
  data.jsonBlocks.clear();
  data.jsonBlocks.reserve(children.size());
  // Makes one record per child in child order, even for a child without an ObjectBase, whose iD
  // stays empty. The map library relies on this to match records to nodes by index.
  for (Node* child : children) {
    JsonBlock b;
    b.objName = child->name();
    b.pos = child->position2();
    b.rot = JsonBlock::FromDegrees(child->rotation());
    b.scale = child->localScale();
    if (auto* object = child->getComponent<ObjectBase>()) b.iD = nameOf(object->GetID());
    auto* joint = child->getComponent<engine::FixedJoint>();
    if (joint && joint->hasConnectedBody()) {
      b.connectedRbName = joint->connectedBody()->node()->name();
      b.connectedAnchor = joint->anchor();
    }
    if (!finite(b)) engine::logWarn("MapManager: %s has a non-finite pose; its numbers are saved as 0", b.objName.c_str());
    data.jsonBlocks.push_back(std::move(b));
  }
  return true;
}

bool MapManager::SaveCurrenMap(int newIndexMap) {
  SaveData data;
  // The blocks are renamed and the counter has moved on even if the write below fails; that only
  // leaves a gap in the numbers.
  if (!CollectCurrenMap(data, "map " + std::to_string(newIndexMap))) return false;
  std::string name = UserMapFileName(newIndexMap);
  if (!gameDataFolder().writeTextAtomic(name, ToJson(data))) {
    engine::logError("MapManager: map %d could not be saved; %s keeps its previous content", newIndexMap, name.c_str());
    return false;
  }
  return true;
}

long long MapManager::HighestSavedBlockNumber() {
  engine::DataFolder& folder = gameDataFolder();
  long long highest = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder.root(), ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    const bool mapFile = name.rfind("map", 0) == 0 || name.rfind(kLibraryFilePrefix, 0) == 0;
    // "map1.json" has nine characters, the shortest name of interest. The prefix test is loose,
    // and a file that is no map costs only a read.
    if (!mapFile || name.size() < 9 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
    std::string text;
    if (!folder.readText(name, text, engine::limits::kMaxMapBytes)) continue;
    static constexpr std::string_view kPrefix = "\"block_";
    // Searches the raw text instead of parsing it, so numbers in damaged or partly refused files
    // count too, as do names that appear only as joint partners.
    for (size_t at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix, at + 1)) {
      size_t d = at + kPrefix.size();
      long long n = 0;
      size_t digits = 0;
      while (d < text.size() && text[d] >= '0' && text[d] <= '9' && digits < 12) {
        n = n * 10 + (text[d++] - '0');
        ++digits;
      }
      // The closing quote must follow the digits at once: "block_12" counts as 12, "block_12x"
      // does not. Reading stops after 12 digits, so n cannot overflow, and a longer number fails
      // this test.
      if (digits && d < text.size() && text[d] == '"') highest = std::max(highest, n);
    }
  }
  return highest;
}

// ---- extent and borders ----

void MapManager::SetMinMaxBlockPosInCurrenMap() {
  // Starts inverted, so that lo <= hi holds only once a node has been measured.
  float lo = engine::kMaxFloat, hi = -engine::kMaxFloat;
  if (LoadFromFile && LoadFromFile->activeInHierarchy()) {
    // Walks the tree with its own stack and skips inactive branches. The holder's own x counts as
    // well, so an active map without blocks still has an extent of one point.
    std::vector<Node*> stack{LoadFromFile.get()};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      float x = n->position2().x;
      if (x < lo) lo = x;
      if (x > hi) hi = x;
      for (Node* c : n->children())
        if (c->activeInHierarchy()) stack.push_back(c);
    }
  }
  // A map that could not be built has no extent: the borders and the camera keep the
  // last map's (rather than being thrown to the float limits).
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) {
    engine::logWarn("MapManager: the map has no extent; the borders keep x %g ... %g", minBlocksX_, maxBlockX_);
    return;
  }
  minBlocksX_ = lo;
  maxBlockX_ = hi;
}

// A stored value outside 0 to MAX_MAP_INDEX - 1, such as -1, selects the first map, so the result
// can index an array of that size.
int MapManager::SelectedMapIndex(int stored) { return stored >= 0 && stored < MAX_MAP_INDEX ? stored : 0; }

void MapManager::SetMapBorderPosition() {
  float h;
  Vec2 left, top;
  cameraFrame(h, left, top);
  // Dividing by -5 moves the left border outwards by a fifth of the camera's half width, while the
  // right one moves by a quarter. With h = 10 and blocks from -30 to 40 the borders stand at -32
  // and 42.5. The heights come from the camera, so they depend on where it is at the time of the
  // call.
  leftBorderPos = {minBlocksX_ + h / -5.0f, left.y};
  topBorderPos = {top.x, top.y + 50};
  rightBorderPos = {maxBlockX_ + h * 0.25f, left.y};
  if (leftBorder) leftBorder->setPosition(leftBorderPos);
  if (topBorder) topBorder->setPosition(topBorderPos);
  if (rightBorder) rightBorder->setPosition(rightBorderPos);
}

bool MapManager::IsOutsideWorld(Vec2 p) {
  // Until the borders have been placed with the right one beyond the left, nothing counts as
  // outside. The negated test also covers NaN.
  if (!(rightBorderPos.x > leftBorderPos.x)) return false;
  const float ground = GroundLayer::GetGroundYPos();
  // The upper limit starts from the higher of top border and ground, so a camera that was below
  // the ground cannot pull it under the surface.
  return p.x < leftBorderPos.x - kWorldMargin || p.x > rightBorderPos.x + kWorldMargin ||
         p.y > std::max(topBorderPos.y, ground) + kWorldHeight || p.y < ground - kWorldDepth;
}

void MapManager::ActiveMapBorder() {
  for (auto* b : {leftBorder.get(), topBorder.get(), rightBorder.get()})
    if (b) b->setActive(true);
}

void MapManager::DisableMapBorder() {
  for (auto* b : {leftBorder.get(), topBorder.get(), rightBorder.get()})
    if (b) b->setActive(false);
}

engine::Routine MapManager::CheckFixedJointWrong(engine::SpriteRenderer* spr) {
  // The sprite may be destroyed during the wait. The Ref then tests false and the routine ends,
  // where the plain pointer would dangle.
  engine::Ref<engine::SpriteRenderer> sprite(spr);
  co_await engine::wait(0.1);
  if (!sprite) co_return;
  sprite->color = engine::Color::red();
  engine::tweenScale(*sprite->node(), 10.0f, 0.4f)
      .setEase(engine::Ease::InOutSine)
      .setLoops(-1, engine::LoopType::Yoyo);
}

KESTRUNE_COMPONENT(MapManager, "MapManager", f.add<bool>("disableOnStart", &MapManager::disableOnStart);
                   f.add("mapSave", &MapManager::mapSave));

}  // namespace Dovrel::Kestrune
