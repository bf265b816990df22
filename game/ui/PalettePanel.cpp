/*
 * Shows the block palette as tabs and pages of cards and passes the player's choices to
 * SetBlockManager. The tabs and a fixed set of cards are created once at awake; Refresh then fills
 * the cards from the current tab and page. The picked entry, the rotation and the remove tool
 * belong to the editor, while the panel owns just the tab and the page. Each button handler
 * changes one of these and calls Refresh, and onUpdate compares the editor with the last drawn
 * state to catch changes made elsewhere.
 */
#include "game/ui/PalettePanel.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"
#include "game/map/BlockPalette.h"
#include "game/map/SetBlockManager.h"
#include "game/ui/PanelParts.h"

namespace Dovrel::Kestrune {

using engine::Node;

using panel::playButtonSound;

namespace {

constexpr const char* kCardTemplate = "UIResources/PaletteCard";
constexpr const char* kTabTemplate = "UIResources/PaletteTab";

template <class T>
T* componentOf(Node* root, const char* name) {
  return panel::componentOf<T>(root, name, "PalettePanel");
}

// Used by the button handlers, which need the editor to act; Refresh and onUpdate read the
// instance directly and work around a missing one.
SetBlockManager* editor() { return expectInstance<SetBlockManager>("PalettePanel", "SetBlockManager"); }

// A longer name is cut so that it fills the limit exactly, dots included: with a limit of 12, a
// name of 15 bytes keeps 10 and gets "..".
std::string cardLabel(const std::string& name) {
  if (name.size() <= PalettePanel::CARD_LABEL_LENGTH) return name;
  return name.substr(0, PalettePanel::CARD_LABEL_LENGTH - 2) + "..";
}

}  // namespace

void PalettePanel::InitOnAwakeFuction() {
  Node* root = node();
  engine::Ref<PalettePanel> self(this);
  // Adds a click listener that tests its Ref to the panel before it calls the handler, and skips
  // buttons that are not found.
  auto bind = [&](const char* name, auto handler) {
    if (auto* b = componentOf<engine::Button>(root, name))
      b->addListener([self, handler] {
        if (self) handler(*self);
      });
  };
  bind("PalettePrevButton", [](PalettePanel& p) { p.OnButtonPage(-1); });
  bind("PaletteNextButton", [](PalettePanel& p) { p.OnButtonPage(1); });
  bind("PaletteRotateButton", [](PalettePanel& p) { p.OnButtonRotate(SetBlockManager::ROTATE_STEP); });
  bind("PaletteFineRotateButton", [](PalettePanel& p) { p.OnButtonRotate(SetBlockManager::FINE_ROTATE_STEP); });
  bind("PaletteRemoveButton", [](PalettePanel& p) { p.OnButtonRemove(); });
  pageText_ = componentOf<engine::Text>(root, "PalettePageText");
  noteText_ = componentOf<engine::Text>(root, "PaletteNoteText");
  // The mark is searched inside the remove button, because tabs and cards have a child of the same
  // name.
  if (Node* remove = HelperFuction::FindFirstChildWithName(root, "PaletteRemoveButton"))
    removeMark_ = HelperFuction::FindFirstChildWithName(remove, "Selected");

  Node* tabList = HelperFuction::FindFirstChildWithName(root, "PaletteTabs");
  Node* cardList = HelperFuction::FindFirstChildWithName(root, "PaletteCards");
  const engine::Template* tabT = engine::Template::load(kTabTemplate);
  const engine::Template* cardT = engine::Template::load(kCardTemplate);
  // The buttons above are already bound at this point, so rotate and remove keep working even when
  // no tabs or cards can be built.
  if (!tabList || !cardList || !tabT || !cardT) {
    engine::logWarn("PalettePanel: no \"PaletteTabs\", \"PaletteCards\", %s or %s; the palette shows nothing",
                    kTabTemplate, kCardTemplate);
    return;
  }
  for (const std::string& group : BlockPalette::Groups()) {
    Node* tab = engine::instantiate(tabT, tabList);
    tab->setName("PaletteTab" + group);
    if (auto* label = componentOf<engine::Text>(tab, "Label")) label->text = group;
    if (auto* b = tab->getComponent<engine::Button>())
      b->addListener([self, group] {
        if (self) self->OnButtonTab(group);
      });
    tabs_.emplace_back(group, engine::Ref<Node>(tab));
  }
  // The cards are slots that each page reuses, so a listener keeps the slot number and
  // OnButtonCard looks up what the slot shows at the time of the click.
  for (int i = 0; i < CARDS_PER_PAGE; ++i) {
    Node* card = engine::instantiate(cardT, cardList);
    card->setName("PaletteCard" + std::to_string(i + 1));
    cards_.push_back({engine::Ref<Node>(card), ""});
    if (auto* b = card->getComponent<engine::Button>())
      b->addListener([self, i] {
        if (self) self->OnButtonCard(i);
      });
  }
  // Needs at least one group. The tab has to be set before Refresh, which selects the entries by
  // it.
  tab_ = BlockPalette::Groups().front();
  Refresh();
}

int PalettePanel::Pages() const {
  const int n = static_cast<int>(BlockPalette::InGroup(tab_).size());
  // Rounds up: at 8 cards per page, 17 entries give (17 + 7) / 8 = 3 pages. An empty group still
  // counts as one page, which keeps the clamp ranges valid.
  return std::max(1, (n + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE);
}

std::vector<std::string> PalettePanel::Cards() const {
  std::vector<std::string> out;
  for (const Card& c : cards_)
    if (!c.entry.empty()) out.push_back(c.entry);
  return out;
}

void PalettePanel::OnButtonTab(const std::string& group) {
  playButtonSound();
  tab_ = group;
  // The page number belonged to the previous group, so a new tab starts at its first page.
  page_ = 0;
  Refresh();
}

void PalettePanel::OnButtonCard(int card) {
  playButtonSound();
  SetBlockManager* e = editor();
  if (!e || card < 0 || card >= static_cast<int>(cards_.size()) || cards_[card].entry.empty()) return;
  // A tap on the card that is already picked passes an empty name, which takes the pick back.
  e->Pick(e->Picked() == cards_[card].entry ? "" : cards_[card].entry);
  Refresh();
}

void PalettePanel::OnButtonPage(int delta) {
  playButtonSound();
  // Stops at the first and last page instead of wrapping around.
  page_ = std::clamp(page_ + delta, 0, Pages() - 1);
  Refresh();
}

void PalettePanel::OnButtonRotate(float degrees) {
  playButtonSound();
  if (SetBlockManager* e = editor()) e->Rotate(degrees);
  Refresh();
}

void PalettePanel::OnButtonRemove() {
  playButtonSound();
  if (SetBlockManager* e = editor()) e->SetRemoveTool(!e->RemoveTool());
  Refresh();
}

void PalettePanel::Refresh() {
  const SetBlockManager* e = SetBlockManager::instance.get();
  // Remembers what is being drawn, so the next onUpdate does not refresh again for a change made
  // by the panel's own buttons.
  if (e) seen_ = {e->Picked(), e->Rotation(), e->RemoveTool()};
  const std::string picked = e ? e->Picked() : "";
  const std::vector<const PaletteEntry*> entries = BlockPalette::InGroup(tab_);
  // Must come before the cards are filled, since their entries are counted from page_.
  page_ = std::clamp(page_, 0, Pages() - 1);
  for (auto& [group, tab] : tabs_)
    if (Node* t = tab.get())
      if (Node* mark = HelperFuction::FindFirstChildWithName(t, "Selected")) mark->setActive(group == tab_);
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    Node* card = cards_[i].node.get();
    if (!card) continue;
    // The slot's place in the whole group: with 8 cards per page, slot 3 on page index 2 shows
    // entry 19.
    const size_t at = static_cast<size_t>(page_ * CARDS_PER_PAGE + i);
    const PaletteEntry* entry = at < entries.size() ? entries[at] : nullptr;
    // Kept in step with the picture, because OnButtonCard and Cards read the name from here; an
    // empty name marks an unused slot, which is also hidden.
    cards_[i].entry = entry ? entry->name : "";
    card->setActive(entry != nullptr);
    if (!entry) continue;
    if (auto* name = componentOf<engine::Text>(card, "NameText")) name->text = cardLabel(entry->name);
    if (auto* icon = componentOf<engine::Image>(card, "Icon")) icon->setSprite(BlockPalette::IconOf(*entry));
    if (Node* mark = HelperFuction::FindFirstChildWithName(card, "Selected")) mark->setActive(entry->name == picked);
  }
  // page_ counts from 0 and the text from 1: page 0 of three reads "1/3".
  if (pageText_) pageText_->text = std::to_string(page_ + 1) + "/" + std::to_string(Pages());
  if (removeMark_) removeMark_->setActive(e && e->RemoveTool());
  if (noteText_) {
    const PaletteEntry* entry = BlockPalette::Find(picked);
    // Rounded to the nearest degree for display only, so 44.6 reads 45 while the editor keeps its
    // exact angle.
    const int turn = e ? static_cast<int>(std::lround(e->Rotation())) : 0;
    // The remove tool takes precedence over a pick. After it come the hint for no pick, the note
    // for people, and for other entries the name with its angle; the two bytes at the end are the
    // degree sign in UTF-8.
    if (e && e->RemoveTool())
      noteText_->text = "Tap a thing to remove";
    else if (!entry)
      noteText_->text = tab_ == "People" ? PEOPLE_NOTE : "Pick, then tap the map";
    else if (entry->IsPerson())
      noteText_->text = PEOPLE_NOTE;
    else
      noteText_->text = cardLabel(entry->name) + " " + std::to_string(turn) + "\xC2\xB0";
  }
}

void PalettePanel::onUpdate() {
  const SetBlockManager* e = SetBlockManager::instance.get();
  if (!e) return;
  Seen now{e->Picked(), e->Rotation(), e->RemoveTool()};
  // Without this test the cards, icons and texts would be set again on every frame.
  if (now == seen_) return;  // keys and scenario steps change the editor too
  seen_ = std::move(now);
  Refresh();
}

// Adds the panel's keys to an object the caller has begun and leaves its other keys alone. The
// page is written as the index from 0, unlike the text on the panel.
void PalettePanel::AppendDump(nlohmann::json& out) const {
  out["tab"] = tab_;
  out["page"] = page_;
  out["pages"] = Pages();
  out["cards"] = Cards();
  out["note"] = noteText_ ? noteText_->text : "";
}

nlohmann::json PaletteStateDump() {
  const SetBlockManager* editor = SetBlockManager::instance.get();
  // Begins with the editor's state or an empty object, so the result is valid even when neither
  // editor nor panel exists.
  nlohmann::json out = editor ? editor->PaletteDump() : nlohmann::json::object();
  if (const PalettePanel* panel = PalettePanel::instance.get()) panel->AppendDump(out);
  return out;
}

KESTRUNE_COMPONENT(PalettePanel, "PalettePanel");

}  // namespace Dovrel::Kestrune
