#pragma once
// What an interactive block shows the scenario dump: whether it stopped for good, and
// whether its animation (lamp, screen, wheels, flame ...) is on now.
namespace Dovrel::Kestrune {

class IMachineStatus {
 public:
  virtual ~IMachineStatus() = default;
  virtual bool IsStopped() const = 0;
  virtual bool IsRunning() const = 0;
};

}  // namespace Dovrel::Kestrune
