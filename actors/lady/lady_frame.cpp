// The Lady's frame: the steps of her input and update around the state
// cases, and the state change.
#include <cstdlib>
#include <initializer_list>

#include "actors/lady/actor_lady.h"
#include "actors/steer.h"
#include "core/input.h"
#include "render/fixed_math.h"

namespace {

// Downward acceleration StepMotion applies during a wall grab once stateTimer is below 21, so she
// sinks only in the late part of the grab.
constexpr int32_t kWallGrabSink = -1310;  // -0.02 m a frame squared
// Multiplied by animSpeed in StepMotion to give the horizontal speed cap. A run uses
// kRunCapFactor, which is about half of this, so running has the lower cap at the same animSpeed.
constexpr int32_t kCapFactor = 163;
constexpr int32_t kRunCapFactor = 81;
// Largest height above the floor at which running off an edge is taken as a step down rather than
// left as a drop.
constexpr int32_t kEdgeStepDepth = 103546;  // 1.58 m
constexpr int32_t kEdgeStep = 18022;        // 0.275 m
// StepFreePosition probes for the floor from this height above her position, so the probe starts
// above her feet.
constexpr int32_t kReprobe = 72089;         // 1.1 m
constexpr int32_t kDustParticles = 6;

// True when s equals any listed state's number; an empty list gives false.
bool InList(int32_t s, std::initializer_list<LadyState> list) {
  for (LadyState v : list) {
    if (+v == s) return true;
  }
  return false;
}

}  // namespace

// Reads the mask through a pointer, so changes HandleInput makes to its local copy after setting
// the pointer show up here. With no mask set, the result is false.
bool LadyInput::Held(int action) const {
  return held != nullptr && (*held & GetActionKeys(action, 0)) != 0;
}

bool LadyInput::Pressed(int action) const {
  return pressed != nullptr && (*pressed & GetActionKeys(action, 0)) != 0;
}

bool CActorLady::IsControlled() const {
  return world != nullptr && world->ControlledCharacter() == this;
}

// The old state is recorded before the switch. Neither check compares the old and new states, so a
// call with JUMP or LAND spawns dust even when she is already in that state.
void CActorLady::SetState(int32_t newState) {
  previousState = state;
  state = newState;
  if (previousState == +LadyState::LEVITATE && world != nullptr) world->ShowFxObject(kAuraEffect, 0);
  if ((newState == +LadyState::JUMP || newState == +LadyState::LAND) && world != nullptr) {
    world->SpawnParticles(kDustParticles, FixedToLevel(physPos[0]), FixedToLevel(physPos[1]),
                          FixedToLevel(physPos[2]));
  }
}

// --- input -------------------------------------------------------------------------

