#pragma once
// Shelf packing of images into atlas pages, with padding filled from the images' own
// edge pixels so that linear filtering never samples a neighbour (no seams).
#include <vector>

struct SDL_Surface;

namespace engine {

struct AtlasPlacement {
  int page = 0;
  int x = 0, y = 0;  // top-left of the image itself (inside its padding)
};

class AtlasPacker {
 public:
  static constexpr int kPadding = 2;
  static constexpr int kMaxSide = 4096;

  // Places RGBA32 images (sizes only), tallest first, on pages at most kMaxSide a side.
  // Returns one placement per image and the size of every page.
  static std::vector<AtlasPlacement> pack(const std::vector<SDL_Surface*>& images, std::vector<int>& pageWidths,
                                          std::vector<int>& pageHeights);
  // Copies the images onto new RGBA32 page surfaces and extrudes their edges into the padding.
  static std::vector<SDL_Surface*> compose(const std::vector<SDL_Surface*>& images,
                                           const std::vector<AtlasPlacement>& placements,
                                           const std::vector<int>& pageWidths, const std::vector<int>& pageHeights);
  // Gives fully transparent pixels the colour of their opaque neighbours (a few passes),
  // so that filtering at the edge of a shape does not pull in black.
  static void bleedColour(SDL_Surface* rgba, int passes = 2);
};

}  // namespace engine
