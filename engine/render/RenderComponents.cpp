/*
 * Builds the tables that tie JSON field names to the members of seven component types.
 * registerRenderComponents hands registerComponent one callback per type, and each callback fills
 * a FieldTable with plain member pointers or with getter and setter pairs. The pairs serve values
 * that must pass through the component's own setter or that need another form in JSON. Two helpers
 * support this: a codec that spells text alignment as a word, and sortingFields, which adds the
 * two draw-order fields to the types that share them.
 */
#include "engine/render/RenderComponents.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/ThickLine.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentType.h"

namespace engine {
namespace {

// TextRenderer.alignment by name. (The UI folder owns the codec of TextAlign itself;
// this wrapper keeps the two from meeting.)
struct AlignmentName {
  // Holds the result until the accessor's setter copies it into the component; centre is what an
  // untouched wrapper means.
  TextAlign value = TextAlign::Center;
};

}  // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// that encloses its primary template. It must also come before the accessor that uses
// AlignmentName, or the primary template would be picked there.
template <>
struct FieldCodec<AlignmentName> {
  // Matches the whole word and its case, so "left" gives TextAlign::Left while "Left" or a number
  // fails. On failure v keeps its earlier value and err lists the accepted words.
  static bool read(const nlohmann::json& j, AlignmentName& v, FieldReadContext&, std::string& err) {
    static const std::pair<const char*, TextAlign> names[] = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    if (j.is_string())
      for (auto& [n, a] : names)
        if (j.get<std::string>() == n) {
          v.value = a;
          return true;
        }
    err = "expected \"left\", \"center\" or \"right\"";
    return false;
  }
  // An alignment refers to no other object, so there is nothing to remap.
  static void remap(AlignmentName&, const RemapTable&) {}
  static void write(const AlignmentName& v, nlohmann::json& out) {
    // Any value other than Left or Right is written as "center", so the output is always a word
    // that read accepts.
    out = v.value == TextAlign::Left ? "left" : v.value == TextAlign::Right ? "right" : "center";
  }
};

namespace {

// T must offer the sorting getters and setters of Drawable. The layer travels by name, not by
// index. An unknown name makes setSortingLayer log a warning and fall back to the default layer,
// so the getter then returns the default layer's name and the unknown one is not kept.
template <class T>
void sortingFields(FieldTable<T>& f) {
  // The word template is required because f's type depends on T; without it the < would parse as a
  // comparison.
  f.template addAccessor<std::string>(
      "sortingLayer", [](const T& d) { return d.sortingLayerName(); },
      [](T& d, const std::string& name) { d.setSortingLayer(name); });
  f.template addAccessor<int>(
      "orderInLayer", [](const T& d) { return d.orderInLayer(); }, [](T& d, const int& v) { d.setOrderInLayer(v); });
}

}  // namespace

void registerRenderComponents() {
  // Set before the first registration, so a repeated call returns at once and no type is
  // registered twice.
  static bool done = false;
  if (done) return;
  done = true;

  // The quoted keys are the data format: a C++ member can be renamed freely as long as its key
  // stays, but changing a key cuts off data stored under the old one.
  registerComponent<SpriteRenderer>("SpriteRenderer", [](FieldTable<SpriteRenderer>& f) {
    // Goes through setSprite rather than a member pointer, so assigning a path runs whatever the
    // component does when its sprite changes.
    f.addAccessor<std::string>(
        "sprite", [](const SpriteRenderer& r) { return r.spritePath(); },
        [](SpriteRenderer& r, const std::string& p) { r.setSprite(p); });
    f.add("color", &SpriteRenderer::color);
    sortingFields(f);
    f.add("drawMode", &SpriteRenderer::drawMode);
    f.add("drawSize", &SpriteRenderer::drawSize);
    f.add("sliceBorder", &SpriteRenderer::sliceBorder);
    f.add("visible", &SpriteRenderer::visible);
    f.add("flipX", &SpriteRenderer::flipX);
    f.add("flipY", &SpriteRenderer::flipY);
  });

  registerComponent<ParticleSystem>("ParticleSystem", [](FieldTable<ParticleSystem>& f) {
    using P = ParticleSystem;
    f.add("duration", &P::duration);
    f.add("looping", &P::looping);
    f.add("playOnEnable", &P::playOnEnable);
    f.add("startDelay", &P::startDelay);
    f.add("startLifetime", &P::startLifetime);
    f.add("startSpeed", &P::startSpeed);
    f.add("startSize", &P::startSize);
    f.add("startRotation", &P::startRotation);
    f.add("angularVelocity", &P::angularVelocity);
    f.add("startColor", &P::startColor);
    f.add("gravityModifier", &P::gravityModifier);
    f.add("drag", &P::drag);
    f.add("simulationSpace", &P::simulationSpace);
    f.add("scaleWithNode", &P::scaleWithNode);
    f.add("maxParticles", &P::maxParticles);
    f.add("seed", &P::seed);
    f.add("emissionEnabled", &P::emissionEnabled);
    f.add("rateOverTime", &P::rateOverTime);
    f.add("rateOverDistance", &P::rateOverDistance);
    f.add("bursts", &P::bursts);
    f.add("shape", &P::shape);
    f.add("radius", &P::radius);
    f.add("angle", &P::angle);
    f.add("boxSize", &P::boxSize);
    f.add("emitFromEdge", &P::emitFromEdge);
    f.add("randomDirection", &P::randomDirection);
    f.add("shapeOffset", &P::shapeOffset);
    f.add("shapeRotation", &P::shapeRotation);
    f.add("shapeSprite", &P::shapeSprite);
    f.add("colorOverLifetime", &P::colorOverLifetime);
    f.add("sizeOverLifetime", &P::sizeOverLifetime);
    f.addAccessor<std::string>(
        "sprite", [](const P& p) { return p.spritePath(); }, [](P& p, const std::string& s) { p.setSprite(s); });
    f.add("sheetColumns", &P::sheetColumns);
    f.add("sheetRows", &P::sheetRows);
    f.add("sheetRandomFrame", &P::sheetRandomFrame);
    f.add("lengthScale", &P::lengthScale);
    f.add("pivotY", &P::pivotY);
    f.add("alignWithNode", &P::alignWithNode);
    f.add("blend", &P::blend);
    sortingFields(f);
  });

  registerComponent<TrailRenderer>("TrailRenderer", [](FieldTable<TrailRenderer>& f) {
    f.add("time", &TrailRenderer::time);
    f.add("startWidth", &TrailRenderer::startWidth);
    f.add("endWidth", &TrailRenderer::endWidth);
    f.add("color", &TrailRenderer::color);
    f.add("minVertexDistance", &TrailRenderer::minVertexDistance);
    f.add("emitting", &TrailRenderer::emitting);
    sortingFields(f);
  });

  registerComponent<LineRenderer>("LineRenderer", [](FieldTable<LineRenderer>& f) {
    f.add("points", &LineRenderer::points);
    f.add("width", &LineRenderer::width);
    f.add("endWidth", &LineRenderer::endWidth);
    f.add("startColor", &LineRenderer::startColor);
    f.add("endColor", &LineRenderer::endColor);
    f.add("useWorldSpace", &LineRenderer::useWorldSpace);
    f.add("visible", &LineRenderer::visible);
    sortingFields(f);
  });

  registerComponent<ThickLine>("ThickLine", [](FieldTable<ThickLine>& f) {
    f.add("widthPx", &ThickLine::widthPx);
    f.add("color", &ThickLine::color);
    f.add("textureScale", &ThickLine::textureScale);
    // The texture is exchanged as its path, and setTexture receives it on assignment.
    f.addAccessor<std::string>(
        "texture", [](const ThickLine& l) { return l.texturePath(); },
        [](ThickLine& l, const std::string& p) { l.setTexture(p); });
    f.add("points", &ThickLine::points);
  });

  registerComponent<TextRenderer>("TextRenderer", [](FieldTable<TextRenderer>& f) {
    f.add("text", &TextRenderer::text);
    f.add("fontSize", &TextRenderer::fontSize);
    f.add("color", &TextRenderer::color);
    // Wrapping the value in AlignmentName selects the codec above; the getter wraps the enum and
    // the setter unwraps it, so TextRenderer itself keeps a plain TextAlign.
    f.addAccessor<AlignmentName>(
        "alignment", [](const TextRenderer& t) { return AlignmentName{t.alignment}; },
        [](TextRenderer& t, const AlignmentName& a) { t.alignment = a.value; });
    f.add("bold", &TextRenderer::bold);
    f.add("visible", &TextRenderer::visible);
    sortingFields(f);
  });

  registerComponent<Camera>("Camera", [](FieldTable<Camera>& f) {
    f.add("orthographicSize", &Camera::orthographicSize);
    f.add("background", &Camera::background);
    f.add("viewportPosition", &Camera::viewportPosition);
    f.add("viewportSize", &Camera::viewportSize);
    f.add("shakeDistance", &Camera::shakeDistance);
  });
}

}  // namespace engine
