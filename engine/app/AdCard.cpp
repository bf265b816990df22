#include "engine/app/AdCard.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/kits/AdKit.h"

namespace engine {
namespace {
RectPx cardRect(Vec2 s) {
  float w = std::min(s.x * 0.8f, s.y * 1.2f), h = std::min(s.y * 0.7f, w * 0.75f);
  return {(s.x - w) / 2, (s.y - h) / 2, w, h};
}
}  // namespace

bool AdCard::showing() const { return !kit_.showingUnit().empty(); }

RectPx AdCard::closeButton(Vec2 screen) {
  RectPx c = cardRect(screen);
  float b = std::max(36.0f, c.h * 0.1f);
  return {c.x + c.w - b - 12, c.y + c.h - b - 12, b, b};
}

bool AdCard::update(const Input& input) {
  if (!showing()) return false;
  if (input.pointerReleasedThisFrame() && closeButton(input.screenSize()).contains(input.pointerPosition()))
    kit_.closeShowing();
  return true;
}

void AdCard::draw(Painter& p) {
  if (!showing()) return;
  Vec2 s = p.screenSize();
  p.rect({0, 0, s.x, s.y}, {0, 0, 0, 0.75f});
  RectPx c = cardRect(s);
  p.roundedRect(c, 18, {0.96f, 0.96f, 0.98f, 1});
  p.roundedRect({c.x + 24, c.y + c.h * 0.35f, c.w - 48, c.h * 0.4f}, 12, {0.2f, 0.45f, 0.85f, 1});
  p.text("Advertisement", {c.x, c.y + c.h * 0.45f, c.w, c.h * 0.2f}, c.h * 0.08f, Color::white(), TextAlign::Center, true);
  std::string what = std::string(adFormatName(kit_.showingFormat())) + " \xC2\xB7 stand-in ad";
  p.text(what, {c.x, c.y + c.h * 0.12f, c.w, c.h * 0.15f}, c.h * 0.05f, {0.25f, 0.25f, 0.3f, 1});
  RectPx x = closeButton(s);
  p.roundedRect(x, x.w / 2, {0.15f, 0.15f, 0.18f, 1});
  p.text("\xC3\x97", x, x.h * 0.7f, Color::white(), TextAlign::Center, true);
}

}  // namespace engine
