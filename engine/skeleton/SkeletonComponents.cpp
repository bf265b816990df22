/*
 * Registers SkeletonAnimation under its name and ties the template field names to its members; the
 * static flag makes later calls return without registering again.
 */
#include "engine/skeleton/SkeletonComponents.h"

#include "engine/scene/ComponentType.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

void registerSkeletonComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  registerComponent<SkeletonAnimation>("SkeletonAnimation", [](FieldTable<SkeletonAnimation>& f) {
    f.add<std::string>("data", &SkeletonAnimation::data);
    f.add<std::string>("animation", &SkeletonAnimation::animation);
    f.add<bool>("loop", &SkeletonAnimation::loop);
    f.add<float>("timeScale", &SkeletonAnimation::timeScale);
  });
}

}  // namespace engine
