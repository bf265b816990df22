// The skill tag bar, built from its real template: tags open and close panels, skill
// buttons select and highlight, the ad gate after 30 s of play, the map-load reset and
// the GBU-57 pre-selection; every skill has a button with its icon.
#include <set>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Text.h"
#include "game/skills/SkillButton.h"
#include "tests/game/ads_test_support.h"
#include "skills_test_support.h"

using namespace skills_test;
using Type = SkillManagerCore::SkillType;

namespace {

// Leaves a skill without a manager class while it lives (the greyed button of the bar).
struct UnboundSkill {
  SkillID id;
  SkillManagerTable::Accessor saved;
  // The old accessor is read in the initialiser list, before the body overwrites it with null; id
  // is declared first, so it is set first.
  explicit UnboundSkill(SkillID skill) : id(skill), saved(SkillManagerTable::AccessorOf(skill)) {
    SkillManagerTable::Bind(id, nullptr);
  }
  ~UnboundSkill() { SkillManagerTable::Bind(id, saved); }
};

// Builds the bar and the ad popup from their real templates under one canvas, with probes standing
// in for Dragon and Laser, so that a press runs the whole way from button through SkillManager to
// a manager.
struct TagBarFixture : SkillsFixture {
  // As a member it is constructed before SetUp, so Tornado is already unbound when the bar is
  // built and its button starts greyed. The binding returns when the fixture is destroyed, after
  // TearDown.
  UnboundSkill unbuilt{SkillID::Tornado};  // a skill whose manager is not built
  TagSkillManager* bar = nullptr;
  SkillManager* skills = nullptr;
  ClickProbe* dragon = nullptr;  // the evil panel's first button
  DragProbe* laser = nullptr;    // in the supernatural panel
  std::unique_ptr<ads_test::AdsStandIn> ads;  // an interstitial ready, game time 0
  Node* popup = nullptr;

  void SetUp() override {
    SkillsFixture::SetUp();
    ads = std::make_unique<ads_test::AdsStandIn>();
    ads->Create(scene);
    ads->LoadAll();
    ads_test::AdsStandIn::now = 0;
    skills = addSkillManager();
    dragon = addManager<ClickProbe>(Type::click, "DragonManager");
    laser = addManager<DragProbe>(Type::drag, "LaserSwordManager");
    Node* ui = scene.createNode("UIRoot");
    ui->addComponent<Canvas>();
    const Template* t = Template::load("UIResources/SkillBar");
    ASSERT_NE(t, nullptr);
    popup = instantiate(Template::load("UIResources/WarringShowInterPopup"), ui);
    Node* n = instantiate(t, ui);
    bar = n->getComponent<TagSkillManager>();
    ASSERT_NE(bar, nullptr);
    // Lets the start steps of the bar and the popup run before a test touches them.
    frame();
  }
  void TearDown() override {
    SkillsFixture::TearDown();
    ads.reset();
  }
  bool popupShown() const { return popup->activeInHierarchy(); }

  Node* panel(int i) const { return bar->tagsSkill[i].get(); }
  Node* tagSelect(int i) const { return bar->selectingButtonChangerTag[i].get(); }
  Button* button(SkillID id) const { return bar->FindSkillButton(id); }
  // The highlight is the button's "select" child, switched on and off as a node.
  static bool highlighted(Button* b) { return b->node()->find("select")->activeSelf(); }
  int openPanels() const {
    int n = 0;
    // activeSelf adds 0 or 1, so the result shows two panels left open as well as none.
    for (auto& p : bar->tagsSkill) n += p->activeSelf();
    return n;
  }
  // Presses a skill button as a click does.
  void press(SkillID id) { button(id)->invoke(); }
};

}  // namespace

