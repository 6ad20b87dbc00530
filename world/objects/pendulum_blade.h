// A pendulum blade: a blade on a rod swinging in a vertical plane above a
// path, knocking back (or, the lethal kind, killing) the hero and the
// enemies it sweeps. A level script can ramp its swing to a new amplitude
// and strength over a number of frames.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

class CMemStream;

// The saved record: flags word, the active word while the flags say active,
// the ramp flag, and the ramp's five words while it runs.
constexpr int32_t kBladeRecordMinBytes = 4 + 1;
constexpr int32_t kBladeRecordMaxBytes = 4 + 2 + 1 + 5 * 4;

class CPendulumBlade : public CGameObject {
 public:
  explicit CPendulumBlade(CObjectWorld* world = nullptr);
  ~CPendulumBlade() override;

  // The record's position, its parameters 0 to 4 (rod segments, plane,
  // strength, unused, start angle in degrees), its id and the lethal
  // variant. Returns 0.
  int Init(int32_t px, int32_t py, int32_t pz, int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4,
           int32_t recordId, int32_t variant);
  // Ramps the swing to finalDegrees and finalStrength over frames; frames of
  // 0 or less take them at once.
  void StartRamp(int32_t finalDegrees, int32_t finalStrength, int32_t frames);

  int Update() override;
  void Render(CRasterizer* renderer) override;
  // Always 1.
  int Save(CMemStream* stream) const;
  // 1, or 0 when the record is cut short or holds a flag that cannot be
  // (the blade keeps its state).
  int Load(CMemStream* stream);

  // The blade's tip in level units.
  void TipPosition(int32_t* out) const;

  int32_t active = 0;
  int32_t pivot[3] = {};  // 16.16
  int32_t plane = 0;      // 0 or 1024
  int32_t amplitude = 0;  // angle units in the upper 16 bits
  int32_t theta = 0;
  int32_t omega = 0;
  int32_t segments = 0;
  int32_t length = 0;  // 16.16
  int32_t strength = 0;
  uint8_t swingBack = 0;  // set while the angle falls
  uint8_t lethal = 0;
  int32_t angleStep = 0;
  int32_t strengthStep = 0;
  int32_t finalStrength = 0;
  int32_t countdown = 0;
  int32_t finalAngle = 0;
  uint8_t ramp = 0;

 private:
  void Swing();
  void Sweep();
};
