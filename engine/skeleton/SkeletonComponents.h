#pragma once
// Template registration of the skeletal animation component, SkeletonAnimation (fields
// in its header). Safe to call twice.
namespace engine {

void registerSkeletonComponents();

}  // namespace engine
