// What the characters ask of the running level: the weapon, the gauge and
// HUD, shared nodes, projectiles, the game's speed and chapter, messages
// and prompts, the frame's size.
#pragma once

#include <cstdint>

class CGameObject;
class CSceneNode;
struct Mat34;

class CCharacterWorld {
 public:
  virtual ~CCharacterWorld() = default;
  // The profile's current weapon, 0 to 3.
  virtual int32_t CurrentWeapon() = 0;
  // The game's health gauge follows the hero's health.
  virtual void UpdateHealthGauge() = 0;
  // Raises the game's HUD refresh flag.
  virtual void RefreshHud() = 0;
  virtual void SetDeathTime(uint32_t time) = 0;
  // The weapon-capture flag and matrix of the game context.
  virtual uint8_t* WeaponCaptureFlag() = 0;
  virtual Mat34* WeaponCaptureMatrix() = 0;
  // The shared shadow node (null without one).
  virtual CSceneNode* ShadowNode() = 0;
  // Red, green and blue of the characters' parts.
  virtual int32_t* CharacterTint() = 0;
  // The health bar of a character at the point, value in per mille.
  virtual void DrawCharacterHealthBar(int32_t x, int32_t y, int32_t z, int32_t value) = 0;
  // Gives a projectile prop its flight: 16.16 velocity, prop state, broken
  // byte, no gravity with straight set, and its launcher.
  virtual void StartProjectile(CGameObject* prop, const int32_t* velocity, int32_t state, int32_t broken,
                               int32_t straight, CGameObject* launcher) = 0;
  // 930 at normal speed.
  virtual int32_t GameSpeed() = 0;
  virtual int32_t NoTargeting() = 0;
  virtual void SetInputDelay(int32_t frames) = 0;
  virtual int32_t CurrentChapter() = 0;
  // The level restarts from its checkpoint.
  virtual int32_t IsRestartingLevel() = 0;
  // The two bytes of the game's level state that a level start clears.
  virtual void ClearLevelStartBytes() = 0;
  // The heading of the gameplay camera.
  virtual int32_t CameraHeading() = 0;
  // The effects the hero brings into a level (effect objects and trail
  // chains): 0, or -1 without memory.
  virtual int CreateHeroEffects() = 0;
  // Shows effect object slot at a level position with a heading; the
  // effects manager answers it.
  virtual void ShowEffectObject(int32_t slot, const int32_t* position, int32_t heading) = 0;
  // The local x and y range (level units: min x, max x, min y, max y) of a
  // held object; 0 when the object has none.
  virtual int GetHeldObjectLocalBox(const CGameObject* object, int32_t* box) = 0;
  virtual void ShowMessage(int32_t textId, int32_t side, int32_t speaker, int32_t speakers, int32_t flag) = 0;
  // The action prompt at (x, y) of the frame, of a kind, with an icon frame.
  virtual void ShowPrompt(int32_t x, int32_t y, int32_t kind, int32_t iconFrame) = 0;
  virtual void ClearPrompt() = 0;
  // Frame width and height of the build.
  virtual int32_t FrameWidth() = 0;
  virtual int32_t FrameHeight() = 0;
};
