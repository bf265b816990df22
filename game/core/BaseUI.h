#pragma once
// Base of a UI root singleton (the in-game UIManager). Unlike BaseSingleton, a second
// root does not take over: it logs "have 2 instance is Create: <name>" and stays
// uninitialised. A destroyed root no longer counts (its `instance` reads null).
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Dovrel::Kestrune {

template <class T>
class BaseUI : public engine::Component {
 public:
  static inline engine::Ref<T> instance;

 protected:
  void onCreate() override {
    if (instance) {
      engine::logError("have 2 instance is Create: %s", node()->name().c_str());
      return;
    }
    instance = engine::Ref<T>(static_cast<T*>(this));
    GetUIComponents();
    SetUIEvents();
  }

  virtual void GetUIComponents() {}
  virtual void SetUIEvents() {}
};

}  // namespace Dovrel::Kestrune
