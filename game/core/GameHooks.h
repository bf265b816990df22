#pragma once
// Calls from the game frame into managers that live in other subsystems (menu, camera,
// skills, ground, fire, audio, people). Each is a function those subsystems set once
// (at static initialisation or when their manager registers); while a hook is empty its
// call is skipped. A hook that stands for a call on a scene singleton checks that
// singleton's instance itself.
#include <functional>

#include "engine/core/Math.h"

namespace Dovrel::Kestrune {

class ObjectBase;

struct GameHooks {
  // --- GameManager, on creation (InitStaticData) ---
  // HumanControl.InitSkin: build the human skin table once.
  static inline std::function<void()> InitSkin;

  // --- GameManager, at start (InitGame), in this order ---
  // SaveManager.SetFirstTimePlayGame: write the first-run default settings.
  static inline std::function<void()> SetFirstTimePlayGame;
  // MenuPanelManager.InitMenu: build the main menu.
  static inline std::function<void()> InitMenu;
  // MenuPanelManager.SetMapPreview: show the preview of the stored selected map.
  static inline std::function<void()> SetMapPreview;
  // AudioManager.InitAudioClip: build the sound catalogue.
  static inline std::function<void()> InitAudioClip;
  // CameraMove.blockCameraMove = value (true at start; false at the end of a map load).
  static inline std::function<void(bool)> SetBlockCameraMove;

  // --- GameManager.LoadMap, steps 2 and 3 ---
  // TagSkillManager.ResetSkill: reset the skill tag bar.
  static inline std::function<void()> ResetSkill;
  // DigInGround.RefreshGround: restore the dug ground.
  static inline std::function<void()> RefreshGround;

  // --- GameManager's after-frame routine of a map load ---
  // CameraManager.SaveOriginalCameraPos (step 2) and CameraManager.ResetCamera (step 3).
  static inline std::function<void()> SaveOriginalCameraPos;
  static inline std::function<void()> ResetCamera;
  // CameraMove.SetLimitCamera (step 6) and CameraMove.SetCameraToLeftEdge (step 8).
  static inline std::function<void()> SetLimitCamera;
  static inline std::function<void()> SetCameraToLeftEdge;

  // --- Camera queries of MapManager.SetMapBorderPosition ---
  // CameraManager.cameraHalfWidth, GetCameraLeftEdgePos(), GetCameraTopEdgePos().
  // Without them the engine's main camera answers (nothing at all without a camera).
  static inline std::function<float()> CameraHalfWidth;
  static inline std::function<engine::Vec2()> CameraLeftEdgePos;
  static inline std::function<engine::Vec2()> CameraTopEdgePos;
  // The game camera's screen-to-world conversion (HelperFuction.GetMousePosInWorld);
  // without it the engine's main camera converts.
  static inline std::function<engine::Vec2(engine::Vec2 screen)> ScreenToWorld;

  // --- Settings switches read through GameManager.effectIsOn / fireIsOn ---
  // MenuPanelManager.effectIsOn and fireIsOn; both read as on while unset.
  static inline std::function<bool()> EffectIsOn;
  static inline std::function<bool()> FireIsOn;

  // --- ObjectBase's side of burning ---
  // BurningObjectManager.AddObjectBurning / AddObjectSprearFire (IStartBurn step 5) and
  // RemoveObjectBurning (when a burning object is disabled). Skipped while no burning
  // manager is registered.
  static inline std::function<void(ObjectBase&)> AddObjectBurning;
  static inline std::function<void(ObjectBase&)> AddObjectSprearFire;
  static inline std::function<void(ObjectBase&)> RemoveObjectBurning;
  // AudioManager.PlayFireSpearSound (IStartBurn step 6).
  static inline std::function<void()> PlayFireSpearSound;

  // Every hook at once: a copy to put back later, and emptying them all (tests run the
  // game frame on its own this way).
  struct Saved {
    std::function<void()> InitSkin, SetFirstTimePlayGame, InitMenu, SetMapPreview, InitAudioClip;
    std::function<void(bool)> SetBlockCameraMove;
    std::function<void()> ResetSkill, RefreshGround, SaveOriginalCameraPos, ResetCamera, SetLimitCamera,
        SetCameraToLeftEdge;
    std::function<float()> CameraHalfWidth;
    std::function<engine::Vec2()> CameraLeftEdgePos, CameraTopEdgePos;
    std::function<engine::Vec2(engine::Vec2)> ScreenToWorld;
    std::function<bool()> EffectIsOn, FireIsOn;
    std::function<void(ObjectBase&)> AddObjectBurning, AddObjectSprearFire, RemoveObjectBurning;
    std::function<void()> PlayFireSpearSound;
  };
  static Saved save() {
    return {InitSkin,           SetFirstTimePlayGame,  InitMenu,         SetMapPreview,
            InitAudioClip,      SetBlockCameraMove,    ResetSkill,       RefreshGround,
            SaveOriginalCameraPos, ResetCamera,        SetLimitCamera,   SetCameraToLeftEdge,
            CameraHalfWidth,    CameraLeftEdgePos,     CameraTopEdgePos, ScreenToWorld,
            EffectIsOn,         FireIsOn,              AddObjectBurning, AddObjectSprearFire,
            RemoveObjectBurning, PlayFireSpearSound};
  }
  static void restore(const Saved& s) {
    InitSkin = s.InitSkin;
    SetFirstTimePlayGame = s.SetFirstTimePlayGame;
    InitMenu = s.InitMenu;
    SetMapPreview = s.SetMapPreview;
    InitAudioClip = s.InitAudioClip;
    SetBlockCameraMove = s.SetBlockCameraMove;
    ResetSkill = s.ResetSkill;
    RefreshGround = s.RefreshGround;
    SaveOriginalCameraPos = s.SaveOriginalCameraPos;
    ResetCamera = s.ResetCamera;
    SetLimitCamera = s.SetLimitCamera;
    SetCameraToLeftEdge = s.SetCameraToLeftEdge;
    CameraHalfWidth = s.CameraHalfWidth;
    CameraLeftEdgePos = s.CameraLeftEdgePos;
    CameraTopEdgePos = s.CameraTopEdgePos;
    ScreenToWorld = s.ScreenToWorld;
    EffectIsOn = s.EffectIsOn;
    FireIsOn = s.FireIsOn;
    AddObjectBurning = s.AddObjectBurning;
    AddObjectSprearFire = s.AddObjectSprearFire;
    RemoveObjectBurning = s.RemoveObjectBurning;
    PlayFireSpearSound = s.PlayFireSpearSound;
  }
  static void clear() { restore(Saved{}); }
};

}  // namespace Dovrel::Kestrune
