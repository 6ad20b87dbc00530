// The view camera: six tweened values (position x, y, z; pitch, roll, yaw)
// from which the view matrix of every frame is built.
#pragma once

#include <cstdint>

#include "render/matrix.h"

// How a channel moves toward its target.
enum : int32_t {
  CAMERA_LINEAR = 1,
  CAMERA_SPLINE = 2,
  CAMERA_SNAP = 4,
};

// One tweened value, Q10 (1024 = one world unit or one angle unit).
struct CameraChannel {
  int32_t value = 0;
  int32_t previous = 0;
  int32_t flags = 0;
  int32_t moving = 0;
  int32_t start = 0;
  int32_t target = 0;
  int32_t speed = 0;
  int32_t priorStart = 0;  // the spline's first control point
  int32_t targetCopy = 0;
  int32_t coeffD = 0;  // constant
  int32_t coeffC = 0;  // t
  int32_t coeffB = 0;  // t squared
  int32_t coeffA = 0;  // t cubed
  int32_t t = 0;       // 0 to 1024
  int32_t tStep = 0;

  static constexpr int kWords = 15;

  // v in plain units; rate: the linear rate (0 means 64) or the spline step.
  void SetTarget(int32_t v, int32_t flags, int32_t rate);
  // One update; returns `moving`.
  int32_t Step();
};

// target, target - 4096 or target + 4096, whichever is nearest to current.
int32_t NearestAngle(int32_t current, int32_t target);

class CViewCamera {
 public:
  Mat34 view;
  uint8_t changed = 0;
  CameraChannel x, y, z;
  CameraChannel pitchAngle, rollAngle, yawAngle;

  static constexpr int kRecordBytes = 409;

  CViewCamera() { MatIdentity(view); }

  void SetX(int32_t value, int32_t flags, int32_t rate) { x.SetTarget(value, flags, rate); }
  void SetY(int32_t value, int32_t flags, int32_t rate) { y.SetTarget(value, flags, rate); }
  void SetZ(int32_t value, int32_t flags, int32_t rate) { z.SetTarget(value, flags, rate); }
  void SetPosition(int32_t px, int32_t py, int32_t pz, int32_t flags, int32_t rate);
  // Angle targets, reached by the shorter turn.
  void SetRoll(int32_t angle, int32_t flags, int32_t rate);
  void SetYaw(int32_t angle, int32_t flags, int32_t rate);
  // Pitch and yaw targets that face a world point.
  void LookAt(int32_t px, int32_t py, int32_t pz, int32_t flags, int32_t rate);
  void LookAtPoint(const Vec3& point, int32_t flags, int32_t rate) {
    LookAt(point.x, point.y, point.z, flags, rate);
  }
  // Steps every channel and rebuilds the view matrix.
  void Update();
  // The camera position plus distance along the view's z axis.
  void PointAlongView(int32_t distance, Vec3& out) const;
  void GetViewAxis(Vec3& out, int32_t scale) const;

  void WriteRecord(uint8_t (&out)[kRecordBytes]) const;
  void ReadRecord(const uint8_t (&in)[kRecordBytes]);
  template <class Stream>
  int SaveState(Stream* stream) {
    uint8_t record[kRecordBytes];
    WriteRecord(record);
    stream->Write(record, kRecordBytes);
    return 1;
  }
  template <class Stream>
  int LoadState(Stream* stream) {
    uint8_t record[kRecordBytes] = {};
    stream->Read(record, kRecordBytes);
    ReadRecord(record);
    return 1;
  }

 private:
  void SetAngle(CameraChannel& channel, int32_t angle, int32_t flags, int32_t rate);
};
