#pragma once
// The user data folder: settings, saved maps and the kit log live here.
//
// Root: an explicit folder (from --data-dir), else $XDG_DATA_HOME/kestrune,
// else $HOME/.local/share/kestrune. The folder is created on first write.
//
// Every function takes a plain file name ("map3.json"). Names that could
// leave the folder (absolute paths, ".", "..", anything with '/' or '\\')
// are rejected with a log line and the call fails.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  // Empty override: resolve from the environment.
  explicit DataFolder(std::filesystem::path overrideRoot = {});

  // $XDG_DATA_HOME/kestrune or $HOME/.local/share/kestrune (./kestrune-data
  // when neither is set).
  static std::filesystem::path defaultRoot();
  static bool isSafeName(std::string_view name);

  const std::filesystem::path& root() const { return root_; }
  // Creates the folder if needed; false (with a log line) when it cannot.
  bool ensureExists() const;

  // Full path of a file; empty for an unsafe name.
  std::filesystem::path path(std::string_view name) const;
  bool exists(std::string_view name) const;
  // Whole file into out; false with a log line when it cannot be read. A file larger
  // than maxBytes is not read: false, and `tooLarge` (if given) says so.
  bool readText(std::string_view name, std::string& out,
                std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                std::string* tooLarge = nullptr) const;
  // Writes a temporary file in the folder, syncs it and renames it over the
  // target. On failure the old file is untouched and a line is logged.
  bool writeTextAtomic(std::string_view name, std::string_view text) const;
  // Appends to the end of a file, creating it.
  bool appendText(std::string_view name, std::string_view text) const;
  // Renames a file inside the folder (replacing `to`).
  bool rename(std::string_view from, std::string_view to) const;
  // Deletes a file of the folder; true also when there was none.
  bool remove(std::string_view name) const;

  // One running copy of the program owns the folder: an advisory lock (flock) on
  // <root>/.lock, held until this object (and its copies) are gone. False when another
  // process holds it; the folder is then read-only here: writeTextAtomic and rename
  // refuse (one log line the first time), appendText still works.
  bool lock();
  bool readOnly() const { return readOnly_; }
  // Deletes the ".<name>.tmp" files an interrupted write left behind; the count.
  // Only for the lock holder (another copy may be writing one).
  int removeStaleTemporaries() const;

 private:
  bool checkName(std::string_view name) const;
  bool refuseWhenReadOnly(std::string_view name) const;

  std::filesystem::path root_;
  std::shared_ptr<int> lockFd_;  // shared by copies; closed (unlocked) with the last
  bool readOnly_ = false;
  mutable bool toldReadOnly_ = false;
};

}  // namespace engine
