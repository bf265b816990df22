// Layout of the menus and the in-game UI on 16:9, 4:3 and a tall 9:19.5 window, at the
// smallest, the default and the largest UI scale: every visible control and text lies
// on the screen (and inside its popup's card) and overlaps no other one.
#include <sstream>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControl.h"
#include "tests/game/ui_test_support.h"

using namespace ui_test;

namespace {

struct Window {
  const char* name;
  Vec2 size;
};
const Window kWindows[] = {{"16:9", {1920, 1080}}, {"4:3", {1440, 1080}}, {"9:19.5", {540, 1170}}};
const float kScaleSettings[] = {1, 70.3f, 100};

// One screen to check: what to open, the subtrees that make it, and the card holding it.
struct Screen {
  const char* name;
  std::vector<std::string> roots;
  const char* card;  // "" for full-screen layouts
};

bool overlaps(const RectPx& a, const RectPx& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0.5f && h > 0.5f;
}

bool inside(const RectPx& r, const RectPx& frame) {
  const float e = 0.5f;
  return r.x >= frame.x - e && r.y >= frame.y - e && r.x + r.w <= frame.x + frame.w + e &&
         r.y + r.h <= frame.y + frame.h + e;
}

std::string show(const RectPx& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << r.y << " " << r.w << " x " << r.h << "]";
  return s.str();
}

// The visible controls and texts of a subtree, each taken whole (a button's label is part
// of the button). The skill bar counts as one block: its inside is its own template's.
void collect(Node* n, bool top, std::vector<Node*>& out) {
  if (!n->activeInHierarchy()) return;
  if (!top && (n->getComponent<UiControl>() || n->getComponent<Text>() || n->name() == "SkillBar")) {
    out.push_back(n);
    return;
  }
  for (Node* c : n->children()) collect(c, false, out);
}

struct LayoutTest : UiFixture {
  void SetScale(float setting) {
    get<Slider>("UIScaleSlider")->setValue(setting / 100.0f);
    menu().SetUIScaleInGame();
  }

  void Check(const Screen& screen, const Window& w, float setting) {
    UiSystem::current().setScreenSize(w.size);
    const std::string where = std::string(screen.name) + " on " + w.name + " at UI scale " + std::to_string(setting);
    std::vector<Node*> leaves;
    for (const std::string& root : screen.roots) {
      Node* n = find(root);
      ASSERT_NE(n, nullptr) << root;
      ASSERT_TRUE(n->activeInHierarchy()) << root << " hidden: " << where;
      collect(n, true, leaves);
    }
    ASSERT_FALSE(leaves.empty()) << where;
    const RectPx screenRect{0, 0, w.size.x, w.size.y};
    RectPx card = screenRect;
    if (*screen.card) card = RectTransform::of(find(screen.roots[0])->find(screen.card))->worldRect();
    std::vector<RectPx> rects;
    for (Node* n : leaves) {
      RectPx r = RectTransform::of(n)->worldRect();
      EXPECT_TRUE(inside(r, screenRect)) << n->name() << " " << show(r) << " leaves the screen: " << where;
      EXPECT_TRUE(inside(r, card)) << n->name() << " " << show(r) << " leaves its card " << show(card) << ": "
                                   << where;
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(overlaps(rects[i], rects[j]))
            << leaves[i]->name() << " " << show(rects[i]) << " overlaps " << leaves[j]->name() << " "
            << show(rects[j]) << ": " << where;
  }

  void CheckAll(const Screen& screen) {
    for (float setting : kScaleSettings) {
      SetScale(setting);
      for (const Window& w : kWindows) Check(screen, w, setting);
    }
    SetScale(70.3f);
    UiSystem::current().setScreenSize({1820, 1080});
  }
};

TEST_F(LayoutTest, MenuScreensFitEveryWindowAndScale) {
  StartPlayScene();
  seconds(0.8f);
  CheckAll({"menu", {"MenuScreen"}, ""});
  click("OpenRatePanelButton");
  CheckAll({"rating", {"RateUsPanel"}, "Card"});
  click("CloseRateUsButton");
  click("SettingButton");
  CheckAll({"settings audio", {"SettingPanel"}, "Card"});
  click("VideoButton");
  CheckAll({"settings video", {"SettingPanel"}, "Card"});
}

TEST_F(LayoutTest, InGameScreensFitEveryWindowAndScale) {
  settings.setInt(SaveManager::TUTORIAL_COMPLETE, 6);  // no first-time hint over the buttons
  StartPlayScene();
  seconds(0.8f);
  click("PlayButton");
  CheckAll({"play", {"mainUIInGame"}, ""});
  click("ChangerMapButton");
  CheckAll({"map chooser", {"ChangerMapPanel"}, "Card"});
  click("CloseChangerMapButton");
  find("warringShowInterPopup")->setActive(true);
  CheckAll({"ad popup", {"warringShowInterPopup"}, "Card"});
  find("warringShowInterPopup")->setActive(false);
  click("setUpBlockButton");
  CheckAll({"block editor", {"EditorBar"}, "EditorBar"});
  CheckAll({"palette", {"PalettePanel"}, "PaletteBack"});
  // The palette stays clear of the editor's bar at every scale.
  for (float setting : kScaleSettings) {
    SetScale(setting);
    for (const Window& w : kWindows) {
      UiSystem::current().setScreenSize(w.size);
      EXPECT_FALSE(overlaps(RectTransform::of(find("PalettePanel"))->worldRect(),
                            RectTransform::of(find("EditorBar"))->worldRect()))
          << w.name << " at UI scale " << setting;
    }
  }
}

}  // namespace