TEST_F(TagBarFixture, TemplateGivesFiveClosedTagsAndOneButtonWithAnIconPerSkill) {
  ASSERT_EQ(bar->buttonChangerTag.size(), 5u);
  ASSERT_EQ(bar->tagsSkill.size(), 5u);
  EXPECT_EQ(openPanels(), 0);
  for (auto& s : bar->selectingButtonChangerTag) {
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->activeSelf());
  }
  EXPECT_EQ(bar->currenTagSelect, -1);
  EXPECT_TRUE(TagSkillManager::isCloseAllTag);
  EXPECT_EQ(bar->buttonChangerTag[0]->node()->name(), "CaterogyExplosives");
  EXPECT_EQ(panel(0)->name(), "tag_bomb_skill_bt");
  EXPECT_NE(panel(0)->find("GBU57SkillButton"), nullptr);
  EXPECT_NE(panel(0)->find("C4SkillButton"), nullptr);

  // Collects the ids over all panels: insert reports false for an id met before, which catches a
  // skill placed under two tags.
  std::set<SkillID> seen;
  for (auto& p : bar->tagsSkill)
    for (Node* b : p->children()) {
      auto* sb = b->getComponent<SkillButton>();
      ASSERT_NE(sb, nullptr) << b->name();
      EXPECT_TRUE(seen.insert(sb->skillID()).second) << "two buttons for " << nameOf(sb->skillID());
      ASSERT_NE(b->find("select"), nullptr) << b->name();
      EXPECT_FALSE(b->find("select")->activeSelf());
      Node* icon = b->find("Icon");
      ASSERT_NE(icon, nullptr) << b->name();
      const std::string sprite = icon->getComponent<Image>()->sprite;
      EXPECT_TRUE(Resources::exists(sprite, ".svg")) << sprite;
      // The sprite path is built from the enum name, so GBU_57 needs
      // "UIResources/SkillIcons/GBU_57". Renaming an id therefore means renaming its icon too.
      EXPECT_EQ(sprite, std::string("UIResources/SkillIcons/") + nameOf(sb->skillID()));
      // Selectable exactly when its manager class exists, or it needs none.
      EXPECT_EQ(b->getComponent<Button>()->interactable, SkillManagerTable::Selectable(sb->skillID())) << b->name();
    }
  // A new skill needs a button in the template and a new count here.
  EXPECT_EQ(seen.size(), 29u);
  EXPECT_EQ(seen.count(SkillID::none), 0u);
  // Tornado and Gozilla both lack a manager, but only Tornado is greyed: Selectable makes an
  // exception for a skill that needs none.
  EXPECT_FALSE(button(SkillID::Tornado)->interactable);
  EXPECT_TRUE(button(SkillID::Gozilla)->interactable);
  EXPECT_TRUE(button(kClickSkill)->interactable);
}

TEST_F(TagBarFixture, PressingTheOpenTagAgainClosesTheBarAndDeselects) {
  bar->buttonChangerTag[2]->invoke();
  EXPECT_EQ(bar->currenTagSelect, 2);
  EXPECT_TRUE(panel(2)->activeSelf());
  EXPECT_TRUE(tagSelect(2)->activeSelf());
  EXPECT_FALSE(TagSkillManager::isCloseAllTag);

  press(kClickSkill);
  ASSERT_TRUE(dragon->isActiveAndEnabled());
  // Set by hand so that closing the bar has something to undo; otherwise a camera left blocked by
  // a skill would go unnoticed.
  cameraMove->blockCameraMove = true;
  // Pressing the open tag is more than hiding a panel: it also drops the skill, its highlight and
  // the camera block.
  bar->buttonChangerTag[2]->invoke();
  EXPECT_EQ(bar->currenTagSelect, -1);
  EXPECT_EQ(openPanels(), 0);
  EXPECT_FALSE(tagSelect(2)->activeSelf());
  EXPECT_TRUE(TagSkillManager::isCloseAllTag);
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
  EXPECT_FALSE(dragon->isActiveAndEnabled());
  EXPECT_FALSE(highlighted(button(kClickSkill)));
  EXPECT_FALSE(cameraMove->blockCameraMove);
}

TEST_F(TagBarFixture, AnotherTagSwitchesPanelsAndDropsTheSkill) {
  bar->buttonChangerTag[2]->invoke();
  press(kClickSkill);
  // Goes from tag 2 to tag 3 without closing first. The skill belongs to the panel being left, so
  // it must not stay active behind the new one.
  bar->buttonChangerTag[3]->invoke();
  EXPECT_EQ(bar->currenTagSelect, 3);
  EXPECT_FALSE(panel(2)->activeSelf());
  EXPECT_FALSE(tagSelect(2)->activeSelf());
  EXPECT_TRUE(panel(3)->activeSelf());
  EXPECT_EQ(openPanels(), 1);
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
  EXPECT_FALSE(dragon->isActiveAndEnabled());
  EXPECT_EQ(bar->selectingSkillButton.get(), nullptr);
  EXPECT_FALSE(highlighted(button(kClickSkill)));
}

