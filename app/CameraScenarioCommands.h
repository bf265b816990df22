#pragma once
// The camera's additions to scripted scenarios:
//   {"do": "camera", "center": [x, y], "size": s}   moves the camera rig to the world point
//       (and zooms to orthographic size s, optional), as a pan and a pinch would: the size
//       is kept within 20 ... 45 and the position clamped to the map borders. An error
//       while the camera is locked (menu shown, map not loaded yet).
// and the dump section "camera": rig position, view centre (with the shake offset),
// size, half extents, shake state ("idle", "normal", "hard") with the camera's tilt,
// and the two pan flags.
namespace app {

// Call once before scenarios are parsed.
void registerCameraScenarioCommands();

}  // namespace app
