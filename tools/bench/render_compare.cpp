/*
 * Measures the engine's rendering of one frame against plain SDL loops that draw the same content.
 * The engine's draw list is recorded once, quads are converted to SDL copies before any timing
 * starts, and then the engine, the geometry loop, the collecting pass and optionally the copy loop
 * take turns, each timed separately. Finally the engine's picture and the geometry loop's are
 * compared pixel by pixel, since the timings mean something only if both draw the same frame. The
 * recorded list and its textures must stay alive and unchanged throughout.
 */
#include "tools/bench/render_compare.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "tools/bench/BenchResult.h"

using namespace engine;

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

SDL_BlendMode sdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// One quad as SDL_RenderCopyEx takes it: the picture's texel rectangle, the unturned
// destination, the turn about its centre (degrees clockwise on screen) and the mirroring.
struct Copy {
  SDL_Rect src;
  SDL_FRect dst;
  double angle;
  SDL_RendererFlip flip;
  SDL_Color color;
};

// Recovers an unturned rectangle plus a rotation from four corners. Corner 0 to 1 gives the width,
// corner 0 to 3 the height, and the midpoint of the diagonal from 0 to 2 the centre, so the quad
// is taken to be a rectangle.
Copy copyOf(const DrawnQuad& q, int texW, int texH) {
  const Vec2 across = q.corner[1] - q.corner[0], up = q.corner[3] - q.corner[0];
  const float w = std::hypot(across.x, across.y), h = std::hypot(up.x, up.y);
  const Vec2 centre = (q.corner[0] + q.corner[2]) * 0.5f;
  float u0 = q.uv[0].x, u1 = q.uv[0].x, v0 = q.uv[0].y, v1 = q.uv[0].y;
  // The extremes give the texel rectangle whichever way the quad is mirrored; the direction is
  // recovered separately as flip flags.
  for (const Vec2& t : q.uv) {
    u0 = std::min(u0, t.x), u1 = std::max(u1, t.x);
    v0 = std::min(v0, t.y), v1 = std::max(v1, t.y);
  }
  // The flags are toggled, not set, because the vertical one has two causes: v growing towards
  // corner 3, and corner 3 lying on the other side of `across`. When both hold they cancel out.
  int flip = SDL_FLIP_NONE;
  if (q.uv[1].x < q.uv[0].x) flip ^= SDL_FLIP_HORIZONTAL;
  if (q.uv[3].y > q.uv[0].y) flip ^= SDL_FLIP_VERTICAL;
  // Unturned, the destination's top lies a quarter turn anticlockwise of `across`.
  if (up.x * across.y - up.y * across.x < 0) flip ^= SDL_FLIP_VERTICAL;
  // Texels are cut to whole numbers and kept at least 1 wide and high, so a thin slice still draws
  // something. For example, u from 0.25 to 0.5 on a texture 256 wide gives x 64 and width 64.
  return {{static_cast<int>(u0 * texW), static_cast<int>(v0 * texH), std::max(1, static_cast<int>((u1 - u0) * texW)),
           std::max(1, static_cast<int>((v1 - v0) * texH))},
          {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h},
          std::atan2(across.y, across.x) * 180.0 / M_PI,
          static_cast<SDL_RendererFlip>(flip),
          q.color};
}

// A run of the copy loop: its quads as copies, or (when it holds loose triangles or
// has no texture) the run's geometry.
struct CopyRun {
  // Points into the recorded list's runs, so that list must neither be resized nor destroyed while
  // copies are in use.
  const DrawRun* run;
  std::vector<Copy> copies;
  bool geometry;
};

// SDL takes the blend mode from the texture when there is one and from the renderer's draw state
// otherwise, so it is set in the matching place before the call.
void drawGeometry(SDL_Renderer* sdl, const DrawRun& r) {
  if (r.texture)
    SDL_SetTextureBlendMode(r.texture, sdlBlend(r.blend));
  else
    SDL_SetRenderDrawBlendMode(sdl, sdlBlend(r.blend));
  SDL_RenderGeometry(sdl, r.texture, r.vertices.data(), static_cast<int>(r.vertices.size()), r.indices.data(),
                     static_cast<int>(r.indices.size()));
}

void clear(SDL_Renderer* sdl) {
  // A clip rectangle left on the renderer would cut off what the bare loops draw next.
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 135, 189, 235, 255);
  SDL_RenderClear(sdl);
}

}  // namespace

// Recording is switched off before returning, because the batch holds a pointer to the local list.
DrawList recordFrame(Renderer& renderer) {
  DrawList list;
  renderer.batch().record(&list);
  renderer.renderFrame();
  renderer.batch().record(nullptr);
  renderer.present();
  return list;
}

