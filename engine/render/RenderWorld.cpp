#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Lists {
  std::vector<Drawable*> items;
  std::vector<Drawable*> advancers;        // the items that advance with time
  std::vector<RenderWorld::SortKey> keys;  // the last frame's draw order, reused
  bool orderStale = true;                  // items came or went since it was sorted
  std::vector<Drawable*> advancing;        // snapshot, reused
  uint64_t nextSequence = 1;
};

// Never destroyed: drawables of a scene that outlives static destruction may still leave.
Lists& lists() {
  static Lists* l = new Lists;
  return *l;
}

}  // namespace

// ---- Drawable ----

Drawable::~Drawable() { RenderWorld::remove(*this); }

int Drawable::sortingLayer() const { return sortingLayer_ >= 0 ? sortingLayer_ : SortingLayers::defaultIndex(); }
const std::string& Drawable::sortingLayerName() const { return SortingLayers::name(sortingLayer()); }

void Drawable::setSortingLayer(const std::string& name) {
  int i = SortingLayers::index(name);
  if (i < 0) {
    logWarn("sorting layer '%s' is not in the project settings; using Default", name.c_str());
    sortingLayer_ = -1;
  } else {
    sortingLayer_ = i;
  }
}

void Drawable::onEnable() {
  if (sequence_ == 0) sequence_ = lists().nextSequence++;
  RenderWorld::add(*this);
}

void Drawable::onDisable() { RenderWorld::remove(*this); }

// ---- RenderWorld ----

void RenderWorld::add(Drawable& d) {
  if (d.listIndex_ >= 0) return;
  auto& items = lists().items;
  d.listIndex_ = static_cast<int>(items.size());
  items.push_back(&d);
  lists().orderStale = true;
  if (d.advances()) {
    auto& adv = lists().advancers;
    d.advanceIndex_ = static_cast<int>(adv.size());
    adv.push_back(&d);
  }
}

void RenderWorld::remove(Drawable& d) {
  if (d.listIndex_ < 0) return;
  auto& items = lists().items;
  int i = d.listIndex_;
  items[i] = items.back();
  items[i]->listIndex_ = i;
  items.pop_back();
  d.listIndex_ = -1;
  lists().orderStale = true;
  if (d.advanceIndex_ >= 0) {
    auto& adv = lists().advancers;
    int k = d.advanceIndex_;
    adv[k] = adv.back();
    adv[k]->advanceIndex_ = k;
    adv.pop_back();
    d.advanceIndex_ = -1;
  }
}

size_t RenderWorld::count() { return lists().items.size(); }

void RenderWorld::advance(float dt) {
  if (dt <= 0) return;
  Lists& l = lists();
  l.advancing.assign(l.advancers.begin(), l.advancers.end());
  for (Drawable* d : l.advancing) d->advance(dt);
}

bool RenderWorld::drawsBefore(const SortKey& a, const SortKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.sequence < b.sequence;
}

namespace {

RenderWorld::SortKey keyOf(Drawable* d) {
  return {d->drawnOnTop() ? INT_MAX : d->sortingLayer(), d->orderInLayer(), d->node()->position().z, d->sequence(), d};
}

// A lambda (not the function's address) so the comparison is inlined into the sort.
const auto kDrawsBefore = [](const RenderWorld::SortKey& a, const RenderWorld::SortKey& b) {
  return RenderWorld::drawsBefore(a, b);
};

void buildKeys(std::vector<RenderWorld::SortKey>& keys) {
  keys.clear();
  for (Drawable* d : lists().items) keys.push_back(keyOf(d));
  std::sort(keys.begin(), keys.end(), kDrawsBefore);
}

// The draw order of the live items in l.keys. While no item came or went, last frame's
// order is kept when the items' current keys still follow it (sequences are unique, so
// it is the one sorted order); otherwise it is sorted again.
void refreshOrder(Lists& l) {
  if (!l.orderStale) {
    for (RenderWorld::SortKey& k : l.keys) k = keyOf(k.item);
    if (std::is_sorted(l.keys.begin(), l.keys.end(), kDrawsBefore)) return;
    std::sort(l.keys.begin(), l.keys.end(), kDrawsBefore);
    return;
  }
  buildKeys(l.keys);
  l.orderStale = false;
}

}  // namespace

std::vector<Drawable*> RenderWorld::sorted() {
  std::vector<SortKey> keys;
  buildKeys(keys);
  std::vector<Drawable*> out;
  for (auto& k : keys) out.push_back(k.item);
  return out;
}

void RenderWorld::draw(const View& view, GeometryBatch& batch, RenderStats& stats) {
  Lists& l = lists();
  refreshOrder(l);
  DrawContext ctx{view, batch};
  for (const SortKey& k : l.keys) {
    batch.setItem(k.item);
    if (k.item->draw(ctx))
      ++stats.itemsDrawn;
    else
      ++stats.itemsCulled;
  }
  batch.setItem(nullptr);
}

void advanceEffects(float dt) { RenderWorld::advance(dt); }
void advanceEffects() { RenderWorld::advance(time().deltaTime()); }

}  // namespace engine