TEST_F(TagBarFixture, SkillButtonsHighlightAndASecondPressDeselects) {
  bar->buttonChangerTag[2]->invoke();
  press(kClickSkill);
  EXPECT_EQ(SkillManager::skillID, kClickSkill);
  EXPECT_TRUE(dragon->isActiveAndEnabled());
  EXPECT_TRUE(highlighted(button(kClickSkill)));
  EXPECT_EQ(bar->selectingSkillButton.get(), button(kClickSkill));

  // Blocked by hand again, this time to show that deselecting through the skill button frees the
  // camera too.
  cameraMove->blockCameraMove = true;
  press(kClickSkill);
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
  EXPECT_FALSE(dragon->isActiveAndEnabled());
  EXPECT_FALSE(highlighted(button(kClickSkill)));
  EXPECT_EQ(bar->selectingSkillButton.get(), nullptr);
  EXPECT_FALSE(cameraMove->blockCameraMove);
  EXPECT_EQ(bar->currenTagSelect, 2);  // the panel stays open
  EXPECT_FALSE(popupShown());
}

TEST_F(TagBarFixture, NoAdWarningInTheFirst30Seconds) {
  // Just under the limit of 30 s. The change from Dragon to Worm would be a reason to warn, but
  // the highlight has to move at once and no popup may show.
  ads_test::AdsStandIn::now = 29.5f;
  bar->buttonChangerTag[2]->invoke();
  press(kClickSkill);
  press(SkillID::Worm);
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(SkillManager::skillID, SkillID::Worm);
  EXPECT_FALSE(highlighted(button(kClickSkill)));
  EXPECT_TRUE(highlighted(button(SkillID::Worm)));
}

TEST_F(TagBarFixture, AfterThirtySecondsTheSkillChangesAtOnceAndTheHighlightWaitsForTheGate) {
  // Just past the 30 s, with an interstitial loaded in SetUp, so the next skill press meets the
  // gate.
  ads_test::AdsStandIn::now = 31;
  bar->buttonChangerTag[3]->invoke();
  press(kDragSkill);
  ASSERT_TRUE(popupShown());
  EXPECT_EQ(popup->find("warringText")->getComponent<Text>()->text, "Do you want to change the item ?");
  // The skill itself does not wait for the answer: Laser is selected and its manager runs while
  // the popup is still open. Only the highlight is held back.
  EXPECT_EQ(SkillManager::skillID, kDragSkill);
  EXPECT_TRUE(laser->isActiveAndEnabled());
  EXPECT_FALSE(highlighted(button(kDragSkill)));
  // Confirming moves the highlight and shows the ad; the unit reported by the kit proves that the
  // interstitial really opened.
  popup->find("confirmChangerItemButton")->getComponent<Button>()->invoke();
  EXPECT_TRUE(highlighted(button(kDragSkill)));
  EXPECT_EQ(bar->selectingSkillButton.get(), button(kDragSkill));
  EXPECT_FALSE(ads->kit.showingUnit().empty());

  // Within 90 s of that ad the gate is open: the highlight moves at once.
  press(SkillID::BlackHole);
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(highlighted(button(SkillID::BlackHole)));
  EXPECT_FALSE(highlighted(button(kDragSkill)));
  // The manager was switched off by the change of skill, independently of the highlight.
  EXPECT_FALSE(laser->isActiveAndEnabled());
}

TEST_F(TagBarFixture, MapLoadResetClosesThePanelClearsTheHighlightAndDisablesTheSkill) {
  bar->buttonChangerTag[2]->invoke();
  press(kClickSkill);
  // Does in one call what closing the tag by hand does, and sets currenTagSelect back to -1. If
  // that stayed at 2, the next press of tag 2 would be taken as closing it.
  bar->ResetSkill();
  EXPECT_EQ(bar->currenTagSelect, -1);
  EXPECT_EQ(openPanels(), 0);
  EXPECT_FALSE(tagSelect(2)->activeSelf());
  EXPECT_FALSE(highlighted(button(kClickSkill)));
  EXPECT_EQ(bar->selectingSkillButton.get(), nullptr);
  EXPECT_TRUE(TagSkillManager::isCloseAllTag);
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
  EXPECT_FALSE(dragon->isActiveAndEnabled());
  // The next press of the same tag opens it again (it is no longer the open tag).
  bar->buttonChangerTag[2]->invoke();
  EXPECT_TRUE(panel(2)->activeSelf());
}

