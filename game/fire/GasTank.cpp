/*
 * Makes a car's tank explode through the blast and effect shared with the fuel blocks. Breaking
 * first runs the car part's own handling, then the sound, the blast and the effect. The arguments
 * OnBrokenEvent passes on are ignored by both explode methods, which read the tank's constants and
 * position themselves.
 */
#include "game/fire/GasTank.h"

#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/core/BaseSingleton.h"
#include "game/people/VehicleControl.h"

namespace Dovrel::Kestrune {

void GasTank::IDamageByFire(float _dame) { CarPart::IDamageByFire(fireDamageFactor * _dame); }

void GasTank::IExplodePhysics(engine::Vec2, float, float, int32_t, engine::Vec2) {
  // The tank is thrown away from this point: one sitting directly right of its car's position
  // flies right at speed 37.
  const engine::Vec2 from = parentScript ? parentScript->node()->position2() : node()->position2();
  FuelBlast(this, node()->position2(), values, canApplyForceLayer.value, &from);
}

void GasTank::IExplodeEffect(engine::Vec2, PrefabsExplodeEffectName, engine::Vec3) {
  FuelExplodeEffect(node()->position2());
}

void GasTank::OnBrokenEvent() {
  CarPart::OnBrokenEvent();
  if (AudioManager* audio = expectInstance<AudioManager>("GasTank", "AudioManager"))
    audio->PlaySound(audioEnum::OilExplode, 0);
  const engine::Vec2 pos = node()->position2();
  IExplodePhysics(pos, values.damageRadius, values.force, values.blocksAffectedCount, values.dameToBlock);
  IExplodeEffect(pos, PrefabsExplodeEffectName::randomExplode, engine::Vec3(1, 1, 1));
}

KESTRUNE_COMPONENT(GasTank, "GasTank", BlockBase::AddFields(f);
                   f.add<LayerMaskField>("canApplyForceLayer", &GasTank::canApplyForceLayer));

}  // namespace Dovrel::Kestrune