uint32_t CActorLady::HandleInput(uint32_t held, uint32_t pressed) {
  // in points at the local held and pressed copies, so the jump-key stripping in step 4 affects
  // every later Held and Pressed call made through in.
  LadyInput in;
  in.held = &held;
  in.pressed = &pressed;
  // The jump keys while her jump is locked.
  uint32_t taken = 0;

  // 1. A full-screen flash or a script's hold: she stands still.
  if ((world != nullptr && world->IsScreenFlashRunning()) || inputEnabled == 0) {
    // She freezes: velocity is cleared and horizontal acceleration zeroed. The returned mask is 0
    // because no keys have been taken yet.
    SetState(LadyState::STAND);
    for (int32_t& v : velocity) v = 0;
    acceleration[0] = acceleration[1] = 0;
    return taken;
  }
  // 2.
  if (world != nullptr && world->IsSwitchBannerShowing()) return taken;
  // 3., 4. The jump-key lock.
  if (!in.Held(GAME_ACTION_UP) && !in.Held(GAME_ACTION_JUMP_LEFT) && !in.Held(GAME_ACTION_JUMP_RIGHT)) {
    // The lock is released only once none of the three jump keys is held, so a key still held from
    // an earlier jump cannot fire again until it is let go.
    jumpKeyLock = 0;
  }
  if (world != nullptr && world->InputLockCountdown() > 0) {
    jumpKeyLock = 1;
    // While the world's countdown runs, the side jump keys are stripped from both masks and
    // returned, so nothing below sees them. UP is not stripped, but jumpKeyLock keeps it from
    // counting as a jump intent.
    taken = GetActionKeys(GAME_ACTION_JUMP_LEFT, 0) | GetActionKeys(GAME_ACTION_JUMP_RIGHT, 0);
    held &= ~taken;
    pressed &= ~taken;
  }
  // 5.
  in.jumpIntent = !jumpKeyLock && (in.Held(GAME_ACTION_UP) || in.Held(GAME_ACTION_JUMP_LEFT) ||
                                   in.Held(GAME_ACTION_JUMP_RIGHT));
  // 6. Only the two sides steer her.
  moveInput = 0;
  int32_t direction = heading;
  // Left wins when both sides are held. Any other key leaves moveInput at 0 and direction at her
  // heading, so path steering still shapes desired.
  if (held != 0) {
    moveInput = 1;
    if (in.Held(GAME_ACTION_LEFT) || in.Held(GAME_ACTION_JUMP_LEFT)) {
      // Headings run over 4096 units per turn, so these are the two quarter turns; sideDirection
      // keeps the last side chosen.
      direction = sideDirection = 3072;
    } else if (in.Held(GAME_ACTION_RIGHT) || in.Held(GAME_ACTION_JUMP_RIGHT)) {
      direction = sideDirection = 1024;
    } else {
      moveInput = 0;
    }
  }
  // 7.
  int32_t desired = direction + pathHeading;
  FollowPathZones(&desired);
  if (onArc) SteerAlongArc(&desired);
  in.desired = desired & 4095;
  // 8.
  in.pressedQuadrant = -1;
  // Only the first pressed key in the order left, right, up, down counts; -1 means no key was
  // pressed.
  if (pressed != 0) {
    if (in.Pressed(GAME_ACTION_LEFT)) {
      in.pressedQuadrant = 3;
    } else if (in.Pressed(GAME_ACTION_RIGHT)) {
      in.pressedQuadrant = 1;
    } else if (in.Pressed(GAME_ACTION_UP)) {
      in.pressedQuadrant = 2;
    } else if (in.Pressed(GAME_ACTION_DOWN)) {
      in.pressedQuadrant = 0;
    }
  }
  // 9., 10.
  reverse = ((Quadrant(heading) - Quadrant(in.desired)) & 3) == 2 ? 1 : 0;
  acceleration[0] = acceleration[1] = 0;
  // Acceleration is reset to plain gravity before the state handlers, which may overwrite it.
  acceleration[2] = kGravity;
  // 11.
  if (MovementInput(in)) return taken;
  if (LedgeInput(in)) return taken;
  (void)ActionInput(in);
  return taken;
}

// --- update ------------------------------------------------------------------------

int CActorLady::Update() {
  // 1.
  animEnded = AdvanceAnimation(1, 0) != 0 ? 1 : 0;
  // 2.
  if (InList(state, {LadyState::STAND, LadyState::RUN, LadyState::JUMP, LadyState::WALL_GRAB, LadyState::FALL,
                     LadyState::LAND, LadyState::WALL_CLIMB, LadyState::WALL_SLIDE, LadyState::LEVITATE,
                     LadyState::HOLD_PROP, LadyState::THROWN, LadyState::THROW_START, LadyState::THROWN_END,
                     LadyState::AIM}))
    StepMotion();
  // 3. The catch ahead first; the high catch only when it found nothing.
  if (state == +LadyState::JUMP || state == +LadyState::WALL_CLIMB) {
    // CatchLedgeHigh runs only when CatchLedgeAhead caught nothing, so a successful catch ahead is
    // never overridden.
    if (!CatchLedgeAhead()) (void)CatchLedgeHigh();
  }
  // 4.
  if (state == +LadyState::JUMP || state == +LadyState::THROWN || state == +LadyState::THROWN_END) {
    (void)CatchPropGrip();
  }
  // 5. Turning.
  if (heading != targetHeading) {
    // Each frame she turns halfway toward targetHeading, crossing the wrap when the gap is over
    // half a turn. For example, heading 100 and target 4000 give d = 3900 and (100+4000-4096)>>1 =
    // 2, so she moves through 0.
    const int32_t d = std::abs(heading - targetHeading);
    // A one-unit gap would halve to no change at all, so it is snapped; 4095 is the same gap
    // measured across the wrap.
    if (d == 1 || d == 4095) {
      heading = targetHeading;
    } else if (d < 2048) {
      heading = (heading + targetHeading) >> 1;
    } else {
      heading = ((heading + targetHeading - 4096) >> 1) & 4095;
    }
  }
  // 6.
  StepFreePosition();
  // 7.
  if (!MovementUpdate() && !LedgeUpdate()) (void)ActionUpdate();
  // After the switch.
  if (onArc && (velocity[0] != 0 || velocity[1] != 0)) SnapToArc();
  PlaceModel();
  // The world hears of each state change once, together with the model position placed just above.
  if (state != loggedState) {
    loggedState = state;
    if (world != nullptr) world->LogLadyState(state, x, y, z);
  }
  return 0;
}

