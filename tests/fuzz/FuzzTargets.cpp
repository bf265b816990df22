#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Scenario.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "game/map/MapManager.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Broken property: say which and abort, so the fuzzer keeps the input.
void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

std::unique_ptr<engine::DataFolder> gFolder;

// Map text: read -> write -> read gives the same map, and writing it again the same text.
void mapText(std::string_view bytes) {
  using Dovrel::Kestrune::MapManager;
  MapManager::SaveData first;
  if (!MapManager::ParseSaveData(std::string(bytes), "fuzz.json", first)) return;
  const std::string written = MapManager::ToJson(first);
  MapManager::SaveData second;
  require(MapManager::ParseSaveData(written, "fuzz.json", second), "a written map reads back");
  require(MapManager::ToJson(second) == written, "a map read back writes the same text");
}

// Settings file: load -> save -> load keeps every entry (read or kept as it was), and a
// second save writes the same file.
void settingsText(std::string_view bytes) {
  gFolder->writeTextAtomic("settings.json", bytes);
  engine::SettingsStore store(*gFolder);
  if (!store.load()) {
    // Set aside: the bytes are kept whole under another name, and nothing is lost.
    for (const auto& e : fs::directory_iterator(gFolder->root()))
      if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) fs::remove(e.path());
    return;
  }
  // A change, so that the store writes its own file (the key may be in the input).
  const std::int32_t probe = store.getInt("fuzz_probe") == 1 ? 2 : 1;
  store.setInt("fuzz_probe", probe);
  require(store.flush(), "the settings save");
  std::string once;
  require(gFolder->readText("settings.json", once), "the saved settings read");
  engine::SettingsStore again(*gFolder);
  require(again.load(), "saved settings load");
  require(again.values() == store.values(), "saved settings keep every value");
  require(again.unreadEntries() == store.unreadEntries(), "saved settings keep every entry they cannot read");
  again.setInt("fuzz_probe", probe == 1 ? 2 : 1);
  again.setInt("fuzz_probe", probe);
  require(again.flush(), "the settings save twice");
  std::string twice;
  require(gFolder->readText("settings.json", twice), "the settings read twice");
  require(once == twice, "saving loaded settings writes the same file");
}

void scenarioText(std::string_view bytes) {
  app::Scenario s;
  std::string error;
  if (!s.parse(std::string(bytes), error)) require(!error.empty(), "a refused scenario says why");
}

void templateText(std::string_view bytes) { engine::Template::parse(std::string(bytes), "fuzz.json"); }

}  // namespace

const std::vector<Target>& targets() {
  static const std::vector<Target> list = {
      {"map", mapText, {"assets/MapJson"}},
      {"settings", settingsText, {"tests/fuzz/seeds/settings"}},
      {"scenario", scenarioText, {"tests/scenarios"}},
      {"template", templateText, {"assets/Blocks", "assets/Object", "assets/UIResources", "assets/Effects"}},
  };
  return list;
}

const Target* findTarget(std::string_view name) {
  for (const Target& t : targets())
    if (name == t.name) return &t;
  return nullptr;
}

void setUp() {
  engine::setLogSink([](engine::LogLevel, const std::string&) {});
  if (gFolder) return;
  engine::registerBuiltinComponents();
  engine::Layers::load(engine::Resources::root() + "/ProjectSettings/Layers.json");
  const fs::path dir = fs::temp_directory_path() / ("kestrune-fuzz-" + std::to_string(getpid()));
  fs::create_directories(dir);
  gFolder = std::make_unique<engine::DataFolder>(dir);
  std::atexit([] {
    std::error_code ec;
    if (gFolder) fs::remove_all(gFolder->root(), ec);
  });
}

}  // namespace fuzz
