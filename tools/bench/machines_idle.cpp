/*
 * Times one map in two states within the same run: machines running, and the same machines
 * switched off. The list of machines is taken once after a settling time, and the stretches then
 * alternate, so slow drift in the game or the computer falls on both sides. The median with
 * machines off is the baseline, so the row's ratio is what running machines add to a tick.
 */
#include "tools/bench/machines_idle.h"

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/map/MapManager.h"
#include "game/world/IClickableToTurnOnBlock.h"
#include "game/world/machines/IMachineStatus.h"
#include "tools/bench/PlayedMap.h"
#include "tools/bench/skill_row.h"

using namespace engine;
using namespace Dovrel::Kestrune;

namespace {

constexpr int kSettleFrames = 250;
constexpr int kStretchFrames = 125;  // 2.5 s at 0.02 s per frame
constexpr int kStretches = 8;

}  // namespace

BenchResult benchMachinesIdle() {
  BenchResult r;
  r.name = "machines-idle";
  PlayedMap m(r.name, 19);
  r.error = m.error;
  if (!r.error.empty()) return r;
  Engine& e = *m.engine;
  for (int i = 0; i < kSettleFrames; ++i) e.tick(app::EngineScenarioHost::kFrame, false);

  // The machines running now, switched by the player's tap in turns.
  std::vector<IMachineStatus*> all, running;
  if (auto* maps = MapManager::instance.get(); maps && maps->LoadFromFile)
    maps->LoadFromFile->getComponentsInChildren(all, false);
  // Only machines that can be clicked are kept, which is what lets tapAll use its cast without a
  // check.
  for (IMachineStatus* machine : all)
    if (machine->IsRunning() && dynamic_cast<IClickableToTurnOnBlock*>(machine)) running.push_back(machine);
  auto tapAll = [&] {
    for (IMachineStatus* machine : running) dynamic_cast<IClickableToTurnOnBlock*>(machine)->ClickOn();
  };
  std::vector<double> on, off;
  int switchedOff = 0;
  for (int stretch = 0; stretch < kStretches; ++stretch) {
    // Even stretches run with machines on, odd ones with them off: four of each, 500 frames a
    // side.
    const bool machinesOn = stretch % 2 == 0;
    if (!machinesOn) {
      tapAll();
      // Adds up over all the off stretches, so one machine may count four times; only zero matters
      // below.
      for (IMachineStatus* machine : running) switchedOff += !machine->IsRunning();
    }
    for (int i = 0; i < kStretchFrames; ++i) (machinesOn ? on : off).push_back(m.timedFrame().tick);
    if (!machinesOn) tapAll();  // back on for the next stretch
  }
  if (running.empty() || switchedOff == 0) {
    r.error = "no machine ran or none switched off (" + std::to_string(all.size()) + " machines)";
    return r;
  }
  r.medianMs = medianOf(on);
  r.p99Ms = percentileOf(on, 0.99);
  r.maxMs = maxOf(on);
  r.baselineMs = medianOf(off);
  r.note = std::to_string(all.size()) + " machines, " + std::to_string(running.size()) + " running; switched off median " +
           fmtMs(r.baselineMs) + " ms, p99 " + fmtMs(percentileOf(off, 0.99)) + " ms";
  return r;
}
