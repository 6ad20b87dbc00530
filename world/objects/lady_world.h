// What the Lady asks of the running level: what she does with the props of
// their own kinds, and her run-log line.
#pragma once

#include <cstdint>

class CGameObject;

class CLadyWorld {
 public:
  virtual ~CLadyWorld() = default;
  // The placeable prop (kind 18) lies where it landed.
  virtual bool IsPlaceablePropResting(CGameObject* prop) = 0;
  // It hovers at (x, y, z) (level units), and flies off to its target.
  virtual void PlacePlaceableProp(CGameObject* prop, int32_t x, int32_t y, int32_t z) = 0;
  virtual void LaunchPlaceableProp(CGameObject* prop) = 0;
  // The lever (kind 512) is pulled: its state before the pull, or -1 when the
  // object is no lever.
  virtual int32_t PullLever(CGameObject* lever) = 0;
  // The slider (kind 22) becomes the world's cast slider and flies from the
  // start to the end (16.16).
  virtual void CastSlider(CGameObject* slider, const int32_t* from, const int32_t* to) = 0;
  // The run log's line for a change of her state (level units).
  virtual void LogLadyState(int32_t state, int32_t x, int32_t y, int32_t z) = 0;
};
