#pragma once
// Template registration of the ground components: DestructibleSprite (fields in its
// header). Safe to call twice.
namespace engine {

void registerGroundComponents();

}  // namespace engine
