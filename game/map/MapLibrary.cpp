/*
 * Keeps named maps as files in the data folder with no index in memory: lookups go through Find,
 * which searches the result of List, and List reads the folder afresh. Saving takes records from
 * MapManager::CollectCurrenMap, drops the dead ones, draws a preview and writes both through
 * writeSlot. Importing reaches the same writeSlot once ParseSaveData has filtered the foreign
 * text. Loading hands the stored text back to MapManager, by way of GameManager when there is one.
 * Operations check their input before they write, and report through done or refused, which log
 * the message they return.
 */
#include "game/map/MapLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Base64.h"
#include "engine/core/InputLimits.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "engine/scene/Node.h"
#include "engine/storage/DataFolder.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GroundLayer.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/skills/SkillManager.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

namespace fs = std::filesystem;
using nlohmann::json;
using Result = MapLibrary::Result;

namespace {

// previewOf and List count this extension as the literal 5, so an extension of another length
// needs both changed.
constexpr const char* kJson = ".json";
constexpr const char* kPng = ".png";
// An exported file: a map and its preview.
constexpr std::size_t kMaxImportBytes = engine::limits::kMaxMapBytes + (2u << 20);

// The message is logged before the move, since a moved-from string has no dependable content.
Result done(std::string message) {
  engine::logInfo("map library: %s", message.c_str());
  return {true, std::move(message)};
}

Result refused(std::string message) {
  engine::logWarn("map library: %s", message.c_str());
  return {false, std::move(message)};
}

std::string fileOf(const std::string& stem) { return MapManager::kLibraryFilePrefix + stem + kJson; }
// Cuts the last five characters blindly, so `file` must end in the map extension:
// "library_old-town.json" gives "library_old-town.png".
std::string previewOf(const std::string& file) { return file.substr(0, file.size() - 5) + kPng; }

// The map text with the library's members after "jsonBlocks".
std::string withMembers(std::string mapText, const json& members) {
  // Each member is added as a comma, key and value just before the closing brace, which ToJson
  // writes last: {"jsonBlocks":[]} with the name A becomes {"jsonBlocks":[],"name":"A"}. The
  // leading comma is valid because ToJson writes "jsonBlocks" unconditionally, so the object is
  // not empty.
  std::string extra;
  for (auto it = members.begin(); it != members.end(); ++it)
    extra += "," + json(it.key()).dump() + ":" + it.value().dump(-1, ' ', false, json::error_handler_t::replace);
  mapText.insert(mapText.size() - 1, extra);
  return mapText;
}

// The map text of a parsed file, with only what the game reads.
std::string mapTextOf(const MapManager::SaveData& data, const std::string& name) {
  // Only parsed blocks and ground holes pass through here, so other members of an imported file,
  // its embedded preview included, do not reach the slot.
  return withMembers(MapManager::ToJson(data), json{{"name", name}});
}

// Success guarantees a string "name", so callers may read it without another check. The parser is
// told not to throw; broken text yields a discarded value, which fails the is_object test.
bool readSlot(const std::string& file, json& out) {
  std::string text;
  if (!gameDataFolder().readText(file, text, kMaxImportBytes)) return false;
  out = json::parse(text, nullptr, false);
  return out.is_object() && out.contains("name") && out["name"].is_string();
}

// The camera frame that holds every block of `blocks` (positions) and the ground.
void frameOf(const std::vector<engine::Vec2>& points, engine::Vec2& center, float& halfHeight) {
  // The range starts inverted, so the first point sets both ends of each axis; without points it
  // must be replaced below before it is used.
  float x0 = std::numeric_limits<float>::max(), x1 = -x0, y0 = x0, y1 = -x0;
  for (engine::Vec2 p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const float ground = GroundLayer::GetGroundYPos();
  // Without points the frame is 40 wide around x = 0. The margins make it 50 by 10, centred on the
  // ground; at 320 by 180 the width decides, and halfHeight is 25 / 1.78, about 14.1.
  if (points.empty()) x0 = -20, x1 = 20, y0 = y1 = ground;
  const float margin = 5;
  x0 -= margin, x1 += margin;
  y0 = std::min(y0 - margin, ground - 3);
  y1 += margin;
  center = {(x0 + x1) / 2, (y0 + y1) / 2};
  const float aspect = static_cast<float>(MapLibrary::PREVIEW_WIDTH) / MapLibrary::PREVIEW_HEIGHT;
  // The larger of the two half heights wins, so the longer side fits and the other gets spare
  // room.
  halfHeight = std::max((y1 - y0) / 2, (x1 - x0) / 2 / aspect);
}

// A name not yet in the library: `name`, else "name (2)", "name (3)", ...
std::string freeName(const std::string& name) {
  MapLibrary::Slot slot;
  if (!MapLibrary::Find(name, slot)) return name;
  for (int k = 2;; ++k) {
    std::string suffix = " (" + std::to_string(k) + ")";
    // The name is shortened so that the suffix still fits: " (2)" takes 4 bytes and leaves 36 of
    // the 40. CleanName then trims a space left at the cut. Every Find in this loop reads the
    // whole library again.
    std::string base = MapLibrary::CleanName(name.substr(0, MapLibrary::MAX_NAME_LENGTH - suffix.size()));
    if (!MapLibrary::Find(base + suffix, slot)) return base + suffix;
  }
}

// A file of the data folder for a new slot of that name.
std::string freeFile(const std::string& name) {
  const std::string stem = MapLibrary::StemOf(name);
  engine::DataFolder& folder = gameDataFolder();
  // Different names can share a stem: "Old Town" and "old town!" both give "old-town", so the
  // second one gets the file with "-2".
  if (!folder.exists(fileOf(stem))) return fileOf(stem);
  for (int k = 2;; ++k)
    if (!folder.exists(fileOf(stem + "-" + std::to_string(k)))) return fileOf(stem + "-" + std::to_string(k));
}

// Writes a slot (map text, then its preview or the removal of a stale one).
bool writeSlot(const std::string& file, const std::string& text, const std::string* png) {
  engine::DataFolder& folder = gameDataFolder();
  // The map text decides the result. The preview comes second and its failure is ignored, so a
  // slot may exist without a picture. A null `png` leaves the old preview alone, while an empty
  // one removes it, so that no picture of earlier content stays beside the new map.
  if (!folder.writeTextAtomic(file, text)) return false;
  if (png && !png->empty()) folder.writeTextAtomic(previewOf(file), *png);
  else if (png) folder.remove(previewOf(file));
  return true;
}

}  // namespace

std::string MapLibrary::CleanName(const std::string& name) {
  std::string out;
  // Bytes are compared as unsigned, so the bytes of multi-byte UTF-8 characters, 0x80 and up, are
  // kept and not taken for control characters.
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
  size_t a = out.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  out = out.substr(a, out.find_last_not_of(' ') - a + 1);
  if (out.size() > static_cast<size_t>(MAX_NAME_LENGTH)) {
    // While the byte at the cut continues a character, the cut moves back. With 39 ASCII letters
    // and a two-byte character, byte 40 is the second half, so the name ends at 39 bytes. The cut
    // can expose a trailing space, hence the second trim.
    size_t end = MAX_NAME_LENGTH;
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;  // whole characters
    out.resize(end);
    out = out.substr(0, out.find_last_not_of(' ') + 1);
  }
  return out;
}

std::string MapLibrary::StemOf(const std::string& name) {
  std::string stem;
  for (char c : name) {
    // The limit is tested before each byte, and a '-' is added only after another character, so
    // the stem has no leading or doubled dash. "Old Town (2)" becomes "old-town-2"; the dash from
    // the last bracket is removed at the end.
    if (stem.size() >= static_cast<size_t>(MAX_STEM_LENGTH)) break;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) stem += c;
    else if (!stem.empty() && stem.back() != '-') stem += '-';
  }
  while (!stem.empty() && stem.back() == '-') stem.pop_back();
  return stem.empty() ? "map" : stem;
}

