// A level device of two model nodes (the device and a marker) that the hero
// works: when he comes near and presses jump he is walked along a short path
// of waypoints to its operating spot, works it, and it answers by throwing
// five orbs out in a fan.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"
#include "world/objects/level_record.h"

class CModelNode;

enum WorldDeviceState : uint8_t {
  DEVICE_IDLE = 0,
  DEVICE_PROMPTING = 3,
  DEVICE_WALKING = 4,
  DEVICE_OPERATING = 5,
  DEVICE_ANSWERING = 6,
  DEVICE_THROWING = 7,
  DEVICE_SPENT = 8,
};

// The device node's animations: at rest, worked, answering.
enum WorldDeviceAnimation : int32_t { DEVICE_ANIM_REST = 0, DEVICE_ANIM_WORKED = 1, DEVICE_ANIM_ANSWER = 2 };

constexpr int32_t kDeviceModel = 160;
constexpr int32_t kDeviceMarkerModel = 164;
// Hero states and animations of the device's walk.
constexpr int32_t kHeroDeviceStart = 133;
constexpr int32_t kHeroDeviceActive = 134;
constexpr int32_t kHeroDeviceEnd = 135;
constexpr int32_t kHeroDeviceWalkAnimation = 2;
constexpr int32_t kHeroDeviceAnimation = 455;
constexpr int32_t kHeroDeviceDoneAnimation = 0;  // he stands again as it answers
constexpr int32_t kDeviceOrbs = 5;

// The world keeps its devices beside its object lists; a device is updated
// and drawn by the world and never found by the object queries.
class CWorldDevice : public CGameObject {
 public:
  explicit CWorldDevice(CObjectWorld* world = nullptr);
  ~CWorldDevice() override;

  // 0, -1 when a node cannot be allocated, -2 when model 160 does not load,
  // -5 when model 164 does not load. The position is the record's either way.
  int Init(const LevelRecord& record);
  int Update() override;
  void Render(CRasterizer* renderer) override;
  // The operating spot P1 and the facing point P2.
  void ComputeSpot();
  void Free();

  CModelNode* marker = nullptr;
  CModelNode* device = nullptr;
  int32_t spot[3] = {};
  int32_t facing[3] = {};
  const LevelRecord* waypoint = nullptr;
  LevelRecord record = {};
  uint8_t deviceState = DEVICE_IDLE;
  uint8_t spare0 = 0;
  uint8_t spare31 = 0;
  uint8_t counter = 0;
  uint32_t promptStart = 0;
  uint32_t answerEnd = 0;

 private:
  void Walk();
  // The hero reaches the spot: placed at P1, facing P2, working the device.
  void Arrive();
  void ChooseWaypoint(const int32_t* hero);
};
