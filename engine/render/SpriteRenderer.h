#pragma once
// Draws a sprite at its node: rotation, signed scale (a negative scale mirrors the
// picture), x/y tilt foreshortening, tint and alpha. Sliced and tiled modes fill
// `drawSize` (world units) instead of the sprite's own size.
#include <string>

#include "engine/render/Drawable.h"
#include "engine/scene/EnumCodec.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
KESTRUNE_NAMED_ENUM(SpriteDrawMode, {"simple", SpriteDrawMode::Simple}, {"sliced", SpriteDrawMode::Sliced},
                    {"tiled", SpriteDrawMode::Tiled});

class SpriteRenderer : public Drawable {
 public:
  Color color = Color::white();  // tint x sprite, with alpha
  bool visible = true;
  bool flipX = false, flipY = false;  // flip the picture within its rectangle
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 drawSize{1, 1};     // sliced and tiled
  float sliceBorder = 0;  // sliced: border in sprite pixels; 0 is a quarter of the smaller side

  const Sprite* sprite() const { return sprite_; }
  // nullptr draws nothing.
  void setSprite(const Sprite* s);
  // By resource path ("Texture/Building/BrickWall"); "" clears it.
  void setSprite(const std::string& path);
  const std::string& spritePath() const;

  void show() { visible = true; }
  void hide() { visible = false; }
  void setAlpha(float a) { color.a = a; }

  // Size drawn in the node's space: the sprite's size, or drawSize when sliced or tiled.
  Vec2 localSize() const;
  // World corners of the drawn rectangle (bottom-left, bottom-right, top-right,
  // top-left of the picture) and their texture coordinates.
  bool corners(Vec2 world[4], Vec2 uv[4]) const;

  bool draw(DrawContext& ctx) override;

 private:
  const Sprite* sprite_ = nullptr;
  std::string path_;
};

}  // namespace engine
