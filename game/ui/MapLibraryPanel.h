#pragma once
// The map library's window: the player names the current city and saves it, picks a
// saved map from the slot cards (preview and name) and loads, renames, deletes or
// exports it, or imports a map file. The work is MapLibrary's; this is its interface.
//
// Scene content (UIResources/MapLibraryPanel, under the UI root): this component on
// an always-active node whose child "LibraryWindow" (hidden at start) holds
//   "LibraryNameField", "LibraryPathField"     text fields (name; file to export or import),
//                                              each with a clear button "<field>Clear"
//   "LibrarySaveButton"                        saves the city under the typed name
//   "LibrarySlotList"                          grid of SLOTS_PER_PAGE slot cards
//                                              ("LibrarySlot1" ...) made from
//                                              UIResources/MapLibrarySlot
//   "LibraryPrevButton", "LibraryNextButton"   pages of cards
//   "LibraryLoadButton"                        loads the picked map behind the cover
//   "LibraryRenameButton"                      gives the picked map the typed name
//   "LibraryDeleteButton"                      deletes it on the second press in a row
//   "LibraryExportButton", "LibraryImportButton"
//   "LibraryMessageText", "LibraryEmptyText", "CloseMapLibraryButton"
// and the HUD's "MapLibraryButton" opens it. Picking a card puts its name in the name
// field. Each action shows its outcome in "LibraryMessageText".
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/core/BaseSingleton.h"
#include "game/map/MapLibrary.h"

namespace engine {
class Button;
class Node;
class Picture;
class Text;
class TextField;
}  // namespace engine

namespace Dovrel::Kestrune {

class MapLibraryPanel : public BaseSingleton<MapLibraryPanel> {
 public:
  static constexpr int SLOTS_PER_PAGE = 8;
  static constexpr const char* DELETE_LABEL = "DELETE";
  static constexpr const char* CONFIRM_DELETE_LABEL = "SURE?";
  // Longer names are cut with "..." on the cards.
  static constexpr size_t CARD_LABEL_LENGTH = 18;
  static std::string CardLabel(const std::string& name);

  engine::Ref<engine::Node> LibraryWindow;
  engine::Ref<engine::TextField> nameField, pathField;
  engine::Ref<engine::Text> messageText, emptyText, deleteLabel;

  void OnButtonOpen();
  void OnButtonClose();
  void OnButtonSave();
  void OnButtonLoad();
  void OnButtonRename();
  void OnButtonDelete();
  void OnButtonExport();
  void OnButtonImport();
  void OnButtonSlot(int card);
  void OnButtonPage(int delta);
  // A field's clear button: empty, and it takes the keyboard.
  void ClearField(engine::TextField* field);

  bool IsShown() const;
  const std::string& Selected() const { return selected_; }
  const std::string& Message() const { return message_; }
  int Page() const { return page_; }
  // The scenario dump's "library" section: the slots, the window's state.
  nlohmann::json Dump() const;

 protected:
  void InitOnAwakeFuction() override;

 private:
  struct Card {
    engine::Ref<engine::Node> node;
    std::string name;
  };
  void Refresh();
  void Show(const MapLibrary::Result& r);
  void ArmDelete(bool armed);
  void BlurFields();

  std::vector<Card> cards_;
  std::vector<MapLibrary::Slot> slots_;
  std::vector<std::unique_ptr<engine::Picture>> pictures_;
  std::string selected_, message_;
  int page_ = 0;
  bool deleteArmed_ = false;
};

// The "library" dump section (an empty object without the panel).
nlohmann::json MapLibraryStateDump();

}  // namespace Dovrel::Kestrune