TEST_F(TagBarFixture, HideSkillUIKeepsTheSelection) {
  bar->buttonChangerTag[2]->invoke();
  press(kClickSkill);
  // Hides the panel and the tag mark but leaves the state alone, unlike ResetSkill: afterwards
  // currenTagSelect still says 2 although no panel is visible.
  bar->HideSkillUI();
  EXPECT_FALSE(panel(2)->activeSelf());
  EXPECT_FALSE(tagSelect(2)->activeSelf());
  EXPECT_EQ(bar->currenTagSelect, 2);
  EXPECT_EQ(SkillManager::skillID, kClickSkill);
  EXPECT_EQ(bar->selectingSkillButton.get(), button(kClickSkill));
}

TEST_F(TagBarFixture, SelectGbuBombOpensTheExplosivesAndPicksTheGbu) {
  // Opens a different tag first, so SelectGbuBomb also has to close panel 4 and not merely open
  // panel 0.
  bar->buttonChangerTag[4]->invoke();
  bar->SelectGbuBomb();
  EXPECT_EQ(bar->currenTagSelect, 0);
  EXPECT_TRUE(panel(0)->activeSelf());
  EXPECT_FALSE(panel(4)->activeSelf());
  EXPECT_EQ(SkillManager::skillID, SkillID::GBU_57);
  EXPECT_EQ(bar->selectingSkillButton.get(), button(SkillID::GBU_57));
  EXPECT_EQ(bar->selectingSkillButton->node()->name(), "GBU57SkillButton");
}

TEST_F(TagBarFixture, ATouchOnTheBarReachesTheButtonButAGreyedButtonIgnoresIt) {
  UiSystem& ui = UiSystem::current();
  bar->buttonChangerTag[2]->invoke();
  frame();
  // Presses through UiSystem instead of calling invoke(), since a greyed button must be refused on
  // that path. The press needs a few updates to play out, hence the loop. A failed ASSERT leaves
  // only the lambda, not the test.
  auto pressThroughUi = [&](Node* n) {
    ASSERT_TRUE(ui.pressControl(n));
    for (int i = 0; i < 3; ++i) {
      ui.update();
      frame();
    }
  };
  pressThroughUi(button(kClickSkill)->node());
  EXPECT_EQ(SkillManager::skillID, kClickSkill);
  bar->buttonChangerTag[1]->invoke();  // nature: the tornado has no manager here
  frame();
  // Opening tag 1 has already dropped Dragon, so the id is none before this press and must still
  // be none after it. pressControl accepts the greyed button; it is the click that has no effect.
  pressThroughUi(button(SkillID::Tornado)->node());
  EXPECT_EQ(SkillManager::skillID, SkillID::none);
  EXPECT_EQ(bar->selectingSkillButton.get(), nullptr);

  // Gozilla needs no manager: pressing it turns off the previous skill, records the id
  // and enables nothing; the next skill is chosen as usual.
  skills->ActiveSkill(kClickSkill);
  // Dragon was selected through SkillManager, not through the bar, so tag 1 is still open and no
  // button is highlighted when Gozilla is pressed.
  ASSERT_TRUE(dragon->isActiveAndEnabled());
  pressThroughUi(button(SkillID::Gozilla)->node());
  EXPECT_EQ(SkillManager::skillID, SkillID::Gozilla);
  EXPECT_TRUE(highlighted(button(SkillID::Gozilla)));
  EXPECT_FALSE(dragon->isActiveAndEnabled());
  // Changing the tag drops Gozilla, which has no manager to disable; the press that follows must
  // find a normal state.
  bar->buttonChangerTag[2]->invoke();
  frame();
  pressThroughUi(button(kClickSkill)->node());
  EXPECT_EQ(SkillManager::skillID, kClickSkill);
  EXPECT_TRUE(dragon->isActiveAndEnabled());
}
