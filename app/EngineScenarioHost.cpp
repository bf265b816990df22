/*
 * Drives the engine for scripts: it injects touches and keys, steps frames of fixed length, and
 * reads nodes and timings back. pinch and key run their own frames, while the single touch calls
 * leave that to the caller. uiControlReady carries state from one call to the next. The engine is
 * held by reference and must outlive the host.
 */
#include "app/EngineScenarioHost.h"

#include <SDL.h>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/replay/Rewind.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiSystem.h"

namespace app {

using engine::Vec2;
using nlohmann::json;

namespace {
constexpr int kTouchId = 1;

// Appends the node, then its subtree, to one flat list: a parent comes before its children and no
// nesting is recorded.
void dumpNode(const engine::Node* n, json& out) {
  Vec2 p = n->position2();
  json j = {{"name", n->name()},
            {"layer", engine::Layers::layerToName(n->layer())},
            {"active", n->activeInHierarchy()},
            {"position", {p.x, p.y}},
            {"rotation", n->rotation()}};
  if (auto* b = n->getComponent<engine::Body>()) {
    Vec2 v = b->velocity();
    j["velocity"] = {v.x, v.y};
  }
  out.push_back(std::move(j));
  for (const engine::Node* c : n->children()) dumpNode(c, out);
}
}  // namespace

EngineScenarioHost::EngineScenarioHost(engine::Engine& e) : engine_(e) { engine_.setRecordStepTimes(true); }

void EngineScenarioHost::frame() { engine_.tick(kFrame, !engine_.options().headless); }

void EngineScenarioHost::touchBegin(Vec2 s) { engine_.input().injectTouchBegin(kTouchId, s); }
void EngineScenarioHost::touchMove(Vec2 s) { engine_.input().injectTouchMove(kTouchId, s); }
void EngineScenarioHost::touchEnd(Vec2 s) { engine_.input().injectTouchEnd(kTouchId, s); }

// Moves two fingers level with each other about center, from 80 on each side to 80 * scale. The
// steps are geometric: with scale 4 and 2 frames the distances are 160 and 320, doubling each
// frame. One frame for the press and one for the release come on top of frames.
void EngineScenarioHost::pinch(Vec2 center, float scale, int frames) {
  auto& in = engine_.input();
  const float start = 80;
  in.injectTouchBegin(kTouchId, center - Vec2{start, 0});
  in.injectTouchBegin(kTouchId + 1, center + Vec2{start, 0});
  frame();
  for (int i = 1; i <= frames; ++i) {
    float d = start * std::pow(scale, static_cast<float>(i) / frames);
    in.injectTouchMove(kTouchId, center - Vec2{d, 0});
    in.injectTouchMove(kTouchId + 1, center + Vec2{d, 0});
    frame();
  }
  float d = start * scale;
  in.injectTouchEnd(kTouchId, center - Vec2{d, 0});
  in.injectTouchEnd(kTouchId + 1, center + Vec2{d, 0});
  frame();
}

Vec2 EngineScenarioHost::worldToScreen(Vec2 w) {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->worldToScreen(w) : w;
}

// The first node of that name that is shown (breadth-first over the roots).
engine::Node* EngineScenarioHost::shownNode(const std::string& name) {
  std::vector<engine::Node*> queue(engine::Scene::current().roots().begin(), engine::Scene::current().roots().end());
  // Walks by index because the queue grows on the way, which could invalidate iterators.
  for (size_t i = 0; i < queue.size(); ++i) {
    engine::Node* n = queue[i];
    // Skipping here also keeps the children out of the queue, so a whole hidden branch is passed
    // over.
    if (!n->activeInHierarchy()) continue;
    if (n->name() == name) return n;
    for (engine::Node* c : n->children()) queue.push_back(c);
  }
  return nullptr;
}

bool EngineScenarioHost::uiControlCenter(const std::string& name, Vec2& screen) {
  engine::Node* n = shownNode(name);
  if (n) screen = engine::UiSystem::centreOf(n);
  return n != nullptr;
}

// Returns an empty text when the control can be pressed, otherwise the reason. The first call for
// a name that gets past the other tests answers "is still moving" and notes the centre; a later
// one passes if the centre shifted by at most 0.5, so the caller has to run a frame in between for
// this to mean anything.
std::string EngineScenarioHost::uiControlReady(const std::string& name, Vec2& screen) {
  engine::Node* n = shownNode(name);
  if (!n) return "is not shown";
  screen = engine::UiSystem::centreOf(n);
  engine::UiControl* at = engine::UiSystem::current().controlAt(screen);
  if (!at) return "takes no press (no control under its centre)";
  // A press goes to the control under the centre: the node's own, one around it or
  // one inside it; anything else covers it.
  if (!n->isDescendantOf(at->node()) && !at->node()->isDescendantOf(n))
    return "is covered by \"" + at->node()->name() + "\"";
  if (!at->interactable || !at->enabled()) return "is not interactable";
  // Still sliding in: the centre must stay put for one frame.
  bool moved = readyName_ != name || (readyAt_ - screen).length() > 0.5f;
  // Cleared on success, so the next press of the same control has to be confirmed anew.
  readyName_ = moved ? name : std::string();
  readyAt_ = screen;
  return moved ? "is still moving" : "";
}

bool EngineScenarioHost::screenshot(const std::string& file, int w, int h) { return engine_.screenshot(file, w, h); }

json EngineScenarioHost::dump() {
  json nodes = json::array();
  for (const engine::Node* r : engine::Scene::current().roots()) dumpNode(r, nodes);
  return {{"scene", engine::Scene::current().activeSceneName()},
          {"time", engine::time().now()},
          {"frame", engine::time().frameCount()},
          {"random", engine::random().peekState()},
          {"nodes", nodes}};
}

bool EngineScenarioHost::recording() const { return !engine_.options().recordFile.empty(); }

// Presses and releases one key, with a frame after each. An unknown modifier or key returns false
// before anything is sent.
bool EngineScenarioHost::key(const std::string& name) {
  // Modifiers first ("ctrl+z"), each held around the key.
  std::vector<SDL_Keycode> held;
  std::string rest = name;
  // A plus sign in last place is not a separator: "ctrl+shift+z" leaves z, and "ctrl++" leaves the
  // plus key itself.
  for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size(); rest = rest.substr(plus + 1)) {
    const std::string mod = rest.substr(0, plus);
    if (mod == "ctrl") held.push_back(SDLK_LCTRL);
    else if (mod == "shift") held.push_back(SDLK_LSHIFT);
    else if (mod == "alt") held.push_back(SDLK_LALT);
    else return false;
  }
  SDL_Keycode code = SDL_GetKeyFromName(rest.c_str());
  if (code == SDLK_UNKNOWN) return false;
  if (code == SDLK_F11) engine_.toggleFullscreen();
  auto send = [this](Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    engine_.input().handleEvent(e);
  };
  for (SDL_Keycode m : held) send(SDL_KEYDOWN, m);
  send(SDL_KEYDOWN, code);
  frame();
  send(SDL_KEYUP, code);
  // Modifiers go up in reverse order, after the key.
  for (auto m = held.rbegin(); m != held.rend(); ++m) send(SDL_KEYUP, *m);
  frame();
  return true;
}

// Runs no frame if the rewind is idle. A quit request also ends the wait.
void EngineScenarioHost::settle() {
  while (engine_.rewind().busy() && !engine_.quitRequested()) frame();
}

void EngineScenarioHost::keepForUndo(std::function<void()> call) { engine_.rewind().recordCall(std::move(call)); }

void EngineScenarioHost::stepTimings(std::vector<double>& whole, std::vector<double>& library) {
  whole = engine_.stepTimes();
  library = engine_.libraryStepTimes();
}

}  // namespace app
