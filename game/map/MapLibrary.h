#pragma once
// The map library: cities saved under names the player chooses, each with a preview
// picture, and exported or imported as one file.
//
// Files, all in the user data folder (the numbered user maps "map{n}.json" are apart
// and untouched):
//   library_<stem>.json  a map file ({"jsonBlocks": [...]}, as MapManager reads it)
//                        with one more member, "name": the player's name for it;
//   library_<stem>.png   its preview, drawn from the world when it was saved.
// The stem is made from the name (lower-case letters and digits, other runs become
// '-', at most 32 characters, "-2", "-3", ... when taken), so a name never becomes a
// path. Every write is atomic (a temporary file, then a rename).
//
// An exported map is one file: the slot's map file with the preview inside it as
// "preview" (PNG in Base64). Importing reads such a file, or any map file; its name
// comes from "name" (else from the file name), with " (2)", " (3)", ... when the
// library has that name already, so an import never replaces a slot. A file that is
// not a map of this game (unreadable, too large, not JSON, no "jsonBlocks" list, no
// block the game can build) is refused with one message and changes nothing.
//
// Saving a slot writes the live blocks of the current city (MapManager::mapSave, the
// map holder when unset): broken blocks and the map's people are left out; the blocks
// are renamed "block_<n>" as every save does. Loading runs the map-load flow of
// GameManager::LoadMapWith with the slot's blocks, then returns the pooled objects and
// switches the skill off, as a map change does.
#include <string>
#include <vector>

namespace Dovrel::Kestrune {

class MapLibrary {
 public:
  static constexpr int MAX_NAME_LENGTH = 40;
  static constexpr int MAX_STEM_LENGTH = 32;
  static constexpr int PREVIEW_WIDTH = 320, PREVIEW_HEIGHT = 180;

  struct Slot {
    std::string name;
    std::string file;     // "library_<stem>.json"
    std::string preview;  // "library_<stem>.png", empty when there is none
    int blocks = 0;
  };
  // What happened, in words for the screen (also logged).
  struct Result {
    bool ok = false;
    std::string message;
  };

  // The slots, by name.
  static std::vector<Slot> List();
  // The slot of that exact name; false when there is none.
  static bool Find(const std::string& name, Slot& out);

  static Result Save(const std::string& name);
  static Result Load(const std::string& name);
  static Result Rename(const std::string& from, const std::string& to);
  static Result Delete(const std::string& name);
  // `path`: absolute, "~/..." (the home folder) or relative to the data folder.
  static Result Export(const std::string& name, const std::string& path);
  static Result Import(const std::string& path);

  // The name as stored: control characters dropped, spaces trimmed, at most
  // MAX_NAME_LENGTH bytes (whole UTF-8 characters).
  static std::string CleanName(const std::string& name);
  // The file stem made from a name ("map" when nothing is left of it).
  static std::string StemOf(const std::string& name);
  // The full path an export or import of `path` uses.
  static std::string ResolvePath(const std::string& path);
};

}  // namespace Dovrel::Kestrune