void CActorLady::StepMotion() {
  // During a wall grab the vertical acceleration is replaced, and she sinks only once fewer than
  // 21 grab frames remain.
  if (state == +LadyState::WALL_GRAB) acceleration[2] = stateTimer < 21 ? kWallGrabSink : 0;
  const int32_t dt = world != nullptr ? world->GetTimeScale() : 65536;
  int32_t p[3], v[3];
  for (int i = 0; i < 3; ++i) {
    // Constant-acceleration step for each axis: the new position is pos + v*dt + a*dt*dt/2, and v
    // grows by a*dt.
    const int32_t half = Mul(Mul(acceleration[i], dt), dt) / 2;
    p[i] = physPos[i] + Mul(velocity[i], dt) + half;
    v[i] = velocity[i] + Mul(acceleration[i], dt);
  }
  const int32_t cap = animSpeed * (state == +LadyState::RUN ? kRunCapFactor : kCapFactor);
  // Horizontal damping depends on the state: standing halves the speed each frame, a jump keeps
  // 15/16 of it and a landing keeps 3/4.
  if (state == +LadyState::STAND) {
    v[0] /= 2;
    v[1] /= 2;
  } else if (state == +LadyState::JUMP) {
    // While she is jumping, fallStartZ tracks the highest point reached.
    if (physPos[2] > fallStartZ) fallStartZ = physPos[2];
    v[0] = v[0] * 15 / 16;
    v[1] = v[1] * 15 / 16;
  } else if (state == +LadyState::LAND) {
    v[0] = v[0] * 3 / 4;
    v[1] = v[1] * 3 / 4;
  }
  const int32_t speed = HorizontalSpeed(v);
  // The direction is kept and the size is scaled down to the cap. For example, speed 500 with cap
  // 250 halves each component; the 64-bit products keep v*cap from overflowing.
  if (speed > cap && speed > 0) {
    v[0] = static_cast<int32_t>(int64_t{v[0]} * cap / speed);
    v[1] = static_cast<int32_t>(int64_t{v[1]} * cap / speed);
  }
  // before keeps her pre-move position, which is used to undo a step at an edge and as the origin
  // of the wall probe.
  const int32_t before[3] = {physPos[0], physPos[1], physPos[2]};
  (void)MoveWithCollision(p, v);
  onGround = OnFloor() ? 1 : 0;
  // The run's edge hold.
  if (state == +LadyState::RUN && !onGround) {
    const int64_t drop = int64_t{physPos[2]} - floorHeight;
    if (drop >= 0 && drop < kEdgeStepDepth) {
      const int q = Quadrant(heading);
      int32_t step[2];
      AlongHeading(q * 1024, kEdgeStep, step);
      physPos[0] += step[0];
      physPos[1] += step[1];
      physPos[2] = floorHeight;
      onGround = 1;
    } else if (++edgeCount <= 2) {
      for (int i = 0; i < 3; ++i) physPos[i] = before[i];
      onGround = 1;
      standingFloor.kind = 0;
    } else {
      edgeCount = 0;
    }
  }
  // The wall fields are cleared each step and refilled only when moveResult is 2 or 3, and that
  // refill may turn her into a wall hug.
  wallHeading = wallFaceKind = -1;
  if (moveResult == 2 || moveResult == 3) (void)ProbeWallAround(before);
}

