/*
 * Edits one line of text while it holds the keyboard, which one field at most does at a time
 * through the static focused_. A release over the field calls focus(), onUpdate() then applies the
 * typed keys, and blur() lets go. show() rewrites the child Text from value_ and the focus state.
 */
#include "engine/ui/TextField.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace engine {

void TextField::onCreate() {
  for (Node* c : node()->children())
    if (c->name() == "Value") shown_ = Ref<Text>(c->getComponent<Text>());
  show();
}

void TextField::setValue(std::string v) {
  if (static_cast<int>(v.size()) > maxLength) v.resize(static_cast<size_t>(maxLength));
  value_ = std::move(v);
  show();
}

void TextField::focus() {
  // The old field lets go first, because its blur() turns typing off and the call below must have
  // the last word.
  if (focused_ && focused_ != this) focused_->blur();
  focused_ = this;
  Input::current().setTyping(true);
  show();
}

void TextField::blur() {
  if (focused_ != this) return;
  focused_ = nullptr;
  Input::current().setTyping(false);
  show();
}

void TextField::onRelease(Vec2 p, bool over) {
  if (over) focus();
  Button::onRelease(p, over);
}

void TextField::onUpdate() {
  if (!focused()) return;
  const Input& in = Input::current();
  bool changed = false;
  for (char c : in.textThisFrame()) {
    // The cast keeps UTF-8 bytes from 0x80 up from counting as negative, and so as control
    // characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || static_cast<int>(value_.size()) >= maxLength) continue;
    value_ += c;
    changed = true;
  }
  if (in.keyPressedThisFrame(SDLK_BACKSPACE) && !value_.empty()) {
    // For an é stored as C3 A9, the loop steps back from A9 to C3 and both bytes go.
    size_t end = value_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(value_[end]) & 0xC0) == 0x80) --end;  // a whole UTF-8 character
    value_.resize(end);
    changed = true;
  }
  if (changed) show();
  if (in.keyPressedThisFrame(SDLK_RETURN) || in.keyPressedThisFrame(SDLK_KP_ENTER)) {
    // Letting go first means a handler that focuses a field again is not undone.
    blur();
    onSubmit.invoke();
  }
}

void TextField::show() {
  Text* t = shown_.get();
  if (!t) return;
  if (value_.empty() && !focused()) {
    t->text = placeholder;
    t->color = placeholderColor;
  } else {
    t->text = focused() ? value_ + "|" : value_;
    t->color = textColor;
  }
}

void TextField::onDisable() {
  blur();
  UiControl::onDisable();
}

void TextField::onDestroy() {
  // Without this the static pointer would outlive the field.
  if (focused_ == this) {
    focused_ = nullptr;
    Input::current().setTyping(false);
  }
}

}  // namespace engine
