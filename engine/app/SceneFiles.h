#pragma once
// Scenes as data: a scene named N is built from assets/Scenes/N.json,
//   {"roots": [<node>, ...]}
// where each node has the template format (engine/resources/Template.h).
#include <string>

namespace engine {

class Scene;

// Registers a builder for every scene file found under assets/Scenes.
void registerSceneFiles(Scene& scene);
// Builds the nodes of one scene file into `scene`; false with a log line when invalid
// (valid roots are still built).
bool buildSceneFile(Scene& scene, const std::string& name);

}  // namespace engine
