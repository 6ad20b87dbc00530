// A hanging rope that the hero grabs, climbs and swings on. The part from the
// top to the hand is one rigid pendulum swinging in a vertical plane; the part
// below the hand trails as a loose chain. The hero also owns a rope of his
// own, which he throws to an anchor point and swings from.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

class CAnchorPoint;

// One joint of the rope, as an offset from the top (16.16): along the swing
// heading, across it (always 0) and down (negative downward).
struct RopeSegment {
  int32_t angle;  // whole angle units
  int32_t along;
  int32_t across;
  int32_t down;
};

// The hero's own rope has this many segments at most.
constexpr int32_t kOwnRopeSegments = 16;
// Spacing of the chain, of the grab length and of the speed at the hand.
constexpr int32_t kRopeSpacing = 20971;
constexpr int32_t kRopePushImpulse = 57344;
constexpr int32_t kRopeMaxVelocity = 65536000;
constexpr int32_t kRopeRegrabDelay = 20;
constexpr int32_t kRopeAttachDelay = -5;

class CRope : public CGameObject {
 public:
  explicit CRope(CObjectWorld* world = nullptr);
  ~CRope() override;

  // A level rope of segments joints hanging straight down from (px, py, pz)
  // in level units: 0, or -1 when it has no segment or no memory for them.
  int Init(int32_t px, int32_t py, int32_t pz, int32_t segments);
  // The hero's own rope: a fresh array of 16 cleared segments; 0 or -1.
  int AllocSegments();

  int Update() override;
  void Render(CRasterizer* renderer) override;

  // The segment that the point (16.16) can grab, or -1.
  int32_t TryGrab(const int32_t* point);
  // The holder takes hold at the segment with an impulse (16.16 speed).
  void Attach(CGameObject* who, int32_t segment, int32_t impulse);
  void Release();
  // 0, -1 at the end of the rope or on the own rope, -2 while it swings wide.
  int ClimbUp();
  int ClimbDown();
  void PushForward();
  void PushBack();
  // The impulse a push gives its swing (16.16 angle units a frame).
  void SetPush(int32_t impulse) { pushImpulse = impulse; }
  // The hand's place on the rope (16.16); eases toward it just after an
  // attach, from the value point holds.
  void GetHoldPosition(int32_t* point);
  int32_t GetSwingHeading() const;
  // The joints from the top that are not drawn: the own rope shows itself
  // from the hand up over the five frames after it is hung.
  int32_t HiddenSegments() const;
  // Adds the rope's speed at the hand to a velocity (three s32, 16.16).
  void AddSwingVelocity(int32_t* velocity) const;
  // The own rope hangs from the anchor to the hero, whose 16.16 position is
  // heroPos, and takes him with the impulse.
  void HangFromAnchor(CGameObject* hero, const int32_t* heroPos, CAnchorPoint* toAnchor, int32_t impulse);
  // The own rope lies straight from the anchor toward (px, py, pz) (16.16),
  // unheld.
  void LayOutToAnchor(int32_t px, int32_t py, int32_t pz, CAnchorPoint* toAnchor);

  int32_t top[3] = {};  // 16.16
  int32_t hangHeight = 0;
  int32_t swingHeading = 0;
  int32_t targetHeading = 0;
  int32_t segmentCount = 0;
  RopeSegment* segments = nullptr;
  int32_t swingAngle = 0;       // 16.16 angle units; 0 hangs straight down
  int32_t angularVelocity = 0;  // 16.16 angle units a frame
  int32_t heldSegment = 0;
  CGameObject* holder = nullptr;
  uint8_t blocked = 0;
  int32_t regrabDelay = 0;
  uint8_t ownRope = 0;
  int32_t holdOffset[3] = {};
  int32_t pushImpulse = kRopePushImpulse;
  CAnchorPoint* anchor = nullptr;

 private:
  // Room for count segments (kept when it is already there): true on success.
  bool Reserve(int32_t count);
  void FreeSegments();
  // The first count segments in line at the angle.
  void LayInLine(int32_t count, int32_t angle);
  // Steps 1 to 4 of hanging the own rope from the anchor toward from.
  void LayFrom(const int32_t* from, CAnchorPoint* toAnchor, bool floorLimit);
  void AddImpulse(int32_t impulse);
  void SwingStep();
  void TrailBelowHand(int32_t oldAlongAbove);
  void JoinLine();
  int32_t capacity = 0;
};
