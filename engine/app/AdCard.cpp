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

RectPx AdCard::bannerStrip(Vec2 s) {
  // A phone banner's 6.4 : 1 shape, at most half the width and a tenth of the height.
  float h = std::max(28.0f, std::min(s.y * 0.1f, s.x * 0.5f / 6.4f)), w = h * 6.4f;
  return {(s.x - w) / 2, s.y - h, w, h};
}

bool AdCard::update(const Input& input) {
  if (showing()) {
    // Esc acts as a device's back key: it closes the ad and goes no further.
    if ((input.pointerReleasedThisFrame() && closeButton(input.screenSize()).contains(input.pointerPosition())) ||
        input.keyPressedThisFrame(SDLK_ESCAPE))
      kit_.closeShowing();
    return true;
  }
  // A touch that begins on the banner strip is a banner click, and is taken; touches
  // that begin elsewhere pass over the strip.
  if (input.pointerPressedThisFrame() && kit_.bannerVisible() &&
      bannerStrip(input.screenSize()).contains(input.pointerPosition())) {
    kit_.clickBanner();
    return true;
  }
  return false;
}

void AdCard::drawBanner(Painter& p) {
  RectPx b = bannerStrip(p.screenSize());
  p.rect(b, {0.98f, 0.86f, 0.25f, 1});
  p.rect({b.x + 3, b.y + 3, b.w - 6, b.h - 6}, {0.13f, 0.13f, 0.16f, 1});
  p.text("AD \xC2\xB7 banner \xC2\xB7 stand-in", b, b.h * 0.42f, {0.98f, 0.86f, 0.25f, 1}, TextAlign::Center, true);
}

void AdCard::draw(Painter& p) {
  if (kit_.bannerVisible()) drawBanner(p);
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
