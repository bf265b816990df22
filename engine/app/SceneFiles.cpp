/*
 * Makes JSON files loadable as scenes. registerSceneFiles() gives the scene system a builder for
 * each file it finds, and that builder calls buildSceneFile(), which reads, checks and
 * instantiates the file anew at every load.
 */
#include "engine/app/SceneFiles.h"

#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"

namespace engine {

bool buildSceneFile(Scene&, const std::string& name) {
  std::string path = "Scenes/" + name, text;
  if (!Resources::readText(path, text)) {
    logError("scene file %s not found", path.c_str());
    return false;
  }
  std::string limitError;
  // Checked before parsing, so text over the limits never reaches the parser.
  if (!checkJsonText(text, limits::kMaxSceneBytes, limitError)) {
    logError("%s: %s; not loaded", path.c_str(), limitError.c_str());
    return false;
  }
  // With exceptions off, bad JSON comes back as a discarded value.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("roots") || !j["roots"].is_array()) {
    logError("%s: not a JSON object with a \"roots\" list", path.c_str());
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < j["roots"].size(); ++i) {
    // Each root becomes text again for the template parser; the index in the label tells which
    // root an error is about.
    auto t = Template::parse(j["roots"][i].dump(), path + " roots[" + std::to_string(i) + "]");
    if (!t) {
      ok = false;
      continue;
    }
    instantiate(t.get());
  }
  return ok;
}

void registerSceneFiles(Scene& scene) {
  for (const std::string& path : Resources::list("Scenes", ".json")) {
    // Keeps all that follows the first slash: Scenes/A/B becomes A/B.
    std::string name = path.substr(path.find('/') + 1);
    scene.registerScene(name, [name](Scene& s) { buildSceneFile(s, name); });
  }
}

}  // namespace engine