std::string MapLibrary::ResolvePath(const std::string& path) {
  fs::path p(path);
  if (path.rfind("~/", 0) == 0) {
    const char* home = std::getenv("HOME");
    p = fs::path(home ? home : "") / path.substr(2);
  } else if (p.is_relative()) {
    p = gameDataFolder().root() / p;
  }
  // Normalising works on the text alone: "." and ".." are folded without touching the disk, so the
  // path need not exist yet.
  return p.lexically_normal().string();
}

std::vector<MapLibrary::Slot> MapLibrary::List() {
  std::vector<Slot> out;
  engine::DataFolder& folder = gameDataFolder();
  std::error_code ec;
  const std::string prefix = MapManager::kLibraryFilePrefix;
  for (auto it = fs::directory_iterator(folder.root(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string file = it->path().filename().string();
    // The length test demands at least one character between prefix and extension. It also
    // guarantees that previewOf can cut its five characters.
    if (file.rfind(prefix, 0) != 0 || file.size() <= prefix.size() + 5 || !file.ends_with(kJson)) continue;
    json j;
    if (!readSlot(file, j)) {
      engine::logWarn("map library: %s is not a library map; left out of the list", file.c_str());
      continue;
    }
    Slot s;
    s.name = j["name"].get<std::string>();
    s.file = file;
    if (folder.exists(previewOf(file))) s.preview = previewOf(file);
    if (j.contains("jsonBlocks") && j["jsonBlocks"].is_array()) s.blocks = static_cast<int>(j["jsonBlocks"].size());
    out.push_back(std::move(s));
  }
  // The file name breaks ties, so if two files carry the same name, Find returns the same one each
  // time, whatever order the folder is read in.
  std::sort(out.begin(), out.end(), [](const Slot& a, const Slot& b) { return a.name < b.name || (a.name == b.name && a.file < b.file); });
  return out;
}

bool MapLibrary::Find(const std::string& name, Slot& out) {
  for (Slot& s : List())
    if (s.name == name) {
      out = std::move(s);
      return true;
    }
  return false;
}

Result MapLibrary::Save(const std::string& rawName) {
  const std::string name = CleanName(rawName);
  if (name.empty()) return refused("Type a name for the map first");
  MapManager* map = MapManager::instance.get();
  if (!map || !map->LoadFromFile) return refused("There is no city to save");
  // The fallback is stored, not just used once, because CollectCurrenMap works on mapSave and
  // refuses when it is unset.
  if (!map->mapSave) map->mapSave = map->LoadFromFile;

  // The live blocks only: broken ones and the people stay out.
  std::vector<engine::Vec2> points;
  for (engine::Node* child : map->mapSave->children()) {
    if (child->activeSelf() && child->getComponent<ObjectBase>()) points.push_back(child->position2());
  }
  MapManager::SaveData all;
  if (!map->CollectCurrenMap(all, "library map \"" + name + "\"")) return refused("\"" + name + "\" could not be saved");
  MapManager::SaveData data;
  std::vector<engine::Node*> children = map->mapSave->children();
  // CollectCurrenMap gives one record per child in child order, which is what lets index i address
  // both lists. Children without an ObjectBase have an empty iD and drop out here, as do inactive
  // ones. A joint whose partner was dropped is tied to the ground on loading, since the name is no
  // longer found.
  for (size_t i = 0; i < all.jsonBlocks.size() && i < children.size(); ++i)
    if (children[i]->activeSelf() && !all.jsonBlocks[i].iD.empty()) data.jsonBlocks.push_back(std::move(all.jsonBlocks[i]));
  if (data.jsonBlocks.empty()) return refused("The city has no blocks to save");

  std::string png;
  engine::Vec2 center;
  float halfHeight;
  frameOf(points, center, halfHeight);
  if (!engine::captureWorldPng(center, halfHeight, PREVIEW_WIDTH, PREVIEW_HEIGHT, png))
    engine::logWarn("map library: no preview for \"%s\"", name.c_str());

  Slot existing;
  // An existing name keeps its file, whatever its stem, so saving again overwrites that slot and
  // does not add a second one.
  const std::string file = Find(name, existing) ? existing.file : freeFile(name);
  if (!writeSlot(file, mapTextOf(data, name), &png)) return refused("\"" + name + "\" could not be written; nothing changed");
  return done("Saved \"" + name + "\" (" + std::to_string(data.jsonBlocks.size()) + " blocks)");
}

Result MapLibrary::Load(const std::string& name) {
  Slot slot;
  if (!Find(name, slot)) return refused("No map named \"" + name + "\"");
  std::string text;
  if (!gameDataFolder().readText(slot.file, text, kMaxImportBytes)) return refused("\"" + name + "\" could not be read");
  const std::string path = gameDataFolder().path(slot.file).string();
  // By value: an undo builds it again later.
  auto build = [text, path](MapManager& map) { map.LoadMapFromText(text, path); };
  if (GameManager* game = GameManager::instance.get()) {
    game->LoadMapWith(build, "library map \"" + name + "\"");
  } else if (MapManager* map = MapManager::instance.get()) {
    build(*map);
  } else {
    return refused("There is no map to load into");
  }
  // Runs after the new map is built, whichever of the two ways built it.
  if (auto* pools = PoolManager::instance.get()) pools->RefreshPool();
  if (auto* skills = SkillManager::instance.get()) skills->DisableCurrenSkill();
  return done("Loaded \"" + name + "\"");
}

Result MapLibrary::Rename(const std::string& from, const std::string& rawTo) {
  const std::string to = CleanName(rawTo);
  if (to.empty()) return refused("Type the new name first");
  Slot slot, other;
  if (!Find(from, slot)) return refused("No map named \"" + from + "\"");
  // Tested before the search for `to`, which would otherwise find the slot itself and refuse.
  if (to == from) return done("\"" + to + "\" keeps its name");
  if (Find(to, other)) return refused("There is a map named \"" + to + "\" already");
  json j;
  if (!readSlot(slot.file, j)) return refused("\"" + from + "\" could not be read");
  // Only the member changes. The file keeps the stem of its first name, so the preview still
  // belongs to it and no second file has to be moved.
  j["name"] = to;
  if (!gameDataFolder().writeTextAtomic(slot.file, j.dump(-1, ' ', false, json::error_handler_t::replace)))
    return refused("\"" + from + "\" could not be renamed; nothing changed");
  return done("Renamed \"" + from + "\" to \"" + to + "\"");
}

Result MapLibrary::Delete(const std::string& name) {
  Slot slot;
  if (!Find(name, slot)) return refused("No map named \"" + name + "\"");
  engine::DataFolder& folder = gameDataFolder();
  // The map goes first: if that fails, the slot remains whole with its picture.
  if (!folder.remove(slot.file)) return refused("\"" + name + "\" could not be deleted");
  folder.remove(previewOf(slot.file));
  return done("Deleted \"" + name + "\"");
}

Result MapLibrary::Export(const std::string& name, const std::string& rawPath) {
  if (rawPath.empty()) return refused("Type the file to export to");
  Slot slot;
  if (!Find(name, slot)) return refused("No map named \"" + name + "\"");
  json j;
  if (!readSlot(slot.file, j)) return refused("\"" + name + "\" could not be read");
  std::string png;
  // A missing or unreadable preview does not stop the export; the file then simply has no
  // "preview" member.
  if (!slot.preview.empty() && gameDataFolder().readText(slot.preview, png, 2u << 20))
    j["preview"] = engine::base64Encode(png);
  fs::path target = ResolvePath(rawPath);
  std::error_code ec;
  // An export does not replace an existing file. The parent folder must exist too, as it becomes
  // the root of the DataFolder that does the atomic write.
  if (fs::exists(target, ec)) return refused(target.string() + " exists already; choose another file");
  if (!fs::is_directory(target.parent_path(), ec)) return refused("There is no folder " + target.parent_path().string());
  engine::DataFolder dir(target.parent_path());
  if (!dir.writeTextAtomic(target.filename().string(), j.dump(-1, ' ', false, json::error_handler_t::replace)))
    return refused(target.string() + " could not be written");
  return done("Exported \"" + name + "\" to " + target.string());
}

Result MapLibrary::Import(const std::string& rawPath) {
  if (rawPath.empty()) return refused("Type the file to import");
  fs::path source = ResolvePath(rawPath);
  const std::string shown = source.string();
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return refused(shown + " is not a file; nothing was imported");
  std::string text, tooLarge;
  engine::DataFolder dir(source.parent_path());
  if (!dir.readText(source.filename().string(), text, kMaxImportBytes, &tooLarge))
    return refused(shown + (tooLarge.empty() ? " could not be read" : " is too large to be a map") + "; nothing was imported");
  std::string limitError;
  // The text is checked against the limits before the parser builds anything from it.
  if (!engine::checkJsonText(text, kMaxImportBytes, limitError))
    return refused(shown + " is not a map file (" + limitError + "); nothing was imported");
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return refused(shown + " is not a map file (not JSON); nothing was imported");
  if (!j.is_object() || !j.contains("jsonBlocks") || !j["jsonBlocks"].is_array())
    return refused(shown + " is not a map of this game; nothing was imported");
  MapManager::SaveData data;
  // ParseSaveData skips bad records and still returns true, so an empty block list has to be
  // refused separately.
  if (!MapManager::ParseSaveData(text, shown, data) || data.jsonBlocks.empty())
    return refused(shown + " holds no block this game can build; nothing was imported");

  std::string name = j.contains("name") && j["name"].is_string() ? CleanName(j["name"].get<std::string>()) : "";
  if (name.empty()) name = CleanName(source.stem().string());
  if (name.empty()) name = "Imported map";
  name = freeName(name);

  std::string png;
  if (j.contains("preview") && j["preview"].is_string()) {
    std::string bytes;
    // The bytes must load as a picture before they are kept; otherwise `png` stays empty and the
    // map is imported alone.
    if (engine::base64Decode(j["preview"].get<std::string>(), bytes) && engine::Picture::fromPng(bytes, shown))
      png = std::move(bytes);
    else
      engine::logWarn("map library: %s: its preview is not a picture; imported without one", shown.c_str());
  }
  // The first write of the import. An empty `png` also clears a stray picture that already has the
  // new slot's file name.
  if (!writeSlot(freeFile(name), mapTextOf(data, name), &png))
    return refused("\"" + name + "\" could not be written; nothing was imported");
  return done("Imported \"" + name + "\" (" + std::to_string(data.jsonBlocks.size()) + " blocks)");
}

}  // namespace Dovrel::Kestrune
