#pragma once
// The clouds of the sky, at three depths: far ones small, pale, high and slow; near ones
// large, lower and faster. All drift with one wind and wrap around the sky's width.
// Each map has its own sky: every map load lays the clouds out again from the map's
// index (how many at each depth, where, how large, the wind's side and strength), so a
// map always starts under the same sky and two maps differ.
//
// Template: the node carries this component and gets its cloud children from it.
// Fields: "sprites" (cloud pictures, one picked per cloud), "width" (world units the
// clouds wrap over, centred on the node's x), "sortingLayer" and "orderInLayer" (of the
// far depth; each nearer depth draws one order later).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace Dovrel::Kestrune {

class CloudSky : public engine::Component {
 public:
  static constexpr int DEPTHS = 3;
  // Most clouds at one depth.
  static constexpr int MAX_PER_DEPTH = 40;

  struct Cloud {
    engine::Ref<engine::Node> node;
    int depth = 0;     // 0 far ... DEPTHS - 1 near
    float speed = 0;   // world units per second, signed by the wind
  };

  // Authored.
  std::vector<std::string> sprites;
  float width = 840;
  std::string sortingLayer = "Background";
  int orderInLayer = 1;

  // Lays the clouds out for map `mapIndex` (the menu's sky before any map: -1).
  void Arrange(int mapIndex);
  // The shown clouds.
  std::vector<const Cloud*> Shown() const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  std::vector<Cloud> clouds_;
};

}  // namespace Dovrel::Kestrune
