#pragma once
// The Painter of the engine: screen-space drawing queued in call order (bottom-left
// pixels) and replayed after the world by Renderer::renderFrame.
#include <vector>

#include <SDL.h>

#include "engine/render/GeometryBatch.h"
#include "engine/render/Painter.h"

namespace engine {

class Texture;

class ScreenPainter final : public Painter {
 public:
  static ScreenPainter& get();

  void sprite(const Sprite* s, const RectPx& rect, Color tint, float angleDeg = 0) override;
  void slicedSprite(const Sprite* s, const RectPx& rect, Color tint, float borderPx) override;
  void rect(const RectPx& rect, Color color) override;
  void roundedRect(const RectPx& rect, float radiusPx, Color color) override;
  void line(Vec2 a, Vec2 b, float widthPx, Color color) override;
  void text(const std::string& utf8, const RectPx& rect, float sizePx, Color color, TextAlign align = TextAlign::Center,
            bool bold = false) override;
  Vec2 measureText(const std::string& utf8, float sizePx, bool bold = false) override;
  Vec2 screenSize() const override;

  // Moves the queue into `batch`, flipping y for SDL, and empties it.
  void flush(GeometryBatch& batch, float screenHeight);
  void discard();
  size_t queuedVertices() const { return vertices_.size(); }

 private:
  struct Segment {
    Texture* texture;
    int firstIndex, indexCount;
  };
  // Starts (or continues) a run on `texture`; returns false when the queue is full.
  bool begin(Texture* texture);
  int vertex(Vec2 p, SDL_Color c, Vec2 uv);
  void tri(int a, int b, int c);
  void quad(const Vec2 p[4], const Vec2 uv[4], SDL_Color c);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Segment> segments_;
  bool overflowLogged_ = false;
};

}  // namespace engine
