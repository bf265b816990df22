/*
 * Connects the window's buttons to MapLibrary calls and redraws the slot cards from the map list
 * after each outcome. A handler typically takes the keyboard away from the text fields, calls
 * MapLibrary and hands the result to Show, which stores the message, disarms the delete button and
 * calls Refresh. Refresh rereads the list, so it is also where a stale page number or selection is
 * put right. The selection is kept as a map name, not an index, and therefore survives paging and
 * changes in the list.
 */
#include "game/ui/MapLibraryPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "engine/resources/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameServices.h"
#include "game/core/HelperFuction.h"
#include "game/ui/ChangerSceneImage.h"
#include "game/ui/PanelParts.h"

namespace Dovrel::Kestrune {

using engine::Node;
using nlohmann::json;

using panel::playButtonSound;

namespace {

constexpr const char* kSlotTemplate = "UIResources/MapLibrarySlot";
const engine::Color kNoPreview{0.12f, 0.16f, 0.24f, 1};

template <class T>
T* componentOf(Node* root, const char* name) {
  return panel::componentOf<T>(root, name, "MapLibraryPanel");
}

}  // namespace

void MapLibraryPanel::InitOnAwakeFuction() {
  Node* root = node();
  LibraryWindow = HelperFuction::FindFirstChildWithName(root, "LibraryWindow");
  nameField = componentOf<engine::TextField>(root, "LibraryNameField");
  pathField = componentOf<engine::TextField>(root, "LibraryPathField");
  messageText = componentOf<engine::Text>(root, "LibraryMessageText");
  emptyText = componentOf<engine::Text>(root, "LibraryEmptyText");
  if (Node* del = HelperFuction::FindFirstChildWithName(root, "LibraryDeleteButton"))
    deleteLabel = componentOf<engine::Text>(del, "Label");

  engine::Ref<MapLibraryPanel> self(this);
  // Handlers hold a Ref to the panel rather than a bare this, so a press after the panel is gone
  // does nothing. A missing button is skipped and the others still get bound.
  auto bind = [&](Node* under, const char* name, auto handler) {
    if (auto* b = componentOf<engine::Button>(under, name))
      b->addListener([self, handler] {
        if (self) handler(*self);
      });
  };
  // The open button lies outside the panel's own subtree, so the search starts at the topmost
  // ancestor.
  bind(HelperFuction::GetBigestParent(root), "MapLibraryButton", [](MapLibraryPanel& p) { p.OnButtonOpen(); });
  bind(root, "CloseMapLibraryButton", [](MapLibraryPanel& p) { p.OnButtonClose(); });
  bind(root, "LibrarySaveButton", [](MapLibraryPanel& p) { p.OnButtonSave(); });
  bind(root, "LibraryLoadButton", [](MapLibraryPanel& p) { p.OnButtonLoad(); });
  bind(root, "LibraryRenameButton", [](MapLibraryPanel& p) { p.OnButtonRename(); });
  bind(root, "LibraryDeleteButton", [](MapLibraryPanel& p) { p.OnButtonDelete(); });
  bind(root, "LibraryExportButton", [](MapLibraryPanel& p) { p.OnButtonExport(); });
  bind(root, "LibraryImportButton", [](MapLibraryPanel& p) { p.OnButtonImport(); });
  bind(root, "LibraryPrevButton", [](MapLibraryPanel& p) { p.OnButtonPage(-1); });
  bind(root, "LibraryNameFieldClear", [](MapLibraryPanel& p) { p.ClearField(p.nameField.get()); });
  bind(root, "LibraryPathFieldClear", [](MapLibraryPanel& p) { p.ClearField(p.pathField.get()); });
  bind(root, "LibraryNextButton", [](MapLibraryPanel& p) { p.OnButtonPage(1); });

  Node* list = HelperFuction::FindFirstChildWithName(root, "LibrarySlotList");
  const engine::Template* t = engine::Template::load(kSlotTemplate);
  if (!list || !t) {
    engine::logWarn("MapLibraryPanel: no \"LibrarySlotList\" or no %s; the library shows no maps", kSlotTemplate);
    return;
  }
  // The index captured by each card's listener is its position in cards_, so the order of cards_
  // must not change later.
  for (int i = 0; i < SLOTS_PER_PAGE; ++i) {
    Node* card = engine::instantiate(t, list);
    card->setName("LibrarySlot" + std::to_string(i + 1));
    cards_.push_back({engine::Ref<Node>(card), ""});
    if (auto* b = card->getComponent<engine::Button>())
      b->addListener([self, i] {
        if (self) self->OnButtonSlot(i);
      });
  }
}

// The limit counts bytes, not characters. A 20-byte ASCII name keeps its first 15 bytes plus
// "...", 18 in all. If a three-byte UTF-8 character fills bytes 14 to 16, the cut moves back from
// 15 to 14 and drops that character whole.
std::string MapLibraryPanel::CardLabel(const std::string& name) {
  if (name.size() <= CARD_LABEL_LENGTH) return name;
  size_t end = CARD_LABEL_LENGTH - 3;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;  // whole characters
  return name.substr(0, end) + "...";
}

bool MapLibraryPanel::IsShown() const { return LibraryWindow && LibraryWindow->activeInHierarchy(); }

void MapLibraryPanel::OnButtonOpen() {
  if (LibraryWindow) LibraryWindow->setActive(true);
  message_.clear();
  ArmDelete(false);
  Refresh();
  playButtonSound();
}

void MapLibraryPanel::OnButtonClose() {
  if (LibraryWindow) LibraryWindow->setActive(false);
  ArmDelete(false);
  playButtonSound();
}

void MapLibraryPanel::ClearField(engine::TextField* field) {
  playButtonSound();
  if (!field) return;
  field->setValue("");
  field->focus();
}

void MapLibraryPanel::BlurFields() {
  for (engine::TextField* f : {nameField.get(), pathField.get()})
    if (f) f->blur();
}

// The message is set before Refresh because Refresh is what writes it to the window.
void MapLibraryPanel::Show(const MapLibrary::Result& r) {
  message_ = r.message;
  ArmDelete(false);
  Refresh();
}

void MapLibraryPanel::OnButtonSave() {
  playButtonSound();
  BlurFields();
  const std::string name = nameField ? nameField->value() : "";
  MapLibrary::Result r = MapLibrary::Save(name);
  // The selection has to match a name in the list, so the cleaned name is stored instead of the
  // typed one; otherwise Refresh would find no such map and clear it. On failure the old selection
  // stays.
  if (r.ok) selected_ = MapLibrary::CleanName(name);
  Show(r);
}

void MapLibraryPanel::OnButtonLoad() {
  playButtonSound();
  BlurFields();
  if (selected_.empty()) return Show({false, "Pick a map to load"});
  // The load may run only after the cover has slid in, and selected_ can change until then, so the
  // step works on its own copy of the name.
  const std::string name = selected_;
  engine::Ref<MapLibraryPanel> self(this);
  auto step = [self, name] {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopAllSounds();
    MapLibrary::Result r = MapLibrary::Load(name);
    // The panel is checked again after the load, before any member is touched. A failed load
    // leaves the window open with its message showing.
    if (!self) return;
    self->Show(r);
    if (r.ok && self->LibraryWindow) self->LibraryWindow->setActive(false);
  };
  if (ChangerSceneImage* cover = ChangerSceneImage::instance.get())
    cover->TransferScene(step);
  else
    step();
}

void MapLibraryPanel::OnButtonRename() {
  playButtonSound();
  BlurFields();
  if (selected_.empty()) return Show({false, "Pick a map to rename"});
  const std::string to = nameField ? nameField->value() : "";
  MapLibrary::Result r = MapLibrary::Rename(selected_, to);
  if (r.ok) selected_ = MapLibrary::CleanName(to);
  Show(r);
}

// The first press only arms the button and asks for confirmation. Opening or closing the window,
// picking a card, turning a page or showing a result disarms it, so the confirmation can't carry
// over to a map picked later.
void MapLibraryPanel::OnButtonDelete() {
  playButtonSound();
  BlurFields();
  if (selected_.empty()) return Show({false, "Pick a map to delete"});
  if (!deleteArmed_) {  // a second press deletes
    message_ = "Press " + std::string(CONFIRM_DELETE_LABEL) + " to delete \"" + selected_ + "\"";
    // Show can't be used here, because it would disarm the button again.
    ArmDelete(true);
    Refresh();
    return;
  }
  MapLibrary::Result r = MapLibrary::Delete(selected_);
  if (r.ok) selected_.clear();
  Show(r);
}

void MapLibraryPanel::OnButtonExport() {
  playButtonSound();
  BlurFields();
  if (selected_.empty()) return Show({false, "Pick a map to export"});
  Show(MapLibrary::Export(selected_, pathField ? pathField->value() : ""));
}

void MapLibraryPanel::OnButtonImport() {
  playButtonSound();
  BlurFields();
  MapLibrary::Result r = MapLibrary::Import(pathField ? pathField->value() : "");
  Show(r);
}

void MapLibraryPanel::OnButtonSlot(int card) {
  playButtonSound();
  BlurFields();
  // An empty name marks a card that has no map on the current page.
  if (card < 0 || card >= static_cast<int>(cards_.size()) || cards_[card].name.empty()) return;
  selected_ = cards_[card].name;
  if (nameField) nameField->setValue(selected_);
  message_.clear();
  ArmDelete(false);
  Refresh();
}

void MapLibraryPanel::OnButtonPage(int delta) {
  playButtonSound();
  // The page may leave the valid range here, for example -1 after Prev on the first page; Refresh
  // clamps it before it is used.
  page_ += delta;
  ArmDelete(false);
  Refresh();
}

void MapLibraryPanel::ArmDelete(bool armed) {
  deleteArmed_ = armed;
  if (deleteLabel) deleteLabel->text = armed ? CONFIRM_DELETE_LABEL : DELETE_LABEL;
}

void MapLibraryPanel::Refresh() {
  slots_ = MapLibrary::List();
  // Rounds up, with at least one page: 0 maps give 1 page, 8 give 1 and 9 give 2. If the ninth map
  // is deleted while page 1 is shown, the clamp below goes back to page 0.
  const int pages = std::max(1, static_cast<int>((slots_.size() + SLOTS_PER_PAGE - 1) / SLOTS_PER_PAGE));
  page_ = std::clamp(page_, 0, pages - 1);
  bool selectedExists = false;
  // A selected map that has been deleted or renamed elsewhere is no longer in the list, and the
  // selection is dropped with it.
  for (const MapLibrary::Slot& s : slots_) selectedExists |= s.name == selected_;
  if (!selectedExists) selected_.clear();

  std::vector<std::unique_ptr<engine::Picture>> pictures;
  engine::DataFolder& folder = gameDataFolder();
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    Node* card = cards_[i].node.get();
    if (!card) continue;
    // Pages count from 0: card 2 on page 1 shows entry 1 * 8 + 2 = 10. Entries past the end of the
    // list leave their card hidden and nameless.
    const size_t at = static_cast<size_t>(page_ * SLOTS_PER_PAGE + i);
    const MapLibrary::Slot* slot = at < slots_.size() ? &slots_[at] : nullptr;
    cards_[i].name = slot ? slot->name : "";
    card->setActive(slot != nullptr);
    auto* preview = componentOf<engine::Image>(card, "Preview");
    // The old sprite is taken off before the early continue, so that a card left empty doesn't
    // keep pointing at a picture freed after the loop.
    if (preview) preview->setSprite(nullptr);
    if (!slot || !preview) continue;
    if (auto* name = componentOf<engine::Text>(card, "NameText")) name->text = CardLabel(slot->name);
    if (Node* mark = HelperFuction::FindFirstChildWithName(card, "Selected")) mark->setActive(slot->name == selected_);
    std::string png;
    std::unique_ptr<engine::Picture> picture;
    // A preview that is missing or can't be read leaves picture null, and the card then shows the
    // plain kNoPreview colour.
    if (!slot->preview.empty() && folder.readText(slot->preview, png, 4u << 20))
      picture = engine::Picture::fromPng(png, "library:" + slot->preview + "#" + std::to_string(pictures.size()));
    preview->setSprite(picture ? picture->sprite() : nullptr);
    preview->color = picture ? engine::Color::white() : kNoPreview;
    if (picture) pictures.push_back(std::move(picture));
  }
  pictures_ = std::move(pictures);  // the old pictures go once no card shows them
  if (emptyText) emptyText->node()->setActive(slots_.empty());
  if (messageText) messageText->text = message_;
}

// The slots come from a fresh listing, while the cards are those set up by the last Refresh, so
// the two can differ if the library changed in between. Cards are tested by their own active flag,
// which lists them even while the window is closed.
json MapLibraryPanel::Dump() const {
  json slots = json::array();
  for (const MapLibrary::Slot& s : MapLibrary::List())
    slots.push_back({{"name", s.name}, {"file", s.file}, {"preview", s.preview}, {"blocks", s.blocks}});
  json cards = json::array();
  for (const Card& c : cards_)
    if (c.node && c.node->activeSelf()) cards.push_back(c.name);
  return {{"shown", IsShown()},
          {"slots", std::move(slots)},
          {"cards", std::move(cards)},
          {"page", page_},
          {"selected", selected_},
          {"message", message_},
          {"deleteArmed", deleteArmed_},
          {"nameField", nameField ? nameField->value() : ""},
          {"pathField", pathField ? pathField->value() : ""}};
}

json MapLibraryStateDump() {
  MapLibraryPanel* panel = MapLibraryPanel::instance.get();
  return panel ? panel->Dump() : json::object();
}

KESTRUNE_COMPONENT(MapLibraryPanel, "MapLibraryPanel");

}  // namespace Dovrel::Kestrune
