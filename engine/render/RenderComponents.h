#pragma once
// Template registration of the rendering components: SpriteRenderer, ParticleSystem,
// TrailRenderer, LineRenderer, ThickLine, TextRenderer and Camera. Safe to call twice.
//
// Fields every drawn component has: "sortingLayer" (a name from
// assets/ProjectSettings/SortingLayers.json) and "orderInLayer". Enums are written by
// name ("drawMode": "sliced", "shape": "cone", "blend": "additive"); ranges, curves and
// gradients as in Curves.h; "shapeSprite" is a node path with "#SpriteRenderer".
namespace engine {

void registerRenderComponents();

}  // namespace engine
