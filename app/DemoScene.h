#pragma once
// The engine demo: a welded tower of crates on the ground; a tap throws a heavy ball at
// it, its joints break with dust and a crack; a button rebuilds it.
#include "engine/scene/Scene.h"

namespace app {

inline constexpr const char* kDemoSceneName = "EngineDemo";
void registerDemoScene(engine::Scene& scene);

}  // namespace app
