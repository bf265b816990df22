/*
 * Registers the UI component types by name, each with a table that ties field names to members or
 * accessors. registerUiComponents() makes one registerComponent call per type, and the small
 * templates above it hold the entries that several types share. Authored data refers to these
 * strings, so renaming one also means changing the data that uses it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentType.h"
#include "engine/ui/UiEnums.h"

namespace engine {

namespace {

// A field declared in a base class, registered on the derived type.
template <class T, class V, class Base>
void inherited(FieldTable<T>& f, const char* name, V Base::*member) {
  // A pointer to an inherited member has the type of the class that declares it:
  // &Slider::interactable is a bool UiControl::*, not a bool Slider::*. The cast turns it into a
  // member pointer of the registered type, which needs Base to be an unambiguous, non-virtual base
  // of T.
  f.add(name, static_cast<V T::*>(member));
}

template <class T>
void rectFields(FieldTable<T>& f) {
  // RectTransform declares these fields itself, so they need no cast; a type derived from it would
  // have to go through inherited().
  f.add("anchorMin", &T::anchorMin);
  f.add("anchorMax", &T::anchorMax);
  f.add("pivot", &T::pivot);
  f.add("anchoredPosition", &T::anchoredPosition);
  f.add("sizeDelta", &T::sizeDelta);
}

template <class T>
void graphicFields(FieldTable<T>& f) {
  // Shared by Image, Text and Panel, which get both fields from a base class.
  inherited(f, "color", &T::color);
  inherited(f, "raycastTarget", &T::raycastTarget);
}

}  // namespace

void registerUiComponents() {
  static bool done = false;
  // The flag is set before the work starts, so a repeated call returns at once and each type is
  // registered a single time.
  if (done) return;
  done = true;
  registerComponent<RectTransform>("RectTransform", [](FieldTable<RectTransform>& f) { rectFields(f); });
  registerComponent<Canvas>("Canvas", [](FieldTable<Canvas>& f) {
    f.add("referenceResolution", &Canvas::referenceResolution);
    // UiEnums.h supplies the names: "expand" stands for CanvasScaleMode::Expand. The alignment
    // fields of Text and GridLayout rely on it in the same way.
    f.add("scaleMode", &Canvas::scaleMode);
    f.add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f.add("uiScale", &Canvas::uiScale);
    f.add("sortOrder", &Canvas::sortOrder);
  });
  registerComponent<Image>("Image", [](FieldTable<Image>& f) {
    graphicFields(f);
    f.add("sprite", &Image::sprite);
    f.add("preserveAspect", &Image::preserveAspect);
    f.add("border", &Image::border);
    f.add("cornerRadius", &Image::cornerRadius);
  });
  registerComponent<Text>("Text", [](FieldTable<Text>& f) {
    graphicFields(f);
    f.add("text", &Text::text);
    f.add("fontSize", &Text::fontSize);
    f.add("alignment", &Text::alignment);
    f.add("bold", &Text::bold);
  });
  registerComponent<Panel>("Panel", [](FieldTable<Panel>& f) {
    graphicFields(f);
    f.add("background", &Panel::background);
    f.add("cornerRadius", &Panel::cornerRadius);
  });
  registerComponent<Button>("Button", [](FieldTable<Button>& f) {
    inherited(f, "interactable", &Button::interactable);
    f.add("targetGraphic", &Button::targetGraphic);
    f.add("color", &Button::color);
    f.add("normalTint", &Button::normalTint);
    f.add("pressedTint", &Button::pressedTint);
    f.add("disabledTint", &Button::disabledTint);
    f.add("cornerRadius", &Button::cornerRadius);
  });
  // Of Button's own fields this table repeats just color and cornerRadius; targetGraphic and the
  // tints have no entry here.
  registerComponent<TextField>("TextField", [](FieldTable<TextField>& f) {
    inherited(f, "interactable", &TextField::interactable);
    inherited(f, "color", &TextField::color);
    inherited(f, "cornerRadius", &TextField::cornerRadius);
    f.add("placeholder", &TextField::placeholder);
    f.add("textColor", &TextField::textColor);
    f.add("placeholderColor", &TextField::placeholderColor);
    f.add("maxLength", &TextField::maxLength);
  });
  registerComponent<Slider>("Slider", [](FieldTable<Slider>& f) {
    inherited(f, "interactable", &Slider::interactable);
    // Goes through setValue() so that an authored 1.5 is stored as 1, and with notify off so that
    // loading runs no handlers. If the handle is not yet set at that point, onEnable() pushes the
    // value to it later.
    f.addAccessor<float>(
        "value", [](const Slider& s) { return s.value(); }, [](Slider& s, const float& v) { s.setValue(v, false); });
    f.add("handle", &Slider::handle);
    f.add("fill", &Slider::fill);
    f.add("trackColor", &Slider::trackColor);
    f.add("fillColor", &Slider::fillColor);
    f.add("knobColor", &Slider::knobColor);
  });
  registerComponent<Toggle>("Toggle", [](FieldTable<Toggle>& f) {
    inherited(f, "interactable", &Toggle::interactable);
    // Notify is off here too, so restoring a saved state does not look like a click.
    f.addAccessor<bool>(
        "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, const bool& v) { t.setIsOn(v, false); });
    f.add("checkmark", &Toggle::checkmark);
    f.add("onColor", &Toggle::onColor);
    f.add("offColor", &Toggle::offColor);
    f.add("knobColor", &Toggle::knobColor);
  });
  registerComponent<GridLayout>("GridLayout", [](FieldTable<GridLayout>& f) {
    f.add("cellSize", &GridLayout::cellSize);
    f.add("spacing", &GridLayout::spacing);
    f.add("padding", &GridLayout::padding);
    f.add("columns", &GridLayout::columns);
    f.add("alignment", &GridLayout::alignment);
  });
}

}  // namespace engine
