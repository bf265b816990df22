/*
 * Lays images out on shelves and copies them onto page surfaces with a border of repeated edge
 * pixels. pack decides positions from sizes alone, and compose takes its results unchanged, so
 * both calls need the same image list in the same order. bleedColour works on a single surface and
 * belongs before compose, since the border copies whatever colour the edge pixels have by then.
 * Nothing is kept between calls.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include <SDL.h>

namespace engine {

// For images of 60×30, 50×20 and 20×10 the padded area is 3808, and √(3808 × 1.15) ≈ 66 makes the
// width 128. The first two share a shelf at (2, 2) and (66, 2). The third would end at 118 + 24 =
// 142, so it goes to (2, 36), and the page is 48 high.
std::vector<AtlasPlacement> AtlasPacker::pack(const std::vector<SDL_Surface*>& images, std::vector<int>& pageW,
                                              std::vector<int>& pageH) {
  const int p2 = 2 * kPadding;
  std::vector<AtlasPlacement> places(images.size());
  pageW.clear();
  pageH.clear();
  if (images.empty()) return places;

  double area = 0;
  int widest = 1;
  for (SDL_Surface* s : images) {
    area += static_cast<double>(s->w + p2) * (s->h + p2);
    widest = std::max(widest, s->w + p2);
  }
  int width = 64;
  while (width < kMaxSide && width < std::sqrt(area * 1.15)) width *= 2;
  // One wide image can push the width past the power of two chosen above, so page widths need not
  // be powers of two.
  width = std::min(kMaxSide, std::max(width, widest));

  std::vector<size_t> order(images.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first means the first image of a shelf sets its height. The sort is stable, so equal
  // heights keep their input order and the same input gives the same layout.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return images[a]->h > images[b]->h; });

  int page = 0, x = 0, y = 0, shelf = 0, used = 0;
  pageW.push_back(width);
  for (size_t i : order) {
    int w = images[i]->w + p2, h = images[i]->h + p2;
    if (x + w > width) {  // next shelf
      y += shelf;
      x = 0;
      shelf = 0;
    }
    // The second test stops a page that is still empty from being closed.
    if (y + h > kMaxSide && (x > 0 || y > 0)) {  // next page
      pageH.push_back(used);
      pageW.push_back(width);
      ++page;
      x = y = shelf = used = 0;
    }
    places[i] = {page, x + kPadding, y + kPadding};
    x += w;
    shelf = std::max(shelf, h);
    used = std::max(used, y + shelf);
  }
  // The loop records a height only when it leaves a page, so the last one is added here; pageW and
  // pageH end up equally long.
  pageH.push_back(used);
  return places;
}

// Each pass grows the coloured area by one pixel, giving a new pixel the integer mean of its known
// neighbours: reds of 200 and 101 give 301 / 2 = 150. The surface must have four bytes per pixel
// with alpha last.
void AtlasPacker::bleedColour(SDL_Surface* s, int passes) {
  const int w = s->w, h = s->h;
  std::vector<uint8_t> src(static_cast<size_t>(w) * h * 4);
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  auto* base = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    std::memcpy(&src[static_cast<size_t>(y) * w * 4], base + static_cast<size_t>(y) * s->pitch, static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = src[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0;
  }
  std::vector<uint8_t> next;
  for (int pass = 0; pass < passes; ++pass) {
    // New pixels are marked in a copy, so they do not count as neighbours until the next pass;
    // otherwise colour would run along the scan direction within one pass.
    next = known;
    bool changed = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = static_cast<size_t>(y) * w + x;
        if (known[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t k = static_cast<size_t>(ny) * w + nx;
            if (!known[k]) continue;
            r += src[k * 4];
            g += src[k * 4 + 1];
            b += src[k * 4 + 2];
            ++n;
          }
        if (!n) continue;
        src[i * 4] = static_cast<uint8_t>(r / n);
        src[i * 4 + 1] = static_cast<uint8_t>(g / n);
        src[i * 4 + 2] = static_cast<uint8_t>(b / n);
        next[i] = 1;
        changed = true;
      }
    known.swap(next);
    if (!changed) break;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = base + static_cast<size_t>(y) * s->pitch + x * 4;
      const uint8_t* o = &src[(static_cast<size_t>(y) * w + x) * 4];
      if (d[3] == 0) std::memcpy(d, o, 3);  // only the colour of invisible pixels changes
    }
}

std::vector<SDL_Surface*> AtlasPacker::compose(const std::vector<SDL_Surface*>& images,
                                               const std::vector<AtlasPlacement>& places,
                                               const std::vector<int>& pageW, const std::vector<int>& pageH) {
  // A page that could not be created stays in the list as null, so that page indices remain valid;
  // its images are skipped below.
  std::vector<SDL_Surface*> pages;
  for (size_t p = 0; p < pageW.size(); ++p)
    pages.push_back(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, pageW[p]), std::max(1, pageH[p]), 32,
                                                   SDL_PIXELFORMAT_RGBA32));
  for (size_t i = 0; i < images.size(); ++i) {
    SDL_Surface* src = images[i];
    SDL_Surface* dst = pages[places[i].page];
    if (!dst) continue;
    auto* d = static_cast<uint8_t*>(dst->pixels);
    const auto* s = static_cast<const uint8_t*>(src->pixels);
    const int x0 = places[i].x, y0 = places[i].y;
    // Rows, each extended sideways by its edge pixels, then the edge rows repeated.
    for (int row = -kPadding; row < src->h + kPadding; ++row) {
      int sy = std::clamp(row, 0, src->h - 1);
      const uint32_t* sr = reinterpret_cast<const uint32_t*>(s + static_cast<size_t>(sy) * src->pitch);
      uint32_t* dr = reinterpret_cast<uint32_t*>(d + static_cast<size_t>(y0 + row) * dst->pitch);
      // For an image 10 wide, col runs from −2 to 11: −2 and −1 repeat column 0, 10 and 11 repeat
      // column 9. x0 + col stays at 0 or above because pack added kPadding to x0.
      for (int col = -kPadding; col < src->w + kPadding; ++col) dr[x0 + col] = sr[std::clamp(col, 0, src->w - 1)];
    }
  }
  return pages;
}

}  // namespace engine
