#pragma once
// A ceiling lamp. A tap switches its light while it has health left (also after a
// crack, which switches the light off); at 0 health it stays in place, dark, without
// dust or pieces. LEDLightNode also goes dark when vines grow on it.
//
// Child: "light" (the glow).
#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

class LightNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  // Found by the first lamp of the class to start; shared by all of them.
  static inline const engine::Sprite* crackedSprite = nullptr;

  engine::Ref<engine::Node> lightT;

  void ClickOn() override;
  bool IsStopped() const override { return health() <= 0; }
  bool IsRunning() const override { return MachineParts::IsActive(lightT.get()); }
  void TurnOffLight();

 protected:
  void GetAllComponents() override;
  void InitCrackSprite() override;
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
  void InitBrokenParts() override {}
  void OnCrackedEvent() override;
  void OnBrokenEvent() override { TurnOffLight(); }
};

class LEDLightNode : public LightNode {
 public:
  static inline const engine::Sprite* crackedSprite = nullptr;

  void ICreateVines() override;

 protected:
  void InitCrackSprite() override;
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
};

}  // namespace Dovrel::Kestrune
