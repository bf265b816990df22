/*
 * Totals over a recorded frame, worked out afresh from the runs on each call.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

size_t DrawList::quads() const {
  size_t n = 0;
  for (const DrawRun& r : runs) n += r.quads.size();
  return n;
}

size_t DrawList::triangles() const {
  size_t n = 0;
  for (const DrawRun& r : runs) n += r.indices.size() / 3;
  return n;
}

size_t DrawList::textures() const {
  std::vector<SDL_Texture*> seen;
  for (const DrawRun& r : runs)
    if (r.texture) seen.push_back(r.texture);
  // Sorting brings equal pointers together, since unique only drops neighbouring repeats: A, B, A
  // counts 2.
  std::sort(seen.begin(), seen.end());
  return static_cast<size_t>(std::unique(seen.begin(), seen.end()) - seen.begin());
}

}  // namespace engine
