// The gameplay camera of a running level: where the eye stands and where it
// looks, smoothed each update and handed to the renderer's view camera. Three
// modes (0 the path camera beside the level's path, 1 the follow camera
// behind the hero, 2 the sector camera looking out from a fixed centre), the
// hero's finisher view, a shake and the checkpoint record.
#pragma once

#include <cstdint>

class CGameObject;
class CMemStream;
class CWorld;

// The game context's view words, in their order.
enum ViewWord : int32_t {
  VIEW_FOV = 0,
  VIEW_UP_BASE = 1,
  VIEW_UP_TOP = 2,
  VIEW_BACK_BASE = 3,
  VIEW_BACK_TOP = 4,
  VIEW_LATERAL_LEFT = 5,
  VIEW_LATERAL_RIGHT = 6,
  VIEW_FOCUS_BASE = 7,
  VIEW_FOCUS_TOP = 8,
  VIEW_FINISHER = 9,  // three words
  VIEW_WORDS = 13,
};

class CGameCamera {
 public:
  // The checkpoint record: seven 12-byte vectors, six words and a byte.
  static constexpr int32_t kRecordBytes = 7 * 12 + 6 * 4 + 1;

  explicit CGameCamera(CWorld* world);

  // Level start: placed at the hero (or the rider), everything scripted
  // cleared and the clearance test on.
  void Reset();
  void SetGoal(const int32_t* eyeAt, const int32_t* targetAt, int32_t fieldOfView, int32_t snap);
  // Eye, look-at point and focus at the point, then one follow update.
  void PlaceAt(const int32_t* point);
  // Mode 1, the follow camera (speed scales the focus's step).
  void Update(int32_t speed);
  // Mode 0, the path camera.
  void UpdatePath();
  // Mode 2, the sector camera.
  void UpdateSector();
  // The hero's finisher leap: 1 when this view handled the update.
  int UpdateFinisher();
  void Shake(int32_t amplitude, int32_t sustain);
  // 1 when the probe ahead of the focus goal is free (or the test is off).
  int TestClearance(int32_t facing);
  // The world's camera step: the finisher view in the hero's leap, else the
  // update of the mode (0 path, 1 follow, other values sector).
  void Step(int32_t mode);

  void Save(CMemStream* stream) const;
  // 1, or 0 when the stream holds less than a record (nothing changes then).
  int Load(CMemStream* stream);

  CWorld* world = nullptr;
  int32_t eye[3] = {};
  int32_t target[3] = {};
  int32_t focus[3] = {};
  int32_t focusGoal[3] = {};
  int32_t fov = 0;
  int32_t eyeGoal[3] = {};
  int32_t targetGoal[3] = {};
  int32_t fovGoal = 0;
  int32_t finisherTime = 0;
  int32_t finisherFrames = 0;
  int32_t finisherStep = 0;
  int32_t offsetGoal[3] = {};
  int32_t offset[3] = {};
  int32_t offsetSpeed = 0;
  uint8_t offsetOnTarget = 0;
  uint8_t fixedSide = 0;
  int32_t heading = 0;
  int32_t roll = 0;
  uint8_t holdXY = 0;
  uint8_t holdZ = 0;
  uint8_t shakeSustain = 0;
  int32_t shakeOffset = 0;
  int32_t shakeAmplitude = 0;
  uint8_t focusMoving = 0;
  int32_t lateral = 0, back = 0, up = 0;
  uint8_t clearanceOn = 0;
  int32_t clearanceBox[6] = {};  // 16.16: min x, max x, min y, max y, min z, max z
  int32_t followSpeed[3] = {};

 private:
  // The context's view words (a copy of the defaults without a game).
  int32_t* View();
  void RunFovRamp();
  void EndUpdate();
  void ComputeFocusGoal(bool combat, int32_t front, int32_t side);
  // Steps 4 to 8 of the follow update, shared with the sector camera: true
  // when the eye is sent this update.
  bool FrameHero(bool combat, bool sector, int32_t left, int32_t right);
  // Sends the eye (x, y only when sideways; x moving by the flags and rate)
  // and the look-at point to the view camera, and updates it.
  void SendEye(bool sideways, int32_t xFlags, int32_t xRate);
  // The object the path camera frames with the character this update: the
  // world's camera subject, let go once it has left play; a captain (kind
  // 0x2000) hidden while his weapon flies is framed at the weapon.
  const CGameObject* FramedSubject();
  void PathGoal(const CGameObject* character, const CGameObject* subject, int32_t* side);
  void PathFollow(const CGameObject* character, const CGameObject* subject, const int32_t* side);
  int32_t ownView[VIEW_WORDS];
};
