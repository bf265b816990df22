#pragma once
// Base of every component drawn in the world: sprites, particles, trails, lines and
// world text. One ordering covers them all: sorting layer, order in layer, depth
// (larger z first, so nearer is drawn later), then creation order.
#include <cstdint>
#include <string>

#include "engine/render/GeometryBatch.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace engine {

struct DrawContext {
  const View& view;
  GeometryBatch& batch;
};

class Drawable : public Component {
 public:
  ~Drawable() override;
  int activationOrder() const override { return kBuiltinOrder; }

  // Index into SortingLayers (draw order); unknown names fall back to Default.
  int sortingLayer() const;
  const std::string& sortingLayerName() const;
  void setSortingLayer(const std::string& name);
  void setSortingLayerIndex(int index) { sortingLayer_ = index; }
  int orderInLayer() const { return order_; }
  void setOrderInLayer(int order) { order_ = order; }
  // Creation order among drawables (given when first live); the last tie-breaker.
  uint64_t sequence() const { return sequence_; }
  // Drawn after every other world item, regardless of layers.
  virtual bool drawnOnTop() const { return false; }

  // Adds this item's triangles; false when nothing was drawn (hidden, empty, culled).
  virtual bool draw(DrawContext& ctx) = 0;
  // Advances time-based state by the scaled frame time (particles, trails).
  virtual void advance(float) {}
  virtual bool advances() const { return false; }

 protected:
  // Subclasses that override these call them first.
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderWorld;
  int sortingLayer_ = -1;  // -1: Default
  int order_ = 0;
  uint64_t sequence_ = 0;
  int listIndex_ = -1;
  int advanceIndex_ = -1;  // slot in the render world's list of advancing items
};

}  // namespace engine
