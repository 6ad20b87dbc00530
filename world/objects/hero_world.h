// What the hero asks of the running level: for his frame, his poles and
// slides, his fighting, and his special and rope states.
#pragma once

#include <cstdint>

class CGameObject;

class CHeroWorld {
 public:
  virtual ~CHeroWorld() = default;
  // --- the hero's frame ---
  // A sound stops (negative ids: nothing).
  virtual void StopSound(int32_t id) = 0;
  // The run log's line for a change of the hero's state (level units).
  virtual void LogHeroState(int32_t state, int32_t x, int32_t y, int32_t z) = 0;
  // The run log's line for the hero's health, written when it changes.
  virtual void LogHeroHealth(int32_t health) = 0;
  // The character-switch banner is showing.
  virtual bool IsSwitchBannerShowing() = 0;
  // The world's input-lock countdown.
  virtual int32_t InputLockCountdown() = 0;

  // --- the hero's poles and slides ---
  // The action prompt's sway (-10000..10000) and its timer (frames).
  virtual int32_t PromptSway() = 0;
  virtual int32_t PromptTimer() = 0;
  // The touch pad is held on one of its upward diagonals.
  virtual bool PadDiagonalHeld() = 0;
  // --- the hero's fighting ---
  // The mash gauge of the action prompt (0 to 10000).
  virtual int32_t PromptMashValue() = 0;
  // The duel is won: the alarm gauge drops to 0, the battle music stops and
  // the music countdown starts again.
  virtual void CalmAfterDuel() = 0;
  // --- the hero's special and rope states ---
  // The level music stays stopped for this many frames (a finishing blow).
  virtual void SetMusicCountdown(int32_t frames) = 0;
  // The gameplay camera is placed at the point (level units) and then takes
  // this many follow updates.
  virtual void RefocusCamera(const int32_t* point, int32_t updates) = 0;
  // The interaction screen of the profile's current story entry goes over
  // the game.
  virtual void PushInteractionScreen() = 0;
  // The hero throws the Lady, or hands her the start of her own throw: her
  // state, animation (mode 17) and heading, her velocity and acceleration
  // (16.16, three each), the prop she acts from, and her physics position
  // when position is not null.
  virtual void LaunchLady(int32_t ladyState, int32_t animation, int32_t heading, const int32_t* velocity,
                          const int32_t* acceleration, CGameObject* prop, const int32_t* position) = 0;
  // The enemy at this index of the actor list is knocked back along the
  // heading (the hero's rope caught it).
  virtual void EnemyKnockBack(int32_t index, int32_t heading) = 0;
  // The enemy at this index of the actor list is told the hero landed on
  // its head and holds on.
  virtual void EnemyHeldByHero(int32_t index) = 0;
};
