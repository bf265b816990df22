#pragma once
// The user data folder: settings, saved maps and the kit log live here.
//
// Root: an explicit folder (from --data-dir), else $XDG_DATA_HOME/kestrune,
// else $HOME/.local/share/kestrune. The folder is created on first write.
//
// Every function takes a plain file name ("map3.json"). Names that could
// leave the folder (absolute paths, ".", "..", anything with '/' or '\\')
// are rejected with a log line and the call fails.
#include <filesystem>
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
  // Whole file into out; false with a log line when it cannot be read.
  bool readText(std::string_view name, std::string& out) const;
  // Writes a temporary file in the folder, syncs it and renames it over the
  // target. On failure the old file is untouched and a line is logged.
  bool writeTextAtomic(std::string_view name, std::string_view text) const;
  // Appends to the end of a file, creating it.
  bool appendText(std::string_view name, std::string_view text) const;
  // Renames a file inside the folder (replacing `to`).
  bool rename(std::string_view from, std::string_view to) const;

 private:
  bool checkName(std::string_view name) const;

  std::filesystem::path root_;
};

}  // namespace engine