void CActorLady::StepFreePosition() {
  // A free position is remembered together with its heading, as the fallback for a later frame in
  // which she is inside geometry.
  if (IsPositionFree(physPos)) {
    for (int i = 0; i < 3; ++i) lastFreePos[i] = physPos[i];
    lastFreeHeading = heading;
    return;
  }
  // Only these movement states are repaired; any other state, such as a hang, keeps a blocked
  // position.
  if (!InList(state, {LadyState::STAND, LadyState::RUN, LadyState::JUMP, LadyState::WALL_GRAB,
                      LadyState::FALL, LadyState::LAND, LadyState::WALL_CLIMB, LadyState::WALL_SLIDE}))
    return;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  int32_t push[3] = {};
  int32_t box[6];
  GetCollisionBox(box, physPos[0], physPos[1], physPos[2]);
  // Without a collision world nothing is pushed, and she is reset to the last free position.
  const int found = collision != nullptr ? collision->BoxPushOut(box, &push[0], &push[1], &push[2]) : 0;
  // The smallest non-zero push; on equal sizes z before x, x before y.
  int axis = -1;
  // Strict < keeps the earlier axis on a tie, so the order z, x, y decides. For example, pushes
  // (5, 0, -5) pick z.
  for (int i : {2, 0, 1}) {
    if (push[i] != 0 && (axis < 0 || std::abs(push[i]) < std::abs(push[axis]))) axis = i;
  }
  bool moved = false;
  // Only the chosen axis is applied. If that still leaves her blocked, she goes back to the last
  // free position and heading.
  if (found && axis >= 0) {
    int32_t pushed[3] = {physPos[0], physPos[1], physPos[2]};
    pushed[axis] += push[axis];
    if (IsPositionFree(pushed)) {
      for (int i = 0; i < 3; ++i) physPos[i] = lastFreePos[i] = pushed[i];
      lastFreeHeading = heading;
      moved = true;
    }
  }
  if (!moved) {
    for (int i = 0; i < 3; ++i) physPos[i] = lastFreePos[i];
    heading = lastFreeHeading;
  }
  targetHeading = heading;
  // The floor is probed again from above her new position, and the standing floor, ground flag and
  // move result are refreshed to match it.
  floorHeight = ProbeFloorAt(physPos[0], physPos[1], physPos[2] + kReprobe);
  standingFloor = floorProbe;
  onGround = OnFloor() ? 1 : 0;
  moveResult = 0;
  // Outside the wall states, a box floor becomes her ledge element; the wall states keep the ledge
  // element they already have.
  if (state != +LadyState::WALL_GRAB && state != +LadyState::WALL_CLIMB && state != +LadyState::WALL_SLIDE) {
    ledgeElement = standingFloor.kind == kHitBox ? standingFloor.box : nullptr;
  }
}

void CActorLady::PlaceModel() {
  // In these states her model hangs from the grab point: the hand bone offset is rotated by her
  // heading and subtracted, so the hand lands on the point.
  if (state == +LadyState::HOLD_PROP || state == +LadyState::HANG_PICK_THROW ||
      state == +LadyState::HANG_WAIT) {
    // Her hand (node 2) sits on the grab point.
    int32_t node[3] = {};
    GetBonePosition(2, node);
    RotateVector2D(node, heading);
    x = FixedToLevel(grabPoint[0]) - node[0];
    y = FixedToLevel(grabPoint[1]) - node[1];
    z = FixedToLevel(grabPoint[2]) - node[2];
  } else {
    // Otherwise the model stands at the physics position in level units, shifted by the root
    // offset rotated to her heading.
    int32_t ox = 0, oy = 0;
    GetRotatedRootOffset(&ox, &oy, heading, actorScale);
    x = FixedToLevel(physPos[0]) + ox;
    y = FixedToLevel(physPos[1]) + oy;
    z = FixedToLevel(physPos[2]);
  }
  if (carriedProp != nullptr && world != nullptr) {
    int32_t q[2];
    // A carried prop sits 300 ahead along her snapped heading and 250 up, in level units.
    AlongHeading(Quadrant(heading) * 1024, 300, q);
    world->PlacePlaceableProp(carriedProp, x + q[0], y + q[1], z + 250);
  }
  // An axis lock overrides x, or y when x is unlocked, and is written back to physPos so the
  // physics follows the lock.
  if (axisLockX != kLadyNoLock) {
    x = axisLockX;
    physPos[0] = LevelToFixed(axisLockX);
  } else if (axisLockY != kLadyNoLock) {
    y = axisLockY;
    physPos[1] = LevelToFixed(axisLockY);
  }
  PlaceShadow(x, y, z + 180);
  // While levitating, she renders a quarter turn from the camera heading, and the aura sits at her
  // rotated bone 3, facing half a turn from that.
  if (state == +LadyState::LEVITATE && world != nullptr) {
    renderHeading = (world->CameraHeading() + 1024) & 4095;
    int32_t node[3] = {};
    GetBonePosition(3, node);
    RotateVector2D(node, renderHeading);
    world->ShowFxObject(kAuraEffect, 1);
    world->PlaceFxObject(kAuraEffect, x + node[0], y + node[1], z + node[2], (renderHeading + 2048) & 4095);
  } else {
    renderHeading = heading;
  }
}
