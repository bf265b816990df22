#pragma once
// The block editor's palette window: one tab per group of BlockPalette, a page of cards
// (the entry's picture and name) per tab, the rotate buttons and the remove tool. A
// card picks its entry in the editor (SetBlockManager::Pick); picking it again picks
// none. The work is the editor's; this is its interface.
//
// Scene content (UIResources/SetBlockPanel, inside the editor): this component on
// "PalettePanel" with
//   "PaletteTabs"          grid the tab buttons ("PaletteTab<group>") are made in,
//                          from UIResources/PaletteTab
//   "PaletteCards"         grid of CARDS_PER_PAGE cards ("PaletteCard1" ...) made from
//                          UIResources/PaletteCard ("Icon", "NameText", "Selected")
//   "PalettePrevButton", "PaletteNextButton", "PalettePageText"
//   "PaletteRotateButton" (90 degrees), "PaletteFineRotateButton" (15 degrees),
//   "PaletteRemoveButton" (the remove tool; its "Selected" child shows it is on)
//   "PaletteNoteText"      the picked entry and its rotation, or why it is not saved
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Dovrel::Kestrune {

class PalettePanel : public BaseSingleton<PalettePanel> {
 public:
  static constexpr int CARDS_PER_PAGE = 6;
  static constexpr size_t CARD_LABEL_LENGTH = 13;
  static constexpr const char* PEOPLE_NOTE = "People are not saved";

  void OnButtonTab(const std::string& group);
  void OnButtonCard(int card);
  void OnButtonPage(int delta);
  void OnButtonRotate(float degrees);
  void OnButtonRemove();

  const std::string& Tab() const { return tab_; }
  int Page() const { return page_; }
  int Pages() const;
  // The entries on the cards now.
  std::vector<std::string> Cards() const;
  // The "open tab, page and cards" part of the palette dump.
  void AppendDump(nlohmann::json& out) const;

 protected:
  void InitOnAwakeFuction() override;
  void onUpdate() override;

 private:
  struct Seen {
    std::string picked;
    float rotation = 0;
    bool removeTool = false;
    bool operator==(const Seen&) const = default;
  };
  struct Card {
    engine::Ref<engine::Node> node;
    std::string entry;
  };
  void Refresh();

  std::vector<Card> cards_;
  std::vector<std::pair<std::string, engine::Ref<engine::Node>>> tabs_;
  engine::Ref<engine::Text> pageText_, noteText_;
  engine::Ref<engine::Node> removeMark_;
  std::string tab_;
  int page_ = 0;
  Seen seen_;
};

// The "palette" dump section: the editor's palette state (SetBlockManager::PaletteDump)
// with the window's tab, page and cards; an empty object without the editor.
nlohmann::json PaletteStateDump();

}  // namespace Dovrel::Kestrune
