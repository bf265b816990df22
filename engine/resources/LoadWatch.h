#pragma once
// Late loads: once everything the game meant to load ahead has loaded, a resource that
// loads for the first time stalls a frame the player sees. While the watch is on, each
// such load logs one line:
//   "late load: template 'Effects/Dust' was not preloaded"
// Caches call noteFirstLoad when they load a resource; resources load once, so a
// resource is reported at most once.
#include <string>

namespace engine {

void setLateLoadWatch(bool on);
bool lateLoadWatch();
// `kind`: "template", "sprite folder", "sound".
void noteFirstLoad(const char* kind, const std::string& path);

}  // namespace engine