RenderComparison compareRender(Renderer& renderer, int frames, bool copyLoop) {
  RenderComparison c;
  c.backend = renderer.description();
  SDL_Renderer* sdl = renderer.sdl();
  const DrawList list = recordFrame(renderer);
  c.quads = list.quads();
  c.triangles = list.triangles();
  c.textures = list.textures();
  c.runs = list.runs.size();
  for (const DrawRun& r : list.runs)
    for (const DrawnQuad& q : r.quads)
      if (dynamic_cast<const ParticleSystem*>(q.item)) ++c.particleQuads;
  if (c.quads == 0) {
    c.error = "the frame drew nothing";
    return c;
  }

  std::vector<CopyRun> copyRuns;
  std::vector<SDL_Texture*> copied;
  for (const DrawRun& r : list.runs) {
    CopyRun cr{&r, {}, r.looseTriangles > 0 || !r.texture};
    if (!cr.geometry) {
      int w = 0, h = 0;
      SDL_QueryTexture(r.texture, nullptr, nullptr, &w, &h);
      for (const DrawnQuad& q : r.quads) cr.copies.push_back(copyOf(q, w, h));
      copied.push_back(r.texture);
    }
    copyRuns.push_back(std::move(cr));
  }

  auto engineFrame = [&] {
    renderer.renderFrame();
    renderer.present();
  };
  auto geometryFrame = [&] {
    clear(sdl);
    for (const DrawRun& r : list.runs) drawGeometry(sdl, r);
    SDL_RenderPresent(sdl);
  };
  auto copyFrame = [&] {
    clear(sdl);
    for (const CopyRun& cr : copyRuns) {
      if (cr.geometry) {
        drawGeometry(sdl, *cr.run);
        continue;
      }
      SDL_Texture* t = cr.run->texture;
      SDL_SetTextureBlendMode(t, sdlBlend(cr.run->blend));
      // Remembers the modulation now on the texture so that unchanged colours cost no call. It
      // starts as white because the two calls below set exactly that. Quads coloured white, red,
      // red need one colour change; alpha is tracked apart from it.
      SDL_Color last{255, 255, 255, 255};
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      for (const Copy& q : cr.copies) {
        if (q.color.r != last.r || q.color.g != last.g || q.color.b != last.b) SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
        if (q.color.a != last.a) SDL_SetTextureAlphaMod(t, q.color.a);
        last = q.color;
        SDL_RenderCopyExF(sdl, t, &q.src, &q.dst, q.angle, nullptr, q.flip);
      }
    }
    SDL_RenderPresent(sdl);
    for (SDL_Texture* t : copied) {  // the engine's frames draw with the texture unmodulated
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
    }
  };

  constexpr int kWarmup = 3;
  std::vector<double> engineMs, geometryMs, copyMs, collectMs;
  // The loops alternate within one iteration, so a slow spell of the machine tends to touch them
  // all. With `frames` 100 there are 103 iterations, and the first three are thrown away.
  for (int i = 0; i < kWarmup + frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    engineFrame();
    const double e = msSince(t0);
    t0 = std::chrono::steady_clock::now();
    geometryFrame();
    const double g = msSince(t0);
    t0 = std::chrono::steady_clock::now();
    renderer.countFrame();
    const double n = msSince(t0);
    double k = 0;
    if (copyLoop) {
      t0 = std::chrono::steady_clock::now();
      copyFrame();
      k = msSince(t0);
    }
    if (i < kWarmup) continue;
    engineMs.push_back(e);
    geometryMs.push_back(g);
    collectMs.push_back(n);
    if (copyLoop) copyMs.push_back(k);
  }
  // The bare geometry loop must show what the engine shows: a list that missed some of
  // the engine's drawing would make the baseline cheaper than the frame it stands for.
  auto pixels = [&] {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) px.clear();
    return px;
  };
  // Pixels are read before presenting, since SDL does not promise the back buffer's contents
  // afterwards. The engine's picture is therefore never presented here; the bare frame is cleared
  // and drawn over it.
  renderer.renderFrame();
  const std::vector<uint32_t> engineShows = pixels();
  clear(sdl);
  for (const DrawRun& r : list.runs) drawGeometry(sdl, r);
  const std::vector<uint32_t> bareShows = pixels();
  SDL_RenderPresent(sdl);
  if (engineShows.empty() || engineShows.size() != bareShows.size()) {
    c.error = "the frames' pixels could not be read";
    return c;
  }
  for (size_t i = 0; i < engineShows.size(); ++i) c.differentPixels += engineShows[i] != bareShows[i];
  // More than one pixel in 200 is an error. At 1280 x 720, 921600 pixels, 4608 differing ones
  // still pass and 4609 do not. The medians are filled in either way.
  if (c.differentPixels * 200 > engineShows.size())
    c.error = "the bare loop's frame differs from the engine's in " + std::to_string(c.differentPixels) + " pixels";

  c.engineMs = medianOf(engineMs);
  c.geometryMs = medianOf(geometryMs);
  c.collectMs = medianOf(collectMs);
  // Zero marks the copy loop as not timed, and `bareMs` then falls back to the geometry loop.
  c.copyMs = copyLoop ? medianOf(copyMs) : 0;
  return c;
}
