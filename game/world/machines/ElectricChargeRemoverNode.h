#pragma once
// A wall box with a status lamp. A tap switches the lamp while it has health left; a
// crack, vines or its break switch it off. At 0 health it stays in place, without dust
// or pieces. No cracked sprite.
//
// Child: "lightT" (the lamp).
#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

class ElectricChargeRemoverNode : public BlockBase, public IClickableToTurnOnBlock, public IMachineStatus {
 public:
  engine::Ref<engine::Node> lightT;

  void ClickOn() override;
  bool IsStopped() const override { return health() <= 0; }
  bool IsRunning() const override { return MachineParts::IsActive(lightT.get()); }
  void TurnOffLight();
  void ICreateVines() override;

 protected:
  void GetAllComponents() override;
  void InitCrackSprite() override {}
  void InitBrokenParts() override {}
  void OnCrackedEvent() override { TurnOffLight(); }
  void OnBrokenEvent() override { TurnOffLight(); }
};

}  // namespace Dovrel::Kestrune
