#pragma once
// A one-line text entry: a button that, once clicked, takes the keyboard. Typed text
// is added at the end, Backspace removes the last character, Return (or blur(), a
// click on another field, or hiding it) lets go. Its child Text "Value" shows the text
// with a caret while it has the keyboard, or `placeholder` (in the placeholder colour)
// while the text is empty. Control characters are not taken; at most maxLength bytes.
// While a field has the keyboard, Input::typing() is true.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class TextField : public Button {
 public:
  std::string placeholder;
  Color textColor = Color::white();
  Color placeholderColor{0.6f, 0.64f, 0.72f, 1};
  int maxLength = 64;

  // Return pressed while it had the keyboard.
  UiEvent<> onSubmit;

  const std::string& value() const { return value_; }
  void setValue(std::string v);
  bool focused() const { return focused_ == this; }
  void focus();
  void blur();
  // The field that has the keyboard, or nullptr.
  static TextField* focusedField() { return focused_; }

  void onCreate() override;
  void onUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  void onRelease(Vec2, bool over) override;

 private:
  void show();
  std::string value_;
  Ref<Text> shown_;
  static inline TextField* focused_ = nullptr;
};

}  // namespace engine
