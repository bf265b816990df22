#pragma once
// Base of every scene-singleton manager: the component registers itself as the class's
// `instance` on creation and can switch its own scene object off at start.
//
//   class MapManager : public BaseSingleton<MapManager> { ... };
//   MapManager::instance->LoadBuiltInMap(3);
//
// There is no duplicate test: an object created later replaces the registration. The
// registration is never cleared; `instance` reads null once the registered object has
// been destroyed (a Ref), so callers never see a dangling manager.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Dovrel::Kestrune {

template <class T>
class BaseSingleton : public engine::Component {
 public:
  static inline engine::Ref<T> instance;

  // Set in the scene: deactivate this scene object in the start step (after registering).
  bool disableOnStart = false;

 protected:
  // Subclasses that override these call the base step first (PoolManager registers by
  // itself; see there).
  void onCreate() override {
    instance = engine::Ref<T>(static_cast<T*>(this));
    InitOnAwakeFuction();
  }
  void onStart() override {
    if (disableOnStart) node()->setActive(false);
    InitOnStartFuction();  // runs even when the object was just deactivated
  }

  virtual void InitOnAwakeFuction() {}
  virtual void InitOnStartFuction() {}
};

// The registered `T` for a caller that needs it. While none is registered: nullptr and
// one error line, "<caller>: no <manager> in the scene".
//
//   if (auto* move = expectInstance<CameraMove>("GameManager", "CameraMove")) move->blockCameraMove = true;
template <class T>
T* expectInstance(const char* caller, const char* manager) {
  T* m = T::instance.get();
  if (!m) engine::logError("%s: no %s in the scene", caller, manager);
  return m;
}

}  // namespace Dovrel::Kestrune
