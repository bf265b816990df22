#pragma once
// The UI toolkit's components, and their registration for templates.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Registers Canvas, RectTransform, Image, Text, Panel, Button, TextField, Slider,
// Toggle and GridLayout with their authored fields. Safe to call more than once.
void registerUiComponents();

}  // namespace engine
